#pragma once
// The server settings every session of the system takes when it connects:
// - JIT compilation off. The system's statements are interactive and each runs once, so
//   compiling one never pays for itself; a statement whose estimated cost crosses the server's
//   threshold would wait on the compiler much longer than it runs. VEX_JIT=1 leaves the server's
//   own setting.
// - Memory for each sort and hash of a statement (work_mem), 64MB: the process list sorts every
//   process of the period for its order, and a sort that leaves memory for disk costs more than
//   it grows. VEX_WORK_MEM sets another amount (a number with kB, MB or GB); empty leaves the
//   server's own. Options the environment or the caller give come after it, so they win.
// Header only: vexhost, which links nothing of the platform, opens its session with it too.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace vex::platform {

// The memory setting's value: a whole number followed by kB, MB or GB, or nothing.
inline bool ValidMemoryAmount(const std::string &value)
{
    std::size_t digits = 0;
    while (digits < value.size() && std::isdigit(static_cast<unsigned char>(value[digits])))
        ++digits;
    const std::string unit = value.substr(digits);
    return digits > 0 && (unit.empty() || unit == "kB" || unit == "MB" || unit == "GB");
}

// The work_mem a session takes: VEX_WORK_MEM when it is a valid amount, none when it is empty,
// else the default (a value that is not an amount is reported and not passed to the server).
inline std::string SessionWorkMem()
{
    const char *setting = std::getenv("VEX_WORK_MEM");
    if (!setting)
        return "64MB";
    if (!*setting || ValidMemoryAmount(setting))
        return setting;
    std::fprintf(stderr,
                 "VEX_WORK_MEM \"%s\" is not an amount of memory (a number with kB, MB or GB); "
                 "using 64MB\n",
                 setting);
    return "64MB";
}

// libpq's "options" for a new connection: the system's settings followed by `own` (the
// environment's or the caller's options), then JIT off unless VEX_JIT=1.
inline std::string SessionOptions(const std::string &own)
{
    std::string options;
    const auto add = [&options](const std::string &option) {
        if (!option.empty())
            options += (options.empty() ? "" : " ") + option;
    };
    if (const std::string workMem = SessionWorkMem(); !workMem.empty())
        add("-c work_mem=" + workMem);
    add(own);
    const char *jit = std::getenv("VEX_JIT");
    if (!(jit && std::strcmp(jit, "1") == 0))
        add("-c jit=off");
    return options;
}

// The same, after the options the environment gives libpq (PGOPTIONS).
inline std::string SessionOptions()
{
    const char *environment = std::getenv("PGOPTIONS");
    return SessionOptions(environment ? environment : "");
}

} // namespace vex::platform
