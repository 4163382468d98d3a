#pragma once
// What the purchasing benchmarks share: plain libpq access to the test cluster, the cluster's
// login password, a benchmark database cloned from the template with a buyer login, and the
// median of timings.
#include "platform/db/database.h"

#include <libpq-fe.h>

#include <string>
#include <vector>

namespace bench {

// A connection; exits with the server's message when it fails.
PGconn *Conecta(const std::string &conninfo);
// Runs a statement (or several); exits with the server's message on failure.
void Exec(PGconn *conn, const std::string &sql);
// The first column of the first row, "" without rows.
std::string Valor(PGconn *conn, const std::string &sql);
// Creates the database from the cluster's template when it is missing, and the login user with
// the cluster's password.
void CriaBancoEComprador(const std::string &banco, const std::string &comprador);
// CriaBancoEComprador, then fills the database with `carga` unless the count query `contagem`
// already answers `esperado` (it was filled on an earlier run).
void PreparaBancoUmaVez(const std::string &banco, const std::string &comprador,
                        const std::string &contagem, const std::string &esperado,
                        const std::string &carga);
double Mediana(std::vector<double> v);

// The library's session as the host lends it: the buyer's connection to the database with the
// system's session settings, role on, company 1, adopted as "Data_Base".
struct Sessao {
    PGconn *conn = nullptr;
    vex::platform::Database database;

    Sessao(const std::string &banco, const std::string &comprador);
    ~Sessao();
};

} // namespace bench
