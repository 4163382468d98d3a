#pragma once
// The statements of the purchase and consumption history of requests: the request selection of
// the dialog, its two searches, and the report's datasets.

// Requests of a period, material, (year, number) range and company, of permitted companies only.
extern const char *const SqlSolicitacoesHistorico;
extern const char *const SqlPesquisaMaterialHistorico;
extern const char *const SqlPesquisaEmpresaHistorico;
// Name of a material (first 60 characters) and of a permitted company, by code.
extern const char *const SqlNomeMaterialHistorico;
extern const char *const SqlNomeEmpresaHistorico;

// One row per request of the history view with the company shown as "(code) name"; the dialog
// appends the condition on the chosen requests.
extern const char *const SqlRelatorioHistorico;
// The order of the report's rows, after the appended condition.
extern const char *const SqlOrdemRelatorioHistorico;
// Issues of the material per month over the company's warehouses, newest first.
extern const char *const SqlConsumoMensal;
// Minimum stock, lead time and current stock of the material in the company.
extern const char *const SqlDadosMaterialHistorico;
// The three newest receipts of the material with their order and supplier contact.
extern const char *const SqlUltimasCompras;
// The four newest open requests without a process and undelivered orders of the material.
extern const char *const SqlUltimosPedidos;
