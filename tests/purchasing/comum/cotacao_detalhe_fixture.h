#pragma once
// The purchase process detail form over the test cluster: suppliers, materials, currencies and
// requests of its own, processes with participants and their quotation rows written as the
// server holds them, and the form opened through the list's Altera with the dialogs scripted.
#include "purchasing/processo/tf_cotacao_compra_detalhe.h"
#include "tests/purchasing/comum/cotacao_compra_fixture.h"

#include <functional>
#include <string>

namespace vex::test {

// The currency the tests quote in besides the real, with its rate before any opening date.
inline constexpr int MoedaDolar = 2;

// A quotation row of a participant for a material, its values as SQL literals.
struct PrecoTeste {
    int material = 1;
    std::string total = "0";
    int vencedor = 0;
    std::string quantidadeCompra = "10";
};

// A fault of the database for a test: a trigger that refuses the `evento` writes ("INSERT",
// "UPDATE", "DELETE") of `tabela` for which `condicao` holds (over NEW, or OLD for a delete),
// raising `mensagem`. It goes with the object, or earlier with Remove().
class RecusaEscrita {
public:
    RecusaEscrita(const std::string &tabela, const std::string &evento,
                  const std::string &condicao, const std::string &mensagem);
    ~RecusaEscrita();
    RecusaEscrita(const RecusaEscrita &) = delete;
    RecusaEscrita &operator=(const RecusaEscrita &) = delete;
    void Remove();

private:
    std::string tabela_;
    bool ativa_ = true;
};

class CotacaoDetalheTeste : public CotacaoCompraTeste {
protected:
    static void SetUpTestSuite();
    void SetUp() override;

    // A process of company 1 opened `dias` days ago with `participantes` open participants
    // (suppliers 1..n, slots 1..n, the real as currency).
    static void NovoProcesso(int numero, int participantes = 0, int dias = 2);
    // A request of the process for a material.
    static void Solicitacao(int processo, int numeroSolicitacao, int material,
                            const std::string &quantidade = "10",
                            const std::string &unidade = "UN");
    // The quotation row of participant `ordem` of a process.
    static void Preco(int processo, int ordem, const PrecoTeste &preco);
    // Rows of every participant for every material requested in the process, values 0.
    static void GeraLinhas(int processo);
    // The participant id of slot `ordem` of a process.
    static std::string IdParticipante(int processo, int ordem);
    static void Exec(const std::string &sql);
    // The winners of a process as "material:slot" in material and slot order, joined by blanks.
    static std::string Vencedores(int processo);
    // The company's parameters row (id 1, company 1) with its switches as SQL literals.
    static void Parametros(const std::string &variosVencedores, const std::string &brc);

    // Opens the list, goes to the process and runs Altera; `trabalho` works the detail form
    // while it is shown, and the form is closed with Sair afterwards.
    void ComDetalhe(int processo, const std::function<void(TF_CotacaoCompraDetalhe &)> &trabalho);

    // A second login of the buyer, as another user of the same process.
    std::unique_ptr<Connection> OutraSessao();
};

} // namespace vex::test
