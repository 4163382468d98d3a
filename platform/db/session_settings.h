#pragma once
// The server settings every session of the system takes when it connects: JIT compilation off.
// The system's statements are interactive and each runs once, so compiling one never pays for
// itself; a statement whose estimated cost crosses the server's threshold would wait on the
// compiler much longer than it runs. VEX_JIT=1 leaves the server's own setting.
// Header only: vexhost, which links nothing of the platform, opens its session with it too.
#include <cstdlib>
#include <cstring>
#include <string>

namespace vex::platform {

// libpq's "options" for a new connection: `own` (the environment's or the caller's options)
// followed by the system's settings.
inline std::string SessionOptions(const std::string &own)
{
    std::string options = own;
    const char *jit = std::getenv("VEX_JIT");
    if (!(jit && std::strcmp(jit, "1") == 0))
        options += std::string(options.empty() ? "" : " ") + "-c jit=off";
    return options;
}

// The same, after the options the environment gives libpq (PGOPTIONS).
inline std::string SessionOptions()
{
    const char *environment = std::getenv("PGOPTIONS");
    return SessionOptions(environment ? environment : "");
}

} // namespace vex::platform
