#pragma once
// The purchase process list over the test cluster: companies, delivery places and a buyer of its
// own, processes written row by row as the server would hold them, and the list form opened on
// the buyer's session with the dialogs scripted.
#include "platform/ui/scripted_dialogs.h"
#include "purchasing/processo/tf_cotacao_compra.h"
#include "tests/core/routines/sessao_teste.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace vex::test {

// The buyer the tests run as: a login user that may use companies 1 and 2 (not 3).
inline constexpr const char *CompradorLista = "COMPRADOR_LISTA";
// The year of every process and order the tests write.
inline constexpr int AnoTeste = 2024;

// An item of an order, as SQL literals: ordered and received quantities.
struct ItemOrdem {
    std::string quantidade;
    std::string recebida;
};

// A purchase order of a process, its columns as SQL literals.
struct OrdemTeste {
    std::string aprovado = "NULL"; // 'S', 'N' or NULL
    int enviada = 0;
    std::string previsao = "NULL"; // e.g. "trunc(sysdate()) - 3"
    bool entregue = false;         // a receipt was delivered against it
    bool baixada = false;          // written off
    std::vector<ItemOrdem> itens;
};

// A process and what hangs from it.
struct ProcessoTeste {
    int numero = 1;
    std::string situacao = "'D'"; // SQL literal
    int diasAbertura = 1;         // opened this many days before the server's today
    int empresa = 1;
    std::string usuario = CompradorLista;
    std::vector<OrdemTeste> ordens;
    int participantes = 0;
    int encerrados = 0;
    int alteracoesDatas = 0; // rows of the quotation's date history
};

class CotacaoCompraTeste : public testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Writes a process with its quotation record, orders, items, receipts and participants.
    static void InsereProcesso(const ProcessoTeste &processo);

    // Creates the list and shows it (its show handler runs).
    TF_CotacaoCompra &AbreLista();
    // Ticks exactly the named check boxes (without refreshing), then refreshes with Localiza.
    void MarcaSomente(const QStringList &caixas);
    // The numbers of the processes the list holds, in its order.
    std::vector<int> NumerosListados();
    // A column of the list's row of a process, as text.
    QString ValorNaLista(int numero, const char *campo);
    // Moves the list to a process's row.
    void VaiPara(int numero);

    static std::string Valor(const std::string &sql);
    static int Contagem(const std::string &sql);

    std::unique_ptr<SessaoDaBiblioteca> sessao;
    std::unique_ptr<vex::platform::ScriptedDialogs> dialogs;
    TF_CotacaoCompra *lista = nullptr;
    // Errors that escaped a handler.
    QStringList erros;
};

} // namespace vex::test
