// The closing form of a purchase process over the test cluster: its orders by tab, the due-date
// tolerance of the instalments, sending every order to approval and undoing the closing, each
// checked in the database.
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_text.h"
#include "purchasing/fechamento/tf_cotacao_compra_detalhe_fechamento_condicao.h"
#include "purchasing/fechamento/tf_cotacao_compra_detalhe_fechamento_dados_bancarios.h"
#include "tests/purchasing/fechamento/fechamento_fixture.h"

#include <QTabBar>
#include <QToolButton>

using namespace vex::test;
using vex::platform::DateTime;
using vex::platform::Message;
using vex::platform::mrNo;
using vex::platform::mrYes;
using vex::platform::Variant;

namespace {

const QString PerguntaEnviar = QStringLiteral(
    "Todas as Ordens de Compra relacionadas a esse processo serão enviados para aprovação! "
    "Confirma?");
const QString PerguntaDesfazer = QStringLiteral(
    "Este processo, cancelará as ordens de compra que foram liberadas para aprovação, deseja "
    "continuar ?");
const QString AlteradasPorOutro = QStringLiteral(
    "As Ordens de Compra deste Processo foram alteradas por outro usuário! Por favor, saia e entre "
    "novamente neste Processo de Compra para Atualizar sua tela! ");

// Gives the plain text of the field in the current record; where the money format matters, the
// tests read DisplayText or the control.
QString Campo(vex::platform::Query *q, const char *nome)
{
    return q->FieldByName(QString::fromLatin1(nome))->AsString();
}

// A trigger that refuses every write of one kind on a table while it exists.
class Recusa {
public:
    // Installed over the administrator's connection. The trigger runs before each row is written,
    // and its exception makes the whole statement fail. It has one fixed name, so a table can hold
    // one of them at a time.
    Recusa(const std::string &tabela, const std::string &evento) : tabela_(tabela)
    {
        SuiteDatabase::Get().Admin().Exec(
            "CREATE OR REPLACE FUNCTION public.vex_recusa() RETURNS trigger LANGUAGE plpgsql AS "
            "$$ BEGIN RAISE EXCEPTION 'escrita recusada em teste'; END $$;"
            "CREATE TRIGGER vex_recusa BEFORE " +
            evento + " ON " + tabela + " FOR EACH ROW EXECUTE FUNCTION public.vex_recusa()");
    }
    // Removes the trigger at the end of the block, even when a failed ASSERT leaves it early. The
    // function stays and is replaced by the next use.
    ~Recusa() { SuiteDatabase::Get().Admin().Exec("DROP TRIGGER vex_recusa ON " + tabela_); }

private:
    // Kept because PostgreSQL needs the table's name to drop a trigger.
    std::string tabela_;
};

// Adds to the shared fixture the reading of one instalment and the steps for changing one through
// its form.
class Fechamento : public FechamentoTeste {
protected:
    // Joins date and value, as in "2024-04-15 400.00", so that one comparison shows a wrong date
    // and a wrong value alike. The payment form code selects the instalment within the supplier's
    // order.
    std::string Vencimento(int processo, int fornecedor, int forma)
    {
        return Valor("SELECT to_char(data_vencimento, 'YYYY-MM-DD') || ' ' || valor_parcela "
                     "FROM orbeq_mat.pagamento_compra WHERE numero_processo = " +
                     std::to_string(processo) +
                     " AND codigo_fornecedor = " + std::to_string(fornecedor) +
                     " AND codigo_forma_pagamento = " + std::to_string(forma));
    }

