#include "core/shell/relogio_local.h"

using vex::platform::DateTime;

namespace {

std::function<DateTime()> &Relogio()
{
    static std::function<DateTime()> relogio;
    return relogio;
}

} // namespace

DateTime RelogioLocal()
{
    return Relogio() ? Relogio()() : DateTime::Now();
}

void DefineRelogioLocal(std::function<DateTime()> relogio)
{
    Relogio() = std::move(relogio);
}
