// The private test cluster and the Oracle compatibility the system's SQL relies on.
#include "tests/database/database_support.h"
#include "tests/support/suite_database.h"

#include <gtest/gtest.h>

#include <ctime>

using vex::test::SuiteDatabase;

namespace {

struct Case {
    const char *label;
    const char *sql;
    const char *expected;
};

} // namespace

// The harness hands every binary a database it can reach.
TEST(Cluster, HarnessConnects)
{
    auto &admin = SuiteDatabase::Get().Admin();
    EXPECT_EQ(admin.Value("SELECT current_database()"), SuiteDatabase::Get().Name());
    EXPECT_EQ(admin.Value("SELECT current_setting('search_path')"), "oracle, pg_catalog, public");
}

// Nothing is reachable over the network: the server listens on its socket only.
TEST(Cluster, ListensOnSocketOnly)
{
    auto &admin = SuiteDatabase::Get().Admin();
    EXPECT_EQ(admin.Value("SHOW listen_addresses"), "");
}

// The Oracle functions the statements use without prefixes answer as Oracle does.
TEST(Cluster, OracleFunctionsAnswerAsOracle)
{
    const Case cases[] = {
        {"nvl of null", "SELECT nvl(NULL::numeric, 7)", "7"},
        {"nvl of value", "SELECT nvl(3::numeric, 7)", "3"},
        {"decode match", "SELECT decode(2, 1, 'um', 2, 'dois', 'outro')", "dois"},
        {"decode default", "SELECT decode(9, 1, 'um', 2, 'dois', 'outro')", "outro"},
        {"dual has one row", "SELECT count(*) FROM dual", "1"},
        {"add_months end of month",
         "SELECT to_char(add_months(to_date('31/01/2026','DD/MM/YYYY'), 1), 'DD/MM/YYYY')",
         "28/02/2026"},
        {"date plus one day keeps time",
         "SELECT to_char(to_date('31/12/2026 10:30','DD/MM/YYYY HH24:MI') + 1, 'DD/MM/YYYY "
         "HH24:MI')",
         "01/01/2027 10:30"},
        {"date minus date in days",
         "SELECT to_date('10/03/2026 12:00','DD/MM/YYYY HH24:MI') - "
         "to_date('08/03/2026','DD/MM/YYYY')",
         "2.5"},
        {"varchar2 concat with null keeps text", "SELECT 'abc'::varchar2 || NULL::varchar2", "abc"},
        {"null concat varchar2 keeps text", "SELECT NULL::varchar2 || 'xyz'::varchar2", "xyz"},
        {"trunc of date drops time",
         "SELECT to_char(trunc(to_date('05/05/2026 23:59','DD/MM/YYYY HH24:MI')), 'HH24:MI')",
         "00:00"},
    };
    auto &admin = SuiteDatabase::Get().Admin();
    for (const auto &c : cases)
        EXPECT_EQ(admin.Value(c.sql), c.expected) << c.label;
}

// sysdate() reads the same clock as the clients (the machine's clock, in its time zone).
TEST(Cluster, SysdateReadsTheClientsClock)
{
    auto &admin = SuiteDatabase::Get().Admin();
    double diff = std::stod(admin.Value(
        "SELECT abs(extract(epoch from (CAST(sysdate() AS timestamp) - localtimestamp(0))))"));
    EXPECT_LE(diff, 2.0);
    std::time_t now = std::time(nullptr);
    char local[32];
    std::strftime(local, sizeof local, "%Y-%m-%d %H:%M", std::localtime(&now));
    std::string server = admin.Value("SELECT to_char(sysdate(), 'YYYY-MM-DD HH24:MI')");
    // Allow a minute boundary between the two reads.
    EXPECT_TRUE(server == local || std::abs(std::stol(server.substr(14)) -
                                            std::stol(std::string(local).substr(14))) <= 1)
        << server << " vs " << local;
}

// Two binaries (or two scratch databases) never see each other's tables.
TEST(Cluster, SuitesSeeSeparateDatabases)
{
    auto &admin = SuiteDatabase::Get().Admin();
    admin.Exec("CREATE TABLE public.only_here (x int)");
    vex::test::ScratchDatabase other("other");
    auto conn = other.Connect();
    EXPECT_NE(other.Name(), SuiteDatabase::Get().Name());
    EXPECT_EQ(conn->Value("SELECT count(*) FROM pg_tables WHERE tablename = 'only_here'"), "0");
    EXPECT_EQ(admin.Value("SELECT count(*) FROM pg_tables WHERE tablename = 'only_here'"), "1");
    admin.Exec("DROP TABLE public.only_here");
}

// The test run's cluster is thrown away afterwards: it gives up crash safety for speed.
TEST(Cluster, TestClusterTradesCrashSafetyForSpeed)
{
    auto &admin = SuiteDatabase::Get().Admin();
    EXPECT_EQ(admin.Value("SELECT string_agg(setting, ',' ORDER BY name) FROM pg_settings WHERE "
                          "name IN ('fsync', 'synchronous_commit', 'full_page_writes')"),
              "off,off,off");
}

// A cluster that keeps data (the development cluster of run.sh) runs with PostgreSQL's safe
// defaults; one made before only throw-away clusters gave them up gets them back when it starts.
TEST(Cluster, DevelopmentClusterIsCrashSafe)
{
    const std::string pasta = vex::test::BinaryDir() + "/cluster-seguro-teste";
    const std::string ambiente = "env -u VEX_CLUSTER_DESCARTAVEL VEX_CLUSTER_DIR='" + pasta +
                                 "' VEX_DATABASE=seguro bash " + vex::test::SourceDir() +
                                 "/scripts/cluster.sh ";
    const auto cluster = [&](const std::string &args) {
        return vex::test::RunShell(ambiente + args);
    };
    const std::string ajustes =
        "psql -tA -c \"SELECT string_agg(setting, ',' ORDER BY name) FROM pg_settings WHERE name "
        "IN ('fsync', 'synchronous_commit', 'full_page_writes')\"";
    vex::test::RunShell(ambiente + "stop; rm -rf '" + pasta + "'");
    {
        auto [status, out] = cluster("create");
        ASSERT_EQ(status, 0) << out;
        EXPECT_EQ(out.find("throw-away"), std::string::npos) << out;
    }
    auto [status, out] = cluster(ajustes);
    EXPECT_EQ(status, 0) << out;
    EXPECT_EQ(out, "on,on,on\n");

    // An older cluster: the three settings in its configuration, and no throw-away mark.
    cluster("stop");
    vex::test::RunShell(
        "printf 'fsync = off\\nsynchronous_commit = off\\nfull_page_writes = off\\n' "
        ">> '" +
        pasta + "/data/postgresql.conf'");
    auto [inicio, saida] = cluster("start");
    EXPECT_EQ(inicio, 0) << saida;
    EXPECT_NE(saida.find("crash safety restored"), std::string::npos) << saida;
    auto [depois, lidos] = cluster(ajustes);
    EXPECT_EQ(depois, 0) << lidos;
    EXPECT_EQ(lidos, "on,on,on\n");
    cluster("stop");
    vex::test::RunShell("rm -rf '" + pasta + "'");
}

// Starting a started cluster says so and succeeds.
TEST(Cluster, SecondStartIsHarmless)
{
    auto [status, out] = vex::test::RunClusterScript("start");
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("already running"), std::string::npos) << out;
    EXPECT_EQ(SuiteDatabase::Get().Admin().Value("SELECT 1"), "1");
}
