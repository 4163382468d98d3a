#pragma once
// The list window of the second and third libraries: the rows of one query, whose buttons open a
// detail form, and the company list that a company picker reads.
#include "core_xe/bases/tcf_global_form_xe.h"
#include "platform/db/dataset.h"
#include "platform/ui/direitos_lidos.h"

class QAction;
class QMenu;
class QToolButton;

namespace vex::platform {
class DataSource;
class DBGrid;
class Query;
} // namespace vex::platform

class TCF_EntryGridXE : public TCF_Global_FormXE, public vex::platform::DireitosLista {
    Q_OBJECT
public:
    explicit TCF_EntryGridXE(QWidget *owner = nullptr);

    // components
    QToolButton *btnNovo;
    QToolButton *btnAltera;
    QToolButton *btnExclui;
    QToolButton *btnLocaliza;
    QToolButton *btnPesquisa;
    QToolButton *btnFiltro;
    QToolButton *btnImprime;
    QToolButton *btnSair;
    // The derived form gives its SQL, update table and cached updates.
    vex::platform::Query *MainTable;
    vex::platform::DataSource *dsMainTable;
    // The companies the session may use.
    vex::platform::Query *qryEmpresa;
    vex::platform::DataSource *dsEmpresa;
    QMenu *Main_PopupMenu;
    QAction *Novo1;
    QAction *Altera1;
    QAction *Exclui1;
    QAction *Localizar;
    QAction *LimparFiltro;
    QAction *Imprime1;
    QAction *Sair1;

    // The grid the list shows, which "&Imprime" lists: the derived form sets it.
    vex::platform::DBGrid *Grid = nullptr;

    // The session's rights (NO_Insert, NO_Update, NO_Delete) read each time the list is shown, and
    // the check of a write against them (Permite, VerificaDireito), are the shared list rights'.

    // handlers
    void FormCreate() override;
    void FormShow() override;
    void btnSairClick();
    // Lists the grid's visible columns and rows, as they are shown, in the preview window
    // (maximised), under the form's caption.
    void PrintGrid();
    void MainTableAfterOpen();
    void MainTableAfterPost();
    void MainTableAfterDelete();
    // Novo enabled with the insert right; Altera, Exclui and Imprime, where visible, enabled when
    // the list has rows (Exclui also needs the delete right); the menu items follow their buttons.
    void Ativa_Desativa_Botoes();
};
