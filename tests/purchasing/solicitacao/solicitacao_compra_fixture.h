#pragma once
// Purchase requests over the test cluster: a requester with a login, companies (one a branch,
// one forbidden), warehouses, materials of every kind the rules tell apart (released, awaiting
// confirmation, without purchase unit, blocked, in an inactive group, direct application, not
// released), accounts and cost objects; the request list created as the picker creates it, with
// the dialogs scripted.
#include "platform/ui/scripted_dialogs.h"
#include "purchasing/solicitacao/tf_detalhe_solicitacao_compra2_novo.h"
#include "purchasing/solicitacao/tf_solicitacao_compra2_novo.h"
#include "tests/core/routines/sessao_teste.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vex::test {

inline constexpr const char *Solicitante = "SOLICITANTE_TESTE";
inline constexpr int FuncionarioSolicitante = 5;
inline constexpr int ObjetoCustoFuncionario = 7;
inline constexpr int ObjetoCustoAlmoxarifado = 8;
// Materials.
inline constexpr int MaterialLiberado = 100;   // identification needs no confirmation
inline constexpr int MaterialConfirmacao = 101; // identification needs confirmation
inline constexpr int MaterialSemUnidade = 102;  // no default purchase unit
inline constexpr int MaterialGrupoInativo = 103;
inline constexpr int MaterialBloqueado = 104;
inline constexpr int MaterialAplicacaoDireta = 105;
inline constexpr int MaterialSemVisto = 106;    // not released for purchase
inline constexpr int MaterialSemCompra = 107;   // identification forbids purchase
// Warehouses: 50 of company 1 (cost object 8), 51 of company 1 with the stock rows inactive,
// 60 of company 2 (a branch of 1).
inline constexpr int Almoxarifado = 50;
inline constexpr int AlmoxarifadoInativo = 51;
inline constexpr int AlmoxarifadoFilial = 60;

using Linhas = std::vector<std::vector<std::string>>;

class SolicitacaoCompraTeste : public testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // The list, created as the picker creates it (never shown).
    TF_Solicitacao_Compra2_Novo &CriaLista();
    TF_Detalhe_Solicitacao_Compra2_Novo &Detalhe() { return *F_Detalhe_Solicitacao_Compra2_Novo; }
    // Enters a new request through the list's "Novo": `drive` works the entry form, which is
    // closed afterwards with whatever it still holds dropped.
    void NovaSolicitacao(const std::function<void(TF_Detalhe_Solicitacao_Compra2_Novo &)> &drive);
    // Fills a new request with a valid stock request of the released material.
    static void PreencheValida(TF_Detalhe_Solicitacao_Compra2_Novo &f);
    // Runs the save of the entry form's rule book (post and write); false when it aborted.
    static bool Grava(TF_Detalhe_Solicitacao_Compra2_Novo &f);
    // Closes the entry form, dropping what is pending.
    static void Fecha(TF_Detalhe_Solicitacao_Compra2_Novo &f);
    // Writes a request on the server.
    static void InsereSolicitacao(int numero, const std::string &colunas,
                                  const std::string &valores);
    static void Config(const std::string &atribuicoes);

    static Linhas Linhas_(const std::string &sql);
    static std::string Valor(const std::string &sql);

    std::unique_ptr<SessaoDaBiblioteca> sessao;
    std::unique_ptr<vex::platform::ScriptedDialogs> dialogs;
    TF_Solicitacao_Compra2_Novo *lista = nullptr;
    QStringList erros;
};

} // namespace vex::test
