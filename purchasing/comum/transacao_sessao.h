#pragma once
// All-or-nothing work on the library's session.
#include <QString>

#include <functional>

// Runs `trabalho` in one transaction of the library's session: its own, committed at the end,
// or, inside a transaction the caller opened, under the savepoint `savepoint`, leaving the
// commit to the caller. On failure the work is rolled back (to the savepoint) and the error
// goes on.
void EmTransacaoSessao(const QString &savepoint, const std::function<void()> &trabalho);
