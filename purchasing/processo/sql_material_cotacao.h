#pragma once
// The statements of the materials query of a purchase process (QueryMaterialCotacao): one row
// per material, and the quotation rows of its participants narrow, one per material and slot,
// whose values the query spreads over the slots' columns ("_n").
#include <QStringList>

// One row per material of the process (per quotation unit): its requests summed, its BRC type
// and its last purchase. With participants, the lowest value, the winning slot and their total
// are the query's to fill (nulls of their types here); without, they are 0. Parameters
// :ano_processo and :numero_processo.
QStringList SqlMaterialCotacao(int participantes);
// The process's quotation rows, one per material (CODIGO_MATERIAL) and participant slot (ORDEM),
// with the columns of a slot; the total in the common currency uses :converter and :data_base,
// the distance from the lowest value (PERCENTUAL_MENOR_VALOR) is the query's to fill.
QStringList SqlCotacoesMaterial();
