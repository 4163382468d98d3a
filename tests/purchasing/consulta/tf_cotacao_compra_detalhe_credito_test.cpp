// A participant's open supplier credits and the read-only view of one of them with the payments
// identified against it: what is listed, that nothing can be edited or saved, and that closing
// never traps the user and never writes.
#include "core/routines/u_orbeq.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_text.h"
#include "purchasing/consulta/tf_cotacao_compra_detalhe_credito.h"
#include "purchasing/consulta/tf_identificacao_credito_pagar.h"
#include "purchasing/consulta/tf_identificacao_credito_pagar_detalhe.h"
#include "tests/purchasing/comum/cotacao_detalhe_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

using namespace vex::test;
using vex::platform::Message;

namespace {

// The finance tables as they stand, to show that looking at a credit changes nothing.
constexpr const char *EstadoFinanceiro =
    "SELECT (SELECT string_agg(id_credito_pagar || ':' || valor || ':' || "
    "coalesce(to_char(data_identificacao, 'YYYYMMDD'), '-'), ',' ORDER BY id_credito_pagar) "
    "FROM orbeq_fin.credito_pagar) || '|' || (SELECT string_agg(id_pagamento_fatura || ':' || "
    "valor_liquido, ',' ORDER BY id_pagamento_fatura) FROM orbeq_fin.pagamento_fatura) || '|' || "
    "(SELECT count(*) FROM orbeq_fin.credito_pagar_identificado)";

// Supplier 5 has three open credits, 901 to 903, and one already identified, 904. Supplier 6 has
// 905, which shows whether the supplier filter works. The tests count on these exact keys and
// values.
class CreditosParticipante : public CotacaoDetalheTeste {
protected:
    void SetUp() override
    {
        CotacaoDetalheTeste::SetUp();
        // The pending value is the credit less its payments. 901 has none and keeps 100; 902 has
        // 60.002 + 40.002 = 100.004, leaving -0.004; 903 has 100.006, leaving -0.006. What makes a
        // credit identified is data_identificacao, so 902 and 903 stay open despite being fully
        // paid. Dates are relative to the server's day, the oldest 40 days back, so the rows do
        // not age.
        Exec(R"(
TRUNCATE orbeq_fin.credito_pagar_identificado, orbeq_fin.pagamento_fatura, orbeq_fin.titulo_pagar,
         orbeq_mat.nota_devolucao, orbeq_mat.nota_saida;
INSERT INTO orbeq_fin.tipo_baixa (codigo_tipo_baixa, descricao) VALUES (3, 'DEVOLUCAO')
    ON CONFLICT DO NOTHING;
INSERT INTO orbeq_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao)
    VALUES (1, 'DUP', 'DUPLICATA') ON CONFLICT DO NOTHING;
INSERT INTO orbeq_mat.nota_saida (sequencial_nota_saida, codigo_indice, codigo_empresa) VALUES
    (1, 1, 1), (2, 2, 1);
INSERT INTO orbeq_mat.nota_devolucao (id_nota_devolucao, numero_nota_saida, sequencial_nota_saida)
    VALUES (1, 501, 1), (2, 502, 1), (3, 503, 2), (4, 504, 1), (5, 505, 1);
INSERT INTO orbeq_fin.credito_pagar (id_credito_pagar, data, codigo_fornecedor, codigo_tipo_baixa,
                                     valor, id_nota_devolucao, data_identificacao,
                                     usuario_identificacao) VALUES
    (901, trunc(sysdate()) - 30, 5, 3, 100.00, 1, NULL, NULL),
    (902, trunc(sysdate()) - 20, 5, 3, 100.00, 2, NULL, NULL),
    (903, trunc(sysdate()) - 10, 5, 3, 100.00, 3, NULL, NULL),
    (904, trunc(sysdate()) - 40, 5, 3, 70.00, 4, trunc(sysdate()) - 5, 'FINANCEIRO'),
    (905, trunc(sysdate()) - 15, 6, 3, 80.00, 5, NULL, NULL);
INSERT INTO orbeq_fin.titulo_pagar (sequencial_titulo_pagar, numero_titulo, valor,
                                    data_vencimento, sequencial_especie_titulo) VALUES
    (71, '7100/1', 500, trunc(sysdate()), 1), (72, '7200/1', 500, trunc(sysdate()), 1);
INSERT INTO orbeq_fin.pagamento_fatura (id_pagamento_fatura, sequencial_titulo_pagar, data,
                                        valor_bruto, valor_liquido, acrescimo1, acrescimo2,
                                        desconto1, desconto2) VALUES
    (1, 71, trunc(sysdate()), 60, 60.002, 0, 0, 0, 0),
    (2, 72, trunc(sysdate()), 40, 40.002, 0, 0, 0, 0),
    (3, 71, trunc(sysdate()), 100, 100.006, 0, 0, 0, 0);
INSERT INTO orbeq_fin.credito_pagar_identificado (id_credito_pagar_identificado,
                                                  id_credito_pagar, id_pagamento_fatura) VALUES
    (1, 902, 1), (2, 902, 2), (3, 903, 3);
)");
    }

