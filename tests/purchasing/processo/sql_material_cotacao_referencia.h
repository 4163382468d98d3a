#pragma once
// The materials statement that pivots the quotation rows on the server, for `participantes`
// slots: the reference the materials query is checked against.
#include <QStringList>

QStringList SqlMaterialCotacaoReferencia(int participantes);
