/*
 * Opens a shared library with dlopen and reaches its exports by name, through casts to fixed
 * function types that the compiler cannot check against the library. Load accepts or refuses the
 * library and settles its kind; later calls look their symbol up again and run it inside
 * CallExport, so a failure surfaces as HostError. The handle and the exited_ flag tie LibExit,
 * Unload and the destructor together.
 */
#include "host/library_plugin.h"

#include "host/host_error.h"

#include <dlfcn.h>

#include <exception>

namespace vex::host {

namespace {

// The shapes of the exports: unused arguments stay, the modal flag is one byte, the company a
// 64-bit floating-point number.
using DBSyncExport = void (*)(void *, PGconn *, void *);
using DBSyncXEExport = void (*)(void *, void *, const char *);
using SetEmpresaExport = void (*)(double);
using ScreenExport = void (*)(void *, unsigned char);
using LibExitExport = void (*)();

// Runs an export. Its exception belongs to the library's code, so its text is copied into a
// HostError of the host before the library can be unloaded.
template <class F> void CallExport(const QString &name, F call)
{
    try {
        call();
    } catch (const HostError &) {
        throw;
    } catch (const std::exception &error) {
        throw HostError(QString::fromUtf8(error.what()));
    } catch (...) {
        throw HostError(QStringLiteral("%1 falhou").arg(name));
    }
}

} // namespace

LibraryPlugin::~LibraryPlugin()
{
    if (!handle_)
        return;
    // An exception leaving a destructor would end the program, so a failing LibExit is swallowed
    // and the unload below still happens.
    try {
        if (!exited_)
            LibExit();
    } catch (...) {
    }
    Unload();
}

void LibraryPlugin::Load(const QString &path)
{
    if (handle_)
        throw HostError(QStringLiteral("A biblioteca já está carregada"));
    // RTLD_NOW makes an unresolved function fail here instead of in the middle of a later call;
    // RTLD_LOCAL keeps the library's symbols out of the lookup of libraries loaded after it.
    handle_ = dlopen(path.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_)
        throw HostError(QStringLiteral("Não foi possível carregar %1: %2")
                            .arg(path, QString::fromLocal8Bit(dlerror())));
    exited_ = false;
    const bool session = HasExport(QStringLiteral("DBSync"));
    const bool text = HasExport(QStringLiteral("DBSyncXE")) && HasExport(QStringLiteral("SetEmpresa"));
    // Equal flags mean neither kind or both at once, and either is refused. A library with
    // DBSyncXE but no SetEmpresa gives false and false, so it ends here too.
    if (!HasExport(QStringLiteral("LibExit")) || session == text) {
        dlclose(handle_);
        // A null handle makes Loaded() false and keeps the destructor from calling LibExit on a
        // refused library.
        handle_ = nullptr;
        throw HostError(
            QStringLiteral("%1 não exporta LibExit com DBSync, ou DBSyncXE e SetEmpresa").arg(path));
    }
    kind_ = session ? Kind::Session : Kind::ConnectionText;
}

void *LibraryPlugin::Symbol(const QString &name) const
{
    return handle_ ? dlsym(handle_, name.toLatin1().constData()) : nullptr;
}

void *LibraryPlugin::Require(const char *name) const
{
    void *symbol = Symbol(QString::fromLatin1(name));
    if (!symbol)
        throw HostError(QStringLiteral("A biblioteca não exporta %1").arg(QLatin1String(name)));
    return symbol;
}

void LibraryPlugin::DBSync(PGconn *session)
{
    auto call = reinterpret_cast<DBSyncExport>(Require("DBSync"));
    CallExport(QStringLiteral("DBSync"), [&] { call(nullptr, session, nullptr); });
}

void LibraryPlugin::DBSyncXE(const QByteArray &connectionText)
{
    auto call = reinterpret_cast<DBSyncXEExport>(Require("DBSyncXE"));
    CallExport(QStringLiteral("DBSyncXE"),
               [&] { call(nullptr, nullptr, connectionText.constData()); });
}

void LibraryPlugin::SetEmpresa(double company)
{
    auto call = reinterpret_cast<SetEmpresaExport>(Require("SetEmpresa"));
    CallExport(QStringLiteral("SetEmpresa"), [&] { call(company); });
}

void LibraryPlugin::ShowScreen(const QString &name, bool modal)
{
    auto screen = reinterpret_cast<ScreenExport>(Symbol(name));
    if (!screen)
        throw HostError(QStringLiteral("A biblioteca não tem a tela %1").arg(name));
    CallExport(name, [&] { screen(nullptr, modal ? 1 : 0); });
}

void LibraryPlugin::LibExit()
{
    // Set before the call, so a LibExit that throws is not run a second time by the destructor.
    exited_ = true;
    auto call = reinterpret_cast<LibExitExport>(Require("LibExit"));
    CallExport(QStringLiteral("LibExit"), [&] { call(); });
}

void LibraryPlugin::Unload()
{
    if (!handle_)
        return;
    dlclose(handle_);
    handle_ = nullptr;
}

} // namespace vex::host
