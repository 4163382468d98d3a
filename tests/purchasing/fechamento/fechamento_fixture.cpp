/*
 * Seeds a purchase process that is already closed into orders and drives the closing form over it.
 * The suite set-up inserts shared reference rows, and the per-test set-up resets supplier payment
 * data, parameters and holidays, so a test changes only what it needs after that. A test then
 * writes its process with ProcessoFechado, works the form through ComFechamento, and can compare
 * Estado texts taken before and after. SQL is assembled from text, and several arguments are
 * pasted in as SQL literals, so callers supply the quotes themselves.
 */
#include "tests/purchasing/fechamento/fechamento_fixture.h"

#include "core/routines/u_orbeq.h"
#include "platform/db/query.h"

#include <QToolButton>

namespace vex::test {

namespace {

std::string N(long long valor)
{
    return std::to_string(valor);
}

} // namespace

// The base suite goes first, then the rows shared by the tests. Reference rows use ON CONFLICT DO
// NOTHING, so running this for another suite on the same database keeps the existing ones. The
// configuration table is emptied before its insert, which leaves exactly one row with
// ativa_log_auditoria at 0.
void FechamentoTeste::SetUpTestSuite()
{
    CotacaoDetalheTeste::SetUpTestSuite();
    Exec(R"(
INSERT INTO orbeq_fin.banco (codigo_banco, nome) VALUES (1, 'BANCO UM'), (341, 'BANCO TRES')
    ON CONFLICT DO NOTHING;
INSERT INTO orbeq_mat.forma_pagamento (codigo_forma_pagamento, descricao, dias) VALUES
    (1, '30 DIAS', 30), (2, '60 DIAS', 60), (3, '90 DIAS', 90), (4, '35 DIAS', 35)
    ON CONFLICT DO NOTHING;
INSERT INTO orbeq_mat.condicao_pagamento_compra (id_condicao_pagamento_compra, descricao)
    VALUES (1, '30/60/90') ON CONFLICT DO NOTHING;
DELETE FROM orbeq.config_orbeq;
INSERT INTO orbeq.config_orbeq (ativa_log_auditoria) VALUES (0);
)");
}

// Runs after the base set-up and undoes what an earlier test may have left: the log and holidays
// are emptied, and every supplier goes back to form 'B' with bank 1 and no account or Pix data.
void FechamentoTeste::SetUp()
{
    CotacaoDetalheTeste::SetUp();
    Exec("TRUNCATE orbeq.log_orbeq, orbeq_fin.feriado;"
         "UPDATE orbeq_mat.fornecedor SET forma_lancamento = 'B', codigo_banco = 1, "
         "codigo_agencia = NULL, digito_agencia = NULL, conta_corrente_fornecedor = NULL, "
         "digito_conta_corrente = NULL, tipo_chave = NULL, chave_pix = NULL");
    // The inner quotes belong to the SQL literal: tipo arrives as 'D' with its quotes, while valor
    // is a bare number. Passing NULL as text would store a null.
    Parametros("'D'", "5", 0);
    HabilitaAuditoria();
}

// Upserts the single row with id 1, so a test can call it again after SetUp and simply replace the
// three settings.
void FechamentoTeste::Parametros(const std::string &tipo, const std::string &valor,
                                 int validaPagamento)
{
    Exec("INSERT INTO orbeq_mat.parametro_materiais (id_parametro_materiais, codigo_empresa, "
         "tipo_tolerancia_prazo_pagto, valor_tolerancia_prazo_pagto, "
         "ativa_validacao_pagamento_oc) VALUES (1, 1, " +
         tipo + ", " + valor + ", " + N(validaPagamento) +
         ") ON CONFLICT (id_parametro_materiais) DO UPDATE SET "
         "tipo_tolerancia_prazo_pagto = EXCLUDED.tipo_tolerancia_prazo_pagto, "
         "valor_tolerancia_prazo_pagto = EXCLUDED.valor_tolerancia_prazo_pagto, "
         "ativa_validacao_pagamento_oc = EXCLUDED.ativa_validacao_pagamento_oc");
}

// Needed because SetUp gives every supplier form 'B' and bank 1; this clears both, and the account
// and Pix columns, for one supplier only.
void FechamentoTeste::SemDadosPagamento(int fornecedor)
{
    Exec("UPDATE orbeq_mat.fornecedor SET forma_lancamento = NULL, codigo_banco = NULL, "
         "codigo_agencia = NULL, digito_agencia = NULL, conta_corrente_fornecedor = NULL, "
         "digito_conta_corrente = NULL, tipo_chave = NULL, chave_pix = NULL "
         "WHERE codigo_fornecedor = " +
         N(fornecedor));
}

// Collects all statements in one string and runs them together at the end. Within each order the
// item precedes the request that refers to it, and the process and its participants must exist
// before any of them. Values such as total, aprovado and situacao are pasted as SQL text, so
// aprovado is either NULL or a literal with its own quotes.
void FechamentoTeste::ProcessoFechado(int processo, const std::vector<OrdemFechamento> &ordens,
                                      const std::string &situacao)
{
    NovoProcesso(processo, static_cast<int>(ordens.size()));
    const std::string p = N(processo);
    std::string sql = "UPDATE orbeq_mat.processo_compra SET situacao = " + situacao +
                      " WHERE numero_processo = " + p + ";\n" +
                      "UPDATE orbeq_mat.cotacao_compra_fornecedor SET encerrada = 1, "
                      "id_condicao_pagamento_compra = 1 WHERE id_cotacao_compra = " +
                      p + ";\n";
    // Keys derive from the process and position: process 63, k = 0 gives order 631 and item 6311.
    // Up to ten orders stay within the process's own range; an eleventh would get 641, the first
    // order number of process 64.
    for (size_t k = 0; k < ordens.size(); ++k) {
        const OrdemFechamento &o = ordens[k];
        const std::string numero = N(NumeroOrdem(processo, static_cast<int>(k)));
        const std::string f = N(o.fornecedor);
        // Emitted on a Friday, delivery expected on the Monday ten days later.
        sql += "INSERT INTO orbeq_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra, "
               "sequencial_ordem_compra, codigo_empresa, codigo_fornecedor, ano_processo, "
               "numero_processo, codigo_indice, tipo_frete, data_emissao, prazo_entrega, "
               "previsao_entrega, valor_total, aprovado, enviada, observacao) VALUES (2024, " +
               numero + ", " + numero + ", 1, " + f + ", 2024, " + p +
               ", 1, 'C', DATE '2024-03-01', 10, DATE '2024-03-11', " + o.total + ", " +
               o.aprovado + ", " + N(o.enviada) + ", 'ENTREGAR NA PORTARIA');\n";
        // The quantity is 1, so the unit price equals the total. Order k buys material k + 1, and
        // the request below uses the same material.
        sql += "INSERT INTO orbeq_mat.item_compra (id_item_compra, ano_ordem_compra, "
               "numero_ordem_compra, codigo_material, codigo_unidade_medida, quantidade, "
               "valor_unitario, valor_total, percentual_icms, percentual_ipi, valor_icms_st, "
               "marca, aprovado) VALUES (" +
               numero + "1, 2024, " + numero + ", " + N(static_cast<long long>(k) + 1) +
               ", 'UN', 1, " + o.total + ", " + o.total + ", 0, 0, 0, 'MARCA', 1);\n";
        sql += "INSERT INTO orbeq_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, "
               "codigo_empresa, codigo_material, codigo_unidade_medida, quantidade, data, "
               "codigo_funcionario, ano_processo, numero_processo, id_item_compra) VALUES (2024, " +
               numero + ", 1, " + N(static_cast<long long>(k) + 1) +
               ", 'UN', 1, DATE '2024-02-20', 7001, 2024, " + p + ", " + numero + "1);\n";
        // The due date is the expected delivery plus the form's days: 30 days from 2024-03-11 is
        // 2024-04-10, with no shift for weekends or holidays. Because the row comes from a SELECT
        // on forma_pagamento, an unknown form inserts nothing instead of failing.
        for (const ParcelaTeste &parcela : o.parcelas)
            sql += "INSERT INTO orbeq_mat.pagamento_compra (ano_processo, numero_processo, "
                   "codigo_fornecedor, codigo_forma_pagamento, data_vencimento, valor_parcela) "
                   "SELECT 2024, " +
                   p + ", " + f + ", " + N(parcela.forma) + ", DATE '2024-03-11' + dias, " +
                   parcela.valor +
                   " FROM orbeq_mat.forma_pagamento WHERE codigo_forma_pagamento = " +
                   N(parcela.forma) + ";\n";
    }
    Exec(sql);
}

void FechamentoTeste::ComFechamento(
    int processo, const std::function<void(TF_CotacaoCompraDetalheFechamento &)> &trabalho)
{
    // Processes written since the list was read are listed again.
    if (lista)
        lista->B_LocalizaClick();
    ComDetalhe(processo, [&](TF_CotacaoCompraDetalhe &detalhe) {
        // Builds the tab list in order-number sequence, for example 2024/631,2024/632, which is
        // split at the commas below.
        const std::string ordens =
            Valor("SELECT string_agg(ano_ordem_compra || '/' || numero_ordem_compra, ',' ORDER BY "
                  "numero_ordem_compra) FROM orbeq_mat.ordem_compra WHERE numero_processo = " +
                  N(processo));
        // The handler is registered before AbreFechamento, because the modal form is shown during
        // that call.
        dialogs->ExpectModal<TF_CotacaoCompraDetalheFechamento>(
            [&](TF_CotacaoCompraDetalheFechamento &form) {
                trabalho(form);
                // Leaves through Sair only when the test's work has not already closed the form or
                // set a modal result.
                if (form.isVisible() && form.ModalResult() == vex::platform::mrNone)
                    form.B_Sair->click();
            });
        // The detail form's own closing form, on one tab per order.
        detalhe.AbreFechamento(
            QString::fromStdString(ordens).split(u',', Qt::SkipEmptyParts));
        // A release or undo shows the status the database holds: leaving the detail form has
        // nothing to save and asks nothing.
        EXPECT_FALSE(detalhe.MainTable->UpdatesPending());
    });
}

// Joins five parts: process status, orders, item count, instalments and request links. One order
// of 100.00 in process 63 ends in "1 | 1:1:100.00:2024-04-10 | 6311". The inner ORDER BY clauses
// keep the text stable between calls. A null aprovado or item link becomes '-', since string_agg
// would otherwise drop that entry; concat_ws leaves out a part that is null as a whole, such as
// the orders of a process without any.
std::string FechamentoTeste::Estado(int processo)
{
    const std::string p = N(processo);
    return Valor("SELECT concat_ws(' | ', "
                 "(SELECT situacao FROM orbeq_mat.processo_compra WHERE numero_processo = " +
                 p +
                 "), "
                 "(SELECT string_agg(numero_ordem_compra || ':' || workflow || ':' || "
                 "coalesce(aprovado, '-'), ',' ORDER BY numero_ordem_compra) FROM "
                 "orbeq_mat.ordem_compra WHERE numero_processo = " +
                 p +
                 "), "
                 "(SELECT count(*) FROM orbeq_mat.item_compra i JOIN orbeq_mat.ordem_compra o "
                 "USING (ano_ordem_compra, numero_ordem_compra) WHERE o.numero_processo = " +
                 p +
                 "), "
                 "(SELECT string_agg(codigo_fornecedor || ':' || codigo_forma_pagamento || ':' || "
                 "valor_parcela || ':' || to_char(data_vencimento, 'YYYY-MM-DD'), ',' ORDER BY "
                 "codigo_fornecedor, codigo_forma_pagamento) FROM orbeq_mat.pagamento_compra "
                 "WHERE numero_processo = " +
                 p +
                 "), "
                 "(SELECT string_agg(coalesce(CAST(id_item_compra AS text), '-'), ',' ORDER BY "
                 "numero_solicitacao) FROM orbeq_mat.solicitacao_compra WHERE numero_processo = " +
                 p + "))");
}

} // namespace vex::test
