// The status the list derives for each process from its purchase orders, and the check boxes
// that select processes by status.
#include "tests/purchasing/comum/cotacao_compra_fixture.h"

#include <QCheckBox>

#include <algorithm>

using namespace vex::test;

namespace {

const char *Rotulos[] = {nullptr,
                         "Pendente",
                         "Liberado Aprovação",
                         "Aprovado",
                         "Reprovado",
                         "Aguardando Recebimento",
                         "Recebimento em Atraso",
                         "Recebimento Parcial",
                         "Recebimento Integral",
                         "Baixadas"};

const ItemOrdem NadaRecebido{"10", "0"};
const ItemOrdem MetadeRecebida{"10", "5"};
const ItemOrdem TudoRecebido{"10", "10"};
const ItemOrdem RecebidoAMais{"10", "12"};

OrdemTeste Aprovada(int enviada, std::string previsao, bool entregue, std::vector<ItemOrdem> itens)
{
    return OrdemTeste{"'S'", enviada, std::move(previsao), entregue, false, std::move(itens)};
}

struct CasoSituacao {
    const char *rotulo;
    int numero;
    std::string situacao;
    std::vector<OrdemTeste> ordens;
    int codigo;
};

// One process per case; the order conditions are tried top-down and the first that holds wins.
const std::vector<CasoSituacao> &Casos()
{
    static const std::vector<CasoSituacao> casos = {
        {"no order", 101, "'D'", {}, 1},
        {"orders of a process not yet released",
         102,
         "'D'",
         {OrdemTeste{"NULL", 0, "NULL", false, false, {NadaRecebido}}},
         1},
        {"released, order awaiting approval",
         103,
         "'E'",
         {OrdemTeste{"NULL", 0, "NULL", false, false, {NadaRecebido}}},
         2},
        {"approved and not sent", 104, "'E'", {Aprovada(0, "NULL", false, {NadaRecebido})}, 3},
        {"every order refused",
         105,
         "'E'",
         {OrdemTeste{"'N'", 0, "NULL", false, false, {NadaRecebido}},
          OrdemTeste{"'N'", 0, "NULL", false, false, {NadaRecebido}}},
         4},
        {"sent, delivery expected today",
         106,
         "'E'",
         {Aprovada(1, "trunc(sysdate())", false, {NadaRecebido})},
         5},
        {"sent, delivery expected yesterday, nothing delivered",
         107,
         "'E'",
         {Aprovada(1, "trunc(sysdate()) - 1", false, {NadaRecebido})},
         6},
        {"delivered in part",
         108,
         "'E'",
         {Aprovada(1, "trunc(sysdate()) - 1", true, {TudoRecebido, MetadeRecebida})},
         7},
        {"delivered in full",
         109,
         "'E'",
         {Aprovada(1, "trunc(sysdate()) - 1", true, {TudoRecebido, TudoRecebido})},
         8},
        {"written off with an item never received",
         110,
         "'E'",
         {OrdemTeste{"'S'", 1, "trunc(sysdate()) - 1", true, true, {TudoRecebido, NadaRecebido}}},
         9},
        {"written off order beats the other orders received in full",
         111,
         "'E'",
         {Aprovada(1, "trunc(sysdate()) - 1", true, {TudoRecebido}),
          OrdemTeste{"'S'", 1, "trunc(sysdate()) - 1", true, true, {NadaRecebido}}},
         9},
        // Combinations that met none of the conditions and were never listed.
        {"process without a status flag, order undecided",
         112,
         "NULL",
         {OrdemTeste{"NULL", 0, "NULL", false, false, {NadaRecebido}}},
         1},
        {"sent without an expected delivery date",
         113,
         "'E'",
         {Aprovada(1, "NULL", false, {NadaRecebido})},
         5},
        {"delivered more than ordered",
         114,
         "'E'",
         {Aprovada(1, "trunc(sysdate()) - 1", true, {RecebidoAMais})},
         8},
        {"one order refused, the other delivered in full",
         115,
         "'E'",
         {OrdemTeste{"'N'", 0, "NULL", false, false, {NadaRecebido}},
          Aprovada(1, "trunc(sysdate()) - 1", true, {TudoRecebido})},
         8},
        {"item without an ordered quantity, nothing received",
         116,
         "'E'",
         {Aprovada(1, "trunc(sysdate()) + 2", true, {ItemOrdem{"NULL", "0"}})},
         8},
    };
    return casos;
}

// The boxes and the status codes each one selects.
const std::vector<std::pair<QString, std::vector<int>>> Caixas = {
    {"ckbPendente", {1}},  {"ckbLiberadoAprovacao", {2}},     {"ckbAprovado", {3}},
    {"ckbReprovado", {4}}, {"ckbAguardandoRecebimento", {5}}, {"ckbRecebidas", {6, 7, 8}},
    {"ckbBaixadas", {9}},
};

class SituacaoProcesso : public CotacaoCompraTeste {
protected:
    void SetUp() override
    {
        CotacaoCompraTeste::SetUp();
        for (const CasoSituacao &caso : Casos()) {
            ProcessoTeste processo;
            processo.numero = caso.numero;
            processo.situacao = caso.situacao;
            processo.ordens = caso.ordens;
            InsereProcesso(processo);
        }
        AbreLista();
    }

