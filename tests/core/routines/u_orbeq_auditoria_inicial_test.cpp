// A library in which no list form has been created yet writes no audit row. This runs in a test
// program of its own, since the switch is never turned off once on.
#include "core/routines/u_orbeq.h"

#include "tests/core/routines/sessao_teste.h"

#include <gtest/gtest.h>

using vex::test::SuiteDatabase;

namespace {

TEST(AuditoriaInicial, NoRowUntilAListFormExists)
{
    auto &admin = SuiteDatabase::Get().Admin();
    admin.Exec("DELETE FROM orbeq.config_orbeq;"
               "INSERT INTO orbeq.config_orbeq (ativa_log_auditoria) VALUES (0)");
    vex::test::SessaoDaBiblioteca sessao("AUDITOR_INICIAL");
    ASSERT_FALSE(AuditoriaHabilitada());
    GravaLogAuditoria("x", "UPDATE", "TF_Inicial");
    EXPECT_EQ(admin.Value("SELECT count(*) FROM orbeq.log_orbeq WHERE form = 'TF_Inicial'"), "0");

    HabilitaAuditoria();
    GravaLogAuditoria("x", "UPDATE", "TF_Inicial");
    EXPECT_EQ(admin.Value("SELECT count(*) FROM orbeq.log_orbeq WHERE form = 'TF_Inicial'"), "1");
}

} // namespace
