// Saving the process row of the purchase process detail form against other users' saves, and
// the closing question over what is still unsaved.
#include "core/routines/sessao_biblioteca.h"
#include "core/routines/u_orbeq.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/sql_parser.h"
#include "platform/db/update_sql.h"
#include "platform/ui/dialog_service.h"
#include "purchasing/processo/sql_cotacao_compra_detalhe.h"
#include "purchasing/processo/tf_cotacao_compra_detalhe.h"

using namespace vex::platform;

namespace {

const QString MensagemProcessoAlterado = QStringLiteral(
    "ATENÇÃO! Este Processo de Compra foi alterado por outro usuário! Por favor, saia e entre "
    "novamente neste Processo de Compra para Atualizar sua tela!");
const QString MensagemProcessoExcluido = QStringLiteral(
    "ATENÇÃO! Este Processo de Compra foi excluído por outro usuário. Por favor verifique.");

// The columns the row's update statement assigns: its parameters other than the old key's.
QStringList ColunasGravadas(const Query &tabela)
{
    QStringList colunas;
    const UpdateSQL *atualizacao = tabela.UpdateObject();
    if (!atualizacao)
        return colunas;
    for (const QString &nome : ParseSql(atualizacao->ModifySQL.Text()).names) {
        if (!nome.startsWith(QStringLiteral("OLD_"), Qt::CaseInsensitive))
            colunas << nome;
    }
    return colunas;
}

} // namespace

void TF_CotacaoCompraDetalhe::Grava()
{
    ExecutaOnExit();
    // An unchanged row is not written: its save would only put back what this form read.
    if (MainTable->State() == dsEdit && !MainTable->UpdatesPending() &&
        !DadosAlterados(MainTable)) {
        MainTable->Cancel();
        return;
    }
    const bool gravada = MainTable->State() != dsInsert &&
                         MainTable->GetUpdateStatus() != usInserted &&
                         (MainTable->State() == dsEdit || MainTable->UpdatesPending());
    // Without a session the save itself says so.
    if (gravada && MainTable->GetDatabase()) {
        Database &banco = *MainTable->GetDatabase();
        const bool propria = !banco.InTransaction();
        if (propria)
            banco.StartTransaction();
        QString motivo;
        try {
            motivo = MotivoProcessoAlterado();
        } catch (...) {
            if (propria && banco.InTransaction())
                banco.Rollback();
            throw;
        }
        // The user keeps what was typed; the lock goes before the message shows.
        if (!motivo.isEmpty()) {
            if (propria && banco.InTransaction())
                banco.Rollback();
            Dialogs().Error(motivo);
            Abort();
        }
    }
    GravaTransacao();
}

QString TF_CotacaoCompraDetalhe::MotivoProcessoAlterado()
{
    const std::unique_ptr<Query> guardado = NovaQuerySessao(QString::fromUtf8(SqlProcessoGravado));
    for (const char *chave : {"ANO_PROCESSO", "NUMERO_PROCESSO"})
        guardado->ParamByName(QString::fromLatin1(chave).toLower())
            .SetValue(MainTable->FieldByName(QString::fromLatin1(chave))->OldValue());
    guardado->Open();
    if (guardado->IsEmpty())
        return MensagemProcessoExcluido;
    // The update writes every one of its columns: each must still hold what this form read, or
    // it would put back a value another user changed.
    for (const QString &coluna : ColunasGravadas(*MainTable)) {
        const Field *lido = MainTable->FindField(coluna);
        const Field *atual = guardado->FindField(coluna);
        if (lido && atual && !MesmoValor(atual->Value(), lido->OldValue()))
            return MensagemProcessoAlterado;
    }
    return QString();
}

void TF_CotacaoCompraDetalhe::PerguntaPendentesAoFechar(CloseAction &Action)
{
    const bool processo = MainTable && !NO_Update && MainTable->CachedUpdates() &&
                          (MainTable->UpdatesPending() || DadosAlterados(MainTable));
    switch (Dialogs().Confirmation(QStringLiteral("Dados alterados. Deseja gravar o registro?"),
                                   Buttons::YesNoCancel)) {
    case mrYes:
        if (processo)
            Grava();
        GravaMateriaisPendentes();
        break;
    case mrNo:
        if (processo)
            Cancela();
        Q_Material->CancelUpdates();
        break;
    default:
        Action = CloseAction::caNone;
        break;
    }
}
