/*
 * Puts a sysdate() that reads a one-row table in front of the server's own, so a test decides the
 * time reported.
 */
#include "tests/core/shell/relogio_servidor.h"

namespace vex::test {

void ParaRelogioDoServidor(Connection &conexao, const std::string &momento)
{
    auto &admin = SuiteDatabase::Get().Admin();
    // Can run before every test: the old row is deleted before the new moment goes in.
    admin.Exec("CREATE SCHEMA IF NOT EXISTS relogio_teste;"
               "GRANT USAGE ON SCHEMA relogio_teste TO orbeq_user;"
               "CREATE TABLE IF NOT EXISTS relogio_teste.momento (valor oracle.date);"
               "GRANT SELECT ON relogio_teste.momento TO orbeq_user;"
               "CREATE OR REPLACE FUNCTION relogio_teste.sysdate() RETURNS oracle.date "
               "LANGUAGE sql STABLE AS $$ SELECT valor FROM relogio_teste.momento $$;"
               "DELETE FROM relogio_teste.momento;"
               "INSERT INTO relogio_teste.momento VALUES ('" +
               momento + "')");
    // relogio_teste comes before oracle, so an unqualified sysdate() resolves to the fixed one.
    conexao.Exec("SET search_path = relogio_teste, oracle, pg_catalog, public");
}

} // namespace vex::test
