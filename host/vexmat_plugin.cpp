/*
 * Loads a library that must export both DBSync and LibExit, then forwards the session, the screen
 * calls and the shutdown to it by symbol name. The calls go straight through the casted pointers,
 * so an exception from an export reaches the caller as it was thrown. Load comes first and LibExit
 * before Unload; the destructor completes whichever of these last two is still due.
 */
#include "host/vexmat_plugin.h"

#include "host/host_error.h"

#include <dlfcn.h>

namespace vex::host {

namespace {

// The shapes of the exports: unused arguments stay, the modal flag is one byte.
using DBSyncExport = void (*)(void *, PGconn *, void *);
using ScreenExport = void (*)(void *, unsigned char);
using LibExitExport = void (*)();

} // namespace

VexmatPlugin::~VexmatPlugin()
{
    if (!handle_)
        return;
    try {
        if (!exited_)
            LibExit();
    } catch (...) {
    }
    Unload();
}

void VexmatPlugin::Load(const QString &path)
{
    if (handle_)
        throw HostError(QStringLiteral("A biblioteca já está carregada"));
    handle_ = dlopen(path.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_)
        throw HostError(QStringLiteral("Não foi possível carregar %1: %2")
                            .arg(path, QString::fromLocal8Bit(dlerror())));
    exited_ = false;
    // A refused library is closed and its handle cleared, so the object is as before the call and
    // Load can be tried with another path.
    if (!HasExport(QStringLiteral("DBSync")) || !HasExport(QStringLiteral("LibExit"))) {
        dlclose(handle_);
        handle_ = nullptr;
        throw HostError(QStringLiteral("%1 não exporta DBSync e LibExit").arg(path));
    }
}

void *VexmatPlugin::Symbol(const QString &name) const
{
    return handle_ ? dlsym(handle_, name.toLatin1().constData()) : nullptr;
}

void VexmatPlugin::DBSync(PGconn *session)
{
    reinterpret_cast<DBSyncExport>(Symbol(QStringLiteral("DBSync")))(nullptr, session, nullptr);
}

void VexmatPlugin::ShowScreen(const QString &name, bool modal)
{
    auto screen = reinterpret_cast<ScreenExport>(Symbol(name));
    if (!screen)
        throw HostError(QStringLiteral("A biblioteca não tem a tela %1").arg(name));
    screen(nullptr, modal ? 1 : 0);
}

void VexmatPlugin::LibExit()
{
    // Raised ahead of the call: the destructor then skips LibExit even if this one throws.
    exited_ = true;
    reinterpret_cast<LibExitExport>(Symbol(QStringLiteral("LibExit")))();
}

void VexmatPlugin::Unload()
{
    if (!handle_)
        return;
    dlclose(handle_);
    handle_ = nullptr;
}

} // namespace vex::host
