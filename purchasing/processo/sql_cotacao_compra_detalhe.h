#pragma once
// The statements of the purchase process detail form, one per dataset (the materials query has
// its own, QueryMaterialCotacao).
#include <QString>

// One participant (:ordem) of the process (:ano_processo, :numero_processo) with its supplier's
// names, currency, payment condition, delivery place, credits and sending type.
extern const char *const SqlFornecedor;
// Every participant of the process in slot order, with SqlFornecedor's columns and the slot
// (SLOT_LIDO, as text) last.
QString SqlFornecedoresProcesso();
// The participant's modify and delete, by its old id.
extern const char *const SqlAlteraFornecedor;
extern const char *const SqlExcluiFornecedor;
// The payment conditions a supplier (:codigo_fornecedor) may be given.
extern const char *const SqlPrazoPagamento;
// The payment conditions of every supplier of the process, by supplier (FORNECEDOR_LIDO, as text,
// last); a supplier without any has one row of nulls.
extern const char *const SqlPrazosPagamentoProcesso;
// The number of participants of the process.
extern const char *const SqlTotalFornecedores;
// 'S' when the participants of :id_cotacao_compra quote in more than one currency, else 'N'.
extern const char *const SqlVerificaConversao;
// The conversion factor of :codigo_moeda on :data_base (1 without conversion).
extern const char *const SqlValorIndice;
// A row when a material of :id_cotacao_compra has its winner.
extern const char *const SqlExisteVencedor;
// The purchase orders of the process.
extern const char *const SqlExisteOrdemCompra;
// A row when :codigo_material has more than one request in the process.
extern const char *const SqlVerificaSolicitacao;
// The parameters row of the process's company (:codigo_empresa).
extern const char *const SqlParametrosDetalhe;
// The participant bands of a company's parameters (:ID_PARAMETRO_MATERIAIS).
extern const char *const SqlParametroCotacaoParticipante;
// Has the server create quotation material rows (:id_cotacao_compra, :tipo, :chave).
extern const char *const SqlGeraCotacao;
// A supplier's BRC homologations, newest end first.
extern const char *const SqlFornecedorHomologBRC;
// The BRC homologations of every supplier of the process as text (FORNECEDOR_LIDO,
// DESCRICAO_SITUACAO, ID_HOMOLOG_FORNECEDOR), each supplier's latest first.
extern const char *const SqlFornecedoresHomologBRCProcesso;
// Whether a homologation (:id_homolog_fornecedor) covers a BRC type (:id_tipo_material_brc).
extern const char *const SqlTipoMaterialHomologBRC;
// The employee row of the session's user: may they change a closed participant's terms.
extern const char *const SqlPermiteAlterar;
// The process's requests of a material, for the detach picker (process and material in the
// session's IN-list, keys 71311 to 71313).
extern const char *const SqlSolicitacoesMaterial;
// Detaching: one request; every request of a material; the material's quotation rows.
extern const char *const SqlDesvinculaSolicitacao;
extern const char *const SqlDesvinculaMaterial;
extern const char *const SqlExcluiCotacaoMaterial;
// Locks the process's quotation row for a state change.
extern const char *const SqlBloqueiaCotacao;
// The search over the delivery places.
extern const char *const SqlPesquisaLocalEntrega;
// The process row as saved, locked until the transaction ends.
extern const char *const SqlProcessoGravado;
