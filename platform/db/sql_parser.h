#pragma once
// Reads the parameters of an SQL text written for the datasets: ":name" and ":1" mark parameters,
// "::" stands for one literal colon, and nothing inside a quoted string, a quoted name or a
// comment is a parameter. The result is the text PostgreSQL runs, with $1, $2… in their place.
#include <QString>

#include <vector>

namespace vex::platform {

struct ParsedSql {
    QString text;                 // the statement for the server, parameters as $n
    std::vector<QString> names;   // distinct parameter names, $1 first; as written in the text
    std::vector<int> occurrences; // for each marker in order of appearance, its index in names
};

ParsedSql ParseSql(const QString &sql);

} // namespace vex::platform
