#pragma once
// The rewriting of a query's SQL that sorts a grid by a clicked column: the statement keeps its
// text up to its main condition, the condition, and an ordering by the column that turns from
// ascending to descending on a second click.
#include <QString>

// The first "where" and "order by" of the statement, as positions in it (-1 when absent). Only
// words of the statement itself count: text inside comments, quoted texts and names, and
// parentheses (sub-selects) is skipped, so that a marker comment, a column named "nowhere" or a
// sub-select before the main condition does not move the split.
struct PartesSQL {
    int Where = -1;
    int OrderBy = -1;
    int FimOrderBy = -1; // just after "order by"
};
PartesSQL LocalizaPartesSQL(const QString &S);

// The position of the first comment Comentario written in the statement itself, outside every
// parenthesis (sub-select) and quoted text; -1 when there is none.
int PosicaoNoComando(const QString &S, const QString &Comentario);

// The statement S sorted by the column ColunaSQL (an SQL name in double quotes): its text before
// the main condition, " where " and the condition when there is one, and " order by " with the
// column and " ASC /* ORDER ASC */", or " DESC /* ORDER DESC */" when S is already sorted
// ascending by that column. When S was sorted by exactly that column with no direction, the
// ordering is left out.
QString SQLReordenado(const QString &S, const QString &ColunaSQL);
