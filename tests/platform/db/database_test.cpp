// The session: adopting the host's connection, opening one from parameters, name lookup,
// transactions and the server's errors.
#include "tests/platform/db/db_fixture.h"

using namespace vex::platform;
using vex::test::DbTest;
using vex::test::SuiteDatabase;

using DatabaseTest = DbTest;

// Every query of the first library names its session "Data_Base" in some spelling.
TEST_F(DatabaseTest, NamesAreFoundWithoutRegardToCase)
{
    EXPECT_EQ(Database::Find("data_base"), db.get());
    EXPECT_EQ(Database::Find("DATA_BASE"), db.get());
    EXPECT_EQ(Database::Find("Other"), nullptr);
    Query q;
    q.SetDatabaseName("data_Base");
    q.SQL.SetText("SELECT 1 AS um");
    q.Open();
    EXPECT_EQ(q.FieldByName("UM")->AsInteger(), 1);
    Query lost;
    lost.SetDatabaseName("Nowhere");
    lost.SQL.SetText("SELECT 1");
    try {
        lost.Open();
        FAIL();
    } catch (const DatasetError &e) {
        EXPECT_EQ(e.Message(), "Database 'Nowhere' not found");
    }
}

// The host owns the adopted connection: closing or destroying the session never closes it.
TEST_F(DatabaseTest, AdoptedConnectionStaysOpen)
{
    Query &q = NewQuery("SELECT 1 AS x");
    q.Open();
    db->Close();
    EXPECT_FALSE(q.Active());
    EXPECT_FALSE(db->Connected());
    EXPECT_EQ(PQstatus(connection->get()), CONNECTION_OK);
    EXPECT_EQ(connection->Value("SELECT 2"), "2");
    db->Adopt(connection->get());
    queries.clear();
    db.reset();
    EXPECT_EQ(connection->Value("SELECT 3"), "3");
}

TEST_F(DatabaseTest, OpensFromParameterLines)
{
    Database own;
    own.Params.SetText(QString::fromStdString("SERVER NAME=" + SuiteDatabase::Get().Name() +
                                              "\nUSER NAME=postgres\nDEFAULT COMPANY=1\n"));
    own.Open();
    EXPECT_TRUE(own.Connected());
    EXPECT_FALSE(own.Adopted());
    EXPECT_EQ(own.Value("SELECT current_database()").AsString().toStdString(),
              SuiteDatabase::Get().Name());
    EXPECT_EQ(own.Params.Values("default company"), "1");
    own.Close();
    EXPECT_FALSE(own.Connected());
}

