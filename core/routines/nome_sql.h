#pragma once
// Names that routines paste into a statement (tables, columns) must be plain names: letters,
// digits, "_" and "." between parts. Anything else is refused before it reaches the server.
#include <QString>

// A plain name such as "ORBEQ_MAT.FORNECEDOR" or "razao_social".
bool EhNomeSql(const QString &nome);
// A plain name, or several separated by commas ("CODIGO, DESCRICAO").
bool EhListaNomesSql(const QString &nomes);

// Raise an error naming the argument and the text refused.
void ExigeNomeSql(const QString &nome, const QString &argumento);
void ExigeListaNomesSql(const QString &nomes, const QString &argumento);
