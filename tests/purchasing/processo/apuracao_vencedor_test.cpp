// The server's stand-ins for the winners: the determination ranked by converted totals with the
// BRC rule, its undo, a moved win and several winners, each under the quotation's lock.
#include "tests/purchasing/comum/cotacao_detalhe_fixture.h"

#include <functional>

using namespace vex::test;

namespace {

// Several calls below write 70 directly in their SQL, so changing this constant means changing
// them too.
constexpr int Processo = 70;

// The row helpers are static and public because the case table calls them from lambdas that
// capture nothing and stand outside the class.
class ApuracaoVencedor : public CotacaoDetalheTeste {
public:
    // The total of a participant's row of a material in process 70 (the row is made when
    // missing).
    static void Total(int ordem, int material, const std::string &total)
    {
        PrecoTeste p;
        p.material = material;
        p.total = total;
        Preco(Processo, ordem, p);
    }
    // A row that already wins before the determination runs.
    static void VencedorAntigo(int ordem, int material, const std::string &total)
    {
        PrecoTeste p;
        p.material = material;
        p.total = total;
        p.vencedor = 1;
        Preco(Processo, ordem, p);
    }
    // This is an UPDATE, so the participant must already exist; before NovoProcesso it would
    // change no row and raise no error.
    static void Moeda(int ordem, int moeda)
    {
        Exec("UPDATE orbeq_mat.cotacao_compra_fornecedor SET codigo_moeda = " +
             std::to_string(moeda) + " WHERE id_cotacao_compra_fornecedor = " +
             IdParticipante(Processo, ordem));
    }
    static void Varios(bool varios, bool brc)
    {
        // Both switches are written together, so a call that means to change one must also restate
        // the other.
        Parametros(varios ? "1" : "0", brc ? "1" : "0");
    }
    // Material 5 is BRC-tracked (type 1) while a test runs.
    static void MaterialRastreado()
    {
        // Type 2 is not given to the material; it exists so that an "outro_tipo" homologation has
        // another type to point to.
        Exec("INSERT INTO orbeq_mat.brc_tipo_material VALUES (1, 'EMBALAGEM'), (2, 'INSUMO') "
             "ON CONFLICT DO NOTHING;"
             "UPDATE orbeq_mat.material SET id_tipo_material_brc = 1 WHERE codigo_material = 5;");
    }
    // A homologation of the supplier: "vigente", "vencida", "cancelada" or "outro_tipo" (in
    // force, for another type).
    static void Homologacao(int fornecedor, const std::string &tipo)
    {
        // The supplier's code doubles as the homologation's id, so each supplier is meant to get
        // one per test.
        const std::string id = std::to_string(fornecedor);
        const std::string final_ =
            tipo == "vencida" ? "trunc(sysdate()) - 1" : "trunc(sysdate()) + 30";
        // Each failing kind breaks a single condition and meets the others: "vencida" ended
        // yesterday, "cancelada" is within its dates and for type 1, and "outro_tipo" is in force
        // but for type 2. A case that rejects one therefore points to the condition that rejected
        // it.
        Exec("INSERT INTO orbeq_mat.brc_homolog_fornecedor (id_homolog_fornecedor, "
             "codigo_fornecedor, data_inicial, data_final, cancelada) VALUES (" +
             id + ", " + id + ", trunc(sysdate()) - 100, " + final_ + ", " +
             (tipo == "cancelada" ? "1" : "0") + ");" +
             "INSERT INTO orbeq_mat.brc_homolog_fornec_material VALUES (" + id + ", " + id + ", " +
             (tipo == "outro_tipo" ? "2" : "1") + ")");
    }

protected:
    void SetUp() override
    {
        CotacaoDetalheTeste::SetUp();
        // The log has to start empty because tests count or concatenate all its rows, and leftover
        // IN-list rows would feed adicionar_vencedor with another test's participants.
        Exec("TRUNCATE orbeq_mat.brc_homolog_fornecedor, orbeq_mat.brc_homolog_fornec_material, "
             "orbeq_mat.cotacao_compra_material_log, orbeq.clausula_in");
    }
    void TearDown() override
    {
        // Nothing in this class's SetUp resets the column, so the tracking set by
        // MaterialRastreado has to be undone here.
        Exec("UPDATE orbeq_mat.material SET id_tipo_material_brc = NULL WHERE codigo_material = 5");
        CotacaoDetalheTeste::TearDown();
    }

