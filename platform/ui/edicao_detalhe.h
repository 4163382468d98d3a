#pragma once
// What the detail bases of both generations keep alike: the editing of one row of their list's
// query (the entry calls and their modal run, the save in a transaction that keeps the user's
// values on failure, the delete, dropping the changes, the close question), the first control's
// focus, and the popup menu for grids of dependent rows.
#include "platform/db/direitos_sessao.h"
#include "platform/ui/direitos_formulario.h"
#include "platform/ui/direitos_lidos.h"

#include "platform/ui/form.h"
#include "platform/ui/modal_result.h"

#include <QKeySequence>
#include <QPointer>
#include <QString>

#include <functional>

class QAction;
class QMenu;
class QWidget;

namespace vex::platform {

class Form;
class Query;

// A detail form editing the current row of its list's query.
class EdicaoDetalhe : public EdicaoComDireitos, public DireitosLidos {
public:
    // The list's query, set by every entry call.
    Query *MainTable = nullptr;
    // The control focused when the form is shown.
    QPointer<QWidget> FirstTabField;

    // Puts MainTable in edit state.
    void Altera();
    // Drops MainTable's pending changes (the edit under way included).
    void Cancela();

protected:
    ~EdicaoDetalhe() = default;

    // Whether MainTable holds a row in insert or edit.
    bool LinhaEmEdicao() const;
    // Runs the form modally for an entry call; a row still in insert or edit when it closes is
    // cancelled, and nothing a read-only view changed stays pending for a later save.
    void ExibeEdicao(Form &form);
    // Posts MainTable and writes its change log in a transaction (one already open is joined),
    // `inside` running before the commit; on failure the user keeps what was typed, in edit, with
    // the change pending for the next try, and the error goes on.
    void GravaEmTransacao(const std::function<void()> &inside);
    // Focuses FirstTabField when it can take the focus.
    void FocaPrimeiroCampo(QWidget *form);

    // The entry calls. Each takes `tabela` as MainTable and the rights read for it, and puts the
    // rights check on the form's datasets and MainTable until it returns, also on failure.
    // A new row: refused with a warning without the insert right; else `insere` adds the row and
    // the form runs modally.
    void EntraNovo(Form &form, Query *tabela, const DireitosSessao &lidos,
                   const std::function<void()> &insere);
    // The current row: `antes` runs once the rights are in force (the form may turn read-only),
    // then the row goes into edit and the form runs modally.
    void EntraAltera(Form &form, Query *tabela, const DireitosSessao &lidos,
                     const std::function<void()> &antes);
    // The current row's delete: refused with a warning without the delete right, before anything
    // is asked; then `resposta` gives the answer, and Yes deletes the row in a transaction:
    // `antes` inside it before the row goes, `inside` after. On failure the transaction rolls
    // back, `desfaz` runs and the error goes on.
    void EntraExclui(Form &form, Query *tabela, const DireitosSessao &lidos,
                     const std::function<int()> &resposta, const std::function<void()> &antes,
                     const std::function<void()> &inside, const std::function<void()> &desfaz);

    // The unsaved-changes question on closing, asked only when MainTable holds a change (pending
    // or in the row being edited): Yes saves through `grava` (false, or a failure, keeps the form
    // open), No drops the changes and closes, Cancel keeps the form open.
    void PerguntaGravar(CloseAction &Action, const QString &pergunta,
                        const std::function<bool()> &grava);
};

// The popup menu a detail form keeps for its grids of dependent rows, with its items "&Adiciona",
// "&Modifica" and "&Exclui" (Ctrl+Delete); its shortcuts work only inside the control showing it.
void CriaMenuDependentes(QWidget *form, const char *nome, QMenu *&menu, QAction *&Adiciona1,
                         QAction *&Modifica1, QAction *&Exclui1, const QKeySequence &adiciona,
                         const QKeySequence &modifica);

} // namespace vex::platform
