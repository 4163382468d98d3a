// Creating a list form of either generation turns the audit switch on for the rest of the
// library's life; nothing else does. Each case runs in a fresh program, where the switch starts
// off.
#include "tests/core/bases/formularios_teste.h"

#include "core/bases/tf_single_form5.h"
#include "core/routines/u_orbeq.h"

#include <gtest/gtest.h>

namespace vex::test {
namespace {

using namespace vex::platform;

TEST(AuditoriaTeste, CreatingAListFormTurnsTheAuditSwitchOn)
{
    EXPECT_FALSE(AuditoriaHabilitada());
    CreateForm<TF_Single_Form5>()->Free();
    CreateForm<DetalheTeste5>(nullptr)->Free();
    EXPECT_FALSE(AuditoriaHabilitada());
#ifdef VEX_LISTA_SEGUNDA
    CreateForm<ListaTeste5>()->Free();
#else
    CreateForm<ListaTeste2>()->Free();
#endif
    EXPECT_TRUE(AuditoriaHabilitada());
}

} // namespace
} // namespace vex::test
