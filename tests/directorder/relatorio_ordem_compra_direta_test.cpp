// The direct purchase order document on the test cluster, read on the page model and, once, as a
// PDF through pdftotext: the delivery term by method, totals and their label, the quantity total,
// the requests, the closing blocks, the approvers, the instalments and the sent mark.
#include "core_xe/routines/u_orbeq7.h"
#include "directorder/ordem/regras_ordem.h"
#include "directorder/ordem/relatorio_ordem_compra_direta.h"
#include "directorder/ordem/tf_ordem_compra_direta.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "tests/directorder/ordem_compra_direta_fixture.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vex::platform;
using vex::test::OrdemCompraDiretaTeste;

namespace {

// Orders are written through Admin, printed into a page model, and checked by the names of the
// items placed on the page. Each test therefore states its own data and parameters before it calls
// Produz.
class RelatorioOrdemTest : public OrdemCompraDiretaTeste {
protected:
    void SetUp() override
    {
        OrdemCompraDiretaTeste::SetUp();
        // Sets the parameters that the tests vary back to one state, and removes limits and
        // workflow history so that none of them can change the closing block. The final SELECT 1
        // gives Admin a value to read after the batch.
        Admin(R"(
DELETE FROM orbeq.config_orbeq;
INSERT INTO orbeq.config_orbeq (codigo_pais_empresa, plano_contas_unificado, mascara_cnpj) VALUES (1058, 0, NULL);
INSERT INTO orbeq_mat.parametro_materiais (id_parametro_materiais, codigo_empresa) VALUES (1, 1)
    ON CONFLICT (codigo_empresa) DO NOTHING;
UPDATE orbeq_mat.parametro_materiais SET metodo_calc_prazo_entrega_oc = 'E', imprime_prazo_pgto_oc = 'D',
    formato_condicao_pagamento = 0, ativa_validacao_pagamento_oc = 0 WHERE codigo_empresa = 1;
DELETE FROM orbeq_mat.usuario_alcada; DELETE FROM orbeq_mat.alcada;
DELETE FROM orbeq_mat.usuario_alcada_especial; DELETE FROM orbeq_mat.alcada_especial;
DELETE FROM orbeq_ger.historico_workflow;
SELECT 1)");
        // The report is created only once the buyer is connected.
        Conecta(vex::test::CompradorOrdem);
        relatorio = std::make_unique<RelatorioOrdemCompraDireta>();
    }
    // The report is destroyed before the base class tears down the rest of the environment.
    void TearDown() override
    {
        relatorio.reset();
        OrdemCompraDiretaTeste::TearDown();
    }
    // An approved order of company 1 emitted 5 days ago, forecast 7 days ahead, with one
    // approved item of value 100 (quantity 1) and an instalment of 100 at 30 days.
    static void Ordem(int numero)
    {
        // Five days since the emission plus seven until the forecast make the 12 days that the
        // delivery term test expects.
        InsereOrdem(numero, "'S'", 0, 0, "trunc(sysdate()) + 7", 100, 5);
        const std::string n = std::to_string(numero);
        // InsereOrdem leaves approval and unit empty, so they are filled in here. The instalment
        // takes the order number as its id, which keeps ids apart when a test creates several
        // orders.
        Admin("UPDATE orbeq_mat.item_compra SET aprovado = 1, codigo_unidade_medida = 'PC' WHERE numero_ordem_compra = " + n +
              "; INSERT INTO orbeq_mat.pagamento_ordem (id_pagamento_ordem, ano_ordem_compra, numero_ordem_compra, "
              "codigo_forma_pagamento, data_vencimento, valor_parcela) VALUES (" + n +
              ", extract(year FROM current_date), " + n + ", 3, trunc(sysdate()) + 30, 100); SELECT 1");
    }
    // The first page of each order printed for the orders given.
    PageModel Produz(std::initializer_list<int> numeros)
    {
        // The orders to print are collected first and the report is opened on them afterwards,
        // with the same number 2 in all three calls. Clearing comes first because tests print
        // several times and expect only the orders of the current call.
        LimpaClausulaIn(2);
        // The class name is needed: the fixture has its own InsereOrdem, which would create an
        // order instead of selecting one. The year comes from the server, as the stored orders
        // also take theirs from the database date.
        for (int numero : numeros)
            RelatorioOrdemCompraDireta::InsereOrdem(2, Variant(numero), Variant(DataServidor().Year()));
        relatorio->Abre(2, Variant(0), Variant(0));
        return relatorio->ppReport1->Produce();
    }
    static QString Texto(const ModelPage &pagina, const char *item)
    {
        const PlacedItem *achado = pagina.Find(QString::fromLatin1(item));
        return achado ? achado->text : QStringLiteral("<none>");
    }

