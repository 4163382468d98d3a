// Statements: the server describes a text once per session, whichever dataset or routine runs it;
// a text whose tables changed under it is described again.
#include "tests/platform/db/db_fixture.h"

#include "platform/db/pg_session.h"

using namespace vex::platform;
using vex::test::DbTest;

class DescribeTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db->Exec("CREATE TABLE dbt.peca (id integer PRIMARY KEY, codigo integer, nome "
                 "varchar2(20))");
        db->Exec("INSERT INTO dbt.peca VALUES (1, 10, 'PARAFUSO'), (2, 20, 'PORCA')");
    }
    long long Describes() { return db->Session().Describes(); }
};

// Reopening with other values and a second query on the same text ask the server nothing more
// than the first opening did; routines running one text twice ask once; another text asks again.
TEST_F(DescribeTest, OncePerTextInASession)
{
    const QString texto = QStringLiteral("SELECT nome FROM dbt.peca WHERE codigo = :codigo");
    Query &a = NewQuery(texto);
    a.ParamByName("codigo").SetValue(Variant(10));
    a.Open();
    EXPECT_EQ(a.FieldByName("NOME")->AsString(), "PARAFUSO");
    const long long depois = Describes();
    a.Close();
    a.ParamByName("codigo").SetValue(Variant(20));
    a.Open();
    EXPECT_EQ(a.FieldByName("NOME")->AsString(), "PORCA");
    Query &b = NewQuery(texto);
    b.ParamByName("codigo").SetValue(Variant(10));
    b.Open();
    EXPECT_EQ(b.FieldByName("NOME")->AsString(), "PARAFUSO");
    EXPECT_EQ(Describes(), depois);

    const QString valor = QStringLiteral("SELECT id FROM dbt.peca WHERE codigo = :1");
    EXPECT_EQ(db->Value(valor, {Variant(20)}), Variant(2));
    EXPECT_EQ(db->Value(valor, {Variant(10)}), Variant(1));
    EXPECT_EQ(Describes(), depois + 1);
    const QString escrita = QStringLiteral("UPDATE dbt.peca SET nome = :1 WHERE codigo = :2");
    EXPECT_EQ(db->Exec(escrita, {Variant(QStringLiteral("PINO")), Variant(10)}), 1);
    EXPECT_EQ(db->Exec(escrita, {Variant(QStringLiteral("ARRUELA")), Variant(20)}), 1);
    EXPECT_EQ(Describes(), depois + 2);
    EXPECT_EQ(Server("SELECT string_agg(nome, ',' ORDER BY id) FROM dbt.peca"), "PINO,ARRUELA");
}

// A parameter whose column changed type fails once (the server refuses the old type), and the
// next run describes the text again and reads the new type.
TEST_F(DescribeTest, ATextWhoseParameterChangedTypeIsDescribedAgain)
{
    Query &q = NewQuery("SELECT codigo FROM dbt.peca WHERE codigo = :codigo");
    q.ParamByName("codigo").SetValue(Variant(10));
    q.Open();
    EXPECT_EQ(q.FieldByName("CODIGO")->DataType(), FieldType::Integer);
    q.Close();
    ServerExec("ALTER TABLE dbt.peca ALTER codigo TYPE varchar2(10) USING 'C' || codigo");
    q.ParamByName("codigo").SetValue(Variant(QStringLiteral("C10")));
    EXPECT_THROW(q.Open(), DatabaseError);
    q.Open();
    EXPECT_EQ(q.FieldByName("CODIGO")->DataType(), FieldType::String);
    EXPECT_EQ(q.FieldByName("CODIGO")->AsString(), "C10");
}

// A result that gained a column is read with it at once: the server refuses the kept statement
// and the layer prepares the text again.
TEST_F(DescribeTest, AResultThatChangedShapeIsPreparedAgain)
{
    Query &q = NewQuery("SELECT * FROM dbt.peca ORDER BY id");
    q.Open();
    EXPECT_EQ(q.FieldCount(), 3);
    q.Close();
    ServerExec("ALTER TABLE dbt.peca ADD prazo interval DEFAULT '3 days'");
    q.Open();
    ASSERT_EQ(q.FieldCount(), 4);
    EXPECT_EQ(q.FieldByName("PRAZO")->AsString(), "3 days");
    EXPECT_EQ(q.FieldByName("NOME")->AsString(), "PARAFUSO");
}

// Statements the session lost (deallocated by the session's owner) are prepared again: at once
// outside a transaction; inside one the failed statement ends it, and the next run works.
TEST_F(DescribeTest, StatementsTheSessionLostArePreparedAgain)
{
    const QString texto = QStringLiteral("SELECT nome FROM dbt.peca WHERE codigo = :1");
    EXPECT_EQ(db->Value(texto, {Variant(10)}).AsString(), "PARAFUSO");
    db->Exec("DEALLOCATE ALL");
    EXPECT_EQ(db->Value(texto, {Variant(20)}).AsString(), "PORCA");

    db->StartTransaction();
    db->Exec("DEALLOCATE ALL");
    EXPECT_THROW(db->Value(texto, {Variant(10)}), DatabaseError);
    db->Rollback();
    EXPECT_EQ(db->Value(texto, {Variant(10)}).AsString(), "PARAFUSO");
}

// An adopted session is left without the statements prepared in it once the layer lets it go.
TEST_F(DescribeTest, ALetGoSessionKeepsNoStatementOfTheLayer)
{
    const auto preparadas = [this] {
        return std::stoi(connection->Value("SELECT count(*) FROM pg_prepared_statements"));
    };
    EXPECT_EQ(db->Value("SELECT nome FROM dbt.peca WHERE codigo = :1", {Variant(10)}).AsString(),
              "PARAFUSO");
    EXPECT_GE(preparadas(), 1);
    db->Detach();
    EXPECT_EQ(preparadas(), 0);
}

// A statement whose run took long is planned for its values at every later run (its prepared
// statement is no longer run); a short one keeps running its prepared statement.
TEST_F(DescribeTest, AStatementThatRanLongIsPlannedForItsValues)
{
    const auto execucoes = [this](const char *trecho) {
        return std::stoi(connection->Value(
            std::string("SELECT COALESCE(sum(custom_plans + generic_plans), 0) FROM "
                        "pg_prepared_statements WHERE statement LIKE '%") +
            trecho + "%'"));
    };
    const QString longa = QStringLiteral(
        "SELECT nome FROM dbt.peca WHERE codigo = :1 AND pg_sleep(0.02) IS NOT NULL /* longa */");
    const QString curta = QStringLiteral("SELECT nome FROM dbt.peca WHERE codigo = :1 /* curta */");
    for (int vez = 0; vez < 3; ++vez) {
        EXPECT_EQ(db->Value(longa, {Variant(vez % 2 ? 20 : 10)}).AsString(),
                  vez % 2 ? "PORCA" : "PARAFUSO");
        EXPECT_EQ(db->Value(curta, {Variant(vez % 2 ? 20 : 10)}).AsString(),
                  vez % 2 ? "PORCA" : "PARAFUSO");
    }
    EXPECT_EQ(execucoes("longa"), 1);
    EXPECT_EQ(execucoes("curta"), 3);
}
