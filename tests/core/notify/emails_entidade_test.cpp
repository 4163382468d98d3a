// The addresses a party keeps from the e-mails sent to it, and the stand-in routine that stores
// them.
#include "core/notify/emails_entidade.h"

#include "platform/db/database.h"
#include "tests/core/notify/notify_teste.h"
#include "tests/core/routines/sessao_teste.h"

#include <gtest/gtest.h>

using vex::test::ContaAdmin;
using vex::test::ExecAdmin;
using vex::test::LinhasAdmin;

namespace {

using Linhas = std::vector<std::vector<std::string>>;

class EmailsEntidadeTest : public testing::Test {
protected:
    void SetUp() override
    {
        ExecAdmin(R"(
            DELETE FROM orbeq_ven.entidade_email WHERE id_entidade IN (21, 22);
            INSERT INTO orbeq_ven.entidade_email (id_entidade_email, id_entidade, tipo_mail, email)
            VALUES (nextval('orbeq_ven.sq_entidade_email'), 21, 'CP', 'compras@alfa.com.br'),
                   (nextval('orbeq_ven.sq_entidade_email'), 21, 'FI', 'financeiro@alfa.com.br'),
                   (nextval('orbeq_ven.sq_entidade_email'), 22, NULL, 'pessoal@beta.com.br');
        )");
    }

    // The party's committed addresses of a type ('PE' for those without one), in the order kept.
    static Linhas Enderecos(int idEntidade, const std::string &tipo)
    {
        return LinhasAdmin("SELECT email FROM orbeq_ven.entidade_email WHERE id_entidade = " +
                           std::to_string(idEntidade) + " AND coalesce(tipo_mail, 'PE') = '" +
                           tipo + "' ORDER BY id_entidade_email");
    }

    vex::test::SessaoDaBiblioteca sessao{"NOTIFY_EMAILS"};
};

// New addresses are kept once, in lower case for the letters A to Z only; line breaks, blanks and
// empty parts are dropped; an address the party has of this type in any case is not repeated,
// while one it has only of another type is added for this one.
TEST_F(EmailsEntidadeTest, KeepsEachNewAddressOnceInLowerCase)
{
    GravaEmailsDaEntidade(21, "CP",
                          "COMPRAS@Alfa.com.br;Novo@ALFA.com.br\r\n; ;\n financeiro@alfa.com.br "
                          ";novo@alfa.com.br;JOÃO@ALFA.COM.BR;");

    EXPECT_EQ(Enderecos(21, "CP"), (Linhas{{"compras@alfa.com.br"},
                                           {"novo@alfa.com.br"},
                                           {"financeiro@alfa.com.br"},
                                           {"joÃo@alfa.com.br"}}));
    EXPECT_EQ(Enderecos(21, "FI"), (Linhas{{"financeiro@alfa.com.br"}}));
    EXPECT_FALSE(sessao.Database().InTransaction());
}

// An address without a type counts as the party's personal one.
TEST_F(EmailsEntidadeTest, AnAddressWithoutTypeIsPersonal)
{
    GravaEmailsDaEntidade(22, "PE", "PESSOAL@beta.com.br;outro@beta.com.br");

    EXPECT_EQ(Enderecos(22, "PE"), (Linhas{{"pessoal@beta.com.br"}, {"outro@beta.com.br"}}));
}

// Inside the caller's transaction the addresses wait for the caller's commit or rollback.
TEST_F(EmailsEntidadeTest, JoinsTheCallersTransaction)
{
    for (const bool confirma : {true, false}) {
        SCOPED_TRACE(confirma ? "caller commits" : "caller rolls back");
        SetUp();
        auto &banco = sessao.Database();
        banco.StartTransaction();
        GravaEmailsDaEntidade(21, "CP", "novo@alfa.com.br");
        ASSERT_TRUE(banco.InTransaction());
        EXPECT_EQ(Enderecos(21, "CP").size(), 1u);
        if (confirma)
            banco.Commit();
        else
            banco.Rollback();
        EXPECT_EQ(Enderecos(21, "CP").size(), confirma ? 2u : 1u);
    }
}

// The stand-in swallows an insert the database refuses, so the caller's work goes on.
TEST_F(EmailsEntidadeTest, TheServerRoutineSwallowsARefusedInsert)
{
    auto &banco = sessao.Database();
    banco.StartTransaction();
    const std::string longo(300, 'a');
    banco.Exec("SELECT orbeq_ven.grava_email_entidade(21, 'CP', :1)",
               {vex::platform::Variant(QString::fromStdString(longo + "@alfa.com.br"))});
    banco.Exec("SELECT orbeq_ven.grava_email_entidade(21, 'CP', 'Ok@Alfa.com.br')");
    banco.Commit();
    EXPECT_EQ(Enderecos(21, "CP"), (Linhas{{"compras@alfa.com.br"}, {"ok@alfa.com.br"}}));
    EXPECT_EQ(ContaAdmin("SELECT count(*) FROM orbeq_ven.entidade_email WHERE length(email) > 200"),
              0);
}

} // namespace
