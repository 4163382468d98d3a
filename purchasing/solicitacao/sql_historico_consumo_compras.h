#pragma once
// The statements of the purchase and consumption history of requests: the dialog's requests and
// searches, and the report's request rows, monthly issues, stock data, latest purchases and open
// requests and orders.

// Requests of a period (:data_inicial, :data_final), material (:material, 0 all), request range
// as (year, number) pairs and company (:CODIGO_EMPRESA, 0 all), of permitted companies only.
extern const char *const SqlSolicitacoesHistorico;
extern const char *const SqlPesquisaMaterialHistorico;
extern const char *const SqlPesquisaEmpresaHistorico;
// The report's rows; the dialog appends the condition on the chosen requests before the ordering
// marker.
extern const char *const SqlRelatorioHistorico;
// The condition on the chosen requests: their keys as one bound list of numbers (:chaves).
extern const char *const CondicaoSolicitacoesEscolhidas;
// Issues per month of :MATERIAL in the warehouses of :EMPRESA, newest month first, with the
// month written in Portuguese ("JAN/2024").
extern const char *const SqlMesesHistorico;
// Minimum stock, lead time and current stock of :MATERIAL in :EMPRESA.
extern const char *const SqlDadosHistorico;
// The three newest receipts of :material with their order, supplier and contact.
extern const char *const SqlUltimaCompraHistorico;
// The four newest of: requests of :material without a process, and undelivered orders of the
// processes that hold its requests.
extern const char *const SqlUltimoPedidoHistorico;
