#pragma once
// Writes that must stand or fall together without touching the caller's transaction.
#include <QString>

#include <functional>

namespace vex::platform {
class Database;
} // namespace vex::platform

// Runs Grava as one unit on the session. With no transaction open it is a transaction of its own,
// committed when Grava returns. Inside the caller's transaction it runs under the savepoint
// Savepoint and is left for the caller to commit. When Grava (or the commit) raises, its writes are
// undone (the own transaction rolled back, or the caller's rolled back to the savepoint, which
// stays usable) and the error is raised again.
void GravaEmUnidade(vex::platform::Database &Sessao, const QString &Savepoint,
                    const std::function<void()> &Grava);
