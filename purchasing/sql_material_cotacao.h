#pragma once
// The statement of the materials query of a purchase process, built for the number of
// participants it has: one row per material, one group of columns per participant slot ("_n"),
// the lowest converted total per material and each participant's distance from it.
#include <QStringList>

// The statement, line by line, for `participantes` slots (0 or more). With at least one
// participant it takes the parameters :ano_processo, :numero_processo, :data_base and
// :converter; without participants only the first two.
QStringList SqlMaterialCotacao(int participantes);