    std::unique_ptr<RelatorioOrdemCompraDireta> relatorio;
};

// The delivery term counts from the emission, the approval or today, by the company's method.
TEST_F(RelatorioOrdemTest, DeliveryTermByMethod)
{
    Ordem(601);
    Ordem(602);
    // Order 602 was approved three days ago, so counting from the approval gives 3 + 7 = 10 days.
    Admin("UPDATE orbeq_mat.ordem_compra SET data_aprovado = trunc(sysdate()) - 3 + 10 / 24 WHERE numero_ordem_compra = 602 "
          "RETURNING 1");
    // "E" gives 12 for both orders. "A" gives 10 for 602, but 601 has no approval date and falls
    // back to the emission, 12. "V" counts only from today, 7. A company without a method is
    // treated like "E".
    const struct {
        const char *metodo;
        int numero;
        const char *prazo;
    } casos[] = {{"E", 601, "12 Dia(s)"}, {"E", 602, "12 Dia(s)"}, {"A", 601, "12 Dia(s)"},
                 {"A", 602, "10 Dia(s)"}, {"V", 601, "7 Dia(s)"},  {"NULL", 602, "12 Dia(s)"}};
    // Makes sure that 601 has no approval date, which the fallback case relies on.
    Admin("UPDATE orbeq_mat.ordem_compra SET data_aprovado = NULL WHERE numero_ordem_compra = 601 RETURNING 1");
    for (const auto &caso : casos) {
        SCOPED_TRACE(std::string(caso.metodo) + " " + std::to_string(caso.numero));
        // NULL goes in without quotes; the other methods are quoted as texts.
        Admin(std::string("UPDATE orbeq_mat.parametro_materiais SET metodo_calc_prazo_entrega_oc = ") +
              (std::string(caso.metodo) == "NULL" ? "NULL" : "'" + std::string(caso.metodo) + "'") +
              " WHERE codigo_empresa = 1 RETURNING 1");
        const PageModel modelo = Produz({caso.numero});
        ASSERT_EQ(modelo.pages.size(), 1u);
        EXPECT_EQ(Texto(modelo.pages[0], "PREVISAO"), caso.prazo);
    }
}

// Each order on its own page with its lines counted from 1; the totals with the discount of its
// kind, the label by currency, and the quantity total only for a single unit.
TEST_F(RelatorioOrdemTest, OrdersTotalsAndQuantityTotal)
{
    // Each order starts with one approved item of 100.00, quantity 1, unit PC; the items below are
    // added to it.
    Ordem(611);
    Ordem(612);
    Admin("INSERT INTO orbeq_mat.material (codigo_material, nome, codigo_familia, codigo_grupo) VALUES "
          "(904, 'PORCA SEXTAVADA', 1, 1), (903, 'PARAFUSO', 1, 1) ON CONFLICT DO NOTHING; "
          "INSERT INTO orbeq_mat.item_compra (id_item_compra, ano_ordem_compra, numero_ordem_compra, codigo_material, "
          "codigo_unidade_medida, quantidade, valor_unitario, valor_total, percentual_ipi, valor_ipi, valor_icms_st, "
          "aprovado) VALUES "
          "(6112, extract(year FROM current_date), 611, 904, 'PC', 2, 10, 20, 10, 2, 1.5, 1), "
          "(6122, extract(year FROM current_date), 612, 904, 'KG', 2, 10, 20, NULL, NULL, NULL, 1), "
          "(6123, extract(year FROM current_date), 612, 903, 'KG', 5, 1, 5, 0, 0, 0, NULL); "
          "UPDATE orbeq_mat.ordem_compra SET frete = 7, tipo_desconto = 'V', desconto = 3, desconto2 = 0, "
          "acrescimos = NULL WHERE numero_ordem_compra = 611; "
          "UPDATE orbeq_mat.ordem_compra SET frete = NULL, tipo_desconto = 'P', desconto = 10, desconto2 = 0, "
          "acrescimos = 4, tipo_acrescimo = 'V', codigo_indice = 2 WHERE numero_ordem_compra = 612; SELECT 1");
    // The orders are asked for as 612, 611 but expected as 611, 612, so the pages follow the order
    // number and not the sequence of the request.
    const PageModel modelo = Produz({612, 611});
    ASSERT_EQ(modelo.pages.size(), 2u);
    const ModelPage &primeira = modelo.pages[0];
    const ModelPage &segunda = modelo.pages[1];
    EXPECT_TRUE(Texto(primeira, "ORDEM_COMPRA").endsWith("/611"));
    EXPECT_TRUE(Texto(segunda, "ORDEM_COMPRA").endsWith("/612"));
    // Lines counted per order; the item's total with its IPI and ST.
    QStringList linhas;
    for (const PlacedItem *seq : primeira.FindAll("SEQ"))
        linhas << seq->text;
    EXPECT_EQ(linhas.join(","), "1,2");
    EXPECT_EQ(segunda.FindAll("SEQ").size(), 2u);
    // The last line is the added item: 20.00 plus IPI 2.00 and ST 1.50.
    EXPECT_EQ(primeira.FindAll("VALOR").back()->text, "23,50");
    // 611: 120 + IPI 2 + ST 1.50 + freight 7 - discount 3 (value) + no surcharge.
    EXPECT_EQ(Texto(primeira, "TOTAL_ITEM"), "120,00");
    EXPECT_EQ(Texto(primeira, "VALOR_DESCONTO"), "3,00");
    EXPECT_EQ(Texto(primeira, "VALOR_ACRESCIMO"), "0,00");
    EXPECT_EQ(Texto(primeira, "VALOR_TOTAL_ORDEM"), "127,50");
    EXPECT_EQ(Texto(primeira, "lblTotalOrdem"), "Total:");
    // Both items of 611 are in PC, so their quantities 1 and 2 can be added.
    EXPECT_EQ(Texto(primeira, "TOTAL_QTDE"), "3,00");
    EXPECT_EQ(Texto(primeira, "UNIDADE_TOTAL"), "PC");
    // 612: the unapproved item is left out of the lines but counts in the order's discount (10 %
    // of 125.00); surcharge 4.00 as a value; dollars, two units.
    EXPECT_EQ(Texto(segunda, "TOTAL_ITEM"), "120,00");
    EXPECT_EQ(Texto(segunda, "VALOR_DESCONTO"), "12,50");
    EXPECT_EQ(Texto(segunda, "VALOR_ACRESCIMO"), "4,00");
    // 120.00 - 12.50 + 4.00. The empty freight, IPI and ST of this order count as nothing and do
    // not make the total empty.
    EXPECT_EQ(Texto(segunda, "VALOR_TOTAL_ORDEM"), "111,50");
    EXPECT_EQ(Texto(segunda, "lblTotalOrdem"), "Total USD:");
    // The approved lines mix PC and KG, so the item is missing from the page altogether, not just
    // blank.
    EXPECT_EQ(segunda.Find("TOTAL_QTDE"), nullptr);
}

// The amounts the document prints are kept with the order by the database, as the order editor
// computes them, whenever the order or its items are written.
TEST_F(RelatorioOrdemTest, StoredAmountsMatchTheEditors)
{
    Ordem(651);
    Admin("INSERT INTO orbeq_mat.material (codigo_material, nome, codigo_familia, codigo_grupo) VALUES "
          "(904, 'PORCA SEXTAVADA', 1, 1) ON CONFLICT DO NOTHING; "
          "INSERT INTO orbeq_mat.item_compra (id_item_compra, ano_ordem_compra, numero_ordem_compra, codigo_material, "
          "quantidade, valor_unitario, valor_total, valor_ipi, valor_icms_st) VALUES "
          "(6512, extract(year FROM current_date), 651, 904, 3, 11.11, 33.33, 3.33, 0.01); SELECT 1");
    // The base for discount and surcharge: 100.00 + 33.33 for the items, plus IPI 3.33 and ST
    // 0.01.
    const Decimal S = Decimal::Parse("136.67");
    // The kinds are mixed so that percentage, value and second discount each appear. With 10 % and
    // then 5 %, 13.667 comes off first and 6.15015 after it, which is stored as 19.82.
    const struct {
        const char *desconto, *tipo, *desconto2, *acrescimos, *tipoAcrescimo;
    } casos[] = {{"10", "P", "0", "5", "P"},   {"3", "V", "0", "2.005", "V"}, {"10", "P", "5", "0", "P"},
                 {"3", "V", "5", "1.5", "P"}, {"0", "P", "5", "0", "V"}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(std::string(caso.desconto) + caso.tipo + caso.desconto2);
        // Only the inputs are written. The amount columns are never set by the test, so what is
        // read back was computed by the database during this update.
        Admin(std::string("UPDATE orbeq_mat.ordem_compra SET desconto = ") + caso.desconto + ", tipo_desconto = '" +
              caso.tipo + "', desconto2 = " + caso.desconto2 + ", acrescimos = " + caso.acrescimos +
              ", tipo_acrescimo = '" + caso.tipoAcrescimo + "' WHERE numero_ordem_compra = 651 RETURNING 1");
        // The expected amounts come from the program's own rules, so the loop fails if the
        // database and the program ever round or combine them differently.
        const Decimal desconto = ValorDesconto(S, Decimal::Parse(caso.desconto), caso.tipo, Decimal::Parse(caso.desconto2));
        const Decimal acrescimo = ValorAcrescimo(S, Decimal::Parse(caso.acrescimos), caso.tipoAcrescimo);
        const auto gravado = [](const char *coluna) {
            return Decimal::Parse(QString::fromStdString(
                Admin(std::string("SELECT ") + coluna + " FROM orbeq_mat.ordem_compra WHERE numero_ordem_compra = 651")));
        };
        EXPECT_EQ(gravado("ipi"), Decimal::Parse("3.33"));
        EXPECT_EQ(gravado("valor_descontos"), desconto) << desconto.ToString().toStdString();
        EXPECT_EQ(gravado("valor_acrescimos"), acrescimo) << acrescimo.ToString().toStdString();
    }
    // An item written again changes them.
    Admin("UPDATE orbeq_mat.item_compra SET valor_ipi = 0 WHERE id_item_compra = 6512 RETURNING 1");
    // No order column was written this time; changing the item alone must bring the order's IPI up
    // to date.
    EXPECT_EQ(Admin("SELECT ipi FROM orbeq_mat.ordem_compra WHERE numero_ordem_compra = 651"), "0.00");
    Admin("DELETE FROM orbeq_mat.item_compra WHERE id_item_compra = 6512 RETURNING 1");
    // The last case is still in force, with no first discount and 5 % as the second. Only the item
    // of 100.00 is left, hence 5.00.
    EXPECT_EQ(Admin("SELECT valor_descontos FROM orbeq_mat.ordem_compra WHERE numero_ordem_compra = 651"), "5.00");
}

// The closing block: the conditions of a special limit for the items, else the company's, else
// the approvers and the buyer; the observation follows each.
TEST_F(RelatorioOrdemTest, ClosingBlocks)
{
    Ordem(621);
    // The history refers to the order by its sequence number, 621, which is set here to match. The
    // observation contains a real line break, because C++ turns \n into one before the database
    // sees the text.
    Admin("INSERT INTO orbeq_mat.condicoes_compra (codigo_empresa, codigo_condicao_compra, descricao) VALUES "
          "(1, 1, 'ENTREGAR COM NOTA') ON CONFLICT DO NOTHING; "
          "UPDATE orbeq_mat.ordem_compra SET observacao = E'Urgente\nlinha 2', data_aprovado = "
          "CAST('2026-03-04 09:15:00' AS oracle.date), sequencial_ordem_compra = 621 "
          "WHERE numero_ordem_compra = 621; "
          "INSERT INTO orbeq_rh.funcionario (codigo_funcionario, nome, username) VALUES (621, 'ANA APROVA', 'APROVA_OC') "
          "ON CONFLICT DO NOTHING; "
          "INSERT INTO orbeq_ger.historico_workflow (id_historico_workflow, id_tabela_base, chave, resposta, username) "
          "VALUES (1, 2, 621, 'A', 'APROVA_OC'), (2, 2, 621, 'R', 'APROVA_OC'); SELECT 1");
    // The limits add up: none is removed between the cases, so in the last one the company's limit
    // is still there and the special one has to win over it. The sequence of the rows must
    // therefore be kept.
    const struct {
        const char *rotulo;
        const char *limites;
        bool especiais, daEmpresa;
    } casos[] = {
        {"approvers", "", false, false},
        {"company conditions", "INSERT INTO orbeq_mat.alcada VALUES (1, 1, 10, 1, 1)", false, true},
        {"special conditions", "INSERT INTO orbeq_mat.alcada_especial VALUES (1, 1, 1, 1, 10, 1, 1)", true, false},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.rotulo);
        // The first case has no statement to run, and RETURNING alone would not be valid SQL.
        if (*caso.limites)
            Admin(std::string(caso.limites) + " RETURNING 1");
        const PageModel modelo = Produz({621});
        ASSERT_EQ(modelo.pages.size(), 1u);
        const ModelPage &pagina = modelo.pages[0];
        // The approvers are printed only when no kind of limit applies; the checks below expect
        // one block or the other, never both.
        const bool aprovacoes = !caso.especiais && !caso.daEmpresa;
        EXPECT_EQ(pagina.Find("lblAprovado") != nullptr, aprovacoes);
        EXPECT_EQ(pagina.FindAll("lblLerCondicoes").size(), aprovacoes ? 0u : 1u);
        EXPECT_EQ(pagina.FindAll("lblGerente").size(), aprovacoes ? 0u : 1u);
        if (aprovacoes) {
            // The name comes from the employee whose username is in the history, and the moment is
            // the approval date stored above.
            EXPECT_EQ(Texto(pagina, "USUARIO_APROVACAO"), "ANA APROVA (APROVA_OC) - 04/03/2026 09:15");
        } else {
            EXPECT_EQ(Texto(pagina, "DESCRICAO_CONDICAO"), "1 - ENTREGAR COM NOTA");
        }
        // Exactly one, whichever block is printed, and with its line break shown as a space.
        EXPECT_EQ(pagina.FindAll("OBSERVACAO").size(), 1u);
        EXPECT_EQ(Texto(pagina, "OBSERVACAO"), "Urgente linha 2");
    }
}

