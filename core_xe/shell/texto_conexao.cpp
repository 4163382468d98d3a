/*
 * Turns the host's bytes into a string, the string into connection parameters, and one of those
 * parameters into the company number.
 */
#include "core_xe/shell/texto_conexao.h"

#include "platform/db/format.h"
#include "platform/db/string_list.h"

#include <QStringDecoder>

using vex::platform::StringList;

QString DecodificaTextoConexao(const QByteArray &texto)
{
    // Stateless makes a sequence cut off at the end of the text an error, instead of bytes kept
    // for a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decodificado = utf8.decode(texto);
    if (!utf8.hasError())
        return decodificado;
    return QString::fromLatin1(texto);
}

void ParametrosDoTextoConexao(const QString &texto, StringList &parametros)
{
    StringList linhas;
    linhas.SetText(texto);
    parametros.BeginUpdate();
    // Add appends without looking for an existing name, so without Clear a second hand-over would
    // leave the old Database line in front.
    parametros.Clear();
    parametros.Add("Database=" + linhas.Values(QStringLiteral("SERVER NAME")));
    parametros.Add("User_Name=" + linhas.Values(QStringLiteral("USER NAME")));
    parametros.Add("Password=" + linhas.Values(QStringLiteral("PASSWORD")));
    parametros.SetValue(QStringLiteral("DEFAULT COMPANY"),
                        linhas.Values(QStringLiteral("DEFAULT COMPANY")));
    parametros.EndUpdate();
}

double EmpresaDosParametros(const StringList &parametros)
{
    return vex::platform::TryStrToFloat(parametros.Values(QStringLiteral("DEFAULT COMPANY")))
        .value_or(0.0);
}
