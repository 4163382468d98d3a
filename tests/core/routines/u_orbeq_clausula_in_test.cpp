// The IN-list table: values land in the column of their type, keys are cleared one at a time.
#include "core/routines/u_orbeq.h"

#include "platform/db/errors.h"
#include "tests/core/routines/sessao_teste.h"

#include <gtest/gtest.h>

using vex::platform::DateTime;
using vex::platform::Decimal;
using vex::platform::Variant;

namespace {

class ClausulaInTest : public testing::Test {
protected:
    // The session's rows of a key, as numero|data|caracter texts ("" for NULL), in insert order.
    std::vector<std::vector<std::string>> Linhas(int chave)
    {
        return sessao.Conexao().Rows("SELECT numero, to_char(data, 'YYYY-MM-DD HH24:MI:SS'), "
                                     "caracter FROM orbeq.clausula_in WHERE chave = " +
                                     std::to_string(chave) + " ORDER BY ctid");
    }

    vex::test::SessaoDaBiblioteca sessao{"ROTINAS_CLAUSULA"};
};

struct CasoValor {
    const char *rotulo;
    Variant valor;
    std::vector<std::string> linha; // numero, data, caracter
};

// Numbers of every kind go to NUMERO (64-bit integers and exact decimals included), dates with
// their time to DATA, texts to CARACTER; the other two columns stay NULL.
TEST_F(ClausulaInTest, InsereClausulaInChoosesTheColumnByTheValuesType)
{
    const CasoValor casos[] = {
        {"integer", Variant(42), {"42", "", ""}},
        {"64-bit integer", Variant(5000000000LL), {"5000000000", "", ""}},
        {"negative", Variant(-3), {"-3", "", ""}},
        {"float", Variant(2.5), {"2.5", "", ""}},
        {"exact decimal", Variant(Decimal::Parse("1234.5678")), {"1234.5678", "", ""}},
        {"date and time",
         Variant(DateTime::EncodeDateTime(2024, 3, 9, 14, 5, 6)),
         {"", "2024-03-09 14:05:06", ""}},
        {"text", Variant("ORBEQ"), {"", "", "ORBEQ"}},
        {"text with a comma", Variant("1,5"), {"", "", "1,5"}},
    };
    int chave = 300;
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.rotulo);
        ++chave;
        LimpaClausulaIn(chave);
        InsereClausulaIn(chave, caso.valor);
        const auto linhas = Linhas(chave);
        ASSERT_EQ(linhas.size(), 1u);
        EXPECT_EQ(linhas[0], caso.linha);
    }
}

// Null, Booleans and blobs are refused before the database is touched.
TEST_F(ClausulaInTest, InsereClausulaInRefusesOtherTypes)
{
    const struct {
        const char *rotulo;
        Variant valor;
    } casos[] = {
        {"Null", Variant()},
        {"Boolean", Variant(true)},
        {"blob", Variant::Blob(QByteArray("abc"))},
    };
    LimpaClausulaIn(320);
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.rotulo);
        try {
            InsereClausulaIn(320, caso.valor);
            ADD_FAILURE() << "accepted";
        } catch (const vex::platform::Exception &erro) {
            EXPECT_EQ(erro.Message(), "Tipo de dado inválido!");
            EXPECT_EQ(dynamic_cast<const vex::platform::DatabaseError *>(&erro), nullptr);
        }
    }
    EXPECT_TRUE(Linhas(320).empty());
}

// A list is filled and read back by SQL on the same session; clearing one key leaves the others.
TEST_F(ClausulaInTest, ListsAreKeptPerKeyAndReadBackAsAnInCondition)
{
    LimpaClausulaIn(99);
    LimpaClausulaIn(98);
    for (int situacao : {1, 4, 7})
        InsereClausulaIn(99, situacao);
    InsereClausulaIn(98, 2);
    EXPECT_EQ(sessao.Conexao().Value(
                  "SELECT string_agg(CAST(s AS text), ',' ORDER BY s) FROM generate_series(1, 9) s "
                  "WHERE s IN (SELECT numero FROM orbeq.clausula_in WHERE chave = 99)"),
              "1,4,7");
    LimpaClausulaIn(99);
    EXPECT_TRUE(Linhas(99).empty());
    EXPECT_EQ(Linhas(98).size(), 1u);
}

// Another session's list under the same key is neither seen nor cleared.
TEST_F(ClausulaInTest, ClearingAKeyLeavesOtherSessionsAlone)
{
    auto outra = vex::test::ConexaoDeUsuario("ROTINAS_CLAUSULA2");
    outra->Exec("INSERT INTO orbeq.clausula_in (chave, numero) VALUES (97, 5)");
    LimpaClausulaIn(97);
    InsereClausulaIn(97, 6);
    EXPECT_EQ(outra->Value("SELECT string_agg(CAST(numero AS text), ',') FROM orbeq.clausula_in "
                           "WHERE chave = 97"),
              "5");
    EXPECT_EQ(Linhas(97), (std::vector<std::vector<std::string>>{{"6", "", ""}}));
}

} // namespace
