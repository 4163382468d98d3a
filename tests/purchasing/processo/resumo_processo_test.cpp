// What the list summarises for each process from the rows that hang from it: the order numbers
// as the server's concatenation gives them, the history count, and each summary kept to its own
// process when two processes share a number in different years.
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "tests/purchasing/comum/cotacao_compra_fixture.h"

#include <map>
#include <utility>

using namespace vex::test;

namespace {

const ItemOrdem NadaRecebido{"10", "0"};
const ItemOrdem TudoRecebido{"10", "10"};

OrdemTeste Pendente()
{
    return OrdemTeste{"NULL", 0, "NULL", false, false, {NadaRecebido}};
}

ProcessoTeste ComOrdens(int numero, int ordens)
{
    ProcessoTeste p;
    p.numero = numero;
    p.situacao = "'E'";
    p.ordens.assign(static_cast<size_t>(ordens), Pendente());
    return p;
}

class ResumoProcesso : public CotacaoCompraTeste {
protected:
    // Every listed row's column, by the process's year and number.
    std::map<std::pair<int, int>, QString> PorChave(const char *campo)
    {
        std::map<std::pair<int, int>, QString> valores;
        vex::platform::Query *q = lista->Q_Maintable;
        const auto *ano = q->FieldByName(QStringLiteral("ANO_PROCESSO"));
        const auto *numero = q->FieldByName(QStringLiteral("NUMERO_PROCESSO"));
        const auto *coluna = q->FieldByName(QString::fromLatin1(campo));
        for (int linha = 0; linha < q->RecordCount(); ++linha)
            valores[{int(q->ValueAt(linha, ano).AsInteger()),
                     int(q->ValueAt(linha, numero).AsInteger())}] =
                q->ValueAt(linha, coluna).AsString();
        return valores;
    }

    QStringList TodasAsCaixas()
    {
        return {"ckbPendente",  "ckbLiberadoAprovacao",     "ckbAprovado", "ckbReprovado",
                "ckbAguardandoRecebimento", "ckbRecebidas", "ckbBaixadas"};
    }
};

// The order numbers are the first 100 characters of what the server's concatenation returns for
// the process, sorted by order number and then year; a process without orders has none.
TEST_F(ResumoProcesso, OrderNumbersAreTheServersConcatenation)
{
    const struct {
        const char *rotulo;
        int numero, ordens;
        const char *texto; // nullptr: only compared with the server's function
    } casos[] = {
        {"no order", 201, 0, ""},
        {"one order", 202, 1, "2024/2021"},
        {"three orders", 203, 3, "2024/2031; 2024/2032; 2024/2033"},
        {"twelve orders, cut at 100 characters", 290, 12, nullptr},
    };
    for (const auto &caso : casos)
        InsereProcesso(ComOrdens(caso.numero, caso.ordens));
    // Orders of two years: the number decides before the year.
    InsereProcesso(ComOrdens(204, 0));
    SuiteDatabase::Get().Admin().Exec(R"(
INSERT INTO orbeq_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra, sequencial_ordem_compra,
    codigo_empresa, codigo_fornecedor, ano_processo, numero_processo)
VALUES (2024, 2042, 2042, 1, 1, 2024, 204), (2023, 2041, 92041, 1, 1, 2024, 204),
       (2023, 2043, 92043, 1, 1, 2024, 204))");
    AbreLista();
    MarcaSomente(TodasAsCaixas());
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.rotulo);
        const QString listado = ValorNaLista(caso.numero, "ORDEM_COMPRA");
        EXPECT_EQ(listado.toStdString(),
                  Valor("SELECT substr(pkg_cotacao_compra.concatena_ordem_compra(2024, " +
                        std::to_string(caso.numero) + "), 1, 100)"));
        if (caso.texto) {
            EXPECT_EQ(listado.toStdString(), caso.texto);
        }
    }
    EXPECT_EQ(ValorNaLista(290, "ORDEM_COMPRA").size(), 100);
    EXPECT_TRUE(ValorNaLista(290, "ORDEM_COMPRA").startsWith("2024/2901; 2024/2902; "));
    EXPECT_EQ(ValorNaLista(204, "ORDEM_COMPRA").toStdString(), "2023/2041; 2024/2042; 2023/2043");
}

// Two processes with the same number in different years: each one's status, order numbers,
// participants and history come from its own rows only.
TEST_F(ResumoProcesso, SameNumberInAnotherYearKeepsItsOwnSummary)
{
    ProcessoTeste deste = ComOrdens(301, 0);
    deste.participantes = 3;
    deste.encerrados = 1;
    deste.alteracoesDatas = 2;
    InsereProcesso(deste);
    // 2023/301: quotation 9301, an order written off with an item never received, one closed
    // participant of one, no history.
    SuiteDatabase::Get().Admin().Exec(R"(
INSERT INTO orbeq_mat.processo_compra (ano_processo, numero_processo, data_abertura, descricao,
    situacao, codigo_usuario, codigo_empresa, sequencial_local_entrega)
VALUES (2023, 301, trunc(sysdate()) - 2, 'PROCESSO DO ANO ANTERIOR', 'E', 'COMPRADOR_LISTA', 1, 1);
INSERT INTO orbeq_mat.cotacao_compra VALUES (9301, 2023, 301);
INSERT INTO orbeq_mat.cotacao_compra_fornecedor (id_cotacao_compra_fornecedor, id_cotacao_compra,
    codigo_fornecedor, ordem, encerrada) VALUES (930101, 9301, 1, 1, 1);
INSERT INTO orbeq_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra, sequencial_ordem_compra,
    codigo_empresa, codigo_fornecedor, ano_processo, numero_processo, aprovado, enviada,
    previsao_entrega, data_baixa)
VALUES (2023, 3011, 93011, 1, 1, 2023, 301, 'S', 1, trunc(sysdate()) - 5, trunc(sysdate()) - 1);
INSERT INTO orbeq_mat.item_compra (id_item_compra, ano_ordem_compra, numero_ordem_compra,
    codigo_material, quantidade, quantidade_recebida) VALUES (930111, 2023, 3011, 1, 10, 0);
INSERT INTO orbeq_mat.ordem_compra_entregue VALUES (2023, 3011, 1);
)");
    AbreLista();
    MarcaSomente(TodasAsCaixas());
    const std::pair<int, int> anterior{2023, 301}, atual{2024, 301};
    const struct {
        const char *campo;
        const char *doAnterior, *doAtual;
    } colunas[] = {
        {"SITUACAO_COMPRA", "Baixadas", "Pendente"},
        {"ORDEM_COMPRA", "2023/3011", ""},
        {"QTDE_GRID", "1/1", "1/3"},
        {"EXISTE_HISTORICO", "0", "2"},
        {"PROCESSO_COMPRA", "2023/301", "2024/301"},
    };
    for (const auto &coluna : colunas) {
        SCOPED_TRACE(coluna.campo);
        const auto valores = PorChave(coluna.campo);
        ASSERT_EQ(valores.size(), 2u);
        EXPECT_EQ(valores.at(anterior).toStdString(), coluna.doAnterior);
        EXPECT_EQ(valores.at(atual).toStdString(), coluna.doAtual);
    }
}

} // namespace