    QStringList TodasAsCaixas()
    {
        QStringList nomes;
        for (const auto &[nome, codigos] : Caixas)
            nomes << nome;
        return nomes;
    }
};

// Every process gets its status code and label, and with every box ticked every process is
// listed: none falls through the conditions.
TEST_F(SituacaoProcesso, EachProcessGetsItsStatus)
{
    MarcaSomente(TodasAsCaixas());
    EXPECT_EQ(NumerosListados().size(), Casos().size());
    for (const CasoSituacao &caso : Casos()) {
        SCOPED_TRACE(caso.rotulo);
        EXPECT_EQ(ValorNaLista(caso.numero, "CODIGO_SITUACAO_COMPRA").toInt(), caso.codigo);
        EXPECT_EQ(ValorNaLista(caso.numero, "SITUACAO_COMPRA"),
                  QString::fromUtf8(Rotulos[caso.codigo]));
    }
}

// Each box alone lists exactly the processes of its codes.
TEST_F(SituacaoProcesso, EachBoxSelectsExactlyItsProcesses)
{
    for (const auto &[caixa, codigos] : Caixas) {
        SCOPED_TRACE(caixa.toStdString());
        std::vector<int> esperados;
        for (const CasoSituacao &caso : Casos()) {
            if (std::find(codigos.begin(), codigos.end(), caso.codigo) != codigos.end())
                esperados.push_back(caso.numero);
        }
        MarcaSomente({caixa});
        std::vector<int> listados = NumerosListados();
        std::sort(listados.begin(), listados.end());
        EXPECT_FALSE(esperados.empty());
        EXPECT_EQ(listados, esperados);
    }
}

// With no box ticked the list is empty.
TEST_F(SituacaoProcesso, NoBoxTickedListsNothing)
{
    MarcaSomente({});
    EXPECT_TRUE(NumerosListados().empty());
}

// Ticking a box in code refreshes the list at once, as the detail form relies on after closing
// a process.
TEST_F(SituacaoProcesso, TickingABoxInCodeRefreshes)
{
    MarcaSomente({"ckbPendente"});
    lista->ckbLiberadoAprovacao->setChecked(true);
    std::vector<int> listados = NumerosListados();
    std::sort(listados.begin(), listados.end());
    EXPECT_EQ(listados, (std::vector<int>{101, 102, 103, 112}));
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// A sent order whose expected delivery has passed moves its process to "Recebimento em Atraso",
// which the box "Recebidas" lists; the same process showed "Aprovado" before it was sent.
TEST_F(SituacaoProcesso, ApprovedProcessBecomesLateOnceSent)
{
    MarcaSomente({"ckbAprovado"});
    EXPECT_EQ(NumerosListados(), std::vector<int>{104});
    SuiteDatabase::Get().Admin().Exec(
        "UPDATE orbeq_mat.ordem_compra SET enviada = 1, previsao_entrega = trunc(sysdate()) - 2 "
        "WHERE numero_processo = 104");
    MarcaSomente({"ckbRecebidas"});
    EXPECT_EQ(ValorNaLista(104, "SITUACAO_COMPRA"), "Recebimento em Atraso");
}

} // namespace
