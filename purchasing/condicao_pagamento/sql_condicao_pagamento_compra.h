#pragma once
// The statements of the purchase payment conditions register: the conditions of a group, their
// writes, the groups, the instalments of a condition with their writes and sum, the two searches
// and the lookups of a supplier and of a form of payment.

// The conditions whose supplier (a null supplier read as 0) is :codigo_grupo, with the
// supplier's name. Wrapped so that a filter or an ordering can follow the markers.
extern const char *const SqlCondicoes;
// The insert, modify and delete of a condition row (update object of the list).
extern const char *const SqlInsereCondicao;
extern const char *const SqlAlteraCondicao;
extern const char *const SqlExcluiCondicao;
// The groups of the list: 0 "Globais", then each supplier that has conditions, once.
extern const char *const SqlGrupos;

// The instalments of a condition (:ID_CONDICAO_PAGAMENTO_COMPRA) with the description and type of
// their form of payment.
extern const char *const SqlParcelas;
// The insert, modify and delete of an instalment row.
extern const char *const SqlInsereParcela;
extern const char *const SqlAlteraParcela;
extern const char *const SqlExcluiParcela;
// The sum of a condition's instalments but the one whose key is given (0: all of them).
extern const char *const SqlPercentual;

// The searches: active suppliers, and the forms of payment.
extern const char *const SqlPesquisaFornecedor;
extern const char *const SqlPesquisaFormaPagamento;
// The condition of the supplier lookup: only suppliers whose entity is active.
extern const char *const CondicaoFornecedorAtivo;
// A form of payment by its code (:codigo): its description, date flag and type.
extern const char *const SqlFormaPagamento;

// The columns a save writes of a stored condition and of a stored instalment, locked until the
// save's transaction ends.
extern const char *const SqlCondicaoGravada;
extern const char *const SqlParcelaGravada;
