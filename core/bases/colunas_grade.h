#pragma once
// A data grid's columns as the listing reports read them.
#include "core/reports/colunas_listagem.h"

#include <vector>

namespace vex::platform {
class DBGrid;
}

// Every column of the grid in order, hidden ones included, with its caption, field, width and
// alignment (the column's own, else its field's).
std::vector<ColunaGrade> ColunasDaGrade(const vex::platform::DBGrid &grade);
