#pragma once
// What vexhost needs to run a library: whom to connect as and where, and what to show.
// Every setting comes from the environment and may be overridden on the command line.
//
//   VEX_HOST_USER        login user (default COMPRADOR1, a demo buyer)
//   VEX_HOST_EMPRESA     company code handed to the library (default 1)
//   VEX_HOST_IDIOMA      language: 1 Portuguese, 2 Spanish, 3 English (default 1)
//   VEX_HOST_TELA        screen export to call (default: the library's main screen,
//                        Ex_F_CotacaoCompra, Ex_F_OrdemCompraDireta or Ex_F_Alcadas_Compra)
//   VEX_HOST_MODAL       0 shows the screen without waiting (default 1, modal)
//   VEX_HOST_BIBLIOTECA  path of the library, or vexmat, vexord or vexalc for the libraries of this
//                        build (default vexmat)
//   PGHOST, PGPORT, PGDATABASE, PGPASSFILE: libpq's own; when PGHOST is not set, the private
//   cluster of VEX_CLUSTER_DIR (default var/cluster in the checkout) is used, with its pgpass
//   file, and the database VEX_DATABASE (default orbeq).
// The password is never a setting of its own: libpq reads it from the password file.
#include <QString>
#include <QStringList>

namespace vex::host {

struct HostSettings {
    QString user;
    // Connection target given to libpq; empty values are left to libpq's own environment.
    QString host;
    QString port;
    QString database;
    QString passFile;

    double company = 1;
    QString language;
    QString screen;
    bool modal = true;
    QString library;

    // The library's own path for the names vexmat, vexord and vexalc (any case); any other text
    // is a path and stays as it is.
    static QString LibraryPath(const QString &nameOrPath);
    // The main screens, in the order the default screen is looked for among a library's exports.
    static QStringList MainScreens();

    // The settings of the environment, with the defaults above.
    static HostSettings FromEnvironment();
    // Applies the command-line options; returns false with a message for a bad option.
    bool ApplyArguments(const QStringList &arguments, QString *error);
};

} // namespace vex::host
