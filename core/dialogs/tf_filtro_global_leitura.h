#pragma once
// Filtered lists read their rows in a read-only transaction that is always rolled back, so that
// nothing a filter condition calls can write to the database or leave a change of the session's
// settings behind. Inside a transaction the caller opened, the same runs under a savepoint that
// is rolled back, and the caller's transaction goes on as it was.
#include <QStringList>

#include <functional>

namespace vex::platform {
class Database;
class Query;
} // namespace vex::platform

// Runs the step read-only on the session; its failure is raised again after the rollback.
void ExecutaSomenteLeitura(vex::platform::Database &Sessao, const std::function<void()> &Passo);

// Opens the query read-only on its session (the rows stay in memory after the rollback).
void AbreSomenteLeitura(vex::platform::Query &Query);

// The result columns of the query as the server spells them, read read-only; empty when its
// session is not open.
QStringList ColunasServidorSomenteLeitura(vex::platform::Query &Query);
