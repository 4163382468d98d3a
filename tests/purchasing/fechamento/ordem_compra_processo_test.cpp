// The server's stand-ins that close a process into purchase orders and undo it: one order per
// winning supplier with its items, request links and instalments, all under the quotation's
// lock, and the undo that leaves the tables as they were.
#include "tests/purchasing/comum/cotacao_detalhe_fixture.h"

#include <libpq-fe.h>

using namespace vex::test;

namespace {

constexpr int Processo = 110;

class GeracaoOrdens : public CotacaoDetalheTeste {
public:
    // A winning or losing row of a participant of the process: its quantity, unit price and
    // total.
    static void Linha(int ordem, int material, const std::string &quantidade,
                      const std::string &total, bool vence)
    {
        PrecoTeste p;
        p.material = material;
        p.total = total;
        p.vencedor = vence ? 1 : 0;
        p.quantidadeCompra = quantidade;
        Preco(Processo, ordem, p);
        Exec("UPDATE orbeq_mat.cotacao_compra_material SET quantidade = " + quantidade +
             ", valor_unitario = " + total + " / " + quantidade +
             " WHERE id_cotacao_compra_fornecedor = " + IdParticipante(Processo, ordem) +
             " AND codigo_material = " + std::to_string(material));
    }
    // The participant's terms: payment condition and delivery term in days.
    static void Termos(int ordem, int condicao, int prazo)
    {
        Exec("UPDATE orbeq_mat.cotacao_compra_fornecedor SET id_condicao_pagamento_compra = " +
             std::to_string(condicao) + ", prazo_entrega = " + std::to_string(prazo) +
             " WHERE id_cotacao_compra_fornecedor = " + IdParticipante(Processo, ordem));
    }
    // Everything the generation may write, row by row.
    static std::string Retrato()
    {
        std::string r;
        for (const char *tabela :
             {"orbeq_mat.ordem_compra", "orbeq_mat.item_compra", "orbeq_mat.pagamento_compra",
              "orbeq_mat.solicitacao_compra", "orbeq_mat.processo_compra",
              "orbeq_mat.cotacao_compra_material", "orbeq_mat.cotacao_compra_fornecedor"})
            r += std::string(tabela) + ":\n" +
                 Valor(std::string("SELECT coalesce(string_agg(row_to_json(t)::text, E'\\n' "
                                   "ORDER BY row_to_json(t)::text), '') FROM ") +
                       tabela + " t") +
                 "\n";
        return r;
    }

protected:
    void SetUp() override
    {
        CotacaoDetalheTeste::SetUp();
        Exec(R"(
TRUNCATE orbeq_fin.feriado;
INSERT INTO orbeq_mat.forma_pagamento (codigo_forma_pagamento, descricao, dias) VALUES
    (901, '30 DIAS', 30), (902, '60 DIAS', 60), (903, '90 DIAS', 90), (904, 'A VISTA', 0)
    ON CONFLICT DO NOTHING;
INSERT INTO orbeq_mat.condicao_pagamento_compra (id_condicao_pagamento_compra, descricao) VALUES
    (901, '30/60/90'), (902, 'A VISTA') ON CONFLICT DO NOTHING;
INSERT INTO orbeq_mat.condicao_pagamento_compra_item (id_condicao_pagamento_compra_i,
    id_condicao_pagamento_compra, codigo_forma_pagamento, percentual_pagamento) VALUES
    (9011, 901, 901, 33.3333), (9012, 901, 902, 33.3333), (9013, 901, 903, 33.3334),
    (9021, 902, 904, 100) ON CONFLICT DO NOTHING;
)");
        // Process 110: materials 1 and 2 requested (two requests of material 1), three
        // participants paying on sight in 10 days.
        NovoProcesso(Processo, 3);
        Solicitacao(Processo, 1101, 1, "6");
        Solicitacao(Processo, 1102, 1, "4");
        Solicitacao(Processo, 1103, 2, "5");
        for (int o = 1; o <= 3; ++o)
            Termos(o, 902, 10);
    }

