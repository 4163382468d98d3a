#pragma once
// What the two generations of list forms share: the tool bar and popup menu of Novo, Altera,
// Exclui, Filtro, Imprime and Sair, the list's query, the grid the listing is printed from, the
// session's rights, and the audit switch that a list form turns on when it is created.
#include "platform/db/dataset.h"
#include "platform/ui/direitos_lidos.h"
#include "platform/ui/form.h"

class QAction;
class QFrame;
class QMenu;
class QToolButton;

namespace vex::platform {
class DBGrid;
class Query;
} // namespace vex::platform

class TF_EntryGridBase : public vex::platform::Form, public vex::platform::DireitosLista {
    Q_OBJECT
public:
    explicit TF_EntryGridBase(QWidget *owner, const QString &dicaSair);

    // components
    QFrame *Panel_ToolBar;
    QWidget *ToolBar1;
    QToolButton *B_Novo;
    QToolButton *B_Altera;
    QToolButton *B_Exclui;
    QToolButton *B_Filtro;
    QToolButton *B_Print;
    QToolButton *B_Sair;
    QMenu *PopupMenu1;
    QAction *Novo1;
    QAction *Altera1;
    QAction *Exclui1;
    QAction *Filtro1;
    QAction *Imprime1;
    QAction *Sair1;

    // The list's query.
    vex::platform::Query *MainTable = nullptr;
    // The grid the listing is made from: a derived form sets the one it shows.
    vex::platform::DBGrid *Grid = nullptr;
    vex::platform::DBGrid *cxGridTV = nullptr;
    vex::platform::DBGrid *cxGridBandTV = nullptr;
    // The session's rights (NO_Insert, NO_Update, NO_Delete) as read when the form was shown, and
    // the check of a write against them (Permite, VerificaDireito), are the shared list rights'.

    // handlers
    void FormCreate() override;
    void FormDestroy() override;
    virtual void B_FiltroClick() = 0;
    virtual void B_PrintClick() = 0;
    virtual void B_SairClick();
    // Empty: derived forms call them, then open or delete through their detail form.
    virtual void B_AlteraClick() {}
    virtual void B_ExcluiClick() {}

protected:
    // Lets pending window work finish, then reads the rights.
    void LeDireitos();
    // The speed buttons a derived base adds go before Filtro.
    QToolButton *CriaBotaoAntesDoFiltro(const char *nome, const QString &legenda,
                                        const QString &dica);
};