// A connection the layer opens switches the server's JIT off, after the options the environment
// or the parameter lines give; VEX_JIT=1 leaves the server's own setting. It gives each sort and
// hash 64MB of memory before them, so theirs win; VEX_WORK_MEM sets another amount, empty leaves
// the server's, and a value that is not an amount is never passed to the server.
TEST_F(DatabaseTest, OpenedSessionsRunWithoutJit)
{
    const QByteArray jitAntes = qgetenv("VEX_JIT"), opcoesAntes = qgetenv("PGOPTIONS"),
                     memoriaAntes = qgetenv("VEX_WORK_MEM");
    const struct {
        const char *rotulo;
        const char *jit;      // VEX_JIT, nullptr when unset
        const char *opcoes;   // PGOPTIONS, nullptr when unset
        const char *linha;    // an "options" parameter line, nullptr for none
        const char *memoria;  // VEX_WORK_MEM, nullptr when unset
        const char *esperado; // SHOW jit
        const char *workMem;  // SHOW work_mem
    } casos[] = {
        {"by default", nullptr, nullptr, nullptr, nullptr, "off", "64MB"},
        {"VEX_JIT=0", "0", nullptr, nullptr, nullptr, "off", "64MB"},
        {"VEX_JIT=1 leaves the server's", "1", nullptr, nullptr, nullptr, "on", "64MB"},
        {"after the environment's options", nullptr, "-c work_mem=8MB", nullptr, nullptr, "off",
         "8MB"},
        {"after the lines' options", nullptr, nullptr, "options=-c work_mem=6MB", nullptr, "off",
         "6MB"},
        {"VEX_WORK_MEM sets the amount", nullptr, nullptr, nullptr, "16MB", "off", "16MB"},
        {"VEX_WORK_MEM in kB", nullptr, nullptr, nullptr, "2048kB", "off", "2MB"},
        {"an empty VEX_WORK_MEM leaves the server's", nullptr, nullptr, nullptr, "", "off", "4MB"},
        {"the environment's options win over VEX_WORK_MEM", nullptr, "-c work_mem=8MB", nullptr,
         "16MB", "off", "8MB"},
        {"not an amount: the default", nullptr, nullptr, nullptr, "lots", "off", "64MB"},
        {"another option hidden in it is not passed", nullptr, nullptr, nullptr, "1MB -c jit=on",
         "off", "64MB"},
        {"a bare unit is not an amount", nullptr, nullptr, nullptr, "MB", "off", "64MB"},
    };
    const auto restaura = [](const char *nome, const QByteArray &antes) {
        antes.isNull() ? qunsetenv(nome) : qputenv(nome, antes);
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.rotulo);
        c.jit ? qputenv("VEX_JIT", c.jit) : qunsetenv("VEX_JIT");
        c.opcoes ? qputenv("PGOPTIONS", c.opcoes) : qunsetenv("PGOPTIONS");
        c.memoria ? qputenv("VEX_WORK_MEM", c.memoria) : qunsetenv("VEX_WORK_MEM");
        Database own;
        own.Params.SetText(QString::fromStdString("SERVER NAME=" + SuiteDatabase::Get().Name() +
                                                  "\nUSER NAME=postgres"));
        if (c.linha)
            own.Params.Add(QString::fromLatin1(c.linha));
        own.Open();
        EXPECT_EQ(own.Value("SHOW jit").AsString().toStdString(), c.esperado);
        EXPECT_EQ(own.Value("SHOW work_mem").AsString().toStdString(), c.workMem);
    }
    restaura("VEX_JIT", jitAntes);
    restaura("PGOPTIONS", opcoesAntes);
    restaura("VEX_WORK_MEM", memoriaAntes);
}

// A refused login reports the server's reason and never the password given.
TEST_F(DatabaseTest, LoginFailureDoesNotShowThePassword)
{
    SuiteDatabase::Get().EnsureLoginUser("ANA");
    Database own;
    own.Params.SetText(QString::fromStdString("SERVER NAME=" + SuiteDatabase::Get().Name() +
                                              "\nUSER NAME=ANA\nPASSWORD=Secret-4711-x\n"));
    // A password given in the lines wins over the password file.
    try {
        own.Open();
        FAIL() << "logged in with a wrong password";
    } catch (const DatabaseError &e) {
        EXPECT_EQ(e.SqlState(), "08001");
        EXPECT_TRUE(e.Message().contains("password authentication failed")) << e.what();
        EXPECT_FALSE(e.Message().contains("Secret-4711-x"));
    }
    EXPECT_FALSE(own.Connected());
}

TEST_F(DatabaseTest, ServerErrorsCarryMessageAndSqlState)
{
    db->Exec("CREATE TABLE dbt.t (id integer PRIMARY KEY)");
    db->Exec("INSERT INTO dbt.t VALUES (:1)", {1});
    try {
        db->Exec("INSERT INTO dbt.t VALUES (:1)", {1});
        FAIL();
    } catch (const DatabaseError &e) {
        EXPECT_EQ(e.SqlState(), "23505");
        EXPECT_EQ(e.Message(), "duplicate key value violates unique constraint \"t_pkey\"");
        EXPECT_EQ(e.Detail(), "Key (id)=(1) already exists.");
    }
    try {
        db->Exec("DO $$ BEGIN RAISE EXCEPTION 'ORA-20001: Valor invalido' USING ERRCODE = 'P0001'; "
                 "END $$");
        FAIL();
    } catch (const DatabaseError &e) {
        EXPECT_EQ(e.SqlState(), "P0001");
        EXPECT_EQ(e.Message(), "ORA-20001: Valor invalido");
        EXPECT_EQ(e.Table(), "");
    }
}