// The instalments by due date or, with the condition format 1, by form ("A Vista" for 0 days);
// the requests of an item, left out for the country 5860.
TEST_F(RelatorioOrdemTest, InstalmentsAndRequests)
{
    Ordem(631);
    // Adds a second instalment, due today and of value 0, next to the one at 30 days. The request
    // is tied to item 631, because InsereOrdem gives the item the number of the order.
    Admin("INSERT INTO orbeq_mat.pagamento_ordem (id_pagamento_ordem, ano_ordem_compra, numero_ordem_compra, "
          "codigo_forma_pagamento, data_vencimento, valor_parcela) VALUES (6311, extract(year FROM current_date), 631, "
          "1, trunc(sysdate()), 0); "
          "INSERT INTO orbeq_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa, "
          "codigo_material, quantidade, id_item_compra, observacao) VALUES "
          "(2026, 77, 1, 900, 1, 631, 'para a manutencao') ON CONFLICT DO NOTHING; SELECT 1");
    PageModel modelo = Produz({631});
    ASSERT_EQ(modelo.pages.size(), 1u);
    QStringList vencimentos;
    for (const PlacedItem *v : modelo.pages[0].FindAll("DATA_VENCIMENTO"))
        vencimentos << v->text;
    EXPECT_EQ(vencimentos.size(), 2);
    EXPECT_EQ(Texto(modelo.pages[0], "lblVencimento"), "Data Vencimento");
    EXPECT_EQ(Texto(modelo.pages[0], "SOLICITACAO"), "2026 / 77");
    EXPECT_EQ(Texto(modelo.pages[0], "lblEmpenho"), "Empenho:");

    // Only parameters change between the two prints, so the differences below cannot come from the
    // order's data.
    Admin("UPDATE orbeq_mat.parametro_materiais SET formato_condicao_pagamento = 1 WHERE codigo_empresa = 1; "
          "UPDATE orbeq.config_orbeq SET codigo_pais_empresa = 5860, plano_contas_unificado = 1; SELECT 1");
    modelo = Produz({631});
    vencimentos.clear();
    for (const PlacedItem *v : modelo.pages[0].FindAll("DATA_VENCIMENTO"))
        vencimentos << v->text;
    // Form 1 has 0 days and prints as "A Vista" instead of its stored description "A VISTA"; form
    // 3 prints its description.
    EXPECT_EQ(vencimentos.join(","), "A Vista,30 DIAS");
    EXPECT_EQ(Texto(modelo.pages[0], "lblVencimento"), "Forma Pagamento");
    EXPECT_EQ(Texto(modelo.pages[0], "lblValorParcela"), "Valor");
    // The request row still exists, so its absence from the page is due to the country.
    EXPECT_EQ(modelo.pages[0].Find("SOLICITACAO"), nullptr);
}

