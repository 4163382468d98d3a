/*
 * Sets up the databases and sessions that the purchasing benchmarks run on, through plain libpq.
 * PreparaBancoUmaVez first makes sure the database and buyer login exist, then loads data as
 * postgres; a Sessao afterwards connects as that buyer. Conecta, Exec and SenhaDoCluster end the
 * process on failure, so their callers go on without checking.
 */
#include "bench/purchasing/banco_bench.h"

#include "platform/db/session_settings.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace bench {

namespace {

// The cluster's login password: the pgpass line that matches any user.
std::string SenhaDoCluster()
{
    std::string senha;
    if (const char *arquivo = std::getenv("PGPASSFILE")) {
        std::ifstream linhas(arquivo);
        for (std::string linha; std::getline(linhas, linha);) {
            // The prefix is eight characters long, so substr(8) leaves just the password; if
            // several lines match, the last one wins.
            if (linha.rfind("*:*:*:*:", 0) == 0)
                senha = linha.substr(8);
        }
    }
    if (senha.empty()) {
        std::fprintf(stderr, "the cluster's pgpass file has no login password line\n");
        std::exit(1);
    }
    return senha;
}

} // namespace

PGconn *Conecta(const std::string &conninfo)
{
    PGconn *conn = PQconnectdb(conninfo.c_str());
    if (PQstatus(conn) != CONNECTION_OK) {
        std::fprintf(stderr, "cannot connect (run scripts/cluster.sh env first): %s",
                     PQerrorMessage(conn));
        std::exit(1);
    }
    return conn;
}

void Exec(PGconn *conn, const std::string &sql)
{
    PGresult *r = PQexec(conn, sql.c_str());
    if (PQresultStatus(r) != PGRES_COMMAND_OK && PQresultStatus(r) != PGRES_TUPLES_OK) {
        std::fprintf(stderr, "%s\n%s", sql.c_str(), PQresultErrorMessage(r));
        std::exit(1);
    }
    PQclear(r);
}

std::string Valor(PGconn *conn, const std::string &sql)
{
    PGresult *r = PQexec(conn, sql.c_str());
    // The value is copied into v before PQclear frees the result that holds it.
    std::string v = PQntuples(r) > 0 ? PQgetvalue(r, 0, 0) : "";
    PQclear(r);
    return v;
}

void CriaBancoEComprador(const std::string &banco, const std::string &comprador)
{
    PGconn *admin = Conecta("dbname=postgres user=postgres");
    if (Valor(admin, "SELECT count(*) FROM pg_database WHERE datname = '" + banco + "'") == "0")
        Exec(admin, "CREATE DATABASE " + banco + " TEMPLATE vex_template");
    // CREATE ROLE has no IF NOT EXISTS, hence the DO block. NOINHERIT means the login gets
    // orbeq_user's rights only after SET ROLE.
    Exec(admin, "DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = '" + comprador +
                    "') THEN CREATE ROLE \"" + comprador +
                    "\" LOGIN NOINHERIT IN ROLE orbeq_user; END IF; END $$");
    // Set on every run, so a role left from an earlier run follows the current password file.
    Exec(admin, "ALTER ROLE \"" + comprador + "\" PASSWORD '" + SenhaDoCluster() + "'");
    PQfinish(admin);
}

void PreparaBancoUmaVez(const std::string &banco, const std::string &comprador,
                        const std::string &contagem, const std::string &esperado,
                        const std::string &carga)
{
    CriaBancoEComprador(banco, comprador);
    PGconn *conn = Conecta("dbname=" + banco + " user=postgres");
    // PQexec runs a multi-statement string as one transaction unless it holds its own BEGIN or
    // COMMIT, so a load that fails midway leaves no partial rows to be counted next time.
    if (Valor(conn, contagem) != esperado)
        Exec(conn, carga);
    PQfinish(conn);
}

double Mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    // With an even count this is the upper middle value: 1, 2, 3, 4 gives index 2, which is 3.
    return v.empty() ? 0 : v[v.size() / 2];
}

Sessao::Sessao(const std::string &banco, const std::string &comprador)
{
    // The session settings vexhost gives the session it lends.
    conn = Conecta("dbname=" + banco + " user=" + comprador + " options='" +
                   vex::platform::SessionOptions() + "'");
    // The role comes first, since the CALL runs with its rights.
    Exec(conn, "SET ROLE orbeq_user");
    Exec(conn, "CALL pkg_orbeq.set_empresa(1)");
    database.SetDatabaseName(QStringLiteral("Data_Base"));
    database.Adopt(conn);
}

Sessao::~Sessao()
{
    // The connection is closed here, by Sessao, so database must let go of it first.
    database.Detach();
    PQfinish(conn);
}

} // namespace bench
