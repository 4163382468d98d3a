/*
 * Picks commit or savepoint from the session's state on entry and keeps to that choice until the
 * end.
 */
#include "purchasing/comum/transacao_sessao.h"

#include "core/routines/sessao_biblioteca.h"
#include "platform/db/database.h"
#include "platform/db/query.h"

#include <memory>

using namespace vex::platform;

namespace {

void Executa(const QString &sql)
{
    const std::unique_ptr<Query> q = NovaQuerySessao(sql);
    q->ExecSQL();
}

} // namespace

void EmTransacaoSessao(const QString &savepoint, const std::function<void()> &trabalho)
{
    Database &sessao = SessaoBiblioteca();
    // Read before StartTransaction, after which the session would answer true for a transaction of
    // its own too.
    const bool propria = !sessao.InTransaction();
    if (propria)
        sessao.StartTransaction();
    else
        Executa(QStringLiteral("SAVEPOINT ") + savepoint);
    try {
        trabalho();
        if (propria)
            sessao.Commit();
        else
            Executa(QStringLiteral("RELEASE SAVEPOINT ") + savepoint);
    } catch (...) {
        if (propria) {
            // The error may come with the transaction already ended, so the session is asked again
            // before anything is undone.
            if (sessao.InTransaction())
                sessao.Rollback();
        } else if (sessao.InTransaction()) {
            Executa(QStringLiteral("ROLLBACK TO SAVEPOINT ") + savepoint);
        }
        throw;
    }
}
