#pragma once
// What the two generations of detail forms share: the form that edits one row of its list's query
// in a modal window and saves it in a database transaction (NovoRegistro, AlteraRegistro, Grava,
// the delete, OnCommit), the read-only mode for a session without the update right, and the
// unsaved-changes question on closing. TF_DetailGrid2 and TF_DetailGrid5 give it their own
// questions, captions and ways of leaving the control being edited.
#include "core/bases/objetos_salvos.h"
#include "platform/db/direitos_sessao.h"
#include "platform/ui/direitos_formulario.h"
#include "platform/ui/edicao_detalhe.h"
#include "platform/ui/form.h"

#include <QPointer>

#include <functional>

class QAction;
class QFrame;
class QMenu;
class QToolButton;

namespace vex::platform {
class Query;
}

class TF_DetailGridBase : public vex::platform::Form, public vex::platform::EdicaoDetalhe {
    Q_OBJECT
public:
    explicit TF_DetailGridBase(QWidget *owner = nullptr);

    // components
    QFrame *Panel_ToolBar;
    QWidget *ToolBar1;
    QToolButton *B_Novo;
    QToolButton *B_Grava;
    QToolButton *B_Sair;
    QMenu *PopupMenu1;
    QAction *Novo1;
    QAction *Grava1;
    QAction *Sair1;
    // Kept for the grids of dependent rows of derived forms.
    QMenu *PopupMenu2;
    QAction *Adiciona1;
    QAction *Modifica1;
    QAction *Exclui1;

    // MainTable (the list's query, handed over on every call), FirstTabField (focused when the
    // form is shown) and the rights read at each NovoRegistro and AlteraRegistro (NO_Insert,
    // NO_Update, NO_Delete) come with the shared editing of a row.
    // Called inside the save transaction with 0 after a save and with 1 after a delete, so that a
    // detail form can write dependent rows in the same transaction.
    std::function<void(int Operacao)> OnCommit;
    // The next activation switches the form to read-only mode.
    bool SaveObjectsNow = false;
    TSavedObjects SavedObjects;
    int SavedObjectsCount() const { return SavedObjects.Count(); }

    // Inserts a new row into MTable and edits it modally; refused with a warning without the
    // insert right. An insert or edit still open when the form closes is cancelled.
    void NovoRegistro(vex::platform::Query *&MTable);
    // Edits the current row of MTable modally; read-only when the session may not update (the
    // form's controls and grids take no edits, nothing is written), and so are the forms it opens
    // meanwhile.
    void AlteraRegistro(vex::platform::Query *&MTable);

    // Inserts a row into MainTable.
    virtual void Novo();
    // Saves MainTable: post, apply and OnCommit(0) in a transaction (one the caller opened
    // included); on failure rolls back and leaves the row in edit with its changes still pending.
    virtual void Grava() = 0;
    // Altera (MainTable in edit state) and Cancela (its pending changes dropped) are the shared
    // editing's.
    // Leaves the control being edited so that its value reaches the field, running its exit
    // handler exactly once.
    virtual void ExecutaOnExit() = 0;

    // handlers
    void FormCreate() override;
    void FormShow() override;
    void FormActivate() override;
    virtual void B_NovoClick() = 0;
    virtual void B_GravaClick() = 0;
    virtual void B_SairClick();

protected:
    // Read-only mode also starts when the window is shown, for a platform that reports no
    // activation on a second modal run of the same window.
    void showEvent(QShowEvent *event) override;

    // The save transaction.
    void GravaTransacao();
    // ExcluiRegistro: refused without the delete right before anything is asked; then
    // `resposta` asks (or assumes) the answer, and Yes deletes the current row of MTable in a
    // transaction (OnCommit with 1; on failure the row comes back and the error goes on).
    void ExcluiSePermitido(vex::platform::Query *&MTable, const std::function<int()> &resposta);
    // The unsaved-changes question on closing: Yes saves and closes (a failed save keeps the form
    // open), No drops the changes and closes, Cancel keeps the form open.
    void PerguntaAoFechar(vex::platform::CloseAction &Action, const QString &pergunta);
    // Leaves the focused control: a data-aware edit box writes its text and runs its exit handler
    // once; any other control is just left when `qualquerControle` is set.
    void SaiDoControle(bool qualquerControle);
    // What is being typed in the focused data-aware control reaches its field, so that the close
    // question sees it as a change and Yes saves it; the control keeps the focus and its exit
    // handler does not run (the save runs it).
    void EscreveTextoDigitado();
    // The form's show handler again, unless read-only mode took it away.
    void ExecutaShow();

private:
    DireitosSessao LeDireitos();
    void EntraSomenteLeitura();
};