// The PDF holds the order; its header is recorded as produced, and marking it sent stores today
// without time and shows the list's approved row as waiting for receipt.
TEST_F(RelatorioOrdemTest, PdfAndSentMark)
{
    Ordem(641);
    LimpaClausulaIn(2);
    RelatorioOrdemCompraDireta::InsereOrdem(2, Variant(641), Variant(DataServidor().Year()));
    // Here the order's own number and year are passed, where Produz passes zeros.
    relatorio->Abre(2, Variant(641), Variant(DataServidor().Year()));
    QTemporaryDir pasta;
    // Device and file name have to be set before Print. The temporary folder is removed when the
    // test ends, so everything that reads the file has to happen within it.
    relatorio->ppReport1->device = ReportDevice::PdfFile;
    relatorio->ppReport1->fileName = pasta.filePath("ORDEM_COMPRA.PDF");
    ASSERT_TRUE(relatorio->ppReport1->Print());
    QFile pdf(relatorio->ppReport1->fileName);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(4) == "%PDF");
    QProcess texto;
    // The final "-" sends the text to standard output, where it is read once the process has
    // finished.
    texto.start("pdftotext", {"-layout", relatorio->ppReport1->fileName, "-"});
    ASSERT_TRUE(texto.waitForFinished(30000));
    const QString conteudo = QString::fromUtf8(texto.readAllStandardOutput());
    EXPECT_TRUE(conteudo.contains("Ordem de Compra Nº")) << conteudo.toStdString();
    EXPECT_TRUE(conteudo.contains("10 - ACOS DO SUL LTDA")) << conteudo.toStdString();
    EXPECT_TRUE(conteudo.contains("CHAPA DE ACO")) << conteudo.toStdString();
    // The header recorded while printing tells the caller which orders were produced.
    ASSERT_EQ(relatorio->OrdensProduzidas().size(), 1u);
    EXPECT_EQ(relatorio->OrdensProduzidas()[0].first.AsString(), "641");
    // Printing alone does not mark the order as sent; that takes the explicit call below.
    EXPECT_EQ(Admin("SELECT enviada FROM orbeq_mat.ordem_compra WHERE numero_ordem_compra = 641"), "0");

    AbreLista();
    VaiPara(641);
    ASSERT_EQ(lista->MainTable->FieldByName("SITUACAO_COMPRA")->AsString(), "Aprovado");
    // Takes the list's dataset as well, so the change reaches both the stored order and the row on
    // screen, which VaiPara has placed on this order.
    RelatorioOrdemCompraDireta::AtualizarOrdemCompra(Variant(641), Variant(DataServidor().Year()), lista->MainTable);
    // Equality with trunc(sysdate()) holds only when the stored date has no time of day.
    EXPECT_EQ(Admin("SELECT enviada || '/' || (data_envio = trunc(sysdate())) FROM orbeq_mat.ordem_compra "
                    "WHERE numero_ordem_compra = 641"),
              "1/true");
    EXPECT_EQ(lista->MainTable->FieldByName("SITUACAO_COMPRA")->AsString(), "Aguardando Recebimento");
    // The row on screen has changed, but nothing may be left pending, or the list would still have
    // an update of its own to write.
    EXPECT_FALSE(lista->MainTable->UpdatesPending());
}

} // namespace
