/*
 * Builds the connection text for a suite login user, taking the password from a real login, and
 * queries the library's own connection.
 */
#include "tests/core_xe/conexao_xe_teste.h"

#include "core_xe/shell/biblioteca_xe.h"
#include "core_xe/shell/tglobal_library.h"
#include "platform/db/database.h"

namespace vex::test {

std::string SenhaDoUsuario(const std::string &usuario)
{
    SuiteDatabase::Get().EnsureLoginUser(usuario);
    auto conexao = SuiteDatabase::Get().Connect(usuario);
    // The returned string copies libpq's buffer before conexao, which owns it, is destroyed.
    return PQpass(conexao->get());
}

QByteArray TextoConexao(const std::string &usuario, const QString &empresa)
{
    // One arg call fills all four places at once, so a "%4" inside the password stays literal.
    const QString texto = QStringLiteral("SERVER NAME=%1\r\nUSER NAME=%2\r\nPASSWORD=%3\r\n"
                                         "DEFAULT COMPANY=%4\r\n")
                              .arg(QString::fromStdString(SuiteDatabase::Get().Name()),
                                   QString::fromStdString(usuario),
                                   QString::fromStdString(SenhaDoUsuario(usuario)), empresa);
    return texto.toUtf8();
}

QString ValorXE(const QString &sql)
{
    return ConexaoXE().Value(sql).AsString();
}

} // namespace vex::test