    // The credits view of supplier 5, opened as the detail form opens it.
    TF_CotacaoCompraDetalheCredito *AbreCreditos(int fornecedor = 5)
    {
        auto *view = vex::platform::CreateForm<TF_CotacaoCompraDetalheCredito>();
        // The query is closed before its parameter changes, and opening it again runs it for the
        // given supplier. The caller owns the view and must call Free() on it.
        view->Q_Credito->Close();
        view->Q_Credito->ParamByName(QStringLiteral("codigo_fornecedor")).SetValue(fornecedor);
        view->Q_Credito->Open();
        return view;
    }
};

// Only the supplier's credits not yet identified are listed, each with what is left of it.
TEST_F(CreditosParticipante, ListsOpenCreditsWithPendingValues)
{
    auto *view = AbreCreditos();
    EXPECT_EQ(view->windowTitle(), QStringLiteral("Detalhes Créditos"));
    std::vector<std::pair<long long, std::string>> linhas;
    // The rows are compared in the order the query returns them. Round(4) limits the decimals
    // without adding zeros, which is why 901 reads "100.00" beside "-0.0040".
    for (view->Q_Credito->First(); !view->Q_Credito->Eof(); view->Q_Credito->Next())
        linhas.emplace_back(view->Q_Credito->FieldByName("ID_CREDITO_PAGAR")->AsInteger(),
                            view->Q_Credito->FieldByName("VALOR_PENDENTE")
                                ->AsDecimal()
                                .Round(4)
                                .ToString()
                                .toStdString());
    const std::vector<std::pair<long long, std::string>> esperado = {
        {901, "100.00"}, {902, "-0.0040"}, {903, "-0.0060"}};
    EXPECT_EQ(linhas, esperado);
    // The loop above ended past the last row, so the cursor goes back to credit 901 before the
    // grid is read. The cell shows the value with a decimal comma.
    view->Q_Credito->First();
    EXPECT_EQ(view->DBGrid1->Model()->data(view->DBGrid1->Model()->index(0, 3), Qt::DisplayRole).toString(),
              QStringLiteral("100,00"));
    view->Free();
}

