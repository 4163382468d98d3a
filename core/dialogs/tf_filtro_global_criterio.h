#pragma once
// The free selection criterion of the first-generation filter is SQL typed by the user. It is run
// only as one condition inside the parentheses the filter puts around it, so it must not be able
// to leave them: no statement separator, no comment, no sub-select, no quoting forms that read
// differently from plain quotes, balanced parentheses, and no call of a function outside a short
// list of functions that only compute a value.
#include <QString>

// Why the criterion cannot be run, or an empty text when it may be.
QString MotivoRecusaCriterio(const QString &Criterio);
