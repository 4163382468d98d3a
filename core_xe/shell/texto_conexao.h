#pragma once
// The connection text the host hands to the library: KEY=VALUE lines in an 8-bit text.
#include <QByteArray>
#include <QString>

namespace vex::platform {
class StringList;
} // namespace vex::platform

// The text as a string: UTF-8 when it is valid UTF-8, else Latin-1 (every byte a character).
QString DecodificaTextoConexao(const QByteArray &texto);

// The connection's parameters from the text, split at CR LF, LF or CR: "Database" from
// "SERVER NAME", "User_Name" from "USER NAME", "Password" from "PASSWORD", and "DEFAULT COMPANY"
// kept as it is. Keys are found without regard to case and the first line with a key wins; a
// missing key gives an empty value, and an empty "DEFAULT COMPANY" leaves that line out. Other
// lines are ignored.
void ParametrosDoTextoConexao(const QString &texto, vex::platform::StringList &parametros);

// The company of "DEFAULT COMPANY" read with the process's decimal separator; 0 when the line is
// missing or does not hold a number.
double EmpresaDosParametros(const vex::platform::StringList &parametros);
