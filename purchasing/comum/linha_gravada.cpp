/*
 * Checks, just before a save, whether another user changed or deleted the row being edited. The
 * stored row is read in the session's transaction and compared, column by column, with the old
 * values of the dataset's fields of the same name. A match leaves the transaction open for the
 * save; a difference tells the user and aborts.
 */
#include "purchasing/comum/linha_gravada.h"

#include "core/routines/sessao_biblioteca.h"
#include "platform/db/database.h"
#include "platform/db/dataset.h"
#include "platform/db/datetime.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/dialog_service.h"

using namespace vex::platform;

namespace {

// A column compared by its day holds the same day; any other the same value.
bool MesmoValorGravado(const Variant &lido, const Variant &gravado, bool porDia)
{
    // A null has no day, so it goes to the plain comparison. By day, 08:00 and 17:30 of one date
    // match.
    if (porDia && !lido.IsNull() && !gravado.IsNull())
        return lido.AsDateTime().ToQDate() == gravado.AsDateTime().ToQDate();
    return MesmoValor(lido, gravado);
}

} // namespace

bool EscreveLinhaLida(const Dataset &dados)
{
    if (!dados.Active() || dados.IsEmpty())
        return false;
    const UpdateStatus status = dados.GetUpdateStatus();
    // The second case is a row opened for editing with no change recorded yet. Inserted rows give
    // false: they have no stored row to overwrite.
    return status == usModified || (dados.State() == dsEdit && status == usUnmodified);
}

EstadoLinhaGravada
ConfereLinhaGravada(const char *sql, std::initializer_list<std::pair<const char *, Variant>> chave,
                    const Dataset &dados, const QStringList &porDia)
{
    const std::unique_ptr<Query> gravada = AbreQuerySessao(sql, chave);
    if (gravada->IsEmpty())
        return EstadoLinhaGravada::Excluida;
    for (Field *coluna : gravada->Fields()) {
        // A column the dataset has no field for is skipped, so it cannot block the save.
        const Field *campo = dados.FindField(coluna->FieldName());
        if (campo && !MesmoValorGravado(campo->OldValue(), coluna->Value(),
                                        porDia.contains(coluna->FieldName(), Qt::CaseInsensitive)))
            return EstadoLinhaGravada::Alterada;
    }
    return EstadoLinhaGravada::Igual;
}

void ExigeLinhaInalterada(const char *sql,
                          std::initializer_list<std::pair<const char *, Variant>> chave,
                          const Dataset &dados, const RecusaLinhaGravada &recusa,
                          const QStringList &porDia)
{
    Database &sessao = SessaoBiblioteca();
    const bool abriu = !sessao.InTransaction();
    if (abriu)
        sessao.StartTransaction();
    EstadoLinhaGravada estado;
    try {
        estado = ConfereLinhaGravada(sql, chave, dados, porDia);
    } catch (...) {
        if (abriu && sessao.InTransaction())
            sessao.Rollback();
        throw;
    }
    if (estado == EstadoLinhaGravada::Igual)
        return;
    // Rolled back before the dialog, so the row is not kept locked while the user reads. A
    // transaction the caller opened is left to the caller.
    if (abriu && sessao.InTransaction())
        sessao.Rollback();
    Dialogs().Error(estado == EstadoLinhaGravada::Alterada ? recusa.alterada : recusa.excluida);
    Abort();
}
