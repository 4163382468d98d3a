/*
 * Builds the host's settings in two layers: FromEnvironment fills in a starting set, then
 * ApplyArguments replaces just the fields whose options were given. Where libpq's own variables
 * are set, the matching fields stay empty so that libpq reads them itself. Both layers resolve the
 * library through LibraryPath and parse the company through ReadCompany.
 */
#include "host/host_settings.h"

#include <QCommandLineParser>
#include <QDir>

#include <cstdlib>

#ifndef VEX_HOST_DEFAULT_CLUSTER_DIR
#define VEX_HOST_DEFAULT_CLUSTER_DIR "var/cluster"
#endif
#ifndef VEX_HOST_DEFAULT_LIBRARY
#define VEX_HOST_DEFAULT_LIBRARY "libvexmat.so"
#endif
#ifndef VEX_HOST_VEXORD_LIBRARY
#define VEX_HOST_VEXORD_LIBRARY "libvexord.so"
#endif
#ifndef VEX_HOST_VEXALC_LIBRARY
#define VEX_HOST_VEXALC_LIBRARY "libvexalc.so"
#endif

namespace vex::host {

namespace {

// A variable set to an empty string counts as unset, so PGHOST="" still selects the private
// cluster.
QString Env(const char *name, const QString &fallback = QString())
{
    const char *value = std::getenv(name);
    return value && *value ? QString::fromLocal8Bit(value) : fallback;
}

// Writes the company only when the whole text is a number, so a bad text leaves the previous value
// in place. The decimal sign is a point in any locale: "2.5" is read, "2,5" is refused.
bool ReadCompany(const QString &text, double *company)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (ok)
        *company = value;
    return ok;
}

} // namespace

QString HostSettings::LibraryPath(const QString &nameOrPath)
{
    // Lower case serves the comparison only; a path is returned with its own case, which matters
    // to the file system.
    const QString name = nameOrPath.toLower();
    if (name == QLatin1String("vexmat"))
        return QStringLiteral(VEX_HOST_DEFAULT_LIBRARY);
    if (name == QLatin1String("vexord"))
        return QStringLiteral(VEX_HOST_VEXORD_LIBRARY);
    if (name == QLatin1String("vexalc"))
        return QStringLiteral(VEX_HOST_VEXALC_LIBRARY);
    return nameOrPath;
}

QStringList HostSettings::MainScreens()
{
    return {QStringLiteral("Ex_F_CotacaoCompra"), QStringLiteral("Ex_F_OrdemCompraDireta"),
            QStringLiteral("Ex_F_Alcadas_Compra")};
}

HostSettings HostSettings::FromEnvironment()
{
    HostSettings settings;
    settings.user = Env("VEX_HOST_USER", QStringLiteral("COMPRADOR1"));
    if (Env("PGHOST").isEmpty()) {
        const QDir cluster(Env("VEX_CLUSTER_DIR", QStringLiteral(VEX_HOST_DEFAULT_CLUSTER_DIR)));
        settings.host = cluster.filePath(QStringLiteral("socket"));
        // Looked at only inside the PGHOST test: the cluster's password file goes with the
        // cluster's server and is not offered to another host.
        if (Env("PGPASSFILE").isEmpty())
            settings.passFile = cluster.filePath(QStringLiteral("pgpass"));
    }
    // Independent of PGHOST: another server without PGDATABASE also gets VEX_DATABASE or "orbeq".
    if (Env("PGDATABASE").isEmpty())
        settings.database = Env("VEX_DATABASE", QStringLiteral("orbeq"));
    // The result is ignored here, so an unreadable VEX_HOST_EMPRESA leaves the initial company, 1.
    // The same text given as --empresa is an error.
    ReadCompany(Env("VEX_HOST_EMPRESA", QStringLiteral("1")), &settings.company);
    settings.language = Env("VEX_HOST_IDIOMA", QStringLiteral("1"));
    settings.screen = Env("VEX_HOST_TELA");
    // Just the exact text "0" turns modal off; "false" or "no" keeps it on.
    settings.modal = Env("VEX_HOST_MODAL", QStringLiteral("1")) != QLatin1String("0");
    settings.library = LibraryPath(Env("VEX_HOST_BIBLIOTECA", QStringLiteral("vexmat")));
    return settings;
}

bool HostSettings::ApplyArguments(const QStringList &arguments, QString *error)
{
    QCommandLineParser parser;
    const QCommandLineOption user("usuario", "Usuário do banco de dados.", "nome");
    const QCommandLineOption company("empresa", "Código da empresa.", "codigo");
    const QCommandLineOption language("idioma", "1 português, 2 espanhol, 3 inglês.", "numero");
    const QCommandLineOption screen("tela", "Nome da exportação da tela.", "nome");
    const QCommandLineOption modeless("nao-modal", "Mostra a tela sem esperar por ela.");
    const QCommandLineOption library("biblioteca",
                                     "Caminho da biblioteca, ou vexmat, vexord ou vexalc.",
                                     "arquivo");
    parser.addOptions({user, company, language, screen, modeless, library});
    parser.addHelpOption();
    // parse() reports a bad option instead of ending the process, and takes the first argument as
    // the program name.
    if (!parser.parse(arguments)) {
        *error = parser.errorText();
        return false;
    }
    // Help travels the same way as an error: false, with the help text in *error.
    if (parser.isSet("help")) {
        *error = parser.helpText();
        return false;
    }
    // Checked before the other options are applied, so a bad code returns with the settings
    // unchanged.
    if (parser.isSet(company) && !ReadCompany(parser.value(company), &this->company)) {
        *error = QStringLiteral("Empresa inválida: %1").arg(parser.value(company));
        return false;
    }
    if (parser.isSet(user))
        this->user = parser.value(user);
    if (parser.isSet(language))
        this->language = parser.value(language);
    if (parser.isSet(screen))
        this->screen = parser.value(screen);
    // The option can only switch modal off; with VEX_HOST_MODAL=0 no argument switches it back on.
    if (parser.isSet(modeless))
        modal = false;
    if (parser.isSet(library))
        this->library = LibraryPath(parser.value(library));
    return true;
}

} // namespace vex::host
