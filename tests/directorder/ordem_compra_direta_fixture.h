#pragma once
// The direct order screens on the test cluster: companies, a supplier, categories, places,
// currencies, forms of payment and conditions, the list created as the export creates it, and the
// scripted dialogs.
#include "tests/core_xe/conexao_xe_teste.h"

#include "platform/ui/scripted_dialogs.h"

#include <QStringList>

#include <memory>
#include <string>

class TF_OrdemCompraDireta;

namespace vex::test {

inline constexpr const char *CompradorOrdem = "OC_COMPRADOR";

class OrdemCompraDiretaTeste : public BibliotecaXETest {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Connects as the user and creates and shows the list (company 1, the last 30 days).
    void AbreLista(const std::string &usuario = CompradorOrdem);
    // An order of company 1 emitted `dias` days ago, with an item of value `valor` unless 0.
    static void InsereOrdem(int numero, const std::string &aprovado, int workflow, int enviada,
                            const std::string &previsao, double valor, int dias = 1);
    // The first column of the first row, read by the superuser ("" for NULL).
    static std::string Admin(const std::string &sql);
    // The list's current row moved to an order number.
    void VaiPara(int numero);

    std::unique_ptr<vex::platform::ScriptedDialogs> dialogs;
    TF_OrdemCompraDireta *lista = nullptr;
    QStringList erros;
};

} // namespace vex::test