    // A call as the buyer's session runs it, committed.
    void Chama(const std::string &sql) { sessao->Conexao().Exec(sql); }
    // The tests read a non-empty text as a refusal by the server.
    std::string ErroDe(const std::string &sql) { return sessao->Conexao().ErrorOf(sql); }
    void Apura(const std::string &converter, const std::string &dataBase)
    {
        // The base date goes in as an SQL expression, not as a quoted literal, which is why cases
        // can pass trunc(sysdate()) - 2.
        Chama("CALL pkg_cotacao_compra.apurar_vencedor(" + std::to_string(Processo) + ", " +
              dataBase + ", '" + converter + "')");
    }
};

struct CasoApuracao {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // characters GoogleTest accepts there.
    const char *nome;
    int participantes;
    // Rows and switches of the process, written before the determination.
    std::function<void()> prepara;
    const char *converter;
    const char *dataBase;
    // Pairs of material and winning slot, separated by spaces: "1:2 2:1" means slot 2 wins
    // material 1 and slot 1 wins material 2. A material without a winner has no pair.
    const char *vencedores;
};

// GoogleTest finds this overload through the type's namespace and prints the case's name instead
// of its raw bytes.
void PrintTo(const CasoApuracao &c, std::ostream *os)
{
    *os << c.nome;
}

// Deriving a second fixture keeps the parameter away from the TEST_F tests, which run without one.
class ApuracoesServidor : public ApuracaoVencedor, public testing::WithParamInterface<CasoApuracao> {};

TEST_P(ApuracoesServidor, OneWinnerPerMaterialByConvertedTotal)
{
    const CasoApuracao &c = GetParam();
    // The process and its participants come first, since the case's preparation writes prices and
    // currencies for those participants.
    NovoProcesso(Processo, c.participantes);
    c.prepara();
    Apura(c.converter, c.dataBase);
    EXPECT_EQ(Vencedores(Processo), c.vencedores);
}

using A = ApuracaoVencedor;

INSTANTIATE_TEST_SUITE_P(
    Casos, ApuracoesServidor,
    testing::Values(
        CasoApuracao{"cheapestWins", 3,
                     [] {
                         // The two materials have different cheapest slots, so a ranking over the
                         // whole process instead of per material would fail.
                         A::Total(1, 1, "30");
                         A::Total(2, 1, "20");
                         A::Total(3, 1, "25");
                         A::Total(1, 2, "9");
                         A::Total(2, 2, "11");
                     },
                     "N", "trunc(sysdate())", "1:2 2:1"},
        CasoApuracao{"equalValuesGoToTheLowerSlot", 3,
                     [] {
                         A::Total(1, 1, "30");
                         A::Total(2, 1, "20");
                         A::Total(3, 1, "20");
                     },
                     "N", "trunc(sysdate())", "1:2"},
        CasoApuracao{"zeroNeverWins", 2,
                     [] {
                         // For material 1 the zero is the lowest total and is still passed over
                         // for 15; material 2 has nothing but zeros and stays without a winner.
                         A::Total(1, 1, "0");
                         A::Total(2, 1, "15");
                         A::Total(1, 2, "0");
                         A::Total(2, 2, "0");
                     },
                     "N", "trunc(sysdate())", "1:2"},
        // 5.00 dollars at 5.123456 = 25.62 reais, above 20.00.
        CasoApuracao{"dollarConvertedAtTheOpeningIndex", 2,
                     [] {
                         // Left unconverted, 5 would beat 20 and give "1:1", so the expected "1:2"
                         // depends on the conversion.
                         A::Moeda(1, MoedaDolar);
                         A::Total(1, 1, "5");
                         A::Total(2, 1, "20");
                     },
                     "S", "trunc(sysdate()) - 2", "1:2"},
        // An older opening date takes the older index: 5.00 × 4 = 20.00, below 20.01.
        CasoApuracao{"olderOpeningTakesTheOlderIndex", 2,
                     [] {
                         A::Moeda(1, MoedaDolar);
                         A::Total(1, 1, "5");
                         // One cent above the converted 20.00. At the newer index slot 1 would
                         // cost 25.62 and lose, so the result depends on which index is taken.
                         A::Total(2, 1, "20.01");
                     },
                     "S", "trunc(sysdate()) - 100", "1:1"},
        CasoApuracao{"oneCurrencyComparesTotalsAsTheyAre", 2,
                     [] {
                         // Same currency and totals as the dollar case above; with "N" the 5 is
                         // compared directly with 20 and slot 1 wins.
                         A::Moeda(1, MoedaDolar);
                         A::Total(1, 1, "5");
                         A::Total(2, 1, "20");
                     },
                     "N", "trunc(sysdate()) - 2", "1:1"},
        CasoApuracao{"brcCheapestWithoutValidHomologationLoses", 4,
                     [] {
                         // The three cheaper offers for material 5 each fail a different
                         // condition, so it goes to slot 4 at 13, the dearest.
                         A::Varios(false, true);
                         A::MaterialRastreado();
                         A::Homologacao(1, "vencida");
                         A::Homologacao(2, "cancelada");
                         A::Homologacao(3, "outro_tipo");
                         A::Homologacao(4, "vigente");
                         A::Total(1, 5, "10");
                         A::Total(2, 5, "11");
                         A::Total(3, 5, "12");
                         A::Total(4, 5, "13");
                         // An untracked material needs no homologation.
                         A::Total(1, 1, "10");
                         A::Total(4, 1, "13");
                     },
                     "N", "trunc(sysdate())", "1:1 5:4"},
        CasoApuracao{"brcNoneQualifyingLeavesNoWinner", 2,
                     [] {
                         A::Varios(false, true);
                         A::MaterialRastreado();
                         // Slot 1's homologation has expired and slot 2 has none at all, so the
                         // cheapest offer is not used as a fallback.
                         A::Homologacao(1, "vencida");
                         A::Total(1, 5, "10");
                         A::Total(2, 5, "11");
                     },
                     "N", "trunc(sysdate())", ""},
        CasoApuracao{"brcOffNeedsNoHomologation", 2,
                     [] {
                         // The material is still tracked and nobody is homologated; the switch
                         // alone lets the cheapest offer win.
                         A::Varios(false, false);
                         A::MaterialRastreado();
                         A::Total(1, 5, "10");
                         A::Total(2, 5, "11");
                     },
                     "N", "trunc(sysdate())", "5:1"},
        CasoApuracao{"severalWinnersAllowedStillOne", 2,
                     [] {
                         // The totals tie on purpose: even with several winners allowed, the
                         // determination picks just the lower slot.
                         A::Varios(true, false);
                         A::Total(1, 1, "10");
                         A::Total(2, 1, "10");
                     },
                     "N", "trunc(sysdate())", "1:1"},
        CasoApuracao{"secondRunReplacesTheFirst", 2,
                     [] {
                         // If the old win were not cleared, the result would show both slots, "1:1
                         // 1:2".
                         A::VencedorAntigo(1, 1, "50");
                         A::Total(2, 1, "40");
                     },
                     "N", "trunc(sysdate())", "1:2"}),
    [](const testing::TestParamInfo<CasoApuracao> &info) { return std::string(info.param.nome); });

// Undoing clears every winner of the quotation, and only of it.
TEST_F(ApuracaoVencedor, UndoClearsEveryWinnerOfTheQuotation)
{
    NovoProcesso(Processo, 2);
    NovoProcesso(71, 1);
    Total(1, 1, "10");
    Total(2, 2, "10");
    PrecoTeste outro;
    outro.total = "5";
    outro.vencedor = 1;
    Preco(71, 1, outro);
    Apura("N", "trunc(sysdate())");
    // An ASSERT, because the undo would prove nothing if there were no winners to clear.
    ASSERT_EQ(Vencedores(Processo), "1:1 2:2");
    Chama("CALL pkg_cotacao_compra.cancelar_apuracao_vencedor(70)");
    EXPECT_EQ(Vencedores(Processo), "");
    EXPECT_EQ(Vencedores(71), "1:1");
}

// A moved win leaves one winner and a log row naming the previous and the new supplier.
TEST_F(ApuracaoVencedor, MovedWinIsLogged)
{
    NovoProcesso(Processo, 3);
    Total(1, 1, "10");
    Total(2, 1, "12");
    Total(3, 1, "14");
    Apura("N", "trunc(sysdate())");
    // Slot 3 is the dearest at 14, so its win can come only from the move and not from a ranking.
    Chama("CALL pkg_cotacao_compra_material.mudar_vencedor(70, " + IdParticipante(Processo, 3) +
          ", 1, 'ENTREGA MAIS RAPIDA')");
    EXPECT_EQ(Vencedores(Processo), "1:3");
    // The log's last column is the id of the new winner's price row, which here is the
    // participant's id followed by the material's digit.
    EXPECT_EQ(Valor("SELECT nome_campo || '|' || valor_anterior || '|' || valor_atual || '|' || "
                    "observacao || '|' || id_cotacao_compra_material FROM "
                    "orbeq_mat.cotacao_compra_material_log"),
              "VENCEDOR|1|3|ENTREGA MAIS RAPIDA|" + IdParticipante(Processo, 3) + "1");
    // A participant that did not quote the material cannot take it.
    EXPECT_NE(ErroDe("CALL pkg_cotacao_compra_material.mudar_vencedor(70, " +
                     IdParticipante(Processo, 2) + ", 4, 'SEM COTACAO PARA ISTO')"),
              "");
}

// Two sessions fill their IN-lists at once for different materials: each call changes only its
// own material, from its own list.
TEST_F(ApuracaoVencedor, TwoSessionsAddWinnersEachToTheirOwnMaterial)
{
    NovoProcesso(Processo, 3);
    // Equal totals everywhere make slot 1 the winner of both materials, a known start for both
    // sessions.
    for (int m : {1, 2})
        for (int ordem : {1, 2, 3})
            Total(ordem, m, "10");
    Apura("N", "trunc(sysdate())");
    ASSERT_EQ(Vencedores(Processo), "1:1 2:1");
    const std::unique_ptr<Connection> outra = ConexaoDeUsuario(CompradorLista);
    // Key 0 holds the participants that win, key 2 those that lose and key 1 the material. The
    // material is repeated once per participant, so the procedure has to cope with duplicates
    // under key 1.
    const auto enche = [](Connection &c, int material, std::vector<int> vencem,
                          std::vector<int> perdem) {
        c.Exec("DELETE FROM orbeq.clausula_in WHERE chave IN (0, 1, 2)");
        for (int o : vencem)
            c.Exec("INSERT INTO orbeq.clausula_in (chave, numero) VALUES (0, " +
                   IdParticipante(Processo, o) + "), (1, " + std::to_string(material) + ")");
        for (int o : perdem)
            c.Exec("INSERT INTO orbeq.clausula_in (chave, numero) VALUES (2, " +
                   IdParticipante(Processo, o) + "), (1, " + std::to_string(material) + ")");
    };
    // Both lists are filled before either call. If the sessions shared their rows, the second fill
    // would delete the first one's, and material 1 could not end with slots 2 and 3.
    enche(sessao->Conexao(), 1, {2, 3}, {1});
    enche(*outra, 2, {1, 2}, {3});
    Chama("CALL pkg_cotacao_compra_material.adicionar_vencedor(70, 1, 'DIVIDIR ENTRE DOIS')");
    EXPECT_EQ(Vencedores(Processo), "1:2 1:3 2:1");
    // Slot 1 already wins material 2 and slot 3 already loses it, so slot 2 is the one row that
    // changes.
    outra->Exec("CALL pkg_cotacao_compra_material.adicionar_vencedor(70, 2, 'DIVIDIR TAMBEM')");
    EXPECT_EQ(Vencedores(Processo), "1:2 1:3 2:1 2:2");
    // One log row per changed row: material 1 lost slot 1 and gained 2 and 3; material 2 gained 2.
    EXPECT_EQ(Valor("SELECT string_agg(valor_anterior || '>' || valor_atual, ' ' ORDER BY "
                    "valor_atual, id_cotacao_compra_material) FROM "
                    "orbeq_mat.cotacao_compra_material_log"),
              "1>1, 2 1>2, 3 1>2, 3 1>2, 3");
}

// Once the process has orders the winners behind them never change: a new determination, its
// undo, a moved win and an added winner are all refused.
TEST_F(ApuracaoVencedor, WinnersBehindOrdersNeverChange)
{
    NovoProcesso(Processo, 2);
    Total(1, 1, "10");
    Total(2, 1, "12");
    Apura("N", "trunc(sysdate())");
    // The order is tied to the process by its year and number, 2024 and 70; no order items are
    // written, so the order's own row is enough for the refusals below.
    Exec("INSERT INTO orbeq_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra, "
         "sequencial_ordem_compra, codigo_empresa, codigo_fornecedor, ano_processo, "
         "numero_processo) VALUES (2024, 701, 701, 1, 1, 2024, 70)");
    // A lower price typed afterwards would win a new determination.
    Total(2, 1, "5");
    // Gives adicionar_vencedor a valid participant and material, so that its refusal cannot come
    // from an empty list.
    Chama("INSERT INTO orbeq.clausula_in (chave, numero) VALUES (0, " +
          IdParticipante(Processo, 2) + "), (1, 1)");
    for (const std::string &chamada :
         {std::string("CALL pkg_cotacao_compra.apurar_vencedor(70, trunc(sysdate()), 'N')"),
          std::string("CALL pkg_cotacao_compra.cancelar_apuracao_vencedor(70)"),
          "CALL pkg_cotacao_compra_material.mudar_vencedor(70, " + IdParticipante(Processo, 2) +
              ", 1, 'JUSTIFICATIVA LONGA')",
          std::string("CALL pkg_cotacao_compra_material.adicionar_vencedor(70, 1, 'JUSTIFICA')")}) {
        // Looking for the orders in the message keeps an unrelated error from passing as the
        // expected refusal; the streamed call tells which one failed.
        EXPECT_NE(ErroDe(chamada).find("ordens de compra"), std::string::npos) << chamada;
    }
    EXPECT_EQ(Vencedores(Processo), "1:1");
    // A refused change must not leave a log row behind either.
    EXPECT_EQ(Valor("SELECT count(*) FROM orbeq_mat.cotacao_compra_material_log"), "0");
}

// A refused write inside the determination leaves no winner at all.
TEST_F(ApuracaoVencedor, RefusedWriteLeavesNoWinner)
{
    NovoProcesso(Processo, 2);
    Total(1, 1, "10");
    Total(2, 2, "12");
    // Refuses just the win of material 2. Material 1's win is acceptable by itself, so finding no
    // winner at the end shows that the determination is undone as a whole.
    RecusaEscrita recusa("orbeq_mat.cotacao_compra_material", "UPDATE",
                         "NEW.codigo_material = 2 AND NEW.vencedor = 1", "vencedor recusado");
    const std::string erro = ErroDe("CALL pkg_cotacao_compra.apurar_vencedor(70, "
                                    "trunc(sysdate()), 'N')");
    EXPECT_NE(erro.find("vencedor recusado"), std::string::npos);
    EXPECT_EQ(Vencedores(Processo), "");
}

} // namespace
