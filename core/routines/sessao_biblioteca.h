#pragma once
// The library's one database session, which every routine and screen names "Data_Base".
#include "platform/db/variant.h"

#include <QString>

#include <initializer_list>
#include <memory>
#include <utility>

class QObject;

namespace vex::platform {
class Database;
class Query;
} // namespace vex::platform

inline constexpr const char *NomeSessaoBiblioteca = "Data_Base";

// The session registered as "Data_Base"; raises a connection error when there is none.
vex::platform::Database &SessaoBiblioteca();

// A form's query on the library's session: owned by `dono`, named `nome`, holding `sql`.
vex::platform::Query *CriaQuerySessao(QObject *dono, const char *nome, const char *sql);

// A new query on the library's session, with the given SQL when not empty.
std::unique_ptr<vex::platform::Query> NovaQuerySessao(const QString &sql = QString());

// A query on the library's session running `sql` with each named parameter's value, opened.
std::unique_ptr<vex::platform::Query>
AbreQuerySessao(const char *sql,
                std::initializer_list<std::pair<const char *, vex::platform::Variant>> parametros);