    // Opens the instalment form on row `linha`, writes the date (and value when given) and
    // saves; true when the form closed saved. A refused save is dropped afterwards.
    bool AlteraParcela(TF_CotacaoCompraDetalheFechamento &f, int linha, const DateTime &data,
                       const char *valor = nullptr, const char *recusa = nullptr)
    {
        // The rows count from 0 while the payment form codes count from 1, so row 0 holds the
        // instalment of code 1.
        f.Q_CondicaoPagamento->MoveTo(linha);
        // Set inside the callback, which runs during the click below, and so already decided when
        // that click returns.
        bool gravou = false;
        dialogs->ExpectModal<TF_CotacaoCompraDetalheFechamentoCondicao>(
            [&](TF_CotacaoCompraDetalheFechamentoCondicao &c) {
                c.MainTable->FieldByName(QStringLiteral("DATA_VENCIMENTO"))
                    ->SetValue(Variant(data));
                if (valor)
                    c.MainTable->FieldByName(QStringLiteral("VALOR_PARCELA"))
                        ->SetAsString(QString::fromLatin1(valor));
                c.B_Grava->click();
                // The form counts as saved when it is hidden or has received a modal result; after
                // a refusal it is still visible and has none.
                gravou = !c.isVisible() || c.ModalResult() != vex::platform::mrNone;
                if (!gravou) {
                    // The refusal keeps the user's values in edit.
                    EXPECT_EQ(c.MainTable->State(), vex::platform::dsEdit);
                    // Both sides must be the bare date: DatePart drops the hour from the field's
                    // value, and the dates passed in have none.
                    EXPECT_EQ(c.MainTable->FieldByName(QStringLiteral("DATA_VENCIMENTO"))
                                  ->AsDateTime()
                                  .DatePart()
                                  .Value(),
                              data.Value());
                    // The pending edit is dropped before the exit button is pressed, so that
                    // closing does not meet unsaved values.
                    c.MainTable->Cancel();
                    c.B_Sair->click();
                }
            });
        // The warning appears while the instalment form is open, so it must be announced before
        // the click that opens that form.
        if (recusa)
            dialogs->Expect(Message::Warning, QString::fromUtf8(recusa));
        f.B_AlteraServico->click();
        return gravou;
    }
};

TEST_F(Fechamento, ShowsEachOrderOnItsTab)
{
    // Each order gives its supplier, its total and its instalments, and each instalment its
    // payment form code and its value.
    ProcessoFechado(
        60, {{1, "1000.00", {{1, "400.00"}, {2, "600.00"}}}, {2, "250.50", {{3, "250.50"}}}});
    ComFechamento(60, [&](TF_CotacaoCompraDetalheFechamento &f) {
        ASSERT_EQ(f.tabOC->count(), 2);
        EXPECT_EQ(Campo(f.Q_OrdemCompra, "OC"), "2024/601");
        EXPECT_EQ(Campo(f.Q_OrdemCompra, "PROCESSO"), "2024 / 60");
        EXPECT_EQ(Campo(f.Q_OrdemCompra, "FORNECEDOR"), "1 - FORNECEDOR 1 LTDA");
        EXPECT_EQ(Campo(f.Q_OrdemCompra, "TIPO_FRETE"), "CIF");
        EXPECT_EQ(Campo(f.Q_OrdemCompra, "PREVISAO"), "10 Dia(s)");
        EXPECT_EQ(Campo(f.Q_OrdemCompra, "DESCRICAO_PREVISAO_ENTREGA"), "11/03/2024");
        EXPECT_EQ(Campo(f.Q_OrdemCompra, "CONDICAO_PAGAMENTO"), "30/60/90");
        EXPECT_EQ(f.Q_OrdemCompra->FieldByName(QStringLiteral("TOTAL_ORDEM"))->DisplayText(),
                  "1.000,00");
        EXPECT_EQ(f.Q_Materiais->RecordCount(), 1);
        EXPECT_EQ(Campo(f.Q_Materiais, "MATERIAL"), "MATERIAL A");
        EXPECT_EQ(f.Q_CondicaoPagamento->RecordCount(), 2);
        // The average is that of the terms alone: 30 and 60 days give 45. Weighted by the values
        // 400 and 600 it would be 48.
        EXPECT_EQ(f.Q_CondicaoPagamento->FieldByName(QStringLiteral("MEDIA"))->AsDecimal(),
                  vex::platform::Decimal(45));
        // The footer adds up the instalments of the order shown, here 400 and 600.
        EXPECT_EQ(f.cxGridCondicao->FooterText(1), "1.000,00");
        EXPECT_TRUE(f.btnEnviarParaAprovacao->isEnabled());
        EXPECT_TRUE(f.B_AlteraServico->isEnabled());

        // Changing the tab must move the order, its instalments and the footer together to the
        // second supplier.
        f.tabOC->setCurrentIndex(1);
        EXPECT_EQ(Campo(f.Q_OrdemCompra, "OC"), "2024/602");
        EXPECT_EQ(Campo(f.Q_OrdemCompra, "FORNECEDOR"), "2 - FORNECEDOR 2 LTDA");
        EXPECT_EQ(f.Q_CondicaoPagamento->RecordCount(), 1);
        EXPECT_EQ(f.cxGridCondicao->FooterText(1), "250,50");
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// The totals of the first order's tab are shown in money format the first time the form opens,
// as those of any other tab.
TEST_F(Fechamento, FirstTabShowsItsTotalsFormatted)
{
    ProcessoFechado(61, {{1, "3780.00"}, {2, "250.50"}});
    // Only the first order gets the tax: 12 % of 3,780.00 is 453.60, which makes a total of
    // 4,233.60. The second keeps 0,00, which shows that the texts follow the tab.
    Exec("UPDATE orbeq_mat.item_compra SET percentual_icms = 12 WHERE numero_ordem_compra = " +
         std::to_string(NumeroOrdem(61, 0)));
    ComFechamento(61, [&](TF_CotacaoCompraDetalheFechamento &f) {
        // The texts are read before any change of tab, because a change would show them anew and
        // hide a fault of the first display.
        EXPECT_EQ(f.tabOC->currentIndex(), 0);
        EXPECT_EQ(f.DBTxtSubTotal->text(), "3.780,00");
        EXPECT_EQ(f.DBTxtICMS->text(), "453,60");
        EXPECT_EQ(f.DBTxtTotalCompra->text(), "4.233,60");
        f.tabOC->setCurrentIndex(1);
        EXPECT_EQ(f.DBTxtSubTotal->text(), "250,50");
        EXPECT_EQ(f.DBTxtICMS->text(), "0,00");
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// Orders already released cannot be sent again nor have their instalments moved.
TEST_F(Fechamento, ReleasedProcessOnlyUndoes)
{
    // The status carries its own quotes because it goes into the SQL as it stands.
    ProcessoFechado(61, {{1, "100.00"}}, "'E'");
    // Together with status E this is what a release leaves in the database, with no need to go
    // through the form.
    Exec("UPDATE orbeq_mat.ordem_compra SET workflow = 1 WHERE numero_processo = 61");
    ComFechamento(61, [&](TF_CotacaoCompraDetalheFechamento &f) {
        EXPECT_FALSE(f.btnEnviarParaAprovacao->isEnabled());
        EXPECT_FALSE(f.B_AlteraServico->isEnabled());
        EXPECT_TRUE(f.btnDesfazerFechamento->isEnabled());
    });
}

TEST_F(Fechamento, InstalmentFormSaysWhenThereAreNoInstalments)
{
    // The third member is an empty list, so the order has no instalments. No instalment form is
    // announced, because the message takes its place.
    ProcessoFechado(62, {{1, "100.00", {}}});
    ComFechamento(62, [&](TF_CotacaoCompraDetalheFechamento &f) {
        dialogs->Expect(Message::Information,
                        QStringLiteral("Atenção! Não existem Parcelas cadastradas para a Condição "
                                       "de Pagamento informada. Por favor, verifique!"));
        f.B_AlteraServico->click();
    });
}

// One change of an instalment: the tolerance in force, the row counted from 0, the new date and
// what the table must hold afterwards. A null valor leaves the value as it was.
struct CasoVencimento {
    const char *nome;
    const char *tipo;
    const char *tolerancia;
    int linha;
    DateTime nova;
    const char *valor;
    const char *mensagem; // nullptr: saved
    const char *gravado;  // the instalment in the database afterwards
};

// The instalment of 30 days is computed to Wed 10/04/2024 (delivery on 11/03 plus 30 days); the
// one of 60 days to Fri 10/05/2024, and the average of 30, 60 and 90 is 60.
TEST_F(Fechamento, DueDateMovesWithinTheTolerance)
{
    const auto dia = [](int mes, int d) { return DateTime::EncodeDate(2024, mes, d); };
    // With 5 days allowed, 15/04 and 05/04 both lie 5 days from 10/04 and pass, while 16/04 lies 6
    // away. 13/04 is a Saturday and is stored as Monday 15/04. With 10 % of 60 the limit is 6
    // days: from 10/05, the 16th passes and the 17th does not. A date equal to the computed one
    // passes even with a tolerance of 0, so that row changes the value alone.
    const CasoVencimento casos[] = {
        {"5 days of 5", "'D'", "5", 0, dia(4, 15), nullptr, nullptr, "2024-04-15 400.00"},
        {"5 days before", "'D'", "5", 0, dia(4, 5), nullptr, nullptr, "2024-04-05 400.00"},
        {"6 days of 5", "'D'", "5", 0, dia(4, 16), nullptr,
         "Atenção! O prazo médio dos vencimentos ultrapassou o limite de dias de tolerância "
         "parametrizado (5 dias) nos parâmetros de Compra.",
         "2024-04-10 400.00"},
        {"Saturday moves to Monday", "'D'", "5", 0, dia(4, 13), nullptr, nullptr,
         "2024-04-15 400.00"},
        {"only the value: no rule", "'D'", "0", 0, dia(4, 10), "399,99", nullptr,
         "2024-04-10 399.99"},
        {"6 days of 10 % of 60", "'P'", "10", 1, dia(5, 16), nullptr, nullptr, "2024-05-16 300.00"},
        {"7 days of 10 % of 60", "'P'", "10", 1, dia(5, 17), nullptr,
         "Atenção! O prazo médio dos vencimentos ultrapassou o limite de dias de tolerância "
         "parametrizado (10 %) nos parâmetros de Compra.",
         "2024-05-10 300.00"},
    };
    // Each row gets a process of its own, from 71 on, so a date stored by one does not become the
    // starting point of the next.
    int processo = 70;
    for (const CasoVencimento &c : casos) {
        SCOPED_TRACE(c.nome);
        ++processo;
        // Set before the form opens. The last argument switches the company's check of the payment
        // data, which is off here.
        Parametros(c.tipo, c.tolerancia, 0);
        // Three instalments, because the percentage applies to the average of their terms: 30, 60
        // and 90 days give 60.
        ProcessoFechado(processo, {{1, "1000.00", {{1, "400.00"}, {2, "300.00"}, {3, "300.00"}}}});
        ComFechamento(processo, [&](TF_CotacaoCompraDetalheFechamento &f) {
            EXPECT_EQ(AlteraParcela(f, c.linha, c.nova, c.valor, c.mensagem),
                      c.mensagem == nullptr);
        });
        // The payment form code is one more than the row. After a refusal this still finds the
        // computed date.
        EXPECT_EQ(Vencimento(processo, 1, c.linha + 1), c.gravado);
        dialogs->Verify();
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// A passing date on a holiday of the company is stored on the next working day.
TEST_F(Fechamento, DueDateOnAHolidayIsMoved)
{
    // 12/04/2024 is a Friday. With that day a holiday, the next working day lies beyond the
    // weekend: Monday the 15th.
    Exec("INSERT INTO orbeq_fin.feriado (codigo_empresa, data) VALUES (1, DATE '2024-04-12')");
    ProcessoFechado(63, {{1, "100.00", {{1, "100.00"}}}});
    ComFechamento(63, [&](TF_CotacaoCompraDetalheFechamento &f) {
        EXPECT_TRUE(AlteraParcela(f, 0, DateTime::EncodeDate(2024, 4, 12)));
    });
    EXPECT_EQ(Vencimento(63, 1, 1), "2024-04-15 100.00");
}

// The answer No leaves the form open and the process exactly as it was.
TEST_F(Fechamento, SendingAnsweredNoChangesNothing)
{
    ProcessoFechado(64, {{1, "100.00"}});
    // The state is kept as one text, so a single comparison afterwards covers all that it gathers
    // about the process and its orders.
    const std::string antes = Estado(64);
    ComFechamento(64, [&](TF_CotacaoCompraDetalheFechamento &f) {
        dialogs->Expect(Message::Confirmation, PerguntaEnviar).Answer(mrNo);
        f.btnEnviarParaAprovacao->click();
        EXPECT_EQ(f.ModalResult(), vex::platform::mrNone);
    });
    EXPECT_EQ(Estado(64), antes);
}

// The second order's instalments miss a cent: neither order is released, the message names it.
TEST_F(Fechamento, InstalmentsNotMatchingTheTotalStopTheSending)
{
    // The first order matches its total and the second has 999.99 against 1000.00. The difference
    // of one cent must hold back both.
    ProcessoFechado(65, {{1, "100.00", {{1, "100.00"}}}, {2, "1000.00", {{1, "999.99"}}}});
    const std::string antes = Estado(65);
    ComFechamento(65, [&](TF_CotacaoCompraDetalheFechamento &f) {
        dialogs->Expect(Message::Confirmation, PerguntaEnviar).Answer(mrYes);
        dialogs->Expect(Message::Warning,
                        QStringLiteral("Atenção! Ordem de Compra (2024/652), não confere os "
                                       "valores das parcelas com os valores da compra, total das "
                                       "parcelas (999,99), total da compra (1000)."));
        f.btnEnviarParaAprovacao->click();
        EXPECT_EQ(f.ModalResult(), vex::platform::mrNone);
        // The form moves to the tab of the order that does not match, so the user sees the one the
        // message names.
        EXPECT_EQ(f.tabOC->currentIndex(), 1);
    });
    EXPECT_EQ(Estado(65), antes);
    // The row in the process list is checked as well as the database, since it must not announce a
    // release that did not happen.
    EXPECT_EQ(ValorNaLista(65, "SITUACAO_COMPRA"), "Pendente");
}

// Without the company's payment check a supplier without payment data does not stop it.
TEST_F(Fechamento, SendingReleasesEveryOrder)
{
    // This supplier would stop the sending if the company's payment check were on.
    SemDadosPagamento(2);
    ProcessoFechado(66, {{1, "100.00"}, {2, "200.00", {{1, "200.00"}}}});
    ComFechamento(66, [&](TF_CotacaoCompraDetalheFechamento &f) {
        dialogs->Expect(Message::Confirmation, PerguntaEnviar).Answer(mrYes);
        f.btnEnviarParaAprovacao->click();
        // A modal result other than mrNone is how the form closes after a successful sending.
        EXPECT_NE(f.ModalResult(), vex::platform::mrNone);
    });
    EXPECT_EQ(Valor("SELECT situacao FROM orbeq_mat.processo_compra WHERE numero_processo = 66"),
              "E");
    // Each order gives its workflow and its approval. The coalesce is needed because a null would
    // make the whole joined text null, and string_agg would then skip that order; "1-" means
    // released and not yet approved.
    EXPECT_EQ(Valor("SELECT string_agg(workflow || coalesce(aprovado, '-'), ',') FROM "
                    "orbeq_mat.ordem_compra WHERE numero_processo = 66"),
              "1-,1-");
    EXPECT_EQ(ValorNaLista(66, "SITUACAO_COMPRA"), "Liberado Aprovação");
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// With the payment check on, suppliers with incomplete data stop the sending and are offered in
// the payment form. One and several have different messages, hence the two rows.
TEST_F(Fechamento, IncompletePaymentDataOpensThePaymentForm)
{
    struct Caso {
        const char *nome;
        std::vector<int> pendentes;
    };
    const Caso casos[] = {{"one supplier", {2}}, {"two suppliers", {1, 2}}};
    int processo = 80;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        ++processo;
        // Makes every supplier complete before the pending ones are cleared, so that each row
        // starts from the same state and only those listed are incomplete.
        Exec("UPDATE orbeq_mat.fornecedor SET forma_lancamento = 'B', codigo_banco = 1");
        for (int fornecedor : c.pendentes)
            SemDadosPagamento(fornecedor);
        // The 1 turns on the company's check of the payment data.
        Parametros("'D'", "5", 1);
        ProcessoFechado(processo, {{1, "100.00"}, {2, "100.00"}});
        const std::string antes = Estado(processo);
        // For one supplier the message names just the supplier; for several it also lists their
        // orders. The items are joined by " ,", with the blank before the comma.
        const QString mensagem =
            c.pendentes.size() == 1
                ? QStringLiteral("Não foi possível Enviar a Ordem de Compra para Aprovação porque "
                                 "o Fornecedor 2 está com a Preferência de Pagamento e Dados "
                                 "Bancários incompletos! Por favor preencha essas informações "
                                 "para prosseguir!")
                : QStringLiteral("Não foi possível Enviar as Ordens de Compra 2024/%1 ,2024/%2 "
                                 "para aprovação porque os Fornecedores 1 ,2 estão com a "
                                 "Preferência de Pagamento e Dados Bancários incompletos! Por "
                                 "favor preencha essas informações para prosseguir!")
                      .arg(NumeroOrdem(processo, 0))
                      .arg(NumeroOrdem(processo, 1));
        ComFechamento(processo, [&](TF_CotacaoCompraDetalheFechamento &f) {
            dialogs->Expect(Message::Confirmation, PerguntaEnviar).Answer(mrYes);
            dialogs->Expect(Message::Warning, mensagem);
            // A value that no count can have, so a payment form that did not open fails the
            // comparison below.
            int abas = -1;
            dialogs->ExpectModal<TF_CotacaoCompraDetalheFechamentoDadosBancarios>(
                [&](TF_CotacaoCompraDetalheFechamentoDadosBancarios &d) {
                    // The payment form shows the orders of the pending suppliers and not those of
                    // the whole process: in the first row one tab for two orders.
                    abas = d.TabOCFornecedor->count();
                    d.B_Sair->click();
                });
            // Left incomplete, the sending stops without a word.
            f.btnEnviarParaAprovacao->click();
            EXPECT_EQ(abas, static_cast<int>(c.pendentes.size()));
            EXPECT_EQ(f.ModalResult(), vex::platform::mrNone);
        });
        EXPECT_EQ(Estado(processo), antes);
        // The closing form must free the payment form and empty the global pointer, so that the
        // next sending can create a new one.
        EXPECT_EQ(F_CotacaoCompraDetalheFechamentoDadosBancarios, nullptr);
        dialogs->Verify();
    }
}

// Completed in the payment form, the sending goes on and releases the orders.
TEST_F(Fechamento, PaymentDataCompletedThenReleased)
{
    SemDadosPagamento(1);
    Parametros("'D'", "5", 1);
    ProcessoFechado(67, {{1, "100.00"}});
    // One click covers the whole path: the question, the warning, the payment form and, once that
    // is saved, the release. The expectations are set in that order before the click.
    ComFechamento(67, [&](TF_CotacaoCompraDetalheFechamento &f) {
        dialogs->Expect(Message::Confirmation, PerguntaEnviar).Answer(mrYes);
        dialogs->Expect(Message::Warning,
                        QStringLiteral("Não foi possível Enviar a Ordem de Compra para Aprovação "
                                       "porque o Fornecedor 1 está com a Preferência de Pagamento "
                                       "e Dados Bancários incompletos! Por favor preencha essas "
                                       "informações para prosseguir!"));
        dialogs->ExpectModal<TF_CotacaoCompraDetalheFechamentoDadosBancarios>(
            [&](TF_CotacaoCompraDetalheFechamentoDadosBancarios &d) {
                // A boleto with an existing bank is the shortest complete preference, and the save
                // then closes the payment form.
                d.Qr_FornecedorDadosBancario->FieldByName(QStringLiteral("FORMA_LANCAMENTO"))
                    ->SetAsString(QStringLiteral("B"));
                d.Qr_FornecedorDadosBancario->FieldByName(QStringLiteral("CODIGO_BANCO"))
                    ->SetAsString(QStringLiteral("341"));
                d.SpB_Gravar->click();
            });
        f.btnEnviarParaAprovacao->click();
        // No second click is made: the sending resumes by itself after the payment form.
        EXPECT_NE(f.ModalResult(), vex::platform::mrNone);
    });
    EXPECT_EQ(Valor("SELECT forma_lancamento || codigo_banco FROM orbeq_mat.fornecedor WHERE "
                    "codigo_fornecedor = 1"),
              "B341");
    EXPECT_EQ(Valor("SELECT situacao FROM orbeq_mat.processo_compra WHERE numero_processo = 67"),
              "E");
    EXPECT_EQ(ValorNaLista(67, "SITUACAO_COMPRA"), "Liberado Aprovação");
}

// Another user released the process while this screen was open: nothing is done twice.
TEST_F(Fechamento, ProcessReleasedByAnotherSessionIsRefused)
{
    ProcessoFechado(68, {{1, "100.00"}});
    ComFechamento(68, [&](TF_CotacaoCompraDetalheFechamento &f) {
        // Releases the process over another connection while this form still shows the orders as
        // unreleased.
        OutraSessao()->Exec("CALL pkg_cotacao_compra.liberar_ordem_compra(2024, 68)");
        // Taken after the other session's release, because that is the state that must survive the
        // attempt made here.
        const std::string antes = Estado(68);
        dialogs->Expect(Message::Confirmation, PerguntaEnviar).Answer(mrYes);
        // The change is noticed only after the user has confirmed, so the question still comes
        // before this warning.
        dialogs->Expect(Message::Warning, AlteradasPorOutro);
        f.btnEnviarParaAprovacao->click();
        EXPECT_EQ(f.ModalResult(), vex::platform::mrNone);
        EXPECT_EQ(Estado(68), antes);
    });
}

// A failure inside the release leaves the process, its orders and the list row as they were.
TEST_F(Fechamento, FailedReleaseChangesNothing)
{
    ProcessoFechado(69, {{1, "100.00"}});
    const std::string antes = Estado(69);
    {
        // Created after the process, so that it meets only the release, which has to update the
        // orders. The block ends its life together with the test of the form.
        const Recusa recusa("orbeq_mat.ordem_compra", "UPDATE");
        ComFechamento(69, [&](TF_CotacaoCompraDetalheFechamento &f) {
            dialogs->Expect(Message::Confirmation, PerguntaEnviar).Answer(mrYes);
            f.btnEnviarParaAprovacao->click();
            EXPECT_EQ(f.ModalResult(), vex::platform::mrNone);
        });
    }
    // The status of the process is unchanged as well, so nothing of a release that fails halfway
    // remains.
    EXPECT_EQ(Estado(69), antes);
    EXPECT_EQ(ValorNaLista(69, "SITUACAO_COMPRA"), "Pendente");
    // An ASSERT, because front() may not be called on an empty list. The failure must be reported
    // once.
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros.front().contains(QStringLiteral("escrita recusada em teste")));
}

TEST_F(Fechamento, UndoingDeletesTheOrdersAndReopensTheQuotation)
{
    // Both orders are already released, but neither is approved or sent, so the closing can still
    // be undone.
    ProcessoFechado(90, {{1, "100.00"}, {2, "200.00", {{1, "200.00"}}}}, "'E'");
    Exec("UPDATE orbeq_mat.ordem_compra SET workflow = 1 WHERE numero_processo = 90");
    ComFechamento(90, [&](TF_CotacaoCompraDetalheFechamento &f) {
        dialogs->Expect(Message::Confirmation, PerguntaDesfazer).Answer(mrYes);
        f.btnDesfazerFechamento->click();
        EXPECT_NE(f.ModalResult(), vex::platform::mrNone);
        // The form's parent is the screen of the quotation, which must return by itself to the
        // state before the closing: the button offers to close again, the winner can be chosen and
        // the order label is hidden.
        auto *detalhe = qobject_cast<TF_CotacaoCompraDetalhe *>(f.parentWidget());
        // Inside a lambda an ASSERT leaves just the lambda; the checks after ComFechamento still
        // run.
        ASSERT_NE(detalhe, nullptr);
        EXPECT_EQ(detalhe->b_FecharCotacao->text(), "&Fechar Compra");
        EXPECT_TRUE(detalhe->b_vencedor->isEnabled());
        EXPECT_FALSE(detalhe->lbOrdemCompra->isVisible());
    });
    EXPECT_EQ(Estado(90), "D | 0 | -,-");
    EXPECT_EQ(Contagem("SELECT count(*) FROM orbeq_mat.ordem_compra WHERE numero_processo = 90"),
              0);
    // A single audit entry names both deleted orders and is recorded under the process form, not
    // under the closing form.
    EXPECT_EQ(Valor("SELECT observacao || '|' || action || '|' || form FROM orbeq.log_orbeq"),
              "Reaberto a cotaçao do Processo de Compra: 2024/90.\rExcluída as ordens de compra: "
              "2024/901; 2024/902|UPDATE|F_CotacaoCompraDetalhe");
    // The list row goes back to pending, as it was before the release.
    EXPECT_EQ(ValorNaLista(90, "SITUACAO_COMPRA"), "Pendente");
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// With one order already sent nothing is deleted at all.
TEST_F(Fechamento, UndoingWithASentOrderIsRefusedWhole)
{
    // The second order is approved and sent, while the first could be deleted if it were alone.
    OrdemFechamento enviada{2, "200.00", {{1, "200.00"}}};
    enviada.aprovado = "'S'";
    enviada.enviada = 1;
    ProcessoFechado(91, {{1, "100.00"}, enviada}, "'E'");
    const std::string antes = Estado(91);
    ComFechamento(91, [&](TF_CotacaoCompraDetalheFechamento &f) {
        dialogs->Expect(Message::Confirmation, PerguntaDesfazer).Answer(mrYes);
        // The message names just the order that prevents it, 2024/912, and not the other one of
        // the process.
        dialogs->Expect(Message::Warning,
                        QStringLiteral("Não foi possível desfazer o fechamento. As Ordens de "
                                       "Compra 2024/912 já foram aprovadas, enviadas ou "
                                       "recebidas."));
        f.btnDesfazerFechamento->click();
        EXPECT_EQ(f.ModalResult(), vex::platform::mrNone);
    });
    // The first order is still there too, and the refusal leaves no audit entry.
    EXPECT_EQ(Estado(91), antes);
    EXPECT_EQ(Contagem("SELECT count(*) FROM orbeq.log_orbeq"), 0);
}

TEST_F(Fechamento, UndoingAnsweredNoOrFailingChangesNothing)
{
    ProcessoFechado(92, {{1, "100.00"}, {2, "200.00", {{1, "200.00"}}}});
    const std::string antes = Estado(92);
    {
        // Undoing has to delete the items of the orders, so the failure comes in the middle of the
        // work and not before it.
        const Recusa recusa("orbeq_mat.item_compra", "DELETE");
        ComFechamento(92, [&](TF_CotacaoCompraDetalheFechamento &f) {
            // The answer No must not reach the database, where the trigger would make it an error;
            // the second click, answered Yes, does reach it.
            dialogs->Expect(Message::Confirmation, PerguntaDesfazer).Answer(mrNo);
            f.btnDesfazerFechamento->click();
            dialogs->Expect(Message::Confirmation, PerguntaDesfazer).Answer(mrYes);
            f.btnDesfazerFechamento->click();
            EXPECT_EQ(f.ModalResult(), vex::platform::mrNone);
        });
    }
    EXPECT_EQ(Estado(92), antes);
    // The audit entry must not outlive an undoing that failed.
    EXPECT_EQ(Contagem("SELECT count(*) FROM orbeq.log_orbeq"), 0);
    // Two attempts and one error: the one answered No has reported nothing.
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros.front().contains(QStringLiteral("escrita recusada em teste")));
}

// Undoing after another user regenerated or undid the orders is refused.
TEST_F(Fechamento, UndoingOrdersChangedByAnotherSessionIsRefused)
{
    ProcessoFechado(93, {{1, "100.00"}});
    ComFechamento(93, [&](TF_CotacaoCompraDetalheFechamento &f) {
        // The other session deletes the orders while this form still shows them.
        OutraSessao()->Exec("CALL pkg_cotacao_compra.excluir_ordem_compra(2024, 93)");
        // Taken after that deletion, so the comparison shows that this form adds nothing to it.
        const std::string antes = Estado(93);
        dialogs->Expect(Message::Confirmation, PerguntaDesfazer).Answer(mrYes);
        dialogs->Expect(Message::Warning, AlteradasPorOutro);
        f.btnDesfazerFechamento->click();
        EXPECT_EQ(f.ModalResult(), vex::platform::mrNone);
        EXPECT_EQ(Estado(93), antes);
    });
}

} // namespace

namespace {

// The closing form writes the process's orders under the process form's rights: sending them
// needs the update right (the form shown read-only refuses every write), undoing the closing the
// delete right. The refusal comes before the question, and nothing changes.
TEST_F(Fechamento, ItsWritesNeedTheProcessFormsRights)
{
    // One denied right and one button. The button is kept as a pointer to its handler, so the same
    // steps serve the sending and the undoing.
    struct Caso {
        const char *rotulo;
        const char *direitos; // no_insert, no_update, no_delete
        void (TF_CotacaoCompraDetalheFechamento::*botao)();
        const char *mensagem;
    };
    // Undoing appears twice because it needs both rights: without the update right the message
    // speaks of changing, and without the delete right of deleting.
    const Caso casos[] = {
        {"sending without the update right", "0, 1, 0",
         &TF_CotacaoCompraDetalheFechamento::btnEnviarParaAprovacaoClick,
         "Usuário sem permissão para alterar registros."},
        {"undoing without the update right", "0, 1, 0",
         &TF_CotacaoCompraDetalheFechamento::btnDesfazerFechamentoClick,
         "Usuário sem permissão para alterar registros."},
        {"undoing without the delete right", "0, 0, 1",
         &TF_CotacaoCompraDetalheFechamento::btnDesfazerFechamentoClick,
         "Usuário sem permissão para excluir registros."},
    };
    // One process serves the three rows, because a refused action leaves it unchanged for the
    // next.
    ProcessoFechado(94, {{1, "100.00"}});
    const std::string antes = Estado(94);
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.rotulo);
        // Deletes the user's row before inserting the new one, so that a right denied for one case
        // is not still denied in the next.
        Exec(std::string("DELETE FROM orbeq.direito_usuario WHERE username = '") + CompradorLista +
             "'; INSERT INTO orbeq.direito_usuario (username, no_insert, "
             "no_update, no_delete) VALUES ('" +
             CompradorLista + "', " + caso.direitos + ")");
        // The form is opened anew for each row, after the rights have been changed.
        ComFechamento(94, [&](TF_CotacaoCompraDetalheFechamento &f) {
            dialogs->Expect(Message::Warning, QString::fromUtf8(caso.mensagem));
            // The handler is called directly, so that it is tried even if its button is disabled
            // and its EAbort reaches this check. The warning is shown before the exception.
            EXPECT_THROW((f.*caso.botao)(), vex::platform::EAbort);
            // Verified while the form is still open, so the warning must have come from the
            // handler and not from the closing of the form.
            dialogs->Verify();
        });
        EXPECT_EQ(Estado(94), antes);
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

} // namespace
