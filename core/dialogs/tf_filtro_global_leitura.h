#pragma once
// Filtered lists read their rows through the read-only run of the datasets' layer; this adds what
// the list screens show of it.
#include "platform/db/read_only_run.h"

#include <QStringList>

// The message that reports a run cancelled at the time limit to the user.
QString MensagemTempoLimiteEsgotado();

// The result columns of the query as the server spells them, read read-only; empty when its
// session is not open.
QStringList ColunasServidorSomenteLeitura(vex::platform::Query &Query);
