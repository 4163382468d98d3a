// The session's rights over the lists the parameters editor writes on its own, beside the row:
// participant bands, write-off users, barcode materials, product lines and code ranges.
#include "parameters/tf_parametros_materiais.h"
#include "parameters/tf_parametros_materiais_detalhe.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/ui/dialog_service.h"

using namespace vex::platform;

namespace {

// The three refusals are kept apart so that the user learns which right is missing.
const QString SemInclusao = QStringLiteral("Usuário sem permissão para incluir registros.");
const QString SemAlteracao = QStringLiteral("Usuário sem permissão para alterar registros.");
const QString SemExclusao = QStringLiteral("Usuário sem permissão para excluir registros.");

} // namespace

// An empty result means allowed; any other text is the refusal to show. A row posted but still
// pending as an insert counts as new, so it asks for the insert right.
QString TF_Parametros_Materiais_Detalhe::RecusaLinha() const
{
    const Query *linha = lista_->Q_Parametros;
    const bool nova =
        linha->Active() && (linha->State() == dsInsert || linha->GetUpdateStatus() == usInserted);
    if (nova)
        return NO_Insert ? SemInclusao : QString();
    return NO_Update ? SemAlteracao : QString();
}

// The row's own right comes first: on an existing row with NO_Update set, even adding a satellite
// record is refused with SemAlteracao, whatever NO_Insert says.
QString TF_Parametros_Materiais_Detalhe::RecusaSatelite(EscritaSatelite Escrita) const
{
    if (const QString linha = RecusaLinha(); !linha.isEmpty())
        return linha;
    switch (Escrita) {
    case EscritaSatelite::Inclusao:
        return NO_Insert ? SemInclusao : QString();
    case EscritaSatelite::Alteracao:
        return NO_Update ? SemAlteracao : QString();
    case EscritaSatelite::Exclusao:
        return NO_Delete ? SemExclusao : QString();
    }
    return QString();
}

// Abort leaves by exception, so a write placed after this call doesn't run when the right is
// missing.
void TF_Parametros_Materiais_Detalhe::ExigeDireitoSatelite(EscritaSatelite Escrita)
{
    const QString recusa = RecusaSatelite(Escrita);
    if (recusa.isEmpty())
        return;
    Dialogs().Warning(recusa);
    Abort();
}
