#pragma once
// Names that code pastes into a statement (tables, columns, sequences) must be plain names:
// letters, digits, "_" and "." between parts. Anything else is refused before it reaches the
// server, so that no text can change what a statement does.
#include <QString>

namespace vex::platform {

// A plain name such as "ORBEQ_MAT.FORNECEDOR" or "razao_social" (blanks around it allowed).
bool IsSqlName(const QString &name);
// A plain name, or several separated by commas ("CODIGO, DESCRICAO").
bool IsSqlNameList(const QString &names);

// Raise an error naming the argument and the text refused.
void RequireSqlName(const QString &name, const QString &argument);
void RequireSqlNameList(const QString &names, const QString &argument);

} // namespace vex::platform
