#include "platform/notify/gravacao_unidade.h"

#include "platform/db/database.h"

using vex::platform::Database;

namespace {

// Undoing must not hide the error that made it necessary: a failure of the undo itself (a lost
// connection) is left for the caller's next statement to report.
void Desfaz(Database &Sessao, const QString &Instrucao)
{
    try {
        if (Instrucao.isEmpty())
            Sessao.Rollback();
        else
            Sessao.Exec(Instrucao);
    } catch (...) {
    }
}

} // namespace

void GravaEmUnidade(Database &Sessao, const QString &Savepoint, const std::function<void()> &Grava)
{
    if (!Sessao.InTransaction()) {
        Sessao.StartTransaction();
        try {
            Grava();
            Sessao.Commit();
        } catch (...) {
            if (Sessao.InTransaction())
                Desfaz(Sessao, QString());
            throw;
        }
        return;
    }
    Sessao.Exec("SAVEPOINT " + Savepoint);
    try {
        Grava();
    } catch (...) {
        Desfaz(Sessao, "ROLLBACK TO SAVEPOINT " + Savepoint);
        Desfaz(Sessao, "RELEASE SAVEPOINT " + Savepoint);
        throw;
    }
    Sessao.Exec("RELEASE SAVEPOINT " + Savepoint);
}
