// The read-only run of the filters, and the criteria a user may write: the everyday conditions of
// a filter pass the check of the free criterion.
#include "tests/core/filter/filtro_fixture.h"

#include "core/dialogs/tf_filtro_global_criterio.h"
#include "core/dialogs/tf_filtro_global_leitura.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"

namespace vex::test {
namespace {

using namespace vex::platform;

class SomenteLeituraTeste : public FiltroTeste {
protected:
    std::string Sentinelas()
    {
        return SuiteDatabase::Get().Admin().Value(
            "SELECT string_agg(marca, ',' ORDER BY marca) FROM teste_filtro.sentinela");
    }
};

// A write inside the run is refused by the server, and nothing of the run is left: no row, no
// changed setting, no open transaction.
TEST_F(SomenteLeituraTeste, WritesAreRefusedAndSettingsRolledBack)
{
    Database &db = sessao->Database();
    try {
        ExecutaSomenteLeitura(db, [&] {
            db.Value("SELECT set_config('orbeq.empresa', '77', false)");
            db.Exec("INSERT INTO teste_filtro.sentinela VALUES ('dentro')");
        });
        FAIL() << "the write was not refused";
    } catch (const DatabaseError &erro) {
        EXPECT_EQ(erro.SqlState(), "25006");
    }
    EXPECT_FALSE(db.InTransaction());
    EXPECT_EQ(Sentinelas(), "");
    EXPECT_EQ(db.Value("SELECT current_setting('orbeq.empresa', true)"), Variant("1"));
}

// Inside a transaction of the caller the run is a savepoint: the caller's work before and after
// it stays in the transaction and commits, and the transaction can write again afterwards, with
// no time limit left behind.
TEST_F(SomenteLeituraTeste, InsideACallersTransactionItLeavesThatTransactionUsable)
{
    Database &db = sessao->Database();
    const Variant limite = db.Value("SELECT current_setting('statement_timeout')");
    db.StartTransaction();
    db.Exec("INSERT INTO teste_filtro.sentinela VALUES ('antes')");
    EXPECT_THROW(ExecutaSomenteLeitura(
                     db, [&] { db.Exec("INSERT INTO teste_filtro.sentinela VALUES ('dentro')"); }),
                 DatabaseError);
    ExecutaSomenteLeitura(db, [&] { db.Value("SELECT set_config('orbeq.empresa', '77', false)"); });
    ASSERT_TRUE(db.InTransaction());
    // The run's time limit went with it.
    EXPECT_EQ(db.Value("SELECT current_setting('statement_timeout')"), limite);
    db.Exec("INSERT INTO teste_filtro.sentinela VALUES ('depois')");
    db.Commit();
    EXPECT_EQ(Sentinelas(), "antes,depois");
    EXPECT_EQ(db.Value("SELECT current_setting('orbeq.empresa', true)"), Variant("1"));
}

// A query opened read-only keeps its rows after the rollback.
TEST_F(SomenteLeituraTeste, OpenedQueryKeepsItsRows)
{
    Query consulta;
    consulta.SetDatabaseName("Data_Base");
    consulta.SQL.SetText("SELECT codigo FROM teste_filtro.item WHERE codigo < :limite ORDER BY 1");
    consulta.ParamByName("limite").SetAsInteger(3);
    AbreSomenteLeitura(consulta);
    EXPECT_FALSE(sessao->Database().InTransaction());
    EXPECT_EQ(Codigos(consulta), (std::vector<int>{1, 2}));
}

// The conditions users write every day pass the check: functions that only compute, literals
// holding any character, names in double quotes, parameters, IN lists and CASE.
TEST(CriterioLivre, EverydayConditionsAreAccepted)
{
    const char *criterios[] = {
        "",
        "\"codigo\" = 1",
        "UPPER(\"descricao\") LIKE 'PARA%' AND \"preco\" >= 10.5",
        "\"cadastro\" BETWEEN TO_DATE('01/01/2024', 'DD/MM/YYYY') AND sysdate()",
        "NVL(\"obs\", 'x') = 'x' OR \"obs\" IS NULL",
        "\"codigo\" IN (1, 2, 3) AND NOT (\"codigo\" = 2)",
        "CAST(\"codigo\" AS numeric(10,2)) > 1",
        "EXTRACT(YEAR FROM \"cadastro\") = 2024",
        "\"descricao\" = 'a;b--c/*d*/ $ \\ ( SELECT'",
        "\"descricao\" LIKE '%''%'",
        "\"select\" = 1",
        "X.codigo = :FILTRO_1",
        "CASE WHEN \"preco\" > 10 THEN 1 ELSE 0 END = 1",
        "TRUNC(\"cadastro\") = TRUNC(sysdate()) - 1",
        "SUBSTR(\"descricao\", 1, 3) = 'Par'",
        "coalesce(\"obs\", '') <> ''",
    };
    for (const char *criterio : criterios)
        EXPECT_EQ(MotivoRecusaCriterio(QString::fromUtf8(criterio)), QString()) << criterio;
}

} // namespace
} // namespace vex::test
