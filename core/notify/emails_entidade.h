#pragma once
// The addresses a party gains when the user sends it an e-mail.
#include <QString>

// Adds to the party's addresses of type Tipo every address of Destinatario (separated by ";", line
// breaks removed, trimmed, empty ones skipped) that it does not have yet, compared without regard
// to case. The inserts are one unit of work that never commits the caller's transaction (see
// GravaEmUnidade); an address the database refuses is left out.
void GravaEmailsDaEntidade(long long IdEntidade, const QString &Tipo, const QString &Destinatario);
