#pragma once
// The purchase payment conditions register over the test cluster: forms of payment of each kind,
// suppliers with active and inactive entities, a buyer of its own, and the list form opened on the
// buyer's session with the dialogs scripted. Helpers type into the instalments grid as a user does.
#include "platform/ui/scripted_dialogs.h"
#include "purchasing/condicao_pagamento/tf_condicao_pagamento_compra.h"
#include "purchasing/condicao_pagamento/tf_condicao_pagamento_compra_detalhe.h"
#include "tests/core/routines/sessao_teste.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <memory>
#include <string>
#include <vector>

namespace vex::test {

inline constexpr const char *CompradorCondicao = "COMPRADOR_CONDICAO";

// The forms of payment the tests use.
inline constexpr int FormaAVista = 1;     // type 'VI'
inline constexpr int FormaTrintaDias = 3; // type 'PR'
inline constexpr int FormaAntecipado = 7; // type 'AN'
inline constexpr int FormaDataFixa = 8;   // type 'PR', a fixed date is entered
// The suppliers: two with active entities, one whose entity is inactive.
inline constexpr int FornecedorAtivo = 10;
inline constexpr int FornecedorInativo = 20;
inline constexpr int OutroFornecedorAtivo = 30;

using Linhas = std::vector<std::vector<std::string>>;

class CondicaoPagamentoTeste : public testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // A condition written on the server, with its instalments ("forma:percentual" each).
    static void InsereCondicao(int id, const std::string &descricao, const std::string &fornecedor,
                               const std::vector<std::pair<int, std::string>> &parcelas = {});

    // Creates the list and shows it (its show handler runs).
    TF_CondicaoPagamentoCompra &AbreLista();
    TF_CondicaoPagamentoCompraDetalhe &Detalhe()
    {
        return *lista->F_CondicaoPagamentoCompraDetalhe;
    }

    // Types a text into a cell of the instalments grid's current row, as the grid writes it.
    static void Digita(TF_CondicaoPagamentoCompraDetalhe &f, const char *campo,
                       const QString &texto);
    // Ticks or unticks "Gerar Adiantamento" on the current row.
    static void Marca(TF_CondicaoPagamentoCompraDetalhe &f, bool marcado);
    // A new instalment with a form of payment and a percentage typed into it.
    static void IncluiParcela(TF_CondicaoPagamentoCompraDetalhe &f, int forma,
                              const QString &percentual);
    // Deletes every instalment through the form, answering Yes, so that the form can be left.
    void ExcluiParcelas(TF_CondicaoPagamentoCompraDetalhe &f);

    // The codes of the conditions the list shows, in its order.
    std::vector<long long> CondicoesListadas();
    // Rows of the server as texts.
    static Linhas Linhas_(const std::string &sql);
    static std::string Valor(const std::string &sql);

    std::unique_ptr<SessaoDaBiblioteca> sessao;
    std::unique_ptr<vex::platform::ScriptedDialogs> dialogs;
    TF_CondicaoPagamentoCompra *lista = nullptr;
    // Errors that reached the library's exception handler.
    QStringList erros;
};

} // namespace vex::test
