/*
 * Writes one audit row through a server function and keeps a failed write from disturbing the
 * caller. Within a transaction it sets a savepoint first and returns to it on failure; outside one
 * it runs the statement alone.
 */
#include "core/routines/linha_auditoria.h"

#include "core/routines/sessao_biblioteca.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"

using vex::platform::Database;
using vex::platform::DatabaseError;
using vex::platform::Variant;

namespace {

constexpr const char *GravaLog = "SELECT orbeq.grava_log_orbeq(:form, :action, :log)";
constexpr const char *Savepoint = "grava_log_auditoria";

// A connection that failed is the caller's problem; any other server error only loses the row.
bool ConexaoPerdida(const DatabaseError &erro)
{
    // SQLSTATE class 08 covers connection errors, so 08006 is raised again while 23505 is dropped.
    return erro.SqlState().startsWith("08");
}

} // namespace

void GravaLinhaAuditoria(const QString &Log, const QString &Acao, const QString &Form)
{
    Database &sessao = SessaoBiblioteca();
    const std::vector<Variant> valores{Variant(Form), Variant(Acao), Variant(Log)};
    if (!sessao.InTransaction()) {
        try {
            sessao.Exec(GravaLog, valores);
        } catch (const DatabaseError &erro) {
            if (ConexaoPerdida(erro))
                throw;
        }
        return;
    }
    sessao.Exec(QStringLiteral("SAVEPOINT ") + Savepoint);
    try {
        sessao.Exec(GravaLog, valores);
    } catch (const DatabaseError &erro) {
        if (ConexaoPerdida(erro))
            throw;
        sessao.Exec(QStringLiteral("ROLLBACK TO SAVEPOINT ") + Savepoint);
    }
    // Going back to a savepoint does not remove it, so it is released after a failure as well as
    // after a success.
    sessao.Exec(QStringLiteral("RELEASE SAVEPOINT ") + Savepoint);
}