// A key that refuses a delete names the table whose rows still refer to the row.
TEST_F(DatabaseTest, ARefusingKeyNamesTheReferringTable)
{
    db->Exec("CREATE TABLE dbt.pai (id integer PRIMARY KEY)");
    db->Exec("CREATE TABLE dbt.filho (id integer PRIMARY KEY, pai integer REFERENCES dbt.pai)");
    db->Exec("INSERT INTO dbt.pai VALUES (1)");
    db->Exec("INSERT INTO dbt.filho VALUES (7, 1)");
    try {
        db->Exec("DELETE FROM dbt.pai WHERE id = :1", {1});
        FAIL() << "deleted a row still referred to";
    } catch (const DatabaseError &e) {
        EXPECT_EQ(e.SqlState(), "23503");
        EXPECT_EQ(e.Table(), "dbt.filho");
    }
}

// Outside a transaction every statement commits on its own; inside, Rollback undoes.
TEST_F(DatabaseTest, TransactionsTable)
{
    db->Exec("CREATE TABLE dbt.t (id integer)");
    EXPECT_FALSE(db->InTransaction());
    db->Exec("INSERT INTO dbt.t VALUES (1)");
    EXPECT_EQ(Server("SELECT count(*) FROM dbt.t"), "1"); // seen by another session at once

    db->StartTransaction();
    EXPECT_TRUE(db->InTransaction());
    EXPECT_THROW(db->StartTransaction(), DatabaseError);
    db->Exec("INSERT INTO dbt.t VALUES (2)");
    EXPECT_EQ(Server("SELECT count(*) FROM dbt.t"), "1");
    db->Rollback();
    EXPECT_FALSE(db->InTransaction());
    EXPECT_EQ(Server("SELECT count(*) FROM dbt.t"), "1");

    db->StartTransaction();
    db->Exec("INSERT INTO dbt.t VALUES (3)");
    db->Commit();
    EXPECT_EQ(Server("SELECT count(*) FROM dbt.t"), "2");
    // Without a transaction, Commit and Rollback have nothing to do.
    EXPECT_NO_THROW(db->Commit());
    EXPECT_NO_THROW(db->Rollback());
}

// The server turns COMMIT of a failed transaction into ROLLBACK: that must not pass for a save.
TEST_F(DatabaseTest, CommitOfAFailedTransactionRaises)
{
    db->Exec("CREATE TABLE dbt.t (id integer PRIMARY KEY)");
    db->StartTransaction();
    db->Exec("INSERT INTO dbt.t VALUES (1)");
    EXPECT_THROW(db->Exec("INSERT INTO dbt.t VALUES (1)"), DatabaseError);
    try {
        db->Commit();
        FAIL() << "commit reported success";
    } catch (const DatabaseError &e) {
        EXPECT_EQ(e.SqlState(), "25P02");
    }
    EXPECT_FALSE(db->InTransaction());
    EXPECT_EQ(Server("SELECT count(*) FROM dbt.t"), "0");
}

TEST_F(DatabaseTest, ExecAndValueBindParametersInOrder)
{
    db->Exec("CREATE TABLE dbt.t (a integer, b varchar2(10))");
    EXPECT_EQ(db->Exec("INSERT INTO dbt.t VALUES (:a, :b), (:a, 'z')", {7, "x"}), 2);
    EXPECT_EQ(db->Value("SELECT count(*) FROM dbt.t WHERE a = :1", {7}).AsInteger(), 2);
    EXPECT_TRUE(db->Value("SELECT b FROM dbt.t WHERE a = :1", {99}).IsNull());
    EXPECT_THROW(db->Exec("SELECT :a, :b", {1}), DatasetError);
    // Several statements without parameters run as one script.
    db->Exec("UPDATE dbt.t SET a = 1; UPDATE dbt.t SET b = 'y' WHERE b = 'x'");
    EXPECT_EQ(Server("SELECT string_agg(a || b, ',' ORDER BY b) FROM dbt.t"), "1y,1z");
}

TEST_F(DatabaseTest, LostConnectionIsADatabaseError)
{
    auto other = SuiteDatabase::Get().Connect();
    Database own;
    own.Adopt(other->get());
    std::string pid = other->Value("SELECT pg_backend_pid()");
    Server("SELECT pg_terminate_backend(" + pid + ")");
    try {
        own.Exec("SELECT 1");
        FAIL();
    } catch (const DatabaseError &e) {
        EXPECT_FALSE(e.Message().isEmpty());
    }
}
