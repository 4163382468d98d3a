#pragma once
// The statements of the closing form of a purchase process and of its payment-data form.

// One order (:ano_ordem_compra, :numero_ordem_compra) summed over its items, with its supplier,
// currency, delivery forecast, payment condition and totals.
extern const char *const SqlOrdemCompraFechamento;
// The approved items of an order (:ano, :numero_ordem_compra) with their taxes.
extern const char *const SqlMateriaisFechamento;
// The instalments of an order's supplier in the order's process (:ANO, :NUMERO_ORDEM_COMPRA),
// with each payment form's days and their average.
extern const char *const SqlCondicaoPagamentoFechamento;
// The instalment modify, by its old key.
extern const char *const SqlAlteraCondicaoPagamento;
// The sum of a supplier's instalments in a process.
extern const char *const SqlValidaTotalOC;
// The process's orders whose supplier's payment data is incomplete.
extern const char *const SqlExistePendenciaFormaPagamento;
// The due date an order's instalment is computed to (:dias_pagto after the forecast delivery).
extern const char *const SqlVencimentoCalculado;
// A date moved by the company's finance rules.
extern const char *const SqlVencimentoProrrogado;
// The process row as the database holds it now: its release state.
extern const char *const SqlSituacaoProcesso;
// Releases the process's orders to approval; undoes the closing.
extern const char *const SqlLiberarOrdemCompra;
extern const char *const SqlExcluirOrdemCompra;

// The supplier of one order (:ANO_PROCESSO is the order's year, :numero_ordem_compra its number)
// with its payment preference and bank.
extern const char *const SqlFornecedorDadosBancario;
// The payment columns' modify, by the old supplier code.
extern const char *const SqlAlteraFornecedorDadosBancario;
// The search over the banks.
extern const char *const SqlPesquisaBanco;
