#pragma once
// The lookup fields of the reimbursement tab, which tell an unknown code and let the user go on,
// and the employee of automatic requests.
#include "parameters/campo_pesquisa.h"

#include <vector>

void AcrescentaMembrosRessarcimento(std::vector<DefinicaoPesquisa> &membros);
