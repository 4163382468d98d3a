#pragma once
// The write of one audit row, once GravaLogAuditoria has decided that it is due.
#include <QString>

// Outside a transaction the row commits by itself. Inside the caller's transaction it is written
// under a savepoint: a failed write is rolled back to it and ignored, so the caller's work stays
// intact and its transaction usable. Only a lost connection is raised.
void GravaLinhaAuditoria(const QString &Log, const QString &Acao, const QString &Form);
