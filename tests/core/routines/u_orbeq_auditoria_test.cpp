// The audit log: when a row is written, and how it lives with the caller's transaction.
#include "core/routines/u_orbeq.h"

#include "platform/db/database.h"
#include "tests/core/routines/sessao_teste.h"

#include <QScopeGuard>

#include <gtest/gtest.h>

using vex::test::SuiteDatabase;

namespace {

void Configura(const char *ativaLogAuditoria)
{
    auto &admin = SuiteDatabase::Get().Admin();
    admin.Exec("DELETE FROM orbeq.config_orbeq");
    if (ativaLogAuditoria)
        admin.Exec(std::string("INSERT INTO orbeq.config_orbeq (ativa_log_auditoria) VALUES (") +
                   ativaLogAuditoria + ")");
}

// Committed log rows of a form, as seen by another session.
int LinhasDeLog(const std::string &form)
{
    return std::stoi(SuiteDatabase::Get().Admin().Value(
        "SELECT count(*) FROM orbeq.log_orbeq WHERE form = '" + form + "'"));
}

int LinhasDoChamador(int id)
{
    return std::stoi(SuiteDatabase::Get().Admin().Value(
        "SELECT count(*) FROM public.auditoria_teste WHERE id = " + std::to_string(id)));
}

class AuditoriaTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        SuiteDatabase::Get().Admin().Exec(
            "CREATE TABLE IF NOT EXISTS public.auditoria_teste (id integer);"
            "GRANT SELECT, INSERT ON public.auditoria_teste TO orbeq_user;");
        // A list form has been created in this library.
        HabilitaAuditoria();
    }
    void SetUp() override { Configura("0"); }
};

// The row is written only when the setting reads exactly 0, the user is not exactly "ORBEQ" and
// a list form exists; the user comparison counts case.
TEST_F(AuditoriaTest, WritesOnlyWhenSwitchedOnForAnOrdinaryUser)
{
    const struct {
        const char *rotulo;
        const char *configuracao; // nullptr: no configuration row
        const char *usuario;
        int linhas;
    } casos[] = {
        {"on, ordinary user", "0", "AUDITOR", 1},
        {"setting 1", "1", "AUDITOR", 0},
        {"setting Null", "NULL", "AUDITOR", 0},
        {"no configuration row", nullptr, "AUDITOR", 0},
        {"the system's own user", "0", "ORBEQ", 0},
        {"the same name in lower case", "0", "orbeq", 1},
    };
    int n = 0;
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.rotulo);
        Configura(caso.configuracao);
        vex::test::SessaoDaBiblioteca sessao(caso.usuario);
        const std::string form = "TF_Gate" + std::to_string(++n);
        GravaLogAuditoria("Vencedor alterado", "UPDATE", QString::fromStdString(form));
        EXPECT_EQ(LinhasDeLog(form), caso.linhas);
    }
}

// The row carries the user, the server's clock, the form, the action and the text.
TEST_F(AuditoriaTest, TheRowHoldsUserClockFormActionAndText)
{
    vex::test::SessaoDaBiblioteca sessao("AUDITOR");
    GravaLogAuditoria("Reabertura da cotação 12/2024", "UPDATE", "TF_Campos");
    const auto linhas = SuiteDatabase::Get().Admin().Rows(
        "SELECT usuario, action, observacao, abs(sysdate() - data) * 86400 < 60 "
        "FROM orbeq.log_orbeq WHERE form = 'TF_Campos'");
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas[0], (std::vector<std::string>{"AUDITOR", "UPDATE",
                                                   "Reabertura da cotação 12/2024", "t"}));
}

// Outside a transaction the row commits by itself.
TEST_F(AuditoriaTest, OutsideATransactionTheRowCommitsAlone)
{
    vex::test::SessaoDaBiblioteca sessao("AUDITOR");
    GravaLogAuditoria("x", "UPDATE", "TF_Sozinho");
    EXPECT_FALSE(sessao.Database().InTransaction());
    EXPECT_EQ(LinhasDeLog("TF_Sozinho"), 1);
}

// Inside the caller's transaction the row joins it: nothing is committed before the caller
// commits, and a rollback takes both away.
TEST_F(AuditoriaTest, InsideATransactionTheRowJoinsItAndCommitsNothing)
{
    vex::test::SessaoDaBiblioteca sessao("AUDITOR");
    auto &database = sessao.Database();

    database.StartTransaction();
    database.Exec("INSERT INTO public.auditoria_teste (id) VALUES (1)");
    GravaLogAuditoria("x", "UPDATE", "TF_Junto");
    EXPECT_TRUE(database.InTransaction());
    EXPECT_EQ(LinhasDoChamador(1), 0);
    EXPECT_EQ(LinhasDeLog("TF_Junto"), 0);
    database.Commit();
    EXPECT_EQ(LinhasDoChamador(1), 1);
    EXPECT_EQ(LinhasDeLog("TF_Junto"), 1);

    database.StartTransaction();
    database.Exec("INSERT INTO public.auditoria_teste (id) VALUES (2)");
    GravaLogAuditoria("x", "UPDATE", "TF_Desfeito");
    database.Rollback();
    EXPECT_EQ(LinhasDoChamador(2), 0);
    EXPECT_EQ(LinhasDeLog("TF_Desfeito"), 0);
}

// A log write that fails is undone to its savepoint and ignored: the caller's transaction stays
// usable and its work commits.
TEST_F(AuditoriaTest, AFailedWriteLeavesTheCallersWorkIntact)
{
    auto &admin = SuiteDatabase::Get().Admin();
    const char *funcao = "FUNCTION orbeq.grava_log_orbeq(varchar2, varchar2, varchar2)";
    admin.Exec(std::string("REVOKE EXECUTE ON ") + funcao + " FROM PUBLIC, orbeq_user");
    const auto restaura = qScopeGuard(
        [&] { admin.Exec(std::string("GRANT EXECUTE ON ") + funcao + " TO PUBLIC, orbeq_user"); });

    vex::test::SessaoDaBiblioteca sessao("AUDITOR");
    auto &database = sessao.Database();
    database.StartTransaction();
    database.Exec("INSERT INTO public.auditoria_teste (id) VALUES (3)");
    EXPECT_NO_THROW(GravaLogAuditoria("x", "UPDATE", "TF_Falha"));
    EXPECT_TRUE(database.InTransaction());
    database.Exec("INSERT INTO public.auditoria_teste (id) VALUES (4)");
    database.Commit();
    EXPECT_EQ(LinhasDoChamador(3), 1);
    EXPECT_EQ(LinhasDoChamador(4), 1);
    EXPECT_EQ(LinhasDeLog("TF_Falha"), 0);

    // Outside a transaction the failure is ignored as well.
    EXPECT_NO_THROW(GravaLogAuditoria("x", "UPDATE", "TF_Falha"));
    EXPECT_EQ(LinhasDeLog("TF_Falha"), 0);
}

} // namespace
