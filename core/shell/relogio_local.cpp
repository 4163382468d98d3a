/*
 * Forwards to the platform's clock, so a replacement set here also reaches the platform's own
 * code.
 */
#include "core/shell/relogio_local.h"

#include "platform/ui/main_form_show.h"

using vex::platform::DateTime;

DateTime RelogioLocal()
{
    return vex::platform::LocalClock();
}

void DefineRelogioLocal(std::function<DateTime()> relogio)
{
    vex::platform::SetLocalClock(std::move(relogio));
}
