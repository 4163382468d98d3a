#pragma once
// The statements of the direct purchase order list and its order editor.

// The orders of :CODIGO_EMPRESA (0 = every company), emitted from :DATA_INICIAL to :DATA_FINAL, of
// origin :ORIGEM, with the mark, the company's and the currency's descriptions; newest first.
extern const char *const SqlOrdensDiretas;
// The companies the session may use, by their built name.
extern const char *const SqlEmpresasOrdem;
// The materials parameters of :CODIGO_EMPRESA with the divergence console flag.
extern const char *const SqlParametrosOrdem;
// Existence of an order key, and of an item of an order.
extern const char *const SqlOrdemExiste;
extern const char *const SqlPossuiItens;

// The items of an order with their totals; :VALOR_FRETE, :DESCONTO_COMERCIAL and
// :ACRESCIMO_COMERCIAL enter the grand total.
extern const char *const SqlItensOrdem;
// The payment conditions offered for :CODIGO_FORNECEDOR.
extern const char *const SqlListaCondicoes;
// The instalments of an order with their sum.
extern const char *const SqlParcelasOrdem;
// The instalment block.
extern const char *const SqlGeraParcelas;
// The order's stored row, locked, to compare before a save.
extern const char *const SqlOrdemGravada;
