/*
 * Runs the life of one row edited in a modal form: entry, editing, saving or deleting, and the
 * question on closing. Each entry call sets MainTable first, then holds an EntradaProtegida for
 * its whole scope, so the rights check covers the modal run and is lifted on return or exception.
 * The other methods work on that same MainTable and need it set, except LinhaEmEdicao, which
 * answers false without it.
 */
#include "platform/ui/edicao_detalhe.h"

#include "platform/db/cached_save.h"
#include "platform/db/query.h"
#include "platform/db/record_changed.h"
#include "platform/ui/barra_ferramentas.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/foco.h"
#include "platform/ui/form.h"

#include <QMenu>

namespace vex::platform {

void EdicaoDetalhe::Altera()
{
    MainTable->Edit();
}

void EdicaoDetalhe::Cancela()
{
    if (LinhaEmEdicao())
        MainTable->Cancel();
    // Cancel drops only the row being edited; changes already posted to the change log need this
    // second step.
    MainTable->CancelUpdates();
}

bool EdicaoDetalhe::LinhaEmEdicao() const
{
    return MainTable && (MainTable->State() == dsInsert || MainTable->State() == dsEdit);
}

void EdicaoDetalhe::ExibeEdicao(Form &form)
{
    form.ShowModal();
    // This runs after the form closes but inside the caller's EntradaProtegida, so
    // SomenteLeitura() still describes this entry.
    if (LinhaEmEdicao())
        MainTable->Cancel();
    if (SomenteLeitura() && MainTable->Active() && MainTable->UpdatesPending())
        MainTable->CancelUpdates();
}

void EdicaoDetalhe::GravaEmTransacao(const std::function<void()> &inside)
{
    // The row is posted first because only posted values reach the change log that gets written.
    ApplyInTransaction(
        *MainTable,
        [this] {
            if (LinhaEmEdicao())
                MainTable->Post();
        },
        inside,
        [this] {
            // If the failure came after Post, the row is back in browse and is reopened here; if
            // Post itself failed, it is still in insert or edit and stays as it is.
            if (MainTable->State() == dsBrowse && !MainTable->IsEmpty())
                MainTable->Edit();
        });
}

void EdicaoDetalhe::FocaPrimeiroCampo(QWidget *form)
{
    if (FirstTabField && PodeReceberFoco(FirstTabField, form))
        FirstTabField->setFocus();
}

void EdicaoDetalhe::EntraNovo(Form &form, Query *tabela, const DireitosSessao &lidos,
                              const std::function<void()> &insere)
{
    MainTable = tabela;
    // The guard needs a name: an unnamed temporary would end at once and lift the checks before
    // the form runs.
    const EntradaProtegida entrada(Direitos, &form, lidos, DireitosFormulario::Entrada::Novo,
                                   {MainTable});
    // Recusa reads the rights that the guard has just stored, so it must come after it. A
    // read-only form around this one also leads to a refusal here.
    if (Direitos.Recusa(ukInsert))
        return;
    insere();
    ExibeEdicao(form);
}

void EdicaoDetalhe::EntraAltera(Form &form, Query *tabela, const DireitosSessao &lidos,
                                const std::function<void()> &antes)
{
    MainTable = tabela;
    const EntradaProtegida entrada(Direitos, &form, lidos, DireitosFormulario::Entrada::Altera,
                                   {MainTable});
    antes();
    // The row goes into edit on a read-only form too; ExibeEdicao cancels that edit when the form
    // closes.
    Altera();
    ExibeEdicao(form);
}

void EdicaoDetalhe::EntraExclui(Form &form, Query *tabela, const DireitosSessao &lidos,
                                const std::function<int()> &resposta,
                                const std::function<void()> &antes,
                                const std::function<void()> &inside,
                                const std::function<void()> &desfaz)
{
    MainTable = tabela;
    const EntradaProtegida entrada(Direitos, &form, lidos, DireitosFormulario::Entrada::Exclui,
                                   {MainTable});
    if (Direitos.Recusa(ukDelete))
        return;
    // Any answer but Yes leaves before a transaction is started.
    if (resposta() != mrYes)
        return;
    ApplyInTransaction(
        *MainTable,
        [this, &antes] {
            if (antes)
                antes();
            MainTable->Delete();
        },
        inside, desfaz);
}

void EdicaoDetalhe::PerguntaGravar(CloseAction &Action, const QString &pergunta,
                                   const std::function<bool()> &grava)
{
    // Both tests are needed: the first sees changes already posted, the second those still in the
    // row being edited.
    if (!MainTable->UpdatesPending() && !RecordChanged(MainTable))
        return;
    switch (Dialogs().Confirmation(pergunta, Buttons::YesNoCancel)) {
    case mrYes:
        if (!grava())
            Action = CloseAction::caNone;
        break;
    case mrNo:
        Cancela();
        break;
    // Any other answer, Cancel included, keeps the form open with its changes untouched.
    default:
        Action = CloseAction::caNone;
        break;
    }
}

void CriaMenuDependentes(QWidget *form, const char *nome, QMenu *&menu, QAction *&Adiciona1,
                         QAction *&Modifica1, QAction *&Exclui1, const QKeySequence &adiciona,
                         const QKeySequence &modifica)
{
    menu = CriaMenuAuxiliar(form, nome);
    Adiciona1 = CriaItemMenu(menu, "Adiciona1", QStringLiteral("&Adiciona"), adiciona);
    Modifica1 = CriaItemMenu(menu, "Modifica1", QStringLiteral("&Modifica"), modifica);
    Exclui1 = CriaItemMenu(menu, "Exclui1", QStringLiteral("&Exclui"),
                           QKeySequence(Qt::CTRL | Qt::Key_Delete));
}

} // namespace vex::platform
