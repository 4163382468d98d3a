#pragma once
// A purchase process already closed into orders, as the server's closing leaves it: one order per
// supplier with its item, the supplier's instalments in the process and a request linked to the
// item; the closing form opened on it from the process detail form, dialogs scripted.
#include "purchasing/fechamento/tf_cotacao_compra_detalhe_fechamento_tela.h"
#include "tests/purchasing/comum/cotacao_detalhe_fixture.h"

#include <functional>
#include <string>
#include <vector>

namespace vex::test {

// An instalment: the payment form (1: 30 days, 2: 60, 3: 90, 4: 35) and its value.
struct ParcelaTeste {
    int forma = 1;
    std::string valor = "100.00";
};

// An order of supplier `fornecedor` with one item of value `total`.
struct OrdemFechamento {
    int fornecedor = 1;
    std::string total = "100.00";
    std::vector<ParcelaTeste> parcelas = {ParcelaTeste{}};
    std::string aprovado = "NULL";
    int enviada = 0;
};

class FechamentoTeste : public CotacaoDetalheTeste {
protected:
    static void SetUpTestSuite();
    void SetUp() override;

    // The order number of the k-th order (from 0) of a process.
    static int NumeroOrdem(int processo, int k) { return processo * 10 + k + 1; }
    // A closed process: a participant per supplier and the orders; `situacao` 'D' or 'E'.
    static void ProcessoFechado(int processo, const std::vector<OrdemFechamento> &ordens,
                                const std::string &situacao = "'D'");
    // The company's parameters: tolerance type and value, payment check.
    static void Parametros(const std::string &tipo, const std::string &valor, int validaPagamento);
    // A supplier with no payment preference and none of its data.
    static void SemDadosPagamento(int fornecedor);

    // Opens the process in the detail form and shows its closing form on the process's orders;
    // `trabalho` works it, and it is left with Sair when still open afterwards.
    void ComFechamento(int processo,
                       const std::function<void(TF_CotacaoCompraDetalheFechamento &)> &trabalho);

    // A snapshot of the rows the closing touches, for comparing before and after.
    static std::string Estado(int processo);
};

} // namespace vex::test
