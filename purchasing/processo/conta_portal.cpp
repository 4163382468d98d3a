/*
 * Builds the portal account from environment variables and an INI file, choosing the source
 * separately for user and password.
 */
#include "purchasing/processo/conta_portal.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace {

QString ArquivoConfiguracao()
{
    const QString arquivo = qEnvironmentVariable("VEX_PORTAL_ARQUIVO");
    // A variable that is set but empty counts as unset, here and in Valor.
    if (!arquivo.isEmpty())
        return arquivo;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("vex/portal.ini"));
}

// The environment wins over the settings file, key by key.
QString Valor(const char *variavel, const QSettings &arquivo, const QString &chave)
{
    const QString ambiente = qEnvironmentVariable(variavel);
    return ambiente.isEmpty() ? arquivo.value(chave).toString() : ambiente;
}

} // namespace

ContaPortal LeContaPortal()
{
    // The file is looked up again on each call, so callers need not restart to use another path.
    // Missing keys give empty texts, for which Configurada returns false.
    const QSettings arquivo(ArquivoConfiguracao(), QSettings::IniFormat);
    ContaPortal conta;
    conta.Usuario = Valor("VEX_PORTAL_USUARIO", arquivo, QStringLiteral("usuario"));
    conta.Senha = Valor("VEX_PORTAL_SENHA", arquivo, QStringLiteral("senha"));
    return conta;
}
