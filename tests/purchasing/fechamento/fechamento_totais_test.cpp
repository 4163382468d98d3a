// A process closed into orders through "&Fechar Compra" carries the winner's quote into its
// order as the closing form reads it: the order's total is what the winner quoted for what it
// won (taxes, freight, discount and surcharge included), the instalments add up to it to the
// cent, and "&Enviar Aprovação" releases it.
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "purchasing/fechamento/tf_cotacao_compra_detalhe_fechamento_tela.h"
#include "tests/purchasing/comum/cotacao_detalhe_fixture.h"

#include <QTabBar>
#include <QToolButton>

#include <ostream>
#include <string>
#include <vector>

using namespace vex::test;
using vex::platform::Message;
using vex::platform::mrYes;

namespace {

// The question expected when the order is sent for approval; the test answers it with yes.
const QString PerguntaEnviar = QStringLiteral(
    "Todas as Ordens de Compra relacionadas a esse processo serão enviados para aprovação! "
    "Confirma?");

// Puts the expected text through the same normalised notation as the field values, so that both
// sides compare as equal strings.
QString Normalizado(const char *valor)
{
    return vex::platform::Decimal::Parse(QString::fromLatin1(valor)).ToNormalizedString();
}

// A quotation row of the winner: tax type 'P' (rates) or 'V' (values), and its total as the
// quotation grid stores it (taxes and ST added, discount taken, surcharge added, in cents).
struct LinhaCotada {
    int material;
    // The numeric texts in this struct are pasted into the INSERT unquoted, so each must be a
    // valid SQL number.
    const char *quantidade;
    const char *unitario;
    const char *tipo;
    // Goes to valor_imposto, and icms to percentual_icms, whichever tax type is used: with 'V'
    // that column holds an amount such as 11.11 and not a rate.
    const char *ipi;
    const char *icms;
    const char *st;
    const char *desconto;
    const char *acrescimo;
    // Stored as given, not computed by Prepara, so a new row needs a total that agrees with its
    // other columns.
    const char *total;
};

// The fields outside linhas are the winner's terms for the whole quotation; discounts and
// surcharges inside a line belong to that item alone.
struct CasoFechamento {
    const char *nome;
    // Written as the winner's codigo_moeda and expected back as the order's codigo_indice.
    int moeda;
    const char *tipoFrete;
    const char *frete;
    const char *desconto;
    // 'P' takes desconto as a percentage of the summed line totals, 'V' as an amount;
    // tipoAcrescimo works the same way for the surcharge.
    const char *tipoDesconto;
    const char *acrescimo;
    const char *tipoAcrescimo;
    std::vector<LinhaCotada> linhas;
    // The winner's quoted total for what it wins, worked out by hand.
    const char *total;
    // Compared with the DESCRICAO field that the closing form's order query returns.
    const char *moedaMostrada;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in failures
// instead of the struct's raw bytes.
void PrintTo(const CasoFechamento &caso, std::ostream *saida)
{
    *saida << caso.nome;
}

// IPI and ICMS both apply to quantity times price, not one on top of the other: 100 with 5 % and
// 10 % is 115. Percentage discounts and surcharges are likewise taken on the line sum before the
// other adjustment. In discountValueSurchargePercent, 1.5 % of 451.58 gives 438.35, while 1.5 %
// after the discount of 20 would give 438.05.
const CasoFechamento Casos[] = {
    {"noTax",
     1,
     "C",
     "0",
     "0",
     "P",
     "0",
     "P",
     {{1, "10", "40.32", "P", "0", "0", "0", "0", "0", "403.20"}},
     "403.20",
     "REAL"},
    // 403.20 + 12 % = 451.584
    {"icms",
     1,
     "C",
     "0",
     "0",
     "P",
     "0",
     "P",
     {{1, "10", "40.32", "P", "0", "12", "0", "0", "0", "451.58"}},
     "451.58",
     "REAL"},
    // 33.333 + 10 % IPI + 18 % ICMS = 42.66624: the taxes round apart from the value.
    {"ipiAndIcmsRates",
     1,
     "C",
     "0",
     "0",
     "P",
     "0",
     "P",
     {{1, "3", "11.111", "P", "10", "18", "0", "0", "0", "42.67"}},
     "42.67",
     "REAL"},
    // 99.999 + IPI 5.00 + ICMS 11.11 as values: 116.109
    {"ipiAndIcmsValues",
     1,
     "C",
     "0",
     "0",
     "P",
     "0",
     "P",
     {{1, "3", "33.333", "V", "5.00", "11.11", "0", "0", "0", "116.11"}},
     "116.11",
     "REAL"},
    // 100 + 12 % + ST 6.40
    {"icmsSt",
     1,
     "C",
     "0",
     "0",
     "P",
     "0",
     "P",
     {{1, "4", "25", "P", "0", "12", "6.40", "0", "0", "118.40"}},
     "118.40",
     "REAL"},
    // 100 + 15 % - 5.00 + 2.00 on the item
    {"itemDiscountAndSurcharge",
     1,
     "C",
     "0",
     "0",
     "P",
     "0",
     "P",
     {{1, "10", "10", "P", "5", "10", "0", "5.00", "2.00", "112.00"}},
     "112.00",
     "REAL"},
    // 112.00 + freight 35.50 paid by the buyer
    {"freightByTheBuyer",
     1,
     "F",
     "35.50",
     "0",
     "P",
     "0",
     "P",
     {{1, "2", "50", "P", "0", "12", "0", "0", "0", "112.00"}},
     "147.50",
     "REAL"},
    {"freightByTheSupplier",
     1,
     "C",
     "0",
     "0",
     "P",
     "0",
     "P",
     {{1, "2", "50", "P", "0", "12", "0", "0", "0", "112.00"}},
     "112.00",
     "REAL"},
    // 451.58 + 42.67 = 494.25; less 2.5 % (12.35625), plus 10.00: 491.89375
    {"discountPercentSurchargeValue",
     1,
     "C",
     "0",
     "2.5",
     "P",
     "10",
     "V",
     {{1, "10", "40.32", "P", "0", "12", "0", "0", "0", "451.58"},
      {2, "3", "11.111", "P", "10", "18", "0", "0", "0", "42.67"}},
     "491.89",
     "REAL"},
    // 451.58 plus 1.5 % (6.7737), less 20.00: 438.3537
    {"discountValueSurchargePercent",
     1,
     "C",
     "0",
     "20",
     "V",
     "1.5",
     "P",
     {{1, "10", "40.32", "P", "0", "12", "0", "0", "0", "451.58"}},
     "438.35",
     "REAL"},
    // In the winner's own currency: 78.00 + 12 %
    {"quotedInDollars",
     2,
     "F",
     "0",
     "0",
     "P",
     "0",
     "P",
     {{1, "10", "7.80", "P", "0", "12", "0", "0", "0", "87.36"}},
     "87.36",
     "DOLAR"},
};

class FechamentoTotais : public CotacaoDetalheTeste,
                         public testing::WithParamInterface<CasoFechamento> {
protected:
    // Runs for every case, hence ON CONFLICT DO NOTHING on the fixed ids. The three percentages
    // add up to exactly 100 (33.3333 + 33.3333 + 33.3334).
    void SetUp() override
    {
        CotacaoDetalheTeste::SetUp();
        // A condition of three thirds, whose last instalment takes the rounding cents.
        Exec(R"(
INSERT INTO orbeq_mat.forma_pagamento (codigo_forma_pagamento, descricao, dias) VALUES
    (931, '30 DIAS', 30), (932, '60 DIAS', 60), (933, '90 DIAS', 90) ON CONFLICT DO NOTHING;
INSERT INTO orbeq_mat.condicao_pagamento_compra (id_condicao_pagamento_compra, descricao)
    VALUES (930, '30/60/90') ON CONFLICT DO NOTHING;
INSERT INTO orbeq_mat.condicao_pagamento_compra_item (id_condicao_pagamento_compra_i,
    id_condicao_pagamento_compra, codigo_forma_pagamento, percentual_pagamento) VALUES
    (9301, 930, 931, 33.3333), (9302, 930, 932, 33.3333), (9303, 930, 933, 33.3334)
    ON CONFLICT DO NOTHING;
)");
    }

    // The process with both participants closed: slot 1 quotes the case and wins every
    // material, slot 2 quotes each at double the price in reais and loses.
    static void Prepara(int processo, const CasoFechamento &c)
    {
        NovoProcesso(processo, 2);
        const std::string p = std::to_string(processo);
        // Requests exactly the quoted quantity of each material, so the winner covers the whole
        // need. For process 120 the request numbers are 1201, 1202 and so on.
        for (size_t k = 0; k < c.linhas.size(); ++k)
            Solicitacao(processo, processo * 10 + static_cast<int>(k) + 1, c.linhas[k].material,
                        c.linhas[k].quantidade);
        std::string sql;
        for (const LinhaCotada &l : c.linhas) {
            const std::string m = std::to_string(l.material);
            for (int ordem = 1; ordem <= 2; ++ordem) {
                const std::string id = IdParticipante(processo, ordem);
                const bool vence = ordem == 1;
                // The row key is the participant's id with the material number appended, which
                // keeps the two participants' rows apart. For the loser, the text "2 * " goes
                // before the price and total, so the database does the doubling; the tax, discount
                // and surcharge columns are the same for both.
                sql += "INSERT INTO orbeq_mat.cotacao_compra_material (id_cotacao_compra_material, "
                       "id_cotacao_compra_fornecedor, codigo_material, codigo_unidade_medida, "
                       "quantidade, quantidade_compra, valor_unitario, tipo_imposto, "
                       "valor_imposto, percentual_icms, valor_icms_st, valor_desconto, "
                       "valor_acrescimo, valor_total, vencedor) VALUES (" +
                       id + m + ", " + id + ", " + m + ", 'UN', " + l.quantidade + ", " +
                       l.quantidade + ", " +
                       (vence ? l.unitario : std::string("2 * ") + l.unitario) + ", '" + l.tipo +
                       "', " + l.ipi + ", " + l.icms + ", " + l.st + ", " + l.desconto + ", " +
                       l.acrescimo + ", " + (vence ? l.total : std::string("2 * ") + l.total) +
                       ", " + (vence ? "1" : "0") + ");\n";
            }
        }
        // Gives both participants the common terms: closed, condition 930, delivery in 10 days,
        // and a quote valid for 5 more days. It must stay ahead of the next update, because it
        // also touches the winner and would reset its freight to 'C' and 0.
        sql +=
            "UPDATE orbeq_mat.cotacao_compra_fornecedor SET encerrada = 1, "
            "id_condicao_pagamento_compra = 930, prazo_entrega = 10, data_validade = "
            "trunc(sysdate()) + 5, tipo_frete = 'C', valor_frete = 0 WHERE id_cotacao_compra = " +
            p + ";\n";
        // Overwrites slot 1 alone with the case's currency, freight, discount, surcharge and
        // total.
        sql += std::string("UPDATE orbeq_mat.cotacao_compra_fornecedor SET codigo_moeda = ") +
               std::to_string(c.moeda) + ", tipo_frete = '" + c.tipoFrete +
               "', valor_frete = " + c.frete + ", desconto = " + c.desconto +
               ", tipo_desconto = '" + c.tipoDesconto + "', acrescimo = " + c.acrescimo +
               ", tipo_acrescimo = '" + c.tipoAcrescimo + "', valor_total = " + c.total +
               " WHERE id_cotacao_compra_fornecedor = " + IdParticipante(processo, 1) + ";\n";
        Exec(sql);
    }
};

// Closes the purchase from the detail form, checks the closing form while it is open, releases the
// order there, and then reads the result back from the tables. Dialog expectations are queued
// ahead of the click that raises them.
TEST_P(FechamentoTotais, OrderTotalIsTheWinningQuoteAndIsReleased)
{
    const CasoFechamento &c = GetParam();
    const int processo = 120;
    Prepara(processo, c);
    const std::string total = c.total;
    ComDetalhe(processo, [&](TF_CotacaoCompraDetalhe &detalhe) {
        dialogs->Expect(Message::Confirmation, "Deseja fechar a compra?").Answer(mrYes);
        // Set inside the modal handler and checked afterwards; without it, a closing form that
        // never opened would skip all the checks in the handler.
        bool mostrou = false;
        dialogs->ExpectModal<TF_CotacaoCompraDetalheFechamento>(
            [&](TF_CotacaoCompraDetalheFechamento &f) {
                mostrou = true;
                // Two participants quoted but only the winner gets an order, hence one tab. A
                // failed ASSERT returns from this lambda only, so the checks after the form still
                // run.
                ASSERT_EQ(f.tabOC->count(), 1);
                EXPECT_EQ(
                    f.Q_OrdemCompra->FieldByName("TOTAL_ORDEM")->AsDecimal().ToNormalizedString(),
                    Normalizado(c.total));
                EXPECT_EQ(f.Q_OrdemCompra->FieldByName("DESCRICAO")->AsString(),
                          QString::fromLatin1(c.moedaMostrada));
                vex::platform::Decimal parcelas;
                int quantas = 0;
                // Walks the instalment query from its first row to the end, adding the values as
                // Decimal and counting rows in the loop's step.
                for (f.Q_CondicaoPagamento->First(); !f.Q_CondicaoPagamento->Eof();
                     f.Q_CondicaoPagamento->Next(), ++quantas)
                    parcelas =
                        parcelas + f.Q_CondicaoPagamento->FieldByName("VALOR_PARCELA")->AsDecimal();
                // One instalment for each of the three items of condition 930.
                EXPECT_EQ(quantas, 3);
                EXPECT_EQ(parcelas.ToNormalizedString(), Normalizado(c.total));
                dialogs->Expect(Message::Confirmation, PerguntaEnviar).Answer(mrYes);
                f.btnEnviarParaAprovacao->click();
                // Released, the closing form closes itself.
                EXPECT_NE(f.ModalResult(), vex::platform::mrNone);
            });
        detalhe.b_FecharCotacao->click();
        dialogs->Verify();
        EXPECT_TRUE(mostrou);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    const std::string p = std::to_string(processo);
    // From here on the checks read the tables, so they prove what was stored and not just what the
    // form displayed.
    EXPECT_EQ(Valor("SELECT situacao FROM orbeq_mat.processo_compra WHERE numero_processo = " + p),
              "E");
    // Supplier, currency, total and workflow as one text: "1:1:403.20:1" for noTax and
    // "1:2:87.36:1" for quotedInDollars. The total is compared as text here, so a case must write
    // it with two decimals. Workflow 1 marks the released order.
    EXPECT_EQ(Valor("SELECT codigo_fornecedor || ':' || codigo_indice || ':' || valor_total || ':' "
                    "|| workflow FROM orbeq_mat.ordem_compra WHERE numero_processo = " +
                    p),
              "1:" + std::to_string(c.moeda) + ":" + total + ":1");
    // The stored instalments must add up to the order's total as well, again compared as text with
    // both decimals.
    EXPECT_EQ(Valor("SELECT sum(valor_parcela) FROM orbeq_mat.pagamento_compra WHERE "
                    "numero_processo = " +
                    p),
              total);
}

// Runs the test once per case and uses nome as the suffix of the test name. GoogleTest requires
// these names to be unique and made of letters, digits and underscores, so a new case needs a nome
// without spaces or hyphens.
INSTANTIATE_TEST_SUITE_P(Casos, FechamentoTotais, testing::ValuesIn(Casos),
                         [](const testing::TestParamInfo<CasoFechamento> &info) {
                             return std::string(info.param.nome);
                         });

} // namespace
