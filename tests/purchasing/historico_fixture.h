#pragma once
// Requests, stock, receipts and orders of a few materials over the test cluster, for the pending
// requests view and the purchase and consumption history; a buyer of its own who may use
// companies 1 and 2 but not 3, and the dialogs scripted.
#include "platform/ui/scripted_dialogs.h"
#include "tests/core/routines/sessao_teste.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <memory>
#include <string>

namespace vex::platform {
class Dataset;
}

namespace vex::test {

inline constexpr const char *CompradorHistorico = "COMPRADOR_HISTORICO";

class HistoricoTeste : public testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    static void Exec(const std::string &sql);
    // A request approved ('S') for the company's first warehouse (company × 10); `data` as
    // 'YYYY-MM-DD'.
    static void Solicitacao(int ano, int numero, int empresa, int material,
                            const std::string &quantidade, const std::string &data);
    // The request write-off switch of the configuration row.
    static void UsaBaixa(bool usa);

    // The rows of a dataset as "field=value|field=value", one text per row, from its first row.
    static QStringList Linhas(vex::platform::Dataset &dataset, const QStringList &campos);

    std::unique_ptr<SessaoDaBiblioteca> sessao;
    std::unique_ptr<vex::platform::ScriptedDialogs> dialogs;
    // Errors that reached the library's exception handler.
    QStringList erros;
};

} // namespace vex::test