    void Gera(Connection &c)
    {
        c.Exec("CALL pkg_cotacao_compra.gerar_ordem_compra(2024, 110)");
    }
};

// Two winning suppliers: two orders, each with its items, totals, terms and instalment (the
// freight is part of the order's total); the requests point to the items.
TEST_F(GeracaoOrdens, OneOrderPerWinningSupplier)
{
    Linha(1, 1, "10", "100.00", true);
    Linha(2, 1, "10", "120.00", false);
    Linha(2, 2, "5", "50.50", true);
    Linha(3, 2, "5", "60.00", false);
    Exec("UPDATE orbeq_mat.cotacao_compra_fornecedor SET codigo_moeda = 2, valor_frete = 7, "
         "tipo_frete = 'F', sequencial_local_entrega = 2 WHERE id_cotacao_compra_fornecedor = " +
         IdParticipante(Processo, 2));
    Gera(sessao->Conexao());
    EXPECT_EQ(Valor("SELECT string_agg(codigo_fornecedor || ':' || valor_total || ':' || "
                    "coalesce(codigo_indice, 0) || ':' || frete || ':' || coalesce(tipo_frete, "
                    "'-') || ':' || sequencial_local_entrega || ':' || prazo_entrega || ':' || "
                    "(previsao_entrega = trunc(sysdate()) + 10) || ':' || direta || workflow || "
                    "enviada || ':' || usuario_criacao || ':' || (sequencial_ordem_compra = "
                    "numero_ordem_compra), ' ' ORDER BY codigo_fornecedor) FROM "
                    "orbeq_mat.ordem_compra WHERE ano_processo = 2024 AND numero_processo = 110"),
              std::string("1:100.00:1:0.00:-:1:10:true:000:") + CompradorLista +
                  ":true 2:57.50:2:7.00:F:2:10:true:000:" + CompradorLista + ":true");
    EXPECT_EQ(Valor("SELECT string_agg(o.codigo_fornecedor || ':' || i.codigo_material || ':' || "
                    "i.quantidade || ':' || i.valor_total || ':' || i.quantidade_recebida || ':' "
                    "|| i.aprovado, ' ' ORDER BY o.codigo_fornecedor, i.codigo_material) FROM "
                    "orbeq_mat.item_compra i JOIN orbeq_mat.ordem_compra o USING "
                    "(ano_ordem_compra, numero_ordem_compra)"),
              "1:1:10.0000:100.00:0.0000:1 2:2:5.0000:50.50:0.0000:1");
    EXPECT_EQ(Valor("SELECT string_agg(s.numero_solicitacao || ':' || i.codigo_material, ' ' "
                    "ORDER BY s.numero_solicitacao) FROM orbeq_mat.solicitacao_compra s JOIN "
                    "orbeq_mat.item_compra i USING (id_item_compra)"),
              "1101:1 1102:1 1103:2");
    EXPECT_EQ(Valor("SELECT string_agg(codigo_fornecedor || ':' || valor_parcela || ':' || "
                    "(data_vencimento >= trunc(sysdate()) + 10), ' ' ORDER BY codigo_fornecedor) "
                    "FROM orbeq_mat.pagamento_compra"),
              "1:100.00:true 2:57.50:true");
    // The winners stay marked.
    EXPECT_EQ(Vencedores(Processo), "1:1 2:2");
}

// Several winners of one material: an item in each winner's order with its own quantity.
TEST_F(GeracaoOrdens, SeveralWinnersOfAMaterial)
{
    Linha(1, 1, "6", "60.00", true);
    Linha(2, 1, "4", "44.00", true);
    Linha(3, 1, "10", "90.00", false);
    Gera(sessao->Conexao());
    EXPECT_EQ(Valor("SELECT string_agg(o.codigo_fornecedor || ':' || i.codigo_material || ':' || "
                    "i.quantidade || ':' || i.valor_total, ' ' ORDER BY o.codigo_fornecedor) FROM "
                    "orbeq_mat.item_compra i JOIN orbeq_mat.ordem_compra o USING "
                    "(ano_ordem_compra, numero_ordem_compra)"),
              "1:1:6.0000:60.00 2:1:4.0000:44.00");
    // The requests point to the first winner's item.
    EXPECT_EQ(Valor("SELECT count(DISTINCT o.codigo_fornecedor) || ':' || min(o.codigo_fornecedor) "
                    "FROM orbeq_mat.solicitacao_compra s JOIN orbeq_mat.item_compra i USING "
                    "(id_item_compra) JOIN orbeq_mat.ordem_compra o USING (ano_ordem_compra, "
                    "numero_ordem_compra)"),
              "1:1");
}

// Three instalments of a third each: the remainder cent goes to the last, the sum is the total.
TEST_F(GeracaoOrdens, InstalmentsAddUpToTheTotal)
{
    Termos(1, 901, 0);
    Linha(1, 1, "10", "100.00", true);
    Gera(sessao->Conexao());
    EXPECT_EQ(Valor("SELECT string_agg(codigo_forma_pagamento || ':' || valor_parcela, ' ' ORDER "
                    "BY codigo_forma_pagamento) FROM orbeq_mat.pagamento_compra"),
              "901:33.33 902:33.33 903:33.34");
    EXPECT_EQ(Valor("SELECT (SELECT sum(valor_parcela) FROM orbeq_mat.pagamento_compra) = "
                    "(SELECT valor_total FROM orbeq_mat.ordem_compra)"),
              "t");
}

// A due date on a Saturday moves to Monday, and past a holiday on that Monday to Tuesday.
TEST_F(GeracaoOrdens, DueDateMovesOffWeekendAndHoliday)
{
    // The delivery term that makes today + term a Saturday at least a week ahead.
    const int prazo = std::stoi(
        Valor("SELECT 7 + (6 - extract(isodow FROM CAST(trunc(sysdate()) AS timestamp)) + 7)::int "
              "% 7"));
    Termos(1, 902, prazo);
    Linha(1, 1, "10", "100.00", true);
    Exec("INSERT INTO orbeq_fin.feriado VALUES (1, trunc(sysdate()) + " + std::to_string(prazo + 2) +
         ")");
    Gera(sessao->Conexao());
    EXPECT_EQ(Valor("SELECT data_vencimento - trunc(sysdate()) FROM orbeq_mat.pagamento_compra"),
              std::to_string(prazo + 3) + " days");
}

// A process without winners generates nothing.
TEST_F(GeracaoOrdens, NoWinnersNoOrders)
{
    Linha(1, 1, "10", "100.00", false);
    Gera(sessao->Conexao());
    EXPECT_EQ(Valor("SELECT count(*) FROM orbeq_mat.ordem_compra"), "0");
    EXPECT_EQ(Valor("SELECT count(*) FROM orbeq_mat.pagamento_compra"), "0");
}

// Generating and undoing leaves every affected table as it was, the winners included; an
// approved order stays with its items, instalments, request links and the process's status.
TEST_F(GeracaoOrdens, UndoRoundTrip)
{
    Linha(1, 1, "10", "100.00", true);
    Linha(2, 2, "5", "50.00", true);
    Termos(2, 901, 5);
    const std::string antes = Retrato();
    Gera(sessao->Conexao());
    ASSERT_EQ(Valor("SELECT count(*) FROM orbeq_mat.ordem_compra"), "2");
    sessao->Conexao().Exec("CALL pkg_cotacao_compra.excluir_ordem_compra(2024, 110)");
    EXPECT_EQ(Retrato(), antes);

    Exec("UPDATE orbeq_mat.processo_compra SET situacao = 'E' WHERE numero_processo = 110");
    Gera(sessao->Conexao());
    Exec("UPDATE orbeq_mat.ordem_compra SET aprovado = 'S' WHERE codigo_fornecedor = 2");
    sessao->Conexao().Exec("CALL pkg_cotacao_compra.excluir_ordem_compra(2024, 110)");
    EXPECT_EQ(Valor("SELECT string_agg(codigo_fornecedor::text, ' ') FROM "
                    "orbeq_mat.ordem_compra"),
              "2");
    EXPECT_EQ(Valor("SELECT string_agg(DISTINCT codigo_fornecedor::text, ' ') FROM "
                    "orbeq_mat.pagamento_compra"),
              "2");
    EXPECT_EQ(Valor("SELECT string_agg(s.numero_solicitacao || ':' || coalesce(i.codigo_material, "
                    "0), ' ' ORDER BY s.numero_solicitacao) FROM orbeq_mat.solicitacao_compra s "
                    "LEFT JOIN orbeq_mat.item_compra i USING (id_item_compra)"),
              "1101:0 1102:0 1103:2");
    EXPECT_EQ(Valor("SELECT situacao FROM orbeq_mat.processo_compra WHERE numero_processo = 110"),
              "E");
}

// Two sessions generating at once: the second waits for the first's lock and then finds its
// orders, so there is one set.
TEST_F(GeracaoOrdens, TwoSessionsGenerateOneSet)
{
    Linha(1, 1, "10", "100.00", true);
    Linha(2, 2, "5", "50.00", true);
    const std::unique_ptr<Connection> outra = ConexaoDeUsuario(CompradorLista);
    sessao->Conexao().Exec("BEGIN");
    Gera(sessao->Conexao());
    ASSERT_EQ(PQsendQuery(*outra, "CALL pkg_cotacao_compra.gerar_ordem_compra(2024, 110)"), 1);
    sessao->Conexao().Exec("COMMIT");
    bool falhou = false;
    while (PGresult *r = PQgetResult(*outra)) {
        falhou = falhou || PQresultStatus(r) != PGRES_COMMAND_OK;
        PQclear(r);
    }
    EXPECT_FALSE(falhou) << PQerrorMessage(*outra);
    EXPECT_EQ(Valor("SELECT count(*) FROM orbeq_mat.ordem_compra"), "2");
    EXPECT_EQ(Valor("SELECT count(*) FROM orbeq_mat.item_compra"), "2");
    EXPECT_EQ(Valor("SELECT count(*) FROM orbeq_mat.pagamento_compra"), "2");
}

} // namespace