// The credit opened from the view is read-only, shows its payments and their total, and always
// closes; only the pending value shown follows the payments, and nothing is written.
TEST_F(CreditosParticipante, CreditDetailIsReadOnlyAndAlwaysCloses)
{
    struct Caso {
        const char *rotulo;
        int credito;
        int pagamentos;
        const char *total;      // VALOR_TOTAL exactly, empty for none
        double pendente;        // VALOR_PENDENTE after closing
        bool avisa;             // the total passes the credit's value
    };
    // The total is compared with the credit after rounding to cents: 100.004 becomes 100.00 and
    // does not pass 100.00, while 100.006 becomes 100.01 and does.
    const Caso casos[] = {
        {"no payments", 901, 0, "", 100.00, false},
        {"100,004 rounds to the credit's value", 902, 2, "100.0040", -0.004, false},
        {"100,006 rounds above it", 903, 1, "100.0060", -0.006, true},
    };
    // The snapshot is taken once, before any credit is opened, and compared after each case, so a
    // write in an earlier case could not become part of the expected state.
    const std::string antes = Valor(EstadoFinanceiro);
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.rotulo);
        auto *view = AbreCreditos();
        // The button opens the credit under the cursor, so the row must be located first.
        ASSERT_TRUE(view->Q_Credito->Locate(QStringLiteral("ID_CREDITO_PAGAR"), caso.credito));
        // The checks on the detail form run inside the handler. This flag proves that the form did
        // open, as otherwise none of them would have run.
        bool mostrou = false;
        dialogs->ExpectModal<TF_IdentificacaoCreditoPagarDetalhe>(
            [&](TF_IdentificacaoCreditoPagarDetalhe &d) {
                mostrou = true;
                EXPECT_EQ(d.windowTitle(), QStringLiteral("Detalhes Crédito Fornecedor"));
                // The detail works with the identification list behind it. That form exists while
                // the detail is open but stays hidden, and it must be gone once the click returns.
                ASSERT_NE(F_IdentificacaoCreditoPagar, nullptr);
                EXPECT_FALSE(F_IdentificacaoCreditoPagar->isVisible());
                EXPECT_EQ(d.MainTable->FieldByName("ID_CREDITO_PAGAR")->AsInteger(),
                          caso.credito);
                EXPECT_FALSE(d.B_Grava->isVisible());
                EXPECT_FALSE(d.B_Grava->isEnabled());
                EXPECT_FALSE(d.Grava1->isVisible());
                EXPECT_FALSE(d.Grava1->isEnabled());
                EXPECT_FALSE(d.Novo1->isVisible());
                EXPECT_TRUE(d.B_Sair->isEnabled());
                EXPECT_TRUE(d.edtPesquisa->isReadOnly());
                EXPECT_FALSE(d.B_Baixar->isEnabled());
                EXPECT_FALSE(d.B_Modifica->isEnabled());
                EXPECT_EQ(d.cbCriterio->currentText(), QStringLiteral("Chave"));
                EXPECT_EQ(d.Q_Titulo->RecordCount(), caso.pagamentos);
                vex::platform::Field *total = d.Q_Total->FieldByName("VALOR_TOTAL");
                // With no payments the sum is null, not zero, so null is turned into an empty text
                // to match the case table.
                EXPECT_EQ(total->IsNull() ? QString() : total->AsDecimal().ToString(),
                          QString::fromLatin1(caso.total));
                // Only credit 903 brings up the message, so it is expected just before the click
                // that triggers it. It warns without holding the form open: the modal result below
                // must still be set.
                if (caso.avisa)
                    dialogs->Expect(Message::Error, "ATENÇÃO: O Total líquido dos títulos, "
                                                    "ultrapassa o valor do crédito !");
                d.B_Sair->click();
                EXPECT_NE(d.ModalResult(), vex::platform::mrNone);
                // The click has set the result but the handler is still running, so the record can
                // be read. The pending value has been recalculated from the payments, 100 -
                // 100.004 = -0.004 for credit 902, yet it must not count as a change waiting to be
                // saved.
                EXPECT_DOUBLE_EQ(d.MainTable->FieldByName("VALOR_PENDENTE")->AsFloat(),
                                 caso.pendente);
                EXPECT_FALSE(d.MainTable->UpdatesPending());
            });
        view->b_detalhes->click();
        EXPECT_TRUE(mostrou);
        EXPECT_EQ(F_IdentificacaoCreditoPagar, nullptr);
        view->Free();
        EXPECT_EQ(Valor(EstadoFinanceiro), antes);
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// The total of the payments is shown in money format the first time the view opens.
TEST_F(CreditosParticipante, CreditDetailShowsItsTotalFormatted)
{
    // The payments add up to 30000 + 600 = 30600. The credit is raised to 40000 so that the total
    // stays below it and closing brings up no message. A total above a thousand shows the
    // thousands separator too.
    Exec(
        "UPDATE orbeq_fin.credito_pagar SET valor = 40000 WHERE id_credito_pagar = 902;"
        "UPDATE orbeq_fin.pagamento_fatura SET valor_liquido = 30000 WHERE id_pagamento_fatura = 1;"
        "UPDATE orbeq_fin.pagamento_fatura SET valor_liquido = 600 WHERE id_pagamento_fatura = 2");
    auto *view = AbreCreditos();
    ASSERT_TRUE(view->Q_Credito->Locate(QStringLiteral("ID_CREDITO_PAGAR"), 902));
    QString total;
    dialogs->ExpectModal<TF_IdentificacaoCreditoPagarDetalhe>(
        [&](TF_IdentificacaoCreditoPagarDetalhe &d) {
            // The text is copied while the form is open, because the label cannot be relied on
            // after the click returns.
            total = d.DBTTotal->text();
            d.B_Sair->click();
        });
    view->b_detalhes->click();
    view->Free();
    EXPECT_EQ(total, QStringLiteral("30.600,00"));
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// The view lists a credit whatever its identification state when both marked parts are off.
TEST_F(CreditosParticipante, CreditListFindsIdentifiedCreditsToo)
{
    auto *lista = vex::platform::CreateForm<TF_IdentificacaoCreditoPagar>();
    EXPECT_EQ(lista->windowTitle(), QStringLiteral("Identificação Crédito Fornecedor"));
    // Creating the list creates the detail form with it, and freeing the list must clear the
    // detail's global pointer as well, as the last check shows.
    ASSERT_NE(F_IdentificacaoCreditoPagarDetalhe, nullptr);
    vex::platform::Query *q = lista->Q_Credito;
    // The two flags switch the marked parts of the query on or off. A chave or fornecedor of 0
    // means no filter on that column.
    struct Caso {
        const char *rotulo;
        bool pendente, identificado;
        int chave;
        int fornecedor;
        std::vector<int> esperado;
    };
    // Credit 904 is the one that tells the states apart: the pending part leaves it out, the
    // identified part returns it alone, and with both parts off its key finds it. Without a
    // supplier, 905 of supplier 6 joins the pending ones.
    const Caso casos[] = {
        {"only pending", true, false, 0, 5, {901, 902, 903}},
        {"only identified", false, true, 0, 5, {904}},
        {"both, by key", false, false, 904, 5, {904}},
        {"any supplier", true, false, 0, 0, {901, 902, 903, 905}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.rotulo);
        // The change to the SQL stays in the query from one case to the next, so both parts are
        // set in every pass, before the query opens.
        HabilitaTrechoSQL(q, {QStringLiteral("PENDENTE")}, caso.pendente);
        HabilitaTrechoSQL(q, {QStringLiteral("IDENTIFICADO")}, caso.identificado);
        q->ParamByName("codigo_fornecedor").SetValue(caso.fornecedor);
        q->ParamByName("chave").SetValue(caso.chave);
        // The rows are dated by the database, so the period is counted from the server's date and
        // not from this machine's clock. Sixty days back takes in the oldest credit, 40 days old.
        const vex::platform::DateTime hoje = DataServidor();
        q->ParamByName("data_inicial").SetValue(hoje - 60);
        q->ParamByName("data_final").SetValue(hoje);
        q->Open();
        std::vector<int> ids;
        for (q->First(); !q->Eof(); q->Next())
            ids.push_back(int(q->FieldByName("ID_CREDITO_PAGAR")->AsInteger()));
        // The keys are sorted because this test is about which credits are found, not their order.
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(ids, caso.esperado);
        q->Close();
    }
    lista->Free();
    EXPECT_EQ(F_IdentificacaoCreditoPagarDetalhe, nullptr);
}

} // namespace
