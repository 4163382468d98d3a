#pragma once
// The sending of a process's approved orders over the test cluster: suppliers with their parties
// and purchasing addresses, the company's parameters with the order's auto text and sender, a
// process with participants, approved orders, items, instalments and requests with attachments;
// the sending form opened from the process list's "Enviar O.C.".
#include "purchasing/envio/tf_cotacao_compra_enviar_ordem_compra.h"
#include "tests/purchasing/comum/cotacao_compra_fixture.h"

#include <functional>
#include <string>
#include <vector>

namespace vex::test {

// An approved order of the process: its supplier (also the participant and the party 9000 + n),
// the participant's way of sending ('E', 'I', 'W'), the currency and its items' totals.
struct OrdemEnvio {
    int fornecedor = 1;
    std::string formato = "E";
    int moeda = 1;
    std::vector<std::string> itens = {"100.00"};
    int enviada = 0;
};

class EnvioTeste : public CotacaoCompraTeste {
protected:
    static void SetUpTestSuite();
    void SetUp() override;

    static int NumeroOrdem(int processo, int k) { return processo * 10 + k + 1; }
    static void ProcessoAprovado(int processo, const std::vector<OrdemEnvio> &ordens,
                                 const std::string &situacaoLista = "'E'");
    // A request attachment of the process, `bytes` long, marked for suppliers or not.
    static void Anexo(int processo, int id, const std::string &nome, int bytes,
                      bool paraFornecedor = true);
    static void Exec(const std::string &sql);

    // Opens the list on the process and runs "Enviar O.C."; `trabalho` works the sending form.
    void ComEnvio(int processo,
                  const std::function<void(TF_CotacaoCompraEnviarOrdemCompra &)> &trabalho);
    // Ticks exactly the orders given (by position) and sets a row's way of sending.
    static void Marca(TF_CotacaoCompraEnviarOrdemCompra &f, const std::vector<int> &linhas);
    static void Formato(TF_CotacaoCompraEnviarOrdemCompra &f, int linha, const QString &formato);
};

} // namespace vex::test
