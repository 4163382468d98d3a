#include "platform/db/server_columns.h"

#include "platform/db/read_only_run.h"
#include "platform/db/database.h"
#include "platform/db/pg_session.h"
#include "platform/db/query.h"
#include "platform/db/sql_parser.h"

#include <libpq-fe.h>

using namespace vex::platform;

namespace {

// The server's spelling of a field, or an empty text when the server gave none.
QString NomeServidor(const QStringList &NomesServidor, const QString &NomeCampo)
{
    for (const QString &nome : NomesServidor) {
        if (nome.compare(NomeCampo, Qt::CaseInsensitive) == 0)
            return nome;
    }
    return {};
}

} // namespace

QStringList NomesColunasServidor(Query &Query)
{
    Database *db = Query.GetDatabase();
    if (!db || !db->Connected())
        return {};
    // The line breaks keep a trailing "--" comment of the statement from swallowing the rest.
    const ParsedSql sql = ParseSql(QStringLiteral("SELECT * FROM (\n") + Query.SQL.Text() +
                                   QStringLiteral("\n) colunas_servidor LIMIT 0"));
    std::vector<BoundValue> valores;
    for (const QString &nome : sql.names) {
        BoundValue valor;
        if (const Param *param = Query.GetParams().FindParam(nome)) {
            valor.value = param->Value();
            valor.declared = param->DataType();
        }
        valores.push_back(valor);
    }
    // The statement may hold a user's criterion: it is described read-only, within the time
    // limit, and an open transaction is left as it was.
    QStringList nomes;
    try {
        ExecutaSomenteLeitura(*db, [&] {
            PgResult resultado = db->Session().Execute(sql.text.toUtf8(), valores, true);
            for (int i = 0; i < PQnfields(resultado.get()); ++i)
                nomes << QString::fromUtf8(PQfname(resultado.get(), i));
        });
    } catch (const std::exception &) {
        return {};
    }
    return nomes;
}

QString NomeColunaSQL(const QStringList &NomesServidor, const QString &NomeCampo)
{
    QString nome = NomeServidor(NomesServidor, NomeCampo);
    if (nome.isEmpty() && NomeCampo == NomeCampo.toUpper())
        nome = NomeCampo.toLower();
    else if (nome.isEmpty())
        nome = NomeCampo;
    nome.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + nome + QLatin1Char('"');
}

QString NomeColunaExibido(const QStringList &NomesServidor, const QString &NomeCampo)
{
    const QString nome = NomeServidor(NomesServidor, NomeCampo);
    return nome.isEmpty() || nome == nome.toLower() ? NomeCampo : nome;
}
