#pragma once
// Filtered lists read their rows in a read-only transaction that is always rolled back, so that
// nothing a filter condition calls can write to the database or leave a change of the session's
// settings behind. Inside a transaction the caller opened, the same runs under a savepoint that
// is rolled back, and the caller's transaction goes on as it was. Each statement of the run has a
// time limit (VEX_TEMPO_LIMITE_FILTRO seconds, 30 by default), so that a heavy condition cannot
// tie the server up.
#include <QStringList>

#include <exception>

#include <functional>

namespace vex::platform {
class Database;
class Query;
} // namespace vex::platform

// The time limit of a statement of a read-only run, in seconds: VEX_TEMPO_LIMITE_FILTRO when it
// is a positive whole number, else 30.
int TempoLimiteSomenteLeitura();

// True for the failure of a statement cancelled at the time limit.
bool TempoLimiteEsgotado(const std::exception &Erro);

// The message that reports it to the user.
QString MensagemTempoLimiteEsgotado();

// Runs the step read-only on the session; its failure is raised again after the rollback.
void ExecutaSomenteLeitura(vex::platform::Database &Sessao, const std::function<void()> &Passo);

// Opens the query read-only on its session (the rows stay in memory after the rollback).
void AbreSomenteLeitura(vex::platform::Query &Query);

// The result columns of the query as the server spells them, read read-only; empty when its
// session is not open.
QStringList ColunasServidorSomenteLeitura(vex::platform::Query &Query);
