#pragma once
// The statements of the direct purchase order document.

// The approved items of the orders whose (number, year) pairs stand under IN-list key :chave
// (NUMERO = number, CARACTER = year); :numero other than 0 keeps that number, :ano other than 0
// that year. One row per item with the order's header, totals and names; by order and material.
extern const char *const SqlRelatorioOrdemCompra;
// The instalments of an order by the days of their form of payment; :formato_condicao_pagamento
// 0 shows the due date, otherwise "A Vista" or the days.
extern const char *const SqlPagamentoOrdemCompra;
// The purchase requests an item of an order serves, with their cost object and account.
extern const char *const SqlSolicitacoesItem;
// The company's purchase conditions, when a special limit of the order's items asks to print them.
extern const char *const SqlCondicoesEspeciais;
// The company's purchase conditions, when one of its ordinary limits asks to print them.
extern const char *const SqlCondicoesEmpresa;
// The order's observation on one line; no row when it is empty.
extern const char *const SqlObservacaoOrdem;
// The order marked as sent today.
extern const char *const SqlAtualizaOrdemEnviada;
