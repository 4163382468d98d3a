/*
 * Runs a step read-only, under a time limit, and undoes it afterwards whether it succeeded or
 * threw. TrechoSomenteLeitura opens the stretch when built and ends it when destroyed;
 * ExecutaSomenteLeitura keeps one alive for the length of the step, and both query helpers go
 * through it. What a step wants to keep must be in memory before it returns.
 */
#include "core/dialogs/tf_filtro_global_leitura.h"

#include "core/dialogs/colunas_servidor.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"

using vex::platform::Database;
using vex::platform::Query;

namespace {

// Ends the read-only stretch when it goes, also when the step failed.
class TrechoSomenteLeitura {
public:
    explicit TrechoSomenteLeitura(Database &db) : db_(db), propria_(!db.InTransaction())
    {
        // propria_ was fixed before this starts a transaction, and Termina relies on it to know
        // whether to end the whole transaction or just the savepoint.
        if (propria_)
            db_.StartTransaction();
        else
            db_.Exec(QStringLiteral("SAVEPOINT vex_filtro_leitura"));
        // A constructor that throws gets no destructor call, so the stretch has to be ended here
        // or it would stay open. The server reads a bare timeout as milliseconds: 30 seconds are
        // sent as 30000.
        try {
            db_.Exec(QStringLiteral("SET TRANSACTION READ ONLY"));
            // Undone with the rollback, as the read-only mode is.
            db_.Exec(QStringLiteral("SET LOCAL statement_timeout = %1")
                         .arg(qint64(TempoLimiteSomenteLeitura()) * 1000));
        } catch (...) {
            Termina();
            throw;
        }
    }
    ~TrechoSomenteLeitura() { Termina(); }
    TrechoSomenteLeitura(const TrechoSomenteLeitura &) = delete;
    TrechoSomenteLeitura &operator=(const TrechoSomenteLeitura &) = delete;

private:
    // Must not throw: it also runs while a step's exception is on its way out, and a second one
    // would end the program.
    void Termina() noexcept
    {
        try {
            if (propria_) {
                db_.Rollback();
            } else {
                // Rolling back comes first because it also clears the failed state an error leaves
                // in the transaction. The savepoint survives it, hence the release.
                db_.Exec(QStringLiteral("ROLLBACK TO SAVEPOINT vex_filtro_leitura"));
                db_.Exec(QStringLiteral("RELEASE SAVEPOINT vex_filtro_leitura"));
            }
        } catch (...) {
            // A lost connection: the step's own error (or the next statement) reports it.
        }
    }

    Database &db_;
    const bool propria_;
};

} // namespace

int TempoLimiteSomenteLeitura()
{
    bool ok = false;
    const int segundos = qEnvironmentVariable("VEX_TEMPO_LIMITE_FILTRO").trimmed().toInt(&ok);
    // Accepts 1 to 86400, one day; an unset variable, "abc", "0" or "90000" gives 30. The variable
    // is read at each call.
    return ok && segundos > 0 && segundos <= 86400 ? segundos : 30;
}

bool TempoLimiteEsgotado(const std::exception &Erro)
{
    const auto *erro = dynamic_cast<const vex::platform::DatabaseError *>(&Erro);
    // 57014 is PostgreSQL's query_canceled, the state it reports at a statement timeout.
    return erro && erro->SqlState() == QStringLiteral("57014");
}

QString MensagemTempoLimiteEsgotado()
{
    return QStringLiteral("A consulta passou do tempo limite de %1 segundos e foi cancelada. "
                          "Simplifique o critério do filtro.")
        .arg(TempoLimiteSomenteLeitura());
}

void ExecutaSomenteLeitura(Database &Sessao, const std::function<void()> &Passo)
{
    // Destroyed after the step returns or throws, so the rollback is done before the caller sees
    // the result or the error.
    TrechoSomenteLeitura trecho(Sessao);
    Passo();
}

void AbreSomenteLeitura(Query &Query)
{
    Database *db = Query.GetDatabase();
    if (!db || !db->Connected()) {
        // Opening reports the missing session in its own words.
        Query.Open();
        return;
    }
    ExecutaSomenteLeitura(*db, [&] { Query.Open(); });
}

QStringList ColunasServidorSomenteLeitura(Query &Query)
{
    QStringList nomes;
    Database *db = Query.GetDatabase();
    // The names are copied into nomes while the stretch is open; without a session the list stays
    // empty.
    if (db && db->Connected())
        ExecutaSomenteLeitura(*db, [&] { nomes = NomesColunasServidor(Query); });
    return nomes;
}
