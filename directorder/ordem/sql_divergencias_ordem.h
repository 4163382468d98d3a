#pragma once
// The statements of the order editor's receipt-divergence tab.

// The occurrence items of the order :ANO_ORDEM_COMPRA / :NUMERO_ORDEM_COMPRA with the divergence,
// the resolution chosen and the texts of the divergence type, the item state and the occurrence
// state; by occurrence.
extern const char *const SqlItensOcorrencias;
// The log rows of the order's occurrences with the state text; newest first.
extern const char *const SqlHistoricoOcorrencias;
