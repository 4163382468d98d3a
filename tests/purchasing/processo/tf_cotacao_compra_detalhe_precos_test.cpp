// Prices and totals in the purchase process detail form: item totals and the lowest value of a
// material row, the checks before it is saved, its write-back to every participant, and each
// participant's terms and total, checked in the grid and in the database.
#include "core/dialogs/tf_pesquisa_global2.h"
#include "platform/db/database.h"
#include "platform/db/decimal.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_lookup_combo_box.h"
#include "platform/ui/db_radio_group.h"
#include "purchasing/condicao_pagamento/tf_condicao_pagamento_compra.h"
#include "purchasing/processo/tf_cotacao_compra_detalhe_justificativa.h"
#include "tests/purchasing/comum/cotacao_detalhe_fixture.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <utility>
#include <vector>

using namespace vex::test;
using vex::platform::Decimal;
using vex::platform::Message;
using vex::platform::Variant;

namespace {

using Valores = std::vector<std::pair<const char *, const char *>>;

class PrecosCotacao : public CotacaoDetalheTeste {
protected:
    // A process with `participantes` open participants and one request of material 1 of the
    // quantity given, with the participants' rows for it.
    void Prepara(int numero, int participantes, const char *quantidade = "10")
    {
        NovoProcesso(numero, participantes);
        Solicitacao(numero, numero * 10 + 1, 1, quantidade);
        GeraLinhas(numero);
    }
    // Puts the materials row into edit and types the values: numbers as decimals, "%", "$"
    // and other texts as they are.
    static void Digita(TF_CotacaoCompraDetalhe &f, const Valores &valores)
    {
        f.Q_Material->Edit();
        for (const auto &[campo, valor] : valores) {
            vex::platform::Field *c = f.Q_Material->FieldByName(campo);
            const auto numero = Decimal::TryParse(QString::fromLatin1(valor));
            c->SetValue(numero ? Variant(*numero) : Variant(QString::fromUtf8(valor)));
        }
    }
    static QString NoGrid(TF_CotacaoCompraDetalhe &f, const char *campo)
    {
        const Variant v = f.Q_Material->FieldByName(campo)->Value();
        return v.IsNull() ? QString() : v.AsDecimal().ToNormalizedString();
    }
    static std::string NoBanco(int numero, int ordem, const char *coluna, int material = 1)
    {
        return Valor(
            std::string("SELECT ") + coluna +
            " FROM orbeq_mat.cotacao_compra_material WHERE id_cotacao_compra_fornecedor = " +
            IdParticipante(numero, ordem) + " AND codigo_material = " + std::to_string(material));
    }
    static std::string DoParticipante(int numero, int ordem, const char *coluna)
    {
        return Valor(
            std::string("SELECT ") + coluna +
            " FROM orbeq_mat.cotacao_compra_fornecedor WHERE id_cotacao_compra_fornecedor = " +
            IdParticipante(numero, ordem));
    }
};

// One case of item totals: what is typed for participant 1 and what the item total becomes, in
// the grid (exact) and in the database (at the column's scale).
struct CasoTotal {
    const char *nome;
    const char *quantidade;
    Valores digitado;
    const char *noGrid;
    const char *noBanco;
};

void PrintTo(const CasoTotal &c, std::ostream *os)
{
    *os << c.nome;
}

class TotaisDoItem : public PrecosCotacao, public testing::WithParamInterface<CasoTotal> {};

TEST_P(TotaisDoItem, TotalInTheGridAndInTheDatabase)
{
    const CasoTotal &c = GetParam();
    Prepara(60, 1, c.quantidade);
    ComDetalhe(60, [&](TF_CotacaoCompraDetalhe &f) {
        Digita(f, c.digitado);
        f.Q_Material->Post();
        EXPECT_EQ(NoGrid(f, "VALOR_TOTAL_1"), c.noGrid);
        EXPECT_EQ(NoBanco(60, 1, "valor_total"), c.noBanco);
        EXPECT_EQ(NoBanco(60, 1, "tipo_imposto"),
                  f.Q_Material->FieldByName("TIPO_IMPOSTO_1")->AsString() == "%" ? "P" : "V");
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    // The participant's total, saved on closing, is its items' total.
    EXPECT_EQ(DoParticipante(60, 1, "valor_total"), c.noBanco);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, TotaisDoItem,
    testing::Values(CasoTotal{"impostoPercentual",
                              "10",
                              {{"TIPO_IMPOSTO_1", "%"},
                               {"VALOR_UNITARIO_1", "2.50"},
                               {"VALOR_IMPOSTO_1", "10"},
                               {"PERCENTUAL_ICMS_1", "5"}},
                              "28.75",
                              "28.75"},
                    CasoTotal{"comStDescontoAcrescimo",
                              "10",
                              {{"TIPO_IMPOSTO_1", "%"},
                               {"VALOR_UNITARIO_1", "2.50"},
                               {"VALOR_IMPOSTO_1", "10"},
                               {"PERCENTUAL_ICMS_1", "5"},
                               {"VALOR_ICMS_ST_1", "1"},
                               {"VALOR_DESCONTO_1", "0.50"},
                               {"VALOR_ACRESCIMO_1", "0.25"}},
                              "29.5",
                              "29.50"},
                    CasoTotal{"impostoEmValor",
                              "10",
                              {{"TIPO_IMPOSTO_1", "$"},
                               {"VALOR_UNITARIO_1", "2.50"},
                               {"VALOR_IMPOSTO_1", "3"},
                               {"PERCENTUAL_ICMS_1", "2"}},
                              "30",
                              "30.00"},
                    CasoTotal{"exato",
                              "3",
                              {{"TIPO_IMPOSTO_1", "$"}, {"VALOR_UNITARIO_1", "0.33333"}},
                              "0.99999",
                              "1.00"}),
    [](const testing::TestParamInfo<CasoTotal> &info) { return std::string(info.param.nome); });

// The lowest value follows the typed totals, compared as numbers and converted to the common
// currency; every total back to 0 keeps it until the query is read again.
TEST_F(PrecosCotacao, LowestValueFollowsTheTypedTotals)
{
    Prepara(61, 3);
    Exec("UPDATE orbeq_mat.cotacao_compra_fornecedor SET codigo_moeda = 2 "
         "WHERE id_cotacao_compra_fornecedor = " +
         IdParticipante(61, 3));
    ComDetalhe(61, [&](TF_CotacaoCompraDetalhe &f) {
        Digita(f, {{"TIPO_IMPOSTO_1", "$"},
                   {"TIPO_IMPOSTO_2", "$"},
                   {"TIPO_IMPOSTO_3", "$"},
                   {"VALOR_UNITARIO_1", "0"},
                   {"VALOR_UNITARIO_2", "12"},
                   {"VALOR_UNITARIO_3", "1.5"}});
        f.Q_Material->Post();
        // 10 × 1.5 = 15.00 dollars at 5.123456 = 76.85184.
        EXPECT_EQ(NoGrid(f, "VALOR_TOTAL_CONVERTIDO_3"), "76.85184");
        EXPECT_EQ(NoGrid(f, "MENOR_VALOR"), "76.85184");
        EXPECT_EQ(NoGrid(f, "PERCENTUAL_MENOR_VALOR_1"), "");
        EXPECT_EQ(NoGrid(f, "PERCENTUAL_MENOR_VALOR_3"), "0");

        Digita(f, {{"VALOR_UNITARIO_2", "0.9"}, {"VALOR_UNITARIO_3", "0.2"}});
        f.Q_Material->Post();
        // 9.00 against 10.2469: as text "10…" would come first.
        EXPECT_EQ(NoGrid(f, "MENOR_VALOR"), "9");
        EXPECT_EQ(NoGrid(f, "TOTAL_MENOR_VALOR"), "9");
        EXPECT_EQ(NoGrid(f, "PERCENTUAL_MENOR_VALOR_2"), "0");

        Digita(f, {{"VALOR_UNITARIO_2", "0"}, {"VALOR_UNITARIO_3", "0"}});
        f.Q_Material->Post();
        EXPECT_EQ(NoGrid(f, "MENOR_VALOR"), "9");
        f.B_LocalizaClick();
        EXPECT_EQ(NoGrid(f, "MENOR_VALOR"), "0");
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
}

// The checks before a row is saved, each with its message; a refusal leaves the row in edit
// with what was typed and writes nothing.
struct CasoRecusa {
    const char *nome;
    Valores digitado;
    const char *mensagem;
};

void PrintTo(const CasoRecusa &c, std::ostream *os)
{
    *os << c.nome;
}

class Recusas : public PrecosCotacao, public testing::WithParamInterface<CasoRecusa> {};

TEST_P(Recusas, RefusedRowStaysInEdit)
{
    const CasoRecusa &c = GetParam();
    Prepara(62, 2);
    ComDetalhe(62, [&](TF_CotacaoCompraDetalhe &f) {
        Digita(f, c.digitado);
        dialogs->Expect(Message::Error, QString::fromUtf8(c.mensagem));
        EXPECT_THROW(f.Q_Material->Post(), vex::platform::EAbort);
        dialogs->Verify();
        EXPECT_EQ(f.Q_Material->State(), vex::platform::dsEdit);
        EXPECT_EQ(NoGrid(f, "VALOR_UNITARIO_1"), "7");
        f.Q_Material->Cancel();
    });
    EXPECT_EQ(NoBanco(62, 1, "valor_unitario"), "");
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Recusas,
    testing::Values(
        CasoRecusa{"tipoImposto",
                   {{"VALOR_UNITARIO_1", "7"}, {"TIPO_IMPOSTO_2", "X"}},
                   "Tipo imposto inválido. Os valores permitidos são \"%\" e \"$\" !"},
        CasoRecusa{"unidadeSemConversao",
                   {{"VALOR_UNITARIO_1", "7"}, {"UNIDADE_COMPRA_1", "KG"}},
                   "A unidade de medida informada não está cadastrada para o material 1!\rPor "
                   "favor informe uma unidade válida ou cadastre-a no Cadastro de Materiais, aba "
                   "Compras , grupo Conversão de Unidades!"}),
    [](const testing::TestParamInfo<CasoRecusa> &info) { return std::string(info.param.nome); });

// A changed purchase quantity without a justification goes back to what it was while the rest
// of the row is saved; a quantity equal to the requested one clears an earlier justification.
TEST_F(PrecosCotacao, QuantityWithoutJustificationReverts)
{
    Prepara(63, 2);
    Exec("UPDATE orbeq_mat.cotacao_compra_material SET justificativa_quantidade = 'MENOS', "
         "usuario_justificativa_qtd = 'X', data_justificativa_qtd = trunc(sysdate()), "
         "quantidade_compra = 8 WHERE id_cotacao_compra_fornecedor = " +
         IdParticipante(63, 2));
    ComDetalhe(63, [&](TF_CotacaoCompraDetalhe &f) {
        Digita(f, {{"TIPO_IMPOSTO_1", "$"},
                   {"QUANTIDADE_COMPRA_1", "12"},
                   {"VALOR_UNITARIO_1", "3"},
                   {"TIPO_IMPOSTO_2", "$"},
                   {"QUANTIDADE_COMPRA_2", "10"}});
        // The justification is asked for and cancelled.
        dialogs->ExpectModal<TF_CotacaoCompraDetalheJustificativa>(
            [](TF_CotacaoCompraDetalheJustificativa &j) {
                EXPECT_FALSE(j.vencedor);
                j.B_Cancela->click();
            });
        f.Q_Material->Post();
        dialogs->Verify();
        EXPECT_EQ(NoGrid(f, "QUANTIDADE_COMPRA_1"), "10");
        EXPECT_EQ(NoGrid(f, "VALOR_TOTAL_1"), "30");
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    EXPECT_EQ(NoBanco(63, 1, "quantidade_compra"), "10.0000");
    EXPECT_EQ(NoBanco(63, 1, "valor_unitario"), "3.00000");
    EXPECT_EQ(NoBanco(63, 2, "quantidade_compra"), "10.0000");
    EXPECT_EQ(NoBanco(63, 2,
                      "coalesce(justificativa_quantidade, 'limpa') || "
                      "coalesce(usuario_justificativa_qtd, '')"),
              "limpa");
}

// A price from a supplier contract is kept: the message, the old price back, the rest saved.
// Only this participant's row counts, not the supplier's rows in other processes.
TEST_F(PrecosCotacao, ContractPriceIsKept)
{
    Prepara(64, 2);
    Prepara(65, 2);
    Exec(R"(
INSERT INTO orbeq_mat.contrato_fornecedor (id_contrato_fornecedor, codigo_fornecedor, codigo_empresa)
    VALUES (1, 1, 1) ON CONFLICT DO NOTHING;
INSERT INTO orbeq_mat.contrato_fornecedor_item (id_contrato_fornecedor_item, id_contrato_fornecedor,
    codigo_material, valor_unitario) VALUES (1, 1, 1, 4.00) ON CONFLICT DO NOTHING;
)");
    Exec("UPDATE orbeq_mat.cotacao_compra_material SET id_contrato_fornecedor_item = 1, "
         "valor_unitario = 4 WHERE id_cotacao_compra_fornecedor = " +
         IdParticipante(64, 1));
    ComDetalhe(65, [&](TF_CotacaoCompraDetalhe &f) {
        Digita(f, {{"TIPO_IMPOSTO_1", "$"}, {"VALOR_UNITARIO_1", "5"}});
        f.Q_Material->Post();
    });
    EXPECT_EQ(NoBanco(65, 1, "valor_unitario"), "5.00000");
    ComDetalhe(64, [&](TF_CotacaoCompraDetalhe &f) {
        Digita(f, {{"TIPO_IMPOSTO_1", "$"}, {"VALOR_UNITARIO_1", "5"}, {"MARCA_1", "ACME"}});
        dialogs->Expect(Message::Error, "Não é possivel alterar o valor do item, pois o mesmo é "
                                        "de origem de um contrato!");
        f.Q_Material->Post();
        dialogs->Verify();
        EXPECT_EQ(NoGrid(f, "VALOR_UNITARIO_1"), "4");
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    EXPECT_EQ(NoBanco(64, 1, "valor_unitario"), "4.00000");
    EXPECT_EQ(NoBanco(64, 1, "marca"), "ACME");
}

// Once a second user set a winner nothing is saved.
TEST_F(PrecosCotacao, NothingSavedOnceAWinnerExists)
{
    Prepara(66, 2);
    ComDetalhe(66, [&](TF_CotacaoCompraDetalhe &f) {
        Exec("UPDATE orbeq_mat.cotacao_compra_material SET vencedor = 1 "
             "WHERE id_cotacao_compra_fornecedor = " +
             IdParticipante(66, 2));
        Digita(f, {{"TIPO_IMPOSTO_1", "$"}, {"VALOR_UNITARIO_1", "5"}});
        dialogs->Expect(Message::Information,
                        "Não é possível alterar os dados, a cotação está encerrada!");
        EXPECT_THROW(f.Q_Material->Post(), vex::platform::EAbort);
        dialogs->Verify();
        f.Q_Material->Cancel();
    });
    EXPECT_EQ(NoBanco(66, 1, "valor_unitario"), "");
}

// BRC tracking: once the process has tracked materials an untracked one is refused, and the
// other way round.
TEST_F(PrecosCotacao, TrackedAndUntrackedMaterialsDoNotMix)
{
    Exec("INSERT INTO orbeq_mat.brc_tipo_material VALUES (1, 'EMBALAGEM') ON CONFLICT DO NOTHING;"
         "UPDATE orbeq_mat.material SET id_tipo_material_brc = 1 WHERE codigo_material = 4;"
         "INSERT INTO orbeq_mat.parametro_materiais (id_parametro_materiais, codigo_empresa, "
         "utiliza_normativa_brc) VALUES (1, 1, 1)");
    NovoProcesso(67, 1);
    Solicitacao(67, 671, 4);
    Solicitacao(67, 672, 5);
    GeraLinhas(67);
    ComDetalhe(67, [&](TF_CotacaoCompraDetalhe &f) {
        EXPECT_EQ(f.FItensRastreados, 1);
        ASSERT_TRUE(f.Q_Material->Locate("CODIGO_MATERIAL", Variant(5)));
        Digita(f, {{"TIPO_IMPOSTO_1", "$"}, {"VALOR_UNITARIO_1", "1"}});
        dialogs->Expect(Message::Error,
                        "ATENÇÃO! Já existe(m) item(s) rastreado(s) e não é permitido inserir um "
                        "item não rastreado. Por favor verifique.");
        EXPECT_THROW(f.Q_Material->Post(), vex::platform::EAbort);
        f.Q_Material->Cancel();
        f.FItensRastreados = 0;
        ASSERT_TRUE(f.Q_Material->Locate("CODIGO_MATERIAL", Variant(4)));
        Digita(f, {{"TIPO_IMPOSTO_1", "$"}, {"VALOR_UNITARIO_1", "1"}});
        dialogs->Expect(Message::Error,
                        "ATENÇÃO! Já existe(m) item(s) não rastreado(s) e não é permitido inserir "
                        "um item rastreado. Por favor verifique.");
        EXPECT_THROW(f.Q_Material->Post(), vex::platform::EAbort);
        dialogs->Verify();
        f.Q_Material->Cancel();
    });
    Exec("UPDATE orbeq_mat.material SET id_tipo_material_brc = NULL WHERE codigo_material = 4");
}

// The write-back is every participant's row or none: when the second participant's update
// fails the first is left as it was and the row stays pending.
TEST_F(PrecosCotacao, WriteBackIsAllOrNothing)
{
    Prepara(68, 2);
    Exec("CREATE FUNCTION orbeq_mat.recusa_preco_teste() RETURNS trigger LANGUAGE plpgsql AS $$ "
         "BEGIN RAISE EXCEPTION 'preço recusado no teste'; END $$;"
         "CREATE TRIGGER recusa_preco_teste BEFORE UPDATE ON orbeq_mat.cotacao_compra_material "
         "FOR EACH ROW WHEN (OLD.id_cotacao_compra_fornecedor = " +
         IdParticipante(68, 2) + ") EXECUTE FUNCTION orbeq_mat.recusa_preco_teste()");
    const auto remove = qScopeGuard([] {
        SuiteDatabase::Get().Admin().Exec(
            "DROP TRIGGER recusa_preco_teste ON orbeq_mat.cotacao_compra_material; "
            "DROP FUNCTION orbeq_mat.recusa_preco_teste()");
    });
    ComDetalhe(68, [&](TF_CotacaoCompraDetalhe &f) {
        Digita(f, {{"TIPO_IMPOSTO_1", "$"},
                   {"VALOR_UNITARIO_1", "6"},
                   {"TIPO_IMPOSTO_2", "$"},
                   {"VALOR_UNITARIO_2", "7"}});
        EXPECT_THROW(f.Q_Material->Post(), vex::platform::Exception);
        EXPECT_TRUE(f.Q_Material->UpdatesPending());
        EXPECT_EQ(NoBanco(68, 1, "valor_unitario"), "");
        EXPECT_EQ(NoGrid(f, "VALOR_UNITARIO_1"), "6");
        f.Q_Material->CancelUpdates();
    });
}

// A participant's total: freight plus its items' total in the database, discount and addition
// by percentage or value, exactly.
struct CasoFornecedor {
    const char *nome;
    const char *itens;
    const char *frete;
    const char *desconto;
    const char *tipoDesconto;
    const char *acrescimo;
    const char *tipoAcrescimo;
    const char *total;
};

void PrintTo(const CasoFornecedor &c, std::ostream *os)
{
    *os << c.nome;
}

class TotalDoFornecedor : public PrecosCotacao,
                          public testing::WithParamInterface<CasoFornecedor> {};

TEST_P(TotalDoFornecedor, FromItemsFreightDiscountAndAddition)
{
    const CasoFornecedor &c = GetParam();
    Prepara(69, 1);
    Preco(69, 1, {1, c.itens});
    ComDetalhe(69, [&](TF_CotacaoCompraDetalhe &f) {
        vex::platform::Query *q = f.Slot(1)->Q_Fornecedor;
        q->Edit();
        q->FieldByName("VALOR_FRETE")->SetValue(Variant(Decimal::Parse(c.frete)));
        q->FieldByName("DESCONTO")->SetValue(Variant(Decimal::Parse(c.desconto)));
        q->FieldByName("DESCRICAO_TIPO_DESCONTO")->SetValue(Variant(c.tipoDesconto));
        q->FieldByName("ACRESCIMO")->SetValue(Variant(Decimal::Parse(c.acrescimo)));
        q->FieldByName("DESCRICAO_TIPO_ACRESCIMO")->SetValue(Variant(c.tipoAcrescimo));
        f.ValorTotalFornecedor(q);
        EXPECT_EQ(q->FieldByName("VALOR_TOTAL")->AsDecimal().ToNormalizedString(),
                  Decimal::Parse(c.total).ToNormalizedString());
        f.AtualizaDadosFornecedor(1);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    EXPECT_EQ(DoParticipante(69, 1, "valor_total || tipo_desconto || tipo_acrescimo"),
              std::string(c.total) + (std::string(c.tipoDesconto) == "%" ? "P" : "V") +
                  (std::string(c.tipoAcrescimo) == "%" ? "P" : "V"));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, TotalDoFornecedor,
    testing::Values(
        CasoFornecedor{"descontoPercentual", "200.00", "15.00", "10", "%", "0", "%", "195.00"},
        CasoFornecedor{"descontoValor", "200.00", "15.00", "10", "$", "0", "%", "205.00"},
        CasoFornecedor{"acrescimoPercentual", "200.00", "15.00", "0", "%", "10", "%", "235.00"},
        CasoFornecedor{"acrescimoValor", "200.00", "15.00", "0", "%", "10", "$", "225.00"},
        CasoFornecedor{"centavos", "0.20", "0.10", "0", "%", "0", "%", "0.30"}),
    [](const testing::TestParamInfo<CasoFornecedor> &info) {
        return std::string(info.param.nome);
    });

} // namespace

namespace {

class TermosCotacao : public PrecosCotacao {
protected:
    static void Condicoes()
    {
        Exec(
            "INSERT INTO orbeq_mat.condicao_pagamento_compra (id_condicao_pagamento_compra, "
            "descricao, desconto, codigo_fornecedor) VALUES (31, 'A VISTA', 3, NULL), "
            "(32, 'SO DO FORNECEDOR 9', 0, 9), (33, '30 DIAS', 0, NULL) ON CONFLICT DO NOTHING;"
            "INSERT INTO orbeq_mat.forma_pagamento (codigo_forma_pagamento, descricao, dias) "
            "VALUES (1, 'BOLETO 30', 30) ON CONFLICT DO NOTHING;"
            "INSERT INTO orbeq_mat.condicao_pagamento_compra_item (id_condicao_pagamento_compra_i, "
            "id_condicao_pagamento_compra, codigo_forma_pagamento, percentual_pagamento) VALUES "
            "(331, 33, 1, 100) ON CONFLICT DO NOTHING");
    }
};

// Emitente and A Retirar clear and lock the freight value and recompute the total;
// Destinatário opens it again.
TEST_F(TermosCotacao, FreightTypeLocksTheFreightValue)
{
    Prepara(70, 1);
    Preco(70, 1, {1, "100.00"});
    Exec("UPDATE orbeq_mat.cotacao_compra_fornecedor SET tipo_frete = 'F', valor_frete = 50 "
         "WHERE id_cotacao_compra = 70");
    ComDetalhe(70, [&](TF_CotacaoCompraDetalhe &f) {
        SlotFornecedor *s = f.Slot(1);
        EXPECT_TRUE(s->edtValorFrete->isEnabled());
        s->rdgFretePorConta->Button(0)->click();
        EXPECT_FALSE(s->edtValorFrete->isEnabled());
        EXPECT_EQ(s->Q_Fornecedor->FieldByName("VALOR_FRETE")->AsInteger(), 0);
        EXPECT_EQ(s->Q_Fornecedor->FieldByName("VALOR_TOTAL")->AsDecimal().ToNormalizedString(),
                  "100");
        s->rdgFretePorConta->Button(1)->click();
        EXPECT_TRUE(s->edtValorFrete->isEnabled());
        f.AtualizaDadosFornecedor(0);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    EXPECT_EQ(DoParticipante(70, 1, "tipo_frete || valor_frete || '/' || valor_total"),
              "F0.00/100.00");
}

// A condition's discount is taken when the condition is chosen, and not again when the box is
// left without a change; a condition of another supplier is refused and keeps the focus.
TEST_F(TermosCotacao, PaymentConditionDiscountOnceAndUnknownRefused)
{
    Condicoes();
    Prepara(71, 1);
    ComDetalhe(71, [&](TF_CotacaoCompraDetalhe &f) {
        vex::platform::Query *q = f.Slot(1)->Q_Fornecedor;
        f.cmbPrazoPagamentoEnter(1);
        q->Edit();
        q->FieldByName("ID_CONDICAO_PAGAMENTO_COMPRA")->SetValue(Variant(31));
        f.cmbPrazoPagamentoExit(1);
        EXPECT_EQ(q->FieldByName("DESCONTO")->AsInteger(), 3);
        EXPECT_EQ(q->FieldByName("DESCRICAO_TIPO_DESCONTO")->AsString(), "%");
        EXPECT_EQ(q->FieldByName("DESCRICAO_CONDICAO_PAGAMENTO")->AsString(), "A VISTA");
        q->FieldByName("DESCONTO")->SetValue(Variant(0));
        f.cmbPrazoPagamentoEnter(1);
        f.cmbPrazoPagamentoExit(1);
        EXPECT_EQ(q->FieldByName("DESCONTO")->AsInteger(), 0);

        q->FieldByName("ID_CONDICAO_PAGAMENTO_COMPRA")->SetValue(Variant(32));
        dialogs->Expect(Message::Error, "Prazo Pagamento não localizado para o Fornecedor!");
        EXPECT_THROW(f.cmbPrazoPagamentoExit(1), vex::platform::EAbort);
        dialogs->Verify();
        q->FieldByName("ID_CONDICAO_PAGAMENTO_COMPRA")->SetValue(Variant(31));
        f.AtualizaDadosFornecedor(1);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    EXPECT_EQ(
        DoParticipante(71, 1, "id_condicao_pagamento_compra || '/' || desconto || tipo_desconto"),
        "31/0.00P");
}

// A participant moving to a second currency switches the conversion on: the materials query is
// read again with its totals converted.
TEST_F(TermosCotacao, SecondCurrencySwitchesConversionOn)
{
    Prepara(72, 2);
    Preco(72, 2, {1, "20.00"});
    ComDetalhe(72, [&](TF_CotacaoCompraDetalhe &f) {
        EXPECT_EQ(NoGrid(f, "VALOR_TOTAL_CONVERTIDO_2"), "20");
        vex::platform::Query *q = f.Slot(2)->Q_Fornecedor;
        q->Edit();
        q->FieldByName("CODIGO_MOEDA")->SetValue(Variant(2));
        f.edtMoedaExit(2);
        EXPECT_EQ(q->FieldByName("CIFRA_MOEDA")->AsString(), "US$");
        f.AtualizaDadosFornecedor(2);
        EXPECT_EQ(f.Q_Material->ParamByName("converter").Value().AsString(), "S");
        EXPECT_EQ(NoGrid(f, "VALOR_TOTAL_CONVERTIDO_2"), "102.47");
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    EXPECT_EQ(DoParticipante(72, 2, "codigo_moeda"), "2");
}

// Closing a participant whose validity ended yesterday is refused and it stays open; a
// participant closed earlier whose validity has since ended is still saved, and stays closed.
TEST_F(TermosCotacao, ValidityHoldsOnlyWhenClosingNow)
{
    Prepara(73, 2);
    Exec("UPDATE orbeq_mat.cotacao_compra_fornecedor SET data_validade = trunc(sysdate()) - 1 "
         "WHERE id_cotacao_compra = 73;"
         "UPDATE orbeq_mat.cotacao_compra_fornecedor SET encerrada = 1 "
         "WHERE id_cotacao_compra_fornecedor = " +
         IdParticipante(73, 2));
    ComDetalhe(73, [&](TF_CotacaoCompraDetalhe &f) {
        vex::platform::Query *aberto = f.Slot(1)->Q_Fornecedor;
        aberto->Edit();
        aberto->FieldByName("ENCERRADA")->SetValue(Variant(1));
        dialogs->Expect(Message::Error,
                        "A Data de Validade deve ser maior ou igual a data atual! ");
        EXPECT_THROW(aberto->Post(), vex::platform::EAbort);
        dialogs->Verify();
        EXPECT_EQ(aberto->State(), vex::platform::dsEdit);
        EXPECT_EQ(aberto->FieldByName("ENCERRADA")->AsInteger(), 0);
        aberto->Cancel();

        vex::platform::Query *fechado = f.Slot(2)->Q_Fornecedor;
        fechado->Edit();
        fechado->FieldByName("PRAZO_ENTREGA")->SetValue(Variant(21));
        fechado->Post();
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    EXPECT_EQ(DoParticipante(73, 1, "encerrada"), "0");
    EXPECT_EQ(DoParticipante(73, 2, "encerrada || '/' || prazo_entrega"), "1/21");
}

// With orders in the process, a changed term or condition is carried into them together with
// the participant's save; when the orders cannot be changed, neither the terms nor the orders
// change and the typed values stay in edit, and saving after the fix works.
TEST_F(TermosCotacao, TermsAndOrdersAreSavedTogether)
{
    Condicoes();
    Prepara(74, 1);
    Exec("INSERT INTO orbeq_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra, "
         "sequencial_ordem_compra, codigo_empresa, codigo_fornecedor, ano_processo, "
         "numero_processo, data_emissao, prazo_entrega, valor_total) VALUES (2024, 7401, 7401, 1, "
         "1, 2024, 74, trunc(sysdate()) - 1, 5, 100.00);"
         "CREATE FUNCTION orbeq_mat.recusa_ordem_teste() RETURNS trigger LANGUAGE plpgsql AS $$ "
         "BEGIN RAISE EXCEPTION 'ordem recusada no teste'; END $$;"
         "CREATE TRIGGER recusa_ordem_teste BEFORE UPDATE ON orbeq_mat.ordem_compra "
         "FOR EACH ROW EXECUTE FUNCTION orbeq_mat.recusa_ordem_teste()");
    bool removido = false;
    const auto remove = qScopeGuard([&] {
        if (!removido)
            SuiteDatabase::Get().Admin().Exec(
                "DROP TRIGGER recusa_ordem_teste ON orbeq_mat.ordem_compra; "
                "DROP FUNCTION orbeq_mat.recusa_ordem_teste()");
    });
    ComDetalhe(74, [&](TF_CotacaoCompraDetalhe &f) {
        vex::platform::Query *q = f.Slot(1)->Q_Fornecedor;
        q->Edit();
        q->FieldByName("PRAZO_ENTREGA")->SetValue(Variant(12));
        q->FieldByName("ID_CONDICAO_PAGAMENTO_COMPRA")->SetValue(Variant(33));
        EXPECT_THROW(q->Post(), vex::platform::Exception);
        EXPECT_EQ(q->State(), vex::platform::dsEdit);
        EXPECT_EQ(q->FieldByName("PRAZO_ENTREGA")->AsInteger(), 12);
        EXPECT_EQ(DoParticipante(74, 1, "coalesce(prazo_entrega, 0)"), "0");

        SuiteDatabase::Get().Admin().Exec(
            "DROP TRIGGER recusa_ordem_teste ON orbeq_mat.ordem_compra; "
            "DROP FUNCTION orbeq_mat.recusa_ordem_teste()");
        removido = true;
        q->Post();
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    EXPECT_EQ(DoParticipante(74, 1, "prazo_entrega || '/' || id_condicao_pagamento_compra"),
              "12/33");
    EXPECT_EQ(Valor("SELECT prazo_entrega || '/' || id_condicao_pagamento_compra || '/' || "
                    "CAST(trunc(previsao_entrega) = trunc(sysdate()) + 11 AS text) "
                    "FROM orbeq_mat.ordem_compra WHERE numero_ordem_compra = 7401"),
              "12/33/true");
    EXPECT_EQ(Valor("SELECT valor_parcela || '/' || CAST(trunc(data_vencimento) = "
                    "trunc(sysdate()) + 41 AS text) FROM orbeq_mat.pagamento_compra "
                    "WHERE numero_processo = 74"),
              "100.00/true");
}

} // namespace

namespace {

// A price typed without leaving the cell is saved when the form closes, unless the winners
// were determined meanwhile.
TEST_F(PrecosCotacao, ClosingSavesAPendingPrice)
{
    Prepara(75, 1);
    ComDetalhe(75, [&](TF_CotacaoCompraDetalhe &f) {
        Digita(f, {{"TIPO_IMPOSTO_1", "$"}, {"VALOR_UNITARIO_1", "2"}});
        f.B_Sair->click();
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    EXPECT_EQ(NoBanco(75, 1, "valor_total"), "20.00");
    EXPECT_EQ(DoParticipante(75, 1, "valor_total"), "20.00");

    ComDetalhe(75, [&](TF_CotacaoCompraDetalhe &f) {
        Digita(f, {{"VALOR_UNITARIO_1", "3"}});
        Exec("UPDATE orbeq_mat.cotacao_compra_material SET vencedor = 1 "
             "WHERE id_cotacao_compra_fornecedor = " +
             IdParticipante(75, 1));
        f.B_Sair->click();
    });
    EXPECT_EQ(NoBanco(75, 1, "valor_total"), "20.00");
}

// Inside a transaction the caller opened, a participant's save joins it and leaves the commit
// to the caller: rolling it back undoes the save.
TEST_F(PrecosCotacao, SaveJoinsTheCallersTransaction)
{
    Prepara(76, 1);
    ComDetalhe(76, [&](TF_CotacaoCompraDetalhe &f) {
        vex::platform::Database &sessao = f.Q_Material->GetDatabase()
                                              ? *f.Q_Material->GetDatabase()
                                              : *f.Slot(1)->Q_Fornecedor->GetDatabase();
        sessao.StartTransaction();
        vex::platform::Query *q = f.Slot(1)->Q_Fornecedor;
        q->Edit();
        q->FieldByName("PRAZO_ENTREGA")->SetValue(Variant(30));
        q->Post();
        EXPECT_TRUE(sessao.InTransaction());
        sessao.Rollback();
    });
    EXPECT_EQ(DoParticipante(76, 1, "coalesce(prazo_entrega, 0)"), "0");
}

// Detaching one of two requests writes the remaining quantity to the open participant and
// saves every participant's total; the closed participant keeps its quantity.
TEST_F(PrecosCotacao, DetachWritesQuantitiesAndTotals)
{
    NovoProcesso(77, 2);
    Exec("UPDATE orbeq_mat.cotacao_compra_fornecedor SET encerrada = 1 "
         "WHERE id_cotacao_compra_fornecedor = " +
         IdParticipante(77, 2));
    Solicitacao(77, 771, 1, "10");
    Solicitacao(77, 772, 1, "5");
    GeraLinhas(77);
    Exec("UPDATE orbeq_mat.cotacao_compra_material SET valor_unitario = 2, valor_total = 30, "
         "tipo_imposto = 'V' WHERE id_cotacao_compra_fornecedor IN (" +
         IdParticipante(77, 1) + ", " + IdParticipante(77, 2) + ")");
    ComDetalhe(77, [&](TF_CotacaoCompraDetalhe &f) {
        dialogs->Expect(Message::Confirmation, "Deseja excluir a solicitação?")
            .Answer(vex::platform::mrYes);
        dialogs->ExpectModal<TF_PesquisaGlobal2>([&](TF_PesquisaGlobal2 &pesquisa) {
            ASSERT_TRUE(pesquisa.Query->Locate("Número", Variant(" 2024/772")));
            pesquisa.B_OK->click();
        });
        f.b_ExcluiSolicitacao->click();
        dialogs->Verify();
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    EXPECT_EQ(NoBanco(77, 1, "quantidade_compra || '/' || valor_total"), "10.0000/20.00");
    EXPECT_EQ(NoBanco(77, 2, "quantidade_compra"), "15.0000");
    EXPECT_EQ(DoParticipante(77, 1, "valor_total"), "20.00");
    EXPECT_EQ(DoParticipante(77, 2, "valor_total || '/' || encerrada"), "30.00/1");
}

} // namespace

namespace {

// The button beside the payment condition saves a pending materials row and opens the payment
// conditions register; a condition registered there is offered at once.
TEST_F(PrecosCotacao, ConditionsRegisterFromTheSlot)
{
    Prepara(78, 1);
    ComDetalhe(78, [&](TF_CotacaoCompraDetalhe &f) {
        Digita(f, {{"TIPO_IMPOSTO_1", "$"}, {"VALOR_UNITARIO_1", "4"}});
        const int antes = f.Slot(1)->Q_PrazoPagamento->RecordCount();
        dialogs->ExpectModal<TF_CondicaoPagamentoCompra>([](TF_CondicaoPagamentoCompra &c) {
            SuiteDatabase::Get().Admin().Exec(
                "INSERT INTO orbeq_mat.condicao_pagamento_compra (id_condicao_pagamento_compra, "
                "descricao, desconto) VALUES (7801, 'NOVA CONDICAO', 0)");
            c.B_Sair->click();
        });
        f.Slot(1)->btnCadastroPrazoPagamento->click();
        dialogs->Verify();
        EXPECT_EQ(f.Q_Material->State(), vex::platform::dsBrowse);
        EXPECT_EQ(f.Slot(1)->Q_PrazoPagamento->RecordCount(), antes + 1);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    EXPECT_EQ(NoBanco(78, 1, "valor_total"), "40.00");
}

} // namespace

namespace {

// A materials row whose write failed: what the grids and the database show while it is pending.
class LinhaPendente : public PrecosCotacao {
protected:
    // Process 79 with one open participant and requests of materials 1 and 2.
    void Prepara79()
    {
        NovoProcesso(79, 1);
        Solicitacao(79, 791, 1, "10");
        Solicitacao(79, 792, 2, "4");
        GeraLinhas(79);
    }
    // A click on another row of the materials grid, as the user gives it.
    static void Clica(TF_CotacaoCompraDetalhe &f, int linha)
    {
        QTableView *grade = f.cxGridMaterial->View();
        const QModelIndex celula = f.cxGridMaterial->Model()->index(linha, 0);
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {},
                          grade->visualRect(celula).center());
        QApplication::processEvents();
    }
    // Whether a row is marked as still to be written: red italic text in the materials grid, in
    // the lowest values' grid and in the participant's grid, and a red corner on the material's
    // name, which shows on the current row too.
    static bool Marcada(TF_CotacaoCompraDetalhe &f, int linha)
    {
        int marcadas = 0;
        for (vex::platform::DBGrid *grade :
             {f.cxGridMaterial, f.cxGridValorIdeal, f.Slot(1)->cxGrid}) {
            vex::platform::CellStyle estilo;
            grade->OnGetCellStyle(linha, 0, estilo);
            if (estilo.font && estilo.font->italic() && estilo.foreground == QColor(Qt::red))
                ++marcadas;
        }
        const QVariant canto = f.cxGridMaterial->Model()->data(
            f.cxGridMaterial->Model()->index(linha, 0), vex::platform::DBGridModel::MarkRole);
        if (canto.isValid() && canto.value<QColor>() == QColor(Qt::red))
            ++marcadas;
        EXPECT_TRUE(marcadas == 0 || marcadas == 4) << marcadas;
        return marcadas == 4;
    }
};

// A price the server refuses stays pending: leaving the row writes it again, and while that
// fails the grid stays on it, marked, with what was typed; once the typing is mended the row is
// written and the grid moves.
TEST_F(LinhaPendente, LeavingARefusedRowWritesItAgain)
{
    Prepara79();
    ComDetalhe(79, [&](TF_CotacaoCompraDetalhe &f) {
        f.activateWindow();
        QApplication::processEvents();
        ASSERT_TRUE(f.Q_Material->Locate("CODIGO_MATERIAL", Variant(1)));
        Digita(
            f,
            {{"TIPO_IMPOSTO_1", "%"}, {"VALOR_UNITARIO_1", "6"}, {"PERCENTUAL_ICMS_1", "123456"}});
        for (int vez = 1; vez <= 2; ++vez) {
            Clica(f, 1);
            EXPECT_EQ(f.Q_Material->RecNo(), 1) << vez;
            EXPECT_EQ(f.cxGridMaterial->View()->currentIndex().row(), 0) << vez;
            EXPECT_EQ(erros.size(), vez);
            EXPECT_TRUE(f.Q_Material->UpdatesPending()) << vez;
            EXPECT_TRUE(Marcada(f, 0)) << vez;
            EXPECT_FALSE(Marcada(f, 1)) << vez;
            EXPECT_EQ(NoGrid(f, "PERCENTUAL_ICMS_1"), "123456");
            EXPECT_EQ(NoBanco(79, 1, "coalesce(CAST(valor_unitario AS text), '-')"), "-");
        }
        f.Q_Material->Edit();
        f.Q_Material->FieldByName("PERCENTUAL_ICMS_1")->SetValue(Variant(Decimal(12)));
        Clica(f, 1);
        EXPECT_EQ(f.Q_Material->RecNo(), 2);
        EXPECT_FALSE(f.Q_Material->UpdatesPending());
        EXPECT_FALSE(Marcada(f, 0));
    });
    EXPECT_EQ(erros.size(), 2);
    EXPECT_EQ(NoBanco(79, 1, "valor_unitario || '/' || percentual_icms || '/' || valor_total"),
              "6.00000/12.0000/67.20");
    EXPECT_EQ(DoParticipante(79, 1, "valor_total"), "67.20");
}

// A write that fails once and succeeds when the row is left again: the row is written, the grid
// moves, the mark goes; a second row written meanwhile never drops the first one's change.
TEST_F(LinhaPendente, PendingRowWrittenOnceTheServerTakesIt)
{
    Prepara79();
    RecusaEscrita recusa("orbeq_mat.cotacao_compra_material", "UPDATE", "NEW.codigo_material = 1",
                         "preço recusado no teste");
    ComDetalhe(79, [&](TF_CotacaoCompraDetalhe &f) {
        f.activateWindow();
        QApplication::processEvents();
        ASSERT_TRUE(f.Q_Material->Locate("CODIGO_MATERIAL", Variant(1)));
        Digita(f, {{"TIPO_IMPOSTO_1", "$"}, {"VALOR_UNITARIO_1", "6"}});
        Clica(f, 1);
        ASSERT_EQ(erros.size(), 1);
        EXPECT_TRUE(erros.first().contains("preço recusado no teste"))
            << erros.first().toStdString();
        EXPECT_EQ(f.Q_Material->RecNo(), 1);
        recusa.Remove();
        Clica(f, 1);
        EXPECT_EQ(f.Q_Material->RecNo(), 2);
        EXPECT_FALSE(Marcada(f, 0));
        // The second material's row is written on its own.
        Digita(f, {{"TIPO_IMPOSTO_1", "$"}, {"VALOR_UNITARIO_1", "2"}});
        f.Q_Material->Post();
    });
    EXPECT_EQ(erros.size(), 1);
    EXPECT_EQ(NoBanco(79, 1, "valor_total"), "60.00");
    EXPECT_EQ(NoBanco(79, 1, "valor_total", 2), "8.00");
    EXPECT_EQ(DoParticipante(79, 1, "valor_total"), "68.00");
}

// An action that reads the materials again ("Localiza") writes a pending row first: while the
// server refuses it the action stops and the typing stays; once it takes it, the row is saved
// and the grids show it from the database.
TEST_F(LinhaPendente, ReadingTheGridsAgainWritesThePendingRowFirst)
{
    Prepara79();
    RecusaEscrita recusa("orbeq_mat.cotacao_compra_material", "UPDATE", "NEW.codigo_material = 1",
                         "preço recusado no teste");
    ComDetalhe(79, [&](TF_CotacaoCompraDetalhe &f) {
        ASSERT_TRUE(f.Q_Material->Locate("CODIGO_MATERIAL", Variant(1)));
        Digita(f, {{"TIPO_IMPOSTO_1", "$"}, {"VALOR_UNITARIO_1", "6"}});
        EXPECT_THROW(f.Q_Material->Post(), vex::platform::Exception);
        f.B_Localiza->click();
        EXPECT_EQ(erros.size(), 1);
        EXPECT_TRUE(f.Q_Material->UpdatesPending());
        EXPECT_EQ(NoGrid(f, "VALOR_UNITARIO_1"), "6");
        recusa.Remove();
        f.B_Localiza->click();
        EXPECT_FALSE(f.Q_Material->UpdatesPending());
        ASSERT_TRUE(f.Q_Material->Locate("CODIGO_MATERIAL", Variant(1)));
        EXPECT_EQ(NoGrid(f, "VALOR_TOTAL_1"), "60");
    });
    EXPECT_EQ(erros.size(), 1);
    EXPECT_EQ(NoBanco(79, 1, "valor_total"), "60.00");
}

// Closing with a pending row asks once, as for any unsaved change: Yes writes it, No drops it,
// Cancel keeps the form open with the row still pending; Yes while the server still refuses
// keeps the form open.
struct CasoFechamento {
    const char *nome;
    int resposta;
    bool recusaContinua;
    bool fecha;
    const char *noBanco;
};

void PrintTo(const CasoFechamento &c, std::ostream *os)
{
    *os << c.nome;
}

class FechamentoPendente : public LinhaPendente,
                           public testing::WithParamInterface<CasoFechamento> {};

TEST_P(FechamentoPendente, ClosingAsksAboutAPendingRow)
{
    const CasoFechamento &c = GetParam();
    Prepara79();
    RecusaEscrita recusa("orbeq_mat.cotacao_compra_material", "UPDATE", "NEW.codigo_material = 1",
                         "preço recusado no teste");
    ComDetalhe(79, [&](TF_CotacaoCompraDetalhe &f) {
        ASSERT_TRUE(f.Q_Material->Locate("CODIGO_MATERIAL", Variant(1)));
        Digita(f, {{"TIPO_IMPOSTO_1", "$"}, {"VALOR_UNITARIO_1", "6"}});
        EXPECT_THROW(f.Q_Material->Post(), vex::platform::Exception);
        if (!c.recusaContinua)
            recusa.Remove();
        dialogs->Expect(Message::Confirmation, "Dados alterados. Deseja gravar o registro?")
            .Answer(c.resposta);
        f.B_Sair->click();
        dialogs->Verify();
        EXPECT_EQ(f.ModalResult() != vex::platform::mrNone, c.fecha);
        if (!c.fecha) {
            EXPECT_TRUE(f.Q_Material->UpdatesPending());
            EXPECT_EQ(NoGrid(f, "VALOR_UNITARIO_1"), "6");
            f.Q_Material->CancelUpdates();
        }
    });
    EXPECT_EQ(NoBanco(79, 1, "coalesce(valor_total, 0)"), c.noBanco);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, FechamentoPendente,
    testing::Values(CasoFechamento{"yesWritesIt", vex::platform::mrYes, false, true, "60.00"},
                    CasoFechamento{"noDropsIt", vex::platform::mrNo, false, true, "0.00"},
                    CasoFechamento{"cancelKeepsTheFormOpen", vex::platform::mrCancel, false, false,
                                   "0.00"},
                    CasoFechamento{"yesStillRefusedKeepsTheFormOpen", vex::platform::mrYes, true,
                                   false, "0.00"}),
    [](const testing::TestParamInfo<CasoFechamento> &info) {
        return std::string(info.param.nome);
    });

} // namespace
