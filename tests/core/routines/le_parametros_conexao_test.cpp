// The host's parameter rows: read in order as NAME=VALUE lines, then gone for good.
#include "core/routines/u_orbeq.h"

#include "tests/core/routines/sessao_teste.h"

#include <gtest/gtest.h>

using vex::test::SuiteDatabase;

namespace {

class LeParametrosConexaoTest : public testing::Test {
protected:
    // The rows of a session left in the table, as the superuser sees them.
    std::string RestantesDaSessao(const std::string &chave)
    {
        return SuiteDatabase::Get().Admin().Value(
            "SELECT coalesce(string_agg(name, ',' ORDER BY n_value), '') FROM orbeq.orbeq_session "
            "WHERE sessao = '" +
            chave + "'");
    }

    vex::test::SessaoDaBiblioteca sessao{"ROTINAS_PARAMETROS"};
};

// Lines follow N_VALUE, lose every "*BDE*", keep duplicates, and give an empty value for Null.
TEST_F(LeParametrosConexaoTest, ReadsTheSessionsRowsInOrderAsLines)
{
    sessao.Conexao().Exec(R"(
        INSERT INTO orbeq.orbeq_session (name, n_value, c_value) VALUES
            ('*BDE*USER NAME', 2, 'COMPRADOR1'),
            ('*BDE*SERVER NAME', 1, NULL),
            ('*BDE*LANGUAGE', 5, '2'),
            ('*BDE*LANGUAGE', 4, '3'),
            ('*BDE*A*BDE*B', 6, 'x=y'),
            ('OUTRA COISA', 3, 'fica');
    )");
    EXPECT_EQ(LeParametrosConexao(), "SERVER NAME=\r\nUSER NAME=COMPRADOR1\r\nLANGUAGE=3\r\n"
                                     "LANGUAGE=2\r\nAB=x=y");
}

// Once read, the rows are deleted and the delete is committed: no other session can find them,
// while rows of other names and of other sessions stay.
TEST_F(LeParametrosConexaoTest, RowsAreGoneForGoodOnceRead)
{
    auto outra = vex::test::ConexaoDeUsuario("ROTINAS_PARAMETROS2");
    outra->Exec("INSERT INTO orbeq.orbeq_session (name, n_value, c_value) "
                "VALUES ('*BDE*PASSWORD', 1, 'da outra')");
    sessao.Conexao().Exec("INSERT INTO orbeq.orbeq_session (name, n_value, c_value) VALUES "
                          "('*BDE*PASSWORD', 1, 'segredo'), ('NOTA', 2, 'fica')");
    const std::string chave = vex::test::ChaveDaSessao(sessao.Conexao());

    EXPECT_EQ(LeParametrosConexao(), "PASSWORD=segredo");
    EXPECT_EQ(RestantesDaSessao(chave), "NOTA");
    EXPECT_EQ(RestantesDaSessao(vex::test::ChaveDaSessao(*outra)), "*BDE*PASSWORD");
    EXPECT_EQ(LeParametrosConexao(), "");
}

} // namespace
