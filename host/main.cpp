// vexhost: runs a screen of one of the system's libraries as the ERP host does. It opens its own
// session and loads the library. The first library gets the session itself (its parameter rows
// written, then DBSync); the second and third get the connection text (DBSyncXE) and the company
// (SetEmpresa). Then it calls the screen export and, before unloading, LibExit.
// Settings: host/host_settings.h.
#include "host/host_session.h"
#include "host/host_settings.h"
#include "host/library_plugin.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <exception>

namespace {

bool AnyWindowVisible()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible())
            return true;
    }
    return false;
}

// The screen asked for, else the first main screen the library exports.
QString Screen(const vex::host::HostSettings &settings, const vex::host::LibraryPlugin &plugin)
{
    if (!settings.screen.isEmpty())
        return settings.screen;
    for (const QString &screen : vex::host::HostSettings::MainScreens()) {
        if (plugin.HasExport(screen))
            return screen;
    }
    return vex::host::HostSettings::MainScreens().first();
}

int Run(const vex::host::HostSettings &settings)
{
    vex::host::HostSession session(settings);
    session.Open();
    session.PrepareForLibrary();

    vex::host::LibraryPlugin plugin;
    plugin.Load(settings.library);
    const QString screen = Screen(settings, plugin);
    if (!plugin.HasExport(screen)) {
        std::fprintf(stderr, "vexhost: a biblioteca não tem a tela %s\n", qPrintable(screen));
        return 2;
    }
    if (plugin.LibraryKind() == vex::host::LibraryPlugin::Kind::Session) {
        session.WriteLibraryRows(session.LibraryRows());
        plugin.DBSync(session.Handle());
    } else {
        plugin.DBSyncXE(session.ConnectionText());
        plugin.SetEmpresa(settings.company);
    }
    plugin.ShowScreen(screen, settings.modal);
    // A screen shown without waiting lives until none of its windows is visible any more (its
    // forms hide themselves when closed, so no "last window closed" can be relied on).
    if (!settings.modal && AnyWindowVisible()) {
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [] {
            if (!AnyWindowVisible())
                QApplication::quit();
        });
        watch.start(200);
        QApplication::exec();
    }
    plugin.LibExit();
    plugin.Unload();
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vexhost"));
    QApplication::setQuitOnLastWindowClosed(false);
    auto settings = vex::host::HostSettings::FromEnvironment();
    QString error;
    if (!settings.ApplyArguments(QApplication::arguments(), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 2;
    }
    // Connections the library opens from the session's parameters reach the same server.
    if (!settings.host.isEmpty())
        qputenv("PGHOST", settings.host.toLocal8Bit());
    if (!settings.port.isEmpty())
        qputenv("PGPORT", settings.port.toLocal8Bit());
    try {
        return Run(settings);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "vexhost: %s\n", e.what());
        return 1;
    }
}
