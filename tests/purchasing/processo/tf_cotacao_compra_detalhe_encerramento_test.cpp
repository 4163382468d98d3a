// Closing through the purchase process detail form: a participant's quotation closed and
// reopened with its checks, and the process closed into orders all or nothing, with the list
// brought to the closed process.
#include "platform/db/query.h"
#include "platform/ui/db_check_box.h"
#include "platform/ui/db_text.h"
#include "purchasing/fechamento/tf_cotacao_compra_detalhe_fechamento_tela.h"
#include "tests/purchasing/comum/cotacao_detalhe_fixture.h"

#include <QCheckBox>
#include <QFrame>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QToolButton>

#include <functional>

using namespace vex::test;
using vex::platform::Message;
using vex::platform::ScriptedDialogs;
using vex::platform::mrNo;
using vex::platform::mrYes;

namespace {

// Asked when btnEnviarParaAprovacao is clicked on the closing form; ClosingFormReleasesAndUndoes
// answers it with Yes.
const QString PerguntaEnviar = QStringLiteral(
    "Todas as Ordens de Compra relacionadas a esse processo serão enviados para aprovação! "
    "Confirma?");
// Asked when btnDesfazerFechamento is clicked, before the orders are undone.
const QString PerguntaDesfazer = QStringLiteral(
    "Este processo, cancelará as ordens de compra que foram liberadas para aprovação, deseja "
    "continuar ?");

// The captions of the closing form's order tabs.
QStringList Abas(const TF_CotacaoCompraDetalheFechamento &f)
{
    // The captions are gathered in tab order, so comparing the result with a list checks the
    // number and order of the tabs as well as their texts.
    QStringList abas;
    for (int i = 0; i < f.tabOC->count(); ++i)
        abas << f.tabOC->tabText(i);
    return abas;
}

// Expects the closing form shown modally from the detail form `detalhe` (its owner), records its
// tabs into `abas` and runs `trabalho` on it; it is left with Sair when still open.
void EsperaFechamento(ScriptedDialogs &dialogs, TF_CotacaoCompraDetalhe &detalhe,
                      QStringList &abas,
                      const std::function<void(TF_CotacaoCompraDetalheFechamento &)> &trabalho = {})
{
    abas.clear();
    // Stays in the list if the closing form never shows, so a comparison with the expected orders
    // fails instead of passing on an empty list or on the tabs of an earlier call.
    abas << QStringLiteral("(not shown)");
    // The handler runs later, during the click that shows the form, when this function has already
    // returned. `trabalho` is therefore copied, since its default argument would be gone by then,
    // while `dialogs`, `detalhe` and `abas` are held by reference and must outlive that click.
    dialogs.ExpectModal<TF_CotacaoCompraDetalheFechamento>(
        [&dialogs, &detalhe, &abas, trabalho](TF_CotacaoCompraDetalheFechamento &f) {
            EXPECT_EQ(f.parentWidget(), &detalhe);
            // Read before `trabalho` runs, because that may undo the orders or close the form.
            abas = Abas(f);
            // Calling an empty std::function throws, so the default argument has to be skipped
            // here.
            if (trabalho)
                trabalho(f);
            // A button pressed by `trabalho` may already have ended the form with its own result;
            // Sair is for a form that is still waiting.
            if (f.isVisible() && f.ModalResult() == vex::platform::mrNone)
                f.B_Sair->click();
        });
}

// Unticks a status box of the list without refreshing it.
void Desmarca(QCheckBox *caixa)
{
    // Blocks the box's signals until the end of this function, so no handler connected to them
    // reacts to the change. A tick found later must then come from the code under test.
    const QSignalBlocker bloqueio(caixa);
    caixa->setChecked(false);
}

// Builds processes at two stages for the closing tests: Prepara leaves two open participants that
// meet the conditions for closing, and PreparaApurado goes on to closed participants with a
// winner. Encerrada and Retrato read the result back from the database, independently of what the
// form shows.
class FechamentoDetalhe : public CotacaoDetalheTeste {
protected:
    void SetUp() override
    {
        CotacaoDetalheTeste::SetUp();
        // The condition and the form of payment go in before the item that refers to both. ON
        // CONFLICT DO NOTHING lets rows that already exist stand. Prepara gives condition 902 to
        // both participants, as a participant without one cannot be closed.
        Exec("INSERT INTO orbeq_mat.condicao_pagamento_compra (id_condicao_pagamento_compra, "
             "descricao) VALUES (902, 'A VISTA') ON CONFLICT DO NOTHING;"
             "INSERT INTO orbeq_mat.forma_pagamento (codigo_forma_pagamento, descricao, dias) "
             "VALUES (904, 'A VISTA', 0) ON CONFLICT DO NOTHING;"
             "INSERT INTO orbeq_mat.condicao_pagamento_compra_item VALUES (9021, 902, 904, 100) "
             "ON CONFLICT DO NOTHING;");
    }
    // A process with material 1 requested and two participants with terms and values: slot 1
    // at 100.00, slot 2 at 120.00.
    static void Prepara(int numero)
    {
        NovoProcesso(numero, 2);
        // The request's number is derived from the process's, so processes do not share one:
        // process 101 gets request 1011.
        Solicitacao(numero, numero * 10 + 1, 1);
        GeraLinhas(numero);
        for (int o = 1; o <= 2; ++o) {
            // Made anew for each slot, so nothing set for slot 1 carries over to slot 2.
            PrecoTeste p;
            p.total = o == 1 ? "100.00" : "120.00";
            Preco(numero, o, p);
        }
        // Sets what the closing checks ask for: a payment condition, a delivery term and a
        // validity date not yet past. The cases of Encerramentos each spoil one of these to
        // provoke a refusal.
        Exec("UPDATE orbeq_mat.cotacao_compra_fornecedor SET id_condicao_pagamento_compra = 902, "
             "prazo_entrega = 10, data_validade = trunc(sysdate()) + 5 WHERE id_cotacao_compra = " +
             std::to_string(numero));
    }
    // The same with both participants closed and slot 1 winning.
    static void PreparaApurado(int numero)
    {
        Prepara(numero);
        // Written straight to the table, so the checks behind the form's closing button do not run
        // here.
        Exec("UPDATE orbeq_mat.cotacao_compra_fornecedor SET encerrada = 1 WHERE "
             "id_cotacao_compra = " +
             std::to_string(numero));
        // With one material requested, this marks a single winner, which is why CloseIntoOrders
        // expects exactly one order with one item.
        Exec("UPDATE orbeq_mat.cotacao_compra_material SET vencedor = 1 WHERE "
             "id_cotacao_compra_fornecedor = " +
             IdParticipante(numero, 1));
    }
    static std::string Encerrada(int numero, int ordem)
    {
        return Valor("SELECT encerrada FROM orbeq_mat.cotacao_compra_fornecedor WHERE "
                     "id_cotacao_compra_fornecedor = " +
                     IdParticipante(numero, ordem));
    }
    // Gives the full contents of the five tables as one text, for comparing before and after a
    // failed closing. There is no filter by process, so a stray write to another process's rows
    // shows too.
    static std::string Retrato()
    {
        std::string r;
        // The rows are sorted by their JSON text because PostgreSQL promises no order without it,
        // and a rolled back or repeated write could otherwise look like a change. string_agg gives
        // NULL for an empty table, which coalesce turns into an empty text.
        for (const char *tabela :
             {"orbeq_mat.ordem_compra", "orbeq_mat.item_compra", "orbeq_mat.pagamento_compra",
              "orbeq_mat.solicitacao_compra", "orbeq_mat.cotacao_compra_material"})
            r += Valor(std::string("SELECT coalesce(string_agg(row_to_json(t)::text, E'\\n' "
                                   "ORDER BY row_to_json(t)::text), '') FROM ") +
                       tabela + " t") +
                 "\n";
        return r;
    }
};

// ---------------------------------------------------------------------------------------------
// A participant's quotation

struct CasoEncerramento {
    // Becomes part of the test's name, so it must be unique and made of letters and digits. The
    // test body also compares it with "validityYesterday", so renaming that case changes what is
    // expected.
    const char *nome;
    const char *antes;   // SQL run before the form opens (process 100)
    const char *durante; // SQL run by "another user" once the form shows
    int slot;
    const char *mensagem; // empty when the click succeeds
    // The flag stored afterwards, also when the click is refused: "closedByAnotherSessionFirst"
    // expects a message and still "1", the value the other session wrote.
    const char *encerrada;
};

// googletest finds this through the argument's namespace, so it must stay beside the struct;
// without it a failing case is printed as raw bytes.
void PrintTo(const CasoEncerramento &c, std::ostream *os)
{
    *os << c.nome;
}

// Joins the fixture to the case table, so that the parameterised test can use Prepara and
// Encerrada.
class Encerramentos : public FechamentoDetalhe,
                      public testing::WithParamInterface<CasoEncerramento> {};

TEST_P(Encerramentos, CloseOrReopenAParticipant)
{
    const CasoEncerramento &c = GetParam();
    Prepara(100);
    if (*c.antes)
        Exec(c.antes);
    ComDetalhe(100, [&](TF_CotacaoCompraDetalhe &f) {
        // Runs after the form has loaded its data, so the form still shows the old flag while the
        // database holds the new one. That is the situation the "AnotherSession" cases need.
        if (*c.durante)
            Exec(c.durante);
        SlotFornecedor *s = f.Slot(c.slot);
        // Scripted before the click, since the message appears and is answered while click() is
        // still running.
        if (*c.mensagem)
            dialogs->Expect(Message::Error, QString::fromUtf8(c.mensagem));
        s->btnEncerrarCotacao->click();
        dialogs->Verify();
        // A refused save keeps the participant's other changes in edit, its closing undone;
        // every other refusal leaves no edit behind to be saved later.
        EXPECT_EQ(s->Q_Fornecedor->State(), std::string(c.nome) == "validityYesterday"
                                                 ? vex::platform::dsEdit
                                                 : vex::platform::dsBrowse);
        // After a success the caption offers the opposite step: stored "1" offers to undo the
        // closing, stored "0" offers to close. A refused click is not checked for its caption.
        if (!*c.mensagem) {
            EXPECT_EQ(s->btnEncerrarCotacao->text(), std::string(c.encerrada) == "1"
                                                         ? "Desfazer Encerramento Cotação"
                                                         : "Encerrar Cotação");
        }
    });
    // Holds for the refused cases too: a refusal is a scripted message, not an entry in this list.
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    // Also after the form has closed.
    EXPECT_EQ(Encerrada(100, c.slot), c.encerrada);
}

// The SQL of the cases has no WHERE, so it changes both participants, whichever slot is clicked.
// The two validity cases mark the boundary: a date of today is accepted and yesterday's is
// refused.
INSTANTIATE_TEST_SUITE_P(
    Casos, Encerramentos,
    testing::Values(
        CasoEncerramento{"closes", "", "", 1, "", "1"},
        CasoEncerramento{"noPaymentCondition",
                         "UPDATE orbeq_mat.cotacao_compra_fornecedor SET "
                         "id_condicao_pagamento_compra = NULL",
                         "", 1, "É necessário informar os Prazos! ", "0"},
        CasoEncerramento{"noDeliveryTerm",
                         "UPDATE orbeq_mat.cotacao_compra_fornecedor SET prazo_entrega = NULL", "",
                         1, "É necessário informar os Prazos! ", "0"},
        CasoEncerramento{"noPositiveValue",
                         "UPDATE orbeq_mat.cotacao_compra_material SET valor_total = 0", "", 1,
                         "É necessário digitar os valores dos materiais !", "0"},
        CasoEncerramento{"validityYesterday",
                         "UPDATE orbeq_mat.cotacao_compra_fornecedor SET data_validade = "
                         "trunc(sysdate()) - 1",
                         "", 1, "A Data de Validade deve ser maior ou igual a data atual! ", "0"},
        CasoEncerramento{"validityToday",
                         "UPDATE orbeq_mat.cotacao_compra_fornecedor SET data_validade = "
                         "trunc(sysdate())",
                         "", 1, "", "1"},
        CasoEncerramento{"closedByAnotherSessionFirst", "",
                         "UPDATE orbeq_mat.cotacao_compra_fornecedor SET encerrada = 1", 1,
                         "Cotação já encerrada por Outro Usuário! Por favor, saia e entre "
                         "novamente neste Processo de Compra para Atualizar a sua tela! ",
                         "1"},
        CasoEncerramento{"reopens",
                         "UPDATE orbeq_mat.cotacao_compra_fornecedor SET encerrada = 1", "", 2,
                         "", "0"},
        CasoEncerramento{"reopenedByAnotherSessionFirst",
                         "UPDATE orbeq_mat.cotacao_compra_fornecedor SET encerrada = 1",
                         "UPDATE orbeq_mat.cotacao_compra_fornecedor SET encerrada = 0", 2,
                         "Cotação já Desfeita por Outro Usuário! Por favor, saia e entre "
                         "novamente neste Processo de Compra para Atualizar a sua tela! ",
                         "0"}),
    [](const testing::TestParamInfo<CasoEncerramento> &info) {
        // Names each test after its case, as in
        // Casos/Encerramentos.CloseOrReopenAParticipant/closes, in place of a running number.
        return std::string(info.param.nome);
    });

// Closing the last open participant enables the determination; reopening it disables it again.
TEST_F(FechamentoDetalhe, ClosingEveryParticipantEnablesTheDetermination)
{
    Prepara(101);
    // Slot 1 is closed beforehand, which leaves slot 2 as the last open participant.
    Exec("UPDATE orbeq_mat.cotacao_compra_fornecedor SET encerrada = 1 WHERE "
         "id_cotacao_compra_fornecedor = " +
         IdParticipante(101, 1));
    ComDetalhe(101, [&](TF_CotacaoCompraDetalhe &f) {
        // One closed participant out of two is not enough.
        EXPECT_FALSE(f.b_vencedor->isEnabled());
        f.Slot(2)->btnEncerrarCotacao->click();
        EXPECT_TRUE(f.b_vencedor->isEnabled());
        EXPECT_FALSE(f.b_AdicionaSolicitacao->isEnabled());
        // A closed participant's prices are read-only.
        EXPECT_TRUE(f.Q_Material->FieldByName("VALOR_UNITARIO_2")->ReadOnly());
        // The same button reopens a closed participant, so the second click must take back the
        // effects of the first.
        f.Slot(2)->btnEncerrarCotacao->click();
        EXPECT_FALSE(f.b_vencedor->isEnabled());
        EXPECT_FALSE(f.Q_Material->FieldByName("VALOR_UNITARIO_2")->ReadOnly());
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    EXPECT_EQ(Encerrada(101, 2), "0");
}

// ---------------------------------------------------------------------------------------------
// The process into orders

// Yes generates the orders, shows them, moves the form to Closed and the list to the process
// among those released for approval; No generates nothing.
TEST_F(FechamentoDetalhe, CloseIntoOrders)
{
    PreparaApurado(102);
    ComDetalhe(102, [&](TF_CotacaoCompraDetalhe &f) {
        // Inside a lambda an ASSERT returns from the lambda alone, so after a failure here the
        // checks that follow ComDetalhe still run.
        ASSERT_TRUE(f.b_FecharCotacao->isEnabled());
        // Starts unticked so that the tick checked after the closing is known to come from it.
        Desmarca(lista->ckbLiberadoAprovacao);
        dialogs->Expect(Message::Confirmation, "Deseja fechar a compra?").Answer(mrNo);
        f.b_FecharCotacao->click();
        dialogs->Verify();
        EXPECT_EQ(Valor("SELECT count(*) FROM orbeq_mat.ordem_compra"), "0");
        // After No the process is still open and the box can still be changed; after Yes it must
        // be disabled.
        EXPECT_TRUE(f.DBCkbRedespacho->isEnabled());

        QStringList abas;
        dialogs->Expect(Message::Confirmation, "Deseja fechar a compra?").Answer(mrYes);
        // The click that follows brings up two things in turn, the question and then the closing
        // form, and both are scripted before it.
        EsperaFechamento(*dialogs, f, abas);
        f.b_FecharCotacao->click();
        dialogs->Verify();
        // Built as year/number, the form in which both the closing form's tab and DBTxtOrdemCompra
        // show the order.
        const std::string ordem =
            Valor("SELECT ano_ordem_compra || '/' || numero_ordem_compra FROM "
                  "orbeq_mat.ordem_compra WHERE numero_processo = 102");
        // The closing form showed the new order, and left, the detail form is back.
        EXPECT_EQ(abas, QStringList{QString::fromStdString(ordem)});
        EXPECT_TRUE(f.isVisible());
        // Leaving the closing form must not end the detail form with it.
        EXPECT_EQ(f.ModalResult(), vex::platform::mrNone);
        EXPECT_EQ(f.b_FecharCotacao->text(), "&Reabrir Compra");
        EXPECT_FALSE(f.b_vencedor->isEnabled());
        EXPECT_FALSE(f.Slot(1)->PanelFornecedorBotoes->isEnabled());
        EXPECT_FALSE(f.DBCkbRedespacho->isEnabled());
        EXPECT_FALSE(f.lbOrdemCompra->isHidden());
        EXPECT_EQ(f.DBTxtOrdemCompra->text().toStdString(), ordem);
        EXPECT_TRUE(lista->ckbLiberadoAprovacao->isChecked());
        // The list has moved to the closed process, and its row is left in edit.
        EXPECT_EQ(lista->Q_Maintable->FieldByName("NUMERO_PROCESSO")->AsInteger(), 102);
        EXPECT_EQ(lista->Q_Maintable->State(), vex::platform::dsEdit);

        // Reopening shows the orders that exist, without a server call.
        RecusaEscrita semGeracao("orbeq_mat.ordem_compra", "INSERT", "true", "gerou de novo");
        dialogs->Expect(Message::Confirmation, "Deseja reabrir a compra?").Answer(mrYes);
        EsperaFechamento(*dialogs, f, abas);
        f.b_FecharCotacao->click();
        dialogs->Verify();
        // The same form again, its tabs made anew rather than added to.
        EXPECT_EQ(abas, QStringList{QString::fromStdString(ordem)});
        EXPECT_EQ(f.b_FecharCotacao->text(), "&Reabrir Compra");
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    // Still one order and one item after the second pass through the closing form, so reopening
    // added nothing.
    EXPECT_EQ(Valor("SELECT count(*) FROM orbeq_mat.ordem_compra"), "1");
    EXPECT_EQ(Valor("SELECT count(*) FROM orbeq_mat.item_compra"), "1");
}

// Two winners make two orders, one tab each in number order. Sending them to approval from the
// closing form, and later undoing the closing from "&Reabrir Compra", each come back to the
// detail form with the list row showing the stored status: leaving asks nothing.
TEST_F(FechamentoDetalhe, ClosingFormReleasesAndUndoes)
{
    // Each request brings one material: 1051 asks for material 1 and 1052 for material 2.
    NovoProcesso(105, 2);
    Solicitacao(105, 1051, 1);
    Solicitacao(105, 1052, 2);
    GeraLinhas(105);
    // The prices are crossed so that each slot wins one material. Slot 1 has material 1 at 100.00
    // and wins it, but material 2 at 150.00; slot 2 is the reverse. Two winning participants then
    // give two orders.
    for (int o = 1; o <= 2; ++o)
        for (int m = 1; m <= 2; ++m) {
            PrecoTeste p;
            p.material = m;
            p.total = o == m ? "100.00" : "150.00";
            p.vencedor = o == m ? 1 : 0;
            Preco(105, o, p);
        }
    // Fills in the same terms as Prepara, closes both participants and derives the unit values: a
    // total of 100.00 gives 10 and 150.00 gives 15.
    Exec("UPDATE orbeq_mat.cotacao_compra_fornecedor SET id_condicao_pagamento_compra = 902, "
         "prazo_entrega = 10, data_validade = trunc(sysdate()) + 5, encerrada = 1 WHERE "
         "id_cotacao_compra = 105;"
         "UPDATE orbeq_mat.cotacao_compra_material SET valor_unitario = valor_total / 10 WHERE "
         "id_cotacao_compra_fornecedor IN (SELECT id_cotacao_compra_fornecedor FROM "
         "orbeq_mat.cotacao_compra_fornecedor WHERE id_cotacao_compra = 105)");
    // Read from the database at each call, in number order. Without orders the query gives an
    // empty text, which split would turn into a list with one empty entry; SkipEmptyParts makes it
    // an empty list.
    const auto ordens = [] {
        return QString::fromStdString(
                   Valor("SELECT coalesce(string_agg(ano_ordem_compra || '/' || "
                         "numero_ordem_compra, ',' ORDER BY numero_ordem_compra), '') FROM "
                         "orbeq_mat.ordem_compra WHERE numero_processo = 105"))
            .split(u',', Qt::SkipEmptyParts);
    };
    // The stored code behind the label in the list: here "E" goes with "Liberado Aprovação" and
    // "D" with "Pendente".
    const auto situacao = [] {
        return Valor("SELECT situacao FROM orbeq_mat.processo_compra WHERE numero_processo = 105");
    };
    QStringList abas;
    ComDetalhe(105, [&](TF_CotacaoCompraDetalhe &f) {
        dialogs->Expect(Message::Confirmation, "Deseja fechar a compra?").Answer(mrYes);
        EsperaFechamento(*dialogs, f, abas, [&](TF_CotacaoCompraDetalheFechamento &fechamento) {
            // Scripted from inside the closing form's handler, because the question comes from a
            // button pressed while that form is open.
            dialogs->Expect(Message::Confirmation, PerguntaEnviar).Answer(mrYes);
            fechamento.btnEnviarParaAprovacao->click();
            // The button has ended the form itself, so EsperaFechamento does not press Sair
            // afterwards.
            EXPECT_NE(fechamento.ModalResult(), vex::platform::mrNone);
        });
        f.b_FecharCotacao->click();
        dialogs->Verify();
        // Fixes the number first; the comparison of the tabs with the orders would not by itself
        // show that there are two.
        ASSERT_EQ(ordens().size(), 2);
        EXPECT_EQ(abas, ordens());
        EXPECT_EQ(situacao(), "E");
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(lista->Q_Maintable->FieldByName("SITUACAO_COMPRA")->AsString(),
                  "Liberado Aprovação");
        // Nothing may be left unsaved in the list's row, or leaving the detail form would have a
        // change to ask about.
        EXPECT_FALSE(lista->Q_Maintable->UpdatesPending());
    });
    dialogs->Verify();
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    EXPECT_EQ(ValorNaLista(105, "SITUACAO_COMPRA"), "Liberado Aprovação");

    // Kept for the comparison after the undoing, when ordens() is already empty.
    const QStringList geradas = ordens();
    // Opened afresh, so the caption and the orders come from what was stored, not from the state
    // left by the first half.
    ComDetalhe(105, [&](TF_CotacaoCompraDetalhe &f) {
        ASSERT_EQ(f.b_FecharCotacao->text(), "&Reabrir Compra");
        dialogs->Expect(Message::Confirmation, "Deseja reabrir a compra?").Answer(mrYes);
        EsperaFechamento(*dialogs, f, abas, [&](TF_CotacaoCompraDetalheFechamento &fechamento) {
            dialogs->Expect(Message::Confirmation, PerguntaDesfazer).Answer(mrYes);
            fechamento.btnDesfazerFechamento->click();
            EXPECT_NE(fechamento.ModalResult(), vex::platform::mrNone);
        });
        f.b_FecharCotacao->click();
        dialogs->Verify();
        EXPECT_EQ(abas, geradas);
        EXPECT_TRUE(ordens().isEmpty());
        EXPECT_EQ(situacao(), "D");
        // Undoing goes back one stage only: the process can be closed again and the winners'
        // button works.
        EXPECT_EQ(f.b_FecharCotacao->text(), "&Fechar Compra");
        EXPECT_TRUE(f.b_vencedor->isEnabled());
        EXPECT_FALSE(lista->Q_Maintable->UpdatesPending());
    });
    dialogs->Verify();
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    EXPECT_EQ(ValorNaLista(105, "SITUACAO_COMPRA"), "Pendente");
}

// A process whose materials query is empty cannot be closed.
TEST_F(FechamentoDetalhe, EmptyMaterialsCannotBeClosed)
{
    PreparaApurado(103);
    ComDetalhe(103, [&](TF_CotacaoCompraDetalhe &f) {
        // Detaches the requests while the form is open, leaving the process without materials
        // although its participants are closed and a winner is marked.
        Exec("UPDATE orbeq_mat.solicitacao_compra SET numero_processo = NULL, ano_processo = NULL");
        // The form's query was opened before the change, so it has to be rebuilt to come out
        // empty.
        f.MontarAbrirQueryMaterial();
        dialogs->Expect(Message::Confirmation, "Deseja fechar a compra?").Answer(mrYes);
        // The check for items comes after the user has answered Yes, so the question and the
        // refusal are expected in this order.
        dialogs->Expect(Message::Error,
                        "! Atenção! Não é possível fechar a compra sem os itens informados! ");
        f.b_FecharCotacao->click();
        dialogs->Verify();
        EXPECT_EQ(f.b_FecharCotacao->text(), "&Fechar Compra");
    });
    EXPECT_EQ(Valor("SELECT count(*) FROM orbeq_mat.ordem_compra"), "0");
}

// A failure at any write of the generation, or of the grid's rebuild, leaves every table as it
// was before the click, the form in Winners determined, and the error on the error form.
struct CasoFalha {
    const char *nome;
    // Empty selects the other way of failing, where no table write is refused and the rebuild of
    // the grid breaks instead.
    const char *tabela;
    const char *evento;
};

void PrintTo(const CasoFalha &c, std::ostream *os)
{
    *os << c.nome;
}

// Runs the same closing once per point of failure, starting each time from the state
// PreparaApurado builds.
class FalhasFechamento : public FechamentoDetalhe, public testing::WithParamInterface<CasoFalha> {
};

TEST_P(FalhasFechamento, GenerationIsAllOrNothing)
{
    const CasoFalha &c = GetParam();
    PreparaApurado(104);
    // Taken before the form opens, so the later comparisons cover anything the form writes from
    // its opening on.
    const std::string antes = Retrato();
    ComDetalhe(104, [&](TF_CotacaoCompraDetalhe &f) {
        // Held by pointer because one branch alone creates it, and because it must outlast that
        // branch and still be removable before the form closes.
        std::unique_ptr<RecusaEscrita> recusa;
        std::string funcao;
        if (*c.tabela) {
            recusa = std::make_unique<RecusaEscrita>(c.tabela, c.evento, "true", "falha injetada");
        } else {
            // The grid's rebuild fails: a function its statement calls raises.
            funcao = Valor("SELECT pg_get_functiondef('pkg_cotacao_compra_material."
                           "retorna_unidade_cotacao(numeric, numeric, varchar2)'::regprocedure)");
            // The name, argument types, argument names and return type must match the existing
            // function. With other argument types PostgreSQL would add an overload and leave the
            // original in use; a changed argument name or return type it would reject.
            Exec("CREATE OR REPLACE FUNCTION pkg_cotacao_compra_material.retorna_unidade_cotacao("
                 "p_id_cotacao_compra numeric, p_codigo_material numeric, p_unidade varchar2) "
                 "RETURNS varchar2 LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'falha "
                 "injetada'; END $$");
        }
        Desmarca(lista->ckbLiberadoAprovacao);
        // Just the question is expected: after a failure the closing form must not show.
        dialogs->Expect(Message::Confirmation, "Deseja fechar a compra?").Answer(mrYes);
        f.b_FecharCotacao->click();
        dialogs->Verify();
        // Put back while the form is still open, so that neither its later statements nor other
        // tests meet the failing version.
        if (!funcao.empty())
            Exec(funcao);
        // Does nothing in the rebuild case, where no refusal was created.
        recusa.reset();
        EXPECT_EQ(Retrato(), antes);
        EXPECT_EQ(f.b_FecharCotacao->text(), "&Fechar Compra");
        // This caption belongs to a process whose winners are determined, so the failed closing
        // has not cost the user that step.
        EXPECT_EQ(f.b_vencedor->text(), "Limpar Venced&or");
        EXPECT_TRUE(f.DBCkbRedespacho->isEnabled());
        EXPECT_FALSE(lista->ckbLiberadoAprovacao->isChecked());
    });
    // Must be an ASSERT, since first() may not be called on an empty list. Exactly one entry also
    // means that the failure is reported once.
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros.first().contains("falha injetada")) << erros.first().toStdString();
    // Compared again once the form has gone, in case leaving it saved something the failure had
    // left behind.
    EXPECT_EQ(Retrato(), antes);
}

// The four table cases break the generation at different writes. The request link is refused on
// UPDATE because the request row exists already, while orders, items and instalments are new rows.
INSTANTIATE_TEST_SUITE_P(
    Casos, FalhasFechamento,
    testing::Values(CasoFalha{"order", "orbeq_mat.ordem_compra", "INSERT"},
                    CasoFalha{"item", "orbeq_mat.item_compra", "INSERT"},
                    CasoFalha{"requestLink", "orbeq_mat.solicitacao_compra", "UPDATE"},
                    CasoFalha{"instalment", "orbeq_mat.pagamento_compra", "INSERT"},
                    CasoFalha{"materialsRebuild", "", ""}),
    [](const testing::TestParamInfo<CasoFalha> &info) { return std::string(info.param.nome); });

} // namespace
