#pragma once
// The detail window of the second and third libraries: inserts, edits and deletes one row of its
// list's query, saving each change in a database transaction, within the connection user's
// rights.
#include "core_xe/bases/tcf_global_form_xe.h"
#include "platform/db/direitos_sessao.h"
#include "platform/ui/direitos_formulario.h"
#include "platform/ui/edicao_detalhe.h"
#include "platform/ui/objetos_salvos.h"

#include <QPointer>

#include <functional>

class QAction;
class QMenu;
class QToolButton;

namespace vex::platform {
class Query;
} // namespace vex::platform

class TCF_DetailGridXE : public TCF_Global_FormXE, public vex::platform::EdicaoDetalhe {
    Q_OBJECT
public:
    explicit TCF_DetailGridXE(QWidget *owner = nullptr);

    // components
    QToolButton *B_Novo;
    QToolButton *B_Grava;
    QToolButton *B_Sair;
    QMenu *Detail_PopupMenu;
    QAction *Novo1;
    QAction *Grava1;
    QAction *Sair1;
    // For the grids of dependent rows of derived forms.
    QMenu *Child_PopupMenu;
    QAction *Adiciona1;
    QAction *Modifica1;
    QAction *Exclui1;

    // MainTable (the list's query, set by every entry call), FirstTabField (focused when the form
    // is shown) and the connection user's rights read at each entry call (NO_Insert, NO_Update,
    // NO_Delete) come with the shared editing of a row.
    // Hooks a derived form may use; the base never calls them.
    std::function<void()> OnCommit;
    std::function<void()> OnCancel;

    // Inserts a row into MTable and edits it modally; refused with a warning without the insert
    // right. A row still in insert or edit when the form closes is cancelled.
    void NovoRegistro(vex::platform::Query *&MTable);
    // Edits the current row of MTable modally; without the update right the form only shows it
    // (only Sair works, controls and grids read-only, nothing written), until the next entry
    // call; so do the forms it opens meanwhile.
    void AlteraRegistro(vex::platform::Query *&MTable);
    // Deletes the current row of MTable, asking "Deseja excluir registro?" when Pergunta is set
    // (else Retorno is the answer); refused with a warning, before anything is asked, without the
    // delete right. A failed delete brings the row back and keeps the other rows' pending changes.
    void ExcluiRegistro(vex::platform::Query *&MTable, bool Pergunta, int Retorno);

    // Saves MainTable: post and write its whole change log in a transaction (one already open is
    // joined); a row that fails to write fails the save, which rolls back and leaves the row in
    // edit with the user's values and the change pending.
    void Grava();
    void Novo();
    // Altera and Cancela (the pending changes dropped) are the shared editing's.
    // What the Grava and Novo buttons check before saving (true by default), and how they and the
    // close question save (Grava by default); a derived form with its own checks or save
    // replaces them.
    virtual bool ValidaGravacao() { return true; }
    virtual void GravaRegistro() { Grava(); }
    // The close question's Yes: saves the row; false keeps the form open. By default nothing is
    // checked here (a form's close query may refuse).
    virtual bool GravaAoFechar();
    // What the Novo button does once the new row is inserted: the show step runs again, unless
    // the read-only display took it away.
    virtual void ExibeNovoRegistro();
    // What ExcluiRegistro checks inside its transaction before the row goes (nothing by default);
    // it refuses by raising, which rolls the delete back.
    virtual void VerificaExclusao() {}
    // Leaves the focused data-aware edit box so that its text reaches its field; its exit handler
    // runs once.
    void ExecutaOnExit();

    // handlers
    void FormCreate() override;
    void FormShow() override;
    void FormClose(vex::platform::CloseAction &Action) override;
    void B_NovoClick();
    void B_GravaClick();
    void B_SairClick();
    void Novo1Click();
    void Grava1Click();
    void Sair1Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    DireitosSessao LeDireitos();
    TSavedObjects SavedObjects;
    bool SaveObjectsNow = false;
};
