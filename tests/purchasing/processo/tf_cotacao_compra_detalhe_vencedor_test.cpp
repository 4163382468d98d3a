// Winners through the purchase process detail form: the determination with its checks and its
// undo, a moved win with its justification, quantity justifications, and several winners of one
// material, with the re-reads that refuse what another user changed meanwhile.
#include "core/routines/u_orbeq.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_memo.h"
#include "purchasing/processo/tf_cotacao_compra_detalhe_justificativa.h"
#include "purchasing/processo/tf_cotacao_compra_detalhe_vencedores.h"
#include "purchasing/processo/tf_cotacao_compra_detalhe_vencedores_justificativa.h"
#include "tests/purchasing/comum/cotacao_detalhe_fixture.h"
#include "tests/support/formulario_erro.h"
#include "tests/support/sonda_mensagens.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolButton>

#include <functional>

using namespace vex::test;
using vex::platform::Message;
using vex::platform::mrNo;
using vex::platform::mrOk;
using vex::platform::mrYes;
using vex::platform::Variant;

namespace {

// Runs the SQL through the suite's own admin connection instead of the form. Tests use it to set
// up rows and, while a form is open, to play the other user whose change the form has not read
// yet.
void Exec(const std::string &sql)
{
    SuiteDatabase::Get().Admin().Exec(sql);
}

// The expected wording is kept in full, accents and spacing included. The click that brings up a
// question differs with the state of the same button: this one is expected before winners exist,
// the next one once they do.
const QString PerguntaApurar = QStringLiteral("Deseja apurar o vencedor deste processo de compra ?");
const QString PerguntaCancelar = QStringLiteral(
    "Deseja cancelar o processo de apuração do vencedor deste processo de compra ?");
// Names MATERIAL A, so it fits only tests that first place the grid on material 1.
const QString PerguntaMudar = QStringLiteral("Deseja mudar o vencedor do material MATERIAL A ?");
// Expected once an order exists in ordem_compra for the process, which is how another user's
// closing shows in the database.
const QString MensagemFechada = QStringLiteral(
    "Esta Compra já foi fechada por outro usuário! Por favor, saia e entre novamente neste "
    "Processo de Compra para Atualizar sua tela! ");
// Expected when the process has no winner left at the moment a change is confirmed.
const QString MensagemCancelamentoFeito = QStringLiteral(
    "O processo de cancelamento da Apuração do Vencedor já foi feito por outro usuário! Por "
    "favor, saia e entre novamente neste Processo de Compra para Atualizar sua tela! ");

// Base of the winner tests. The static helpers up to Faixas are public because the lambdas of the
// case table below are not members of the fixture and call them through the alias V. The rest is
// protected, which is enough for the test bodies, since these become derived classes.
class VencedoresDetalhe : public CotacaoDetalheTeste {
public:
    // Quotes one material for one participant. The default quantity of 10 equals what Prepara
    // requests, so a test that gives no quantity starts without any difference to justify. The
    // arguments are pasted into the SQL as text and must be plain numbers.
    static void Total(int processo, int ordem, int material, const std::string &total,
                      const std::string &quantidade = "10")
    {
        PrecoTeste p;
        p.material = material;
        p.total = total;
        p.quantidadeCompra = quantidade;
        Preco(processo, ordem, p);
        // Sets the quantity column to the same figure as the purchase quantity given to Preco, so
        // both start equal. It is an UPDATE, so the line of this participant and material must
        // already exist or nothing changes.
        Exec("UPDATE orbeq_mat.cotacao_compra_material SET quantidade = " + quantidade +
             " WHERE id_cotacao_compra_fornecedor = " + IdParticipante(processo, ordem) +
             " AND codigo_material = " + std::to_string(material));
    }
    // The participant's own total, which the bands compare.
    static void TotalParticipante(int processo, int ordem, const std::string &total)
    {
        // Independent of the material totals written by Total: a participant can have 12000.00
        // here and still quote material 1 at 10. The bands look at this figure, while the winner
        // of a material follows from the material's own price.
        Exec("UPDATE orbeq_mat.cotacao_compra_fornecedor SET valor_total = " + total +
             " WHERE id_cotacao_compra_fornecedor = " + IdParticipante(processo, ordem));
    }
    // Gives the case table access to the two switches, several winners first and BRC rules second,
    // each as "0" or "1".
    static void Switches(const char *varios, const char *brc) { Parametros(varios, brc); }
    // Creates two bands: totals from 0 to 10000 need 2 participants, and totals from 10000.01 to
    // 50000 need 3. So 12000.00 asks for 3, while 60000.00 lies outside both and asks for nothing.
    static void Faixas()
    {
        Parametros("0", "0");
        // The INSERT names no columns, so the values depend on the column order of the table.
        Exec("INSERT INTO orbeq_mat.parametro_cotacao_participante VALUES "
             "(1, 1, 0, 10000, 2), (1, 2, 10000.01, 50000, 3)");
    }

protected:
    void SetUp() override
    {
        CotacaoDetalheTeste::SetUp();
        // Empties what earlier tests may have left in the tables whose content changes a result:
        // bands, audit rows and homologations. The configuration is reduced to a single row with
        // the audit switched off.
        Exec("TRUNCATE orbeq_mat.parametro_cotacao_participante, orbeq.log_orbeq, "
             "orbeq_mat.brc_homolog_fornecedor, orbeq_mat.brc_homolog_fornec_material;"
             "DELETE FROM orbeq.config_orbeq;"
             "INSERT INTO orbeq.config_orbeq (ativa_log_auditoria) VALUES (0)");
        // Has to come after the reset above, which has just written ativa_log_auditoria as 0. The
        // tests that compare audit text depend on this order.
        HabilitaAuditoria();
    }
    void TearDown() override
    {
        // Two tests give material 5 a BRC type, and SetUp does not undo that. Without this line
        // the material would stay tracked for the tests that run later. For tests that never
        // touched it, the update changes nothing.
        Exec("UPDATE orbeq_mat.material SET id_tipo_material_brc = NULL WHERE codigo_material = 5");
        CotacaoDetalheTeste::TearDown();
    }

    // A process with materials 1 and 2 requested (10 each) and `participantes` closed
    // participants; material 1 at 10, 20, 30…, material 2 at 50, 40, 30….
    static void Prepara(int numero, int participantes)
    {
        // The steps build on each other: the process and its participants, then the requests, then
        // the quotation lines generated from them, and only then the prices, because Total updates
        // lines that must already exist. Request numbers derive from the process, so process 80
        // gets 801 and 802.
        NovoProcesso(numero, participantes);
        Solicitacao(numero, numero * 10 + 1, 1);
        Solicitacao(numero, numero * 10 + 2, 2);
        GeraLinhas(numero);
        for (int o = 1; o <= participantes; ++o) {
            Total(numero, o, 1, std::to_string(10 * o));
            // The two materials run in opposite directions so that different participants win.
            // With three participants, material 1 costs 10, 20, 30 and material 2 costs 50, 40,
            // 30, which gives material 1 to slot 1 and material 2 to slot 3. Keep to five
            // participants at most: a sixth would quote material 2 at 0.
            Total(numero, o, 2, std::to_string(60 - 10 * o));
        }
        // Closes the participants, since the button that determines the winners is disabled while
        // one of them is still open.
        Exec("UPDATE orbeq_mat.cotacao_compra_fornecedor SET encerrada = 1 WHERE "
             "id_cotacao_compra = " +
             std::to_string(numero));
    }
    // Winners already determined: slot 1 wins material 1, the last slot material 2.
    static void PreparaApurado(int numero, int participantes)
    {
        // Marks the winners directly in the table, so the form opens on a determined process
        // without a click and without an audit row. The result reads "1:1 2:2" for two
        // participants and "1:1 2:3" for three.
        Prepara(numero, participantes);
        Exec("UPDATE orbeq_mat.cotacao_compra_material SET vencedor = 1 WHERE "
             "(id_cotacao_compra_fornecedor = " +
             IdParticipante(numero, 1) + " AND codigo_material = 1) OR (id_cotacao_compra_fornecedor = " +
             IdParticipante(numero, participantes) + " AND codigo_material = 2)");
    }
    static std::string Auditoria(const std::string &form)
    {
        // Joins the texts of all matching rows, so an entry written twice shows up as a longer
        // string and fails the comparison. With no row the aggregate is NULL, which coalesce turns
        // into an empty string the tests can compare.
        return Valor("SELECT coalesce(string_agg(observacao, ' | '), '') FROM orbeq.log_orbeq "
                     "WHERE form = '" +
                     form + "' AND action = 'UPDATE'");
    }
    // Determines the winners through the button, answering Yes.
    void Apura(TF_CotacaoCompraDetalhe &f)
    {
        // The expectation is registered before the click because the question appears inside it,
        // and the click returns only after it has been answered.
        dialogs->Expect(Message::Confirmation, PerguntaApurar).Answer(mrYes);
        f.b_vencedor->click();
        dialogs->Verify();
    }
};

// ---------------------------------------------------------------------------------------------
// Determination

struct CasoApuracao {
    // Also becomes the suffix of the generated test name, so it may hold only characters that are
    // valid there, without blanks or hyphens.
    const char *nome;
    int participantes;
    // Receives the process number and runs after Prepara but before the form opens, so the form
    // reads the adjusted data from the start.
    std::function<void(int)> prepara;
    const char *mensagem; // an error message of its own; empty for none
    const char *erro;     // a part of the error the error form shows; empty for none
    // Pairs of material and participant order, as Vencedores returns them: "1:1 2:3" means slot 1
    // wins material 1 and slot 3 wins material 2. Empty when nobody wins.
    const char *vencedores;
};

// GoogleTest finds this overload by argument lookup and prints the case name in a failure. Without
// it the structure would be printed as raw bytes.
void PrintTo(const CasoApuracao &c, std::ostream *os)
{
    *os << c.nome;
}

class ApuracoesDetalhe : public VencedoresDetalhe, public testing::WithParamInterface<CasoApuracao> {};

// Each case clicks the same button and differs in how it ends: winners written, a refusal in a
// message box, or an error collected in erros. The form's buttons and the database are checked in
// every outcome, so a refusal also has to leave the form as it was.
TEST_P(ApuracoesDetalhe, ChecksBeforeTheServerDetermines)
{
    const CasoApuracao &c = GetParam();
    Prepara(80, c.participantes);
    c.prepara(80);
    ComDetalhe(80, [&](TF_CotacaoCompraDetalhe &f) {
        ASSERT_TRUE(f.b_vencedor->isEnabled());
        dialogs->Expect(Message::Confirmation, PerguntaApurar).Answer(mrYes);
        // The texts of a case are tested by their first character, so "none" must be an empty
        // literal and not a null pointer.
        if (*c.mensagem)
            dialogs->Expect(Message::Error, QString::fromUtf8(c.mensagem));
        f.b_vencedor->click();
        dialogs->Verify();
        // Success is derived from the absence of both texts. It then decides the whole state of
        // the form: after a determination the button offers the undo, the process can be closed
        // and winners can be changed, while invitations and the closing of quotations are locked.
        // After a refusal it is the reverse.
        const bool apurou = !*c.mensagem && !*c.erro;
        EXPECT_EQ(f.b_vencedor->text(), apurou ? "Limpar Venced&or" : "&Obter Vencedor");
        EXPECT_EQ(f.b_FecharCotacao->isEnabled(), apurou);
        EXPECT_EQ(f.b_EnviarConvite->isEnabled(), !apurou);
        EXPECT_EQ(f.Slot(1)->btnVencedor->isEnabled(), apurou);
        EXPECT_EQ(f.Slot(1)->btnEncerrarCotacao->isEnabled(), !apurou);
        // The grid shows what the database holds.
        f.Q_Material->First();
        // VENCEDOR holds the order of the winning participant and 0 when there is none, so any
        // positive value means the grid was read again after the determination.
        EXPECT_EQ(f.Q_Material->FieldByName("VENCEDOR")->AsInteger() > 0, apurou);
    });
    if (*c.erro) {
        // ASSERT and not EXPECT, because first() on an empty list must not be reached.
        ASSERT_EQ(erros.size(), 1);
        EXPECT_TRUE(erros.first().contains(QString::fromUtf8(c.erro))) << erros.first().toStdString();
    } else {
        EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    }
    // Read from the database after the form has gone, so the result does not depend on what the
    // form displays.
    EXPECT_EQ(Vencedores(80), c.vencedores);
}

using V = VencedoresDetalhe;

INSTANTIATE_TEST_SUITE_P(
    Casos, ApuracoesDetalhe,
    testing::Values(
        CasoApuracao{"runs", 2, [](int) {}, "", "", "1:1 2:2"},
        CasoApuracao{"materialAtZeroEverywhere", 2,
                     [](int n) {
                         // Both participants quote material 2 at 0, which leaves it without any
                         // value. The expected result is empty for material 1 as well, although it
                         // has prices: one unquoted material stops the whole determination.
                         V::Total(n, 1, 2, "0");
                         V::Total(n, 2, 2, "0");
                     },
                     "ATENÇÃO: Não foi digitado valor em nenhuma cotação para o material "
                     "MATERIAL B.",
                     "", ""},
        CasoApuracao{"bandNeedsThree", 2,
                     [](int n) {
                         // The highest total decides the band. 12000.00 falls in the second one
                         // and needs 3 participants, but the process has 2. Judged by the 500 of
                         // the other participant, two would have been enough.
                         V::Faixas();
                         V::TotalParticipante(n, 1, "12000.00");
                         V::TotalParticipante(n, 2, "500");
                     },
                     "",
                     "ATENÇÃO. De acordo com o valor das cotações deste processo será "
                     "necessário haver 3 fornecedores participantes. Por favor, adicione mais "
                     "participantes ao processo para prosseguir",
                     ""},
        CasoApuracao{"bandWithAThirdParticipant", 3,
                     [](int n) {
                         // Same band as the case before, now met by three participants with
                         // totals. Material 2 goes to slot 3, which quotes it at 30 against 50 and
                         // 40.
                         V::Faixas();
                         V::TotalParticipante(n, 1, "12000.00");
                         V::TotalParticipante(n, 2, "500");
                         V::TotalParticipante(n, 3, "700");
                     },
                     "", "", "1:1 2:3"},
        // The third participant has no total: it does not count.
        CasoApuracao{"participantWithoutTotalDoesNotCount", 3,
                     [](int n) {
                         V::Faixas();
                         V::TotalParticipante(n, 1, "12000.00");
                         V::TotalParticipante(n, 2, "500");
                     },
                     "", "necessário haver 3 fornecedores", ""},
        CasoApuracao{"noBand", 2,
                     [](int n) {
                         // The same totals as in the refused case and the same switches, but no
                         // band rows: SetUp has emptied the table, so no minimum applies.
                         V::Switches("0", "0");
                         V::TotalParticipante(n, 1, "12000.00");
                         V::TotalParticipante(n, 2, "500");
                     },
                     "", "", "1:1 2:2"},
        CasoApuracao{"highestTotalOutsideEveryBand", 2,
                     [](int n) {
                         // 60000.00 is above the upper limit of 50000 of the last band. A total
                         // that no band covers sets no minimum, so two participants are enough.
                         V::Faixas();
                         V::TotalParticipante(n, 1, "60000.00");
                         V::TotalParticipante(n, 2, "500");
                     },
                     "", "", "1:1 2:2"},
        // BRC rules on, but the process has no tracked material: no homologation is needed.
        CasoApuracao{"brcOnWithoutTrackedMaterial", 2,
                     [](int) {
                         // Material 5 becomes tracked, but process 80 requests only materials 1
                         // and 2. ON CONFLICT is needed because the type row may remain from an
                         // earlier test, as SetUp does not clear that table.
                         V::Switches("0", "1");
                         Exec("INSERT INTO orbeq_mat.brc_tipo_material VALUES (1, 'EMBALAGEM') "
                              "ON CONFLICT DO NOTHING;"
                              "UPDATE orbeq_mat.material SET id_tipo_material_brc = 1 "
                              "WHERE codigo_material = 5");
                     },
                     "", "", "1:1 2:2"}),
    [](const testing::TestParamInfo<CasoApuracao> &info) { return std::string(info.param.nome); });

// A tracked material the server leaves without a winner rolls the whole determination back and
// names the material.
TEST_F(VencedoresDetalhe, TrackedMaterialWithoutWinnerRollsBack)
{
    Parametros("0", "1");
    Exec("INSERT INTO orbeq_mat.brc_tipo_material VALUES (1, 'EMBALAGEM') ON CONFLICT DO NOTHING;"
         "UPDATE orbeq_mat.material SET id_tipo_material_brc = 1 WHERE codigo_material = 5");
    // Built by hand instead of through Prepara, which would request materials 1 and 2. Here the
    // tracked material 5 is the only one in the process.
    NovoProcesso(81, 2);
    Solicitacao(81, 811, 5);
    GeraLinhas(81);
    // Both participants quote a real price, so a missing value cannot be the reason for the
    // refusal. What is missing is a homologation, since SetUp empties those tables.
    Total(81, 1, 5, "10");
    Total(81, 2, 5, "12");
    Exec("UPDATE orbeq_mat.cotacao_compra_fornecedor SET encerrada = 1 WHERE id_cotacao_compra = 81");
    ComDetalhe(81, [&](TF_CotacaoCompraDetalhe &f) {
        // Proves that the form counted the material as tracked. Otherwise the test would go
        // through the ordinary determination and say nothing about the rollback.
        ASSERT_EQ(f.FItensRastreados, 1);
        Apura(f);
        // The question was answered Yes and the server ran, yet the form has to be back in its
        // state before the determination, with participants still open to change.
        EXPECT_EQ(f.b_vencedor->text(), "&Obter Vencedor");
        EXPECT_TRUE(f.btnAdicionaFornecedor->isEnabled());
        EXPECT_EQ(f.Q_Material->FieldByName("VENCEDOR")->AsInteger(), 0);
    });
    ASSERT_EQ(erros.size(), 1);
    EXPECT_EQ(erros.first().toStdString(),
              "ATENÇÃO. Não foi possível obter o Vendedor para o Material (5-MATERIAL E, não há "
              "fornecedor(es) informado(s) com homologação BRC Vigente.");
    EXPECT_EQ(Vencedores(81), "");
}

// A participant still open in the form stops the determination, named in upper case.
TEST_F(VencedoresDetalhe, OpenParticipantIsNamed)
{
    Prepara(82, 3);
    Exec("UPDATE orbeq_mat.fornecedor SET razao_social = 'Fornecedor dois' WHERE codigo_fornecedor = 2");
    // The supplier's name is restored by a guard so that it also happens when a failed ASSERT
    // leaves the test early. Other tests would otherwise meet the changed name.
    const auto volta = qScopeGuard([] {
        Exec("UPDATE orbeq_mat.fornecedor SET razao_social = 'FORNECEDOR 2 LTDA' "
             "WHERE codigo_fornecedor = 2");
    });
    // Only participant 2 is reopened, so the message must list that one name and not the other two
    // participants.
    Exec("UPDATE orbeq_mat.cotacao_compra_fornecedor SET encerrada = 0 WHERE "
         "id_cotacao_compra_fornecedor = " +
         IdParticipante(82, 2));
    ComDetalhe(82, [&](TF_CotacaoCompraDetalhe &f) {
        EXPECT_FALSE(f.b_vencedor->isEnabled());
        dialogs->Expect(Message::Error,
                        "Os participantes (FORNECEDOR DOIS) ainda não encerraram a cotação !");
        // The button is disabled, and click() on a disabled Qt button does nothing, so the handler
        // is called directly. This also lets the EAbort that ends it after the message reach the
        // test.
        EXPECT_THROW(f.b_vencedorClick(), vex::platform::EAbort);
        dialogs->Verify();
    });
    EXPECT_EQ(Vencedores(82), "");
}

// Undoing gives back the invitations and the participants; No to either question changes
// nothing.
TEST_F(VencedoresDetalhe, UndoAndNoToEachQuestion)
{
    Prepara(83, 2);
    ComDetalhe(83, [&](TF_CotacaoCompraDetalhe &f) {
        // All the steps run on one open form, so each one starts from the state the previous one
        // left. The first No must leave the button ready to ask the same question again.
        dialogs->Expect(Message::Confirmation, PerguntaApurar).Answer(mrNo);
        f.b_vencedor->click();
        dialogs->Verify();
        EXPECT_EQ(Vencedores(83), "");
        EXPECT_EQ(f.b_vencedor->text(), "&Obter Vencedor");

        Apura(f);
        EXPECT_EQ(Vencedores(83), "1:1 2:2");
        EXPECT_FALSE(f.b_EnviarConvite->isEnabled());
        EXPECT_FALSE(f.btnAdicionaFornecedor->isEnabled());

        // The same button now asks about the undo, because winners exist. No keeps both the
        // winners and the button's undo caption.
        dialogs->Expect(Message::Confirmation, PerguntaCancelar).Answer(mrNo);
        f.b_vencedor->click();
        dialogs->Verify();
        EXPECT_EQ(Vencedores(83), "1:1 2:2");
        EXPECT_EQ(f.b_vencedor->text(), "Limpar Venced&or");

        dialogs->Expect(Message::Confirmation, PerguntaCancelar).Answer(mrYes);
        f.b_vencedor->click();
        dialogs->Verify();
        EXPECT_EQ(Vencedores(83), "");
        EXPECT_EQ(f.b_vencedor->text(), "&Obter Vencedor");
        EXPECT_TRUE(f.b_vencedor->isEnabled());
        EXPECT_TRUE(f.b_EnviarConvite->isEnabled());
        EXPECT_TRUE(f.btnAdicionaFornecedor->isEnabled());
        // After the undo the form is back where it was before the determination: the process
        // cannot be closed, quotations can be reopened or closed, and no winner can be changed.
        EXPECT_FALSE(f.b_FecharCotacao->isEnabled());
        EXPECT_TRUE(f.Slot(2)->btnEncerrarCotacao->isEnabled());
        EXPECT_FALSE(f.Slot(2)->btnVencedor->isEnabled());
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
}

// ---------------------------------------------------------------------------------------------
// A moved win

struct CasoJustificativa {
    const char *nome;
    // Typed into the dialog exactly as written, leading and trailing blanks included.
    const char *texto;
    const char *recusa; // the refusal's message; empty when accepted
};

void PrintTo(const CasoJustificativa &c, std::ostream *os)
{
    *os << c.nome;
}

class JustificativasVencedor : public VencedoresDetalhe,
                               public testing::WithParamInterface<CasoJustificativa> {};

// At least 15 characters after trimming; the blanks are stored with the text.
TEST_P(JustificativasVencedor, TextOfAMovedWin)
{
    const CasoJustificativa &c = GetParam();
    // Starts from "1:1 2:3". Moving material 1 to slot 3 gives "1:3 2:3", and a refused text
    // leaves the start unchanged.
    PreparaApurado(84, 3);
    ComDetalhe(84, [&](TF_CotacaoCompraDetalhe &f) {
        // The slot buttons act on the current row of the grid, so the material has to be selected
        // before the click.
        ASSERT_TRUE(f.Q_Material->Locate("CODIGO_MATERIAL", Variant(1)));
        bool fechou = false;
        // The handler runs inside the later click, while the dialog is open. Its result is carried
        // out through fechou, which stays false if the handler never reaches its end.
        dialogs->ExpectModal<TF_CotacaoCompraDetalheJustificativa>(
            [&](TF_CotacaoCompraDetalheJustificativa &j) {
                EXPECT_EQ(j.windowTitle(), "Justificativa");
                EXPECT_EQ(j.Label1->text(),
                          "Digite a justificativa para mudar o vencedor da proposta de compra");
                j.Memo1->setPlainText(QString::fromUtf8(c.texto));
                // The question is expected for refused texts as well: answering Yes does not spare
                // the text from being checked.
                dialogs->Expect(Message::Confirmation, PerguntaMudar).Answer(mrYes);
                if (*c.recusa)
                    dialogs->Expect(Message::Error, QString::fromUtf8(c.recusa));
                j.B_OK->click();
                if (*c.recusa) {
                    // mrNone means the dialog is still open with what the user typed. The test
                    // then has to cancel it, or the modal call would not return.
                    EXPECT_EQ(j.ModalResult(), vex::platform::mrNone);
                    EXPECT_EQ(j.Memo1->toPlainText(), QString::fromUtf8(c.texto));
                    j.B_Cancela->click();
                } else {
                    fechou = j.ModalResult() == mrOk;
                }
            });
        f.Slot(3)->btnVencedor->click();
        dialogs->Verify();
        EXPECT_EQ(fechou, !*c.recusa);
        EXPECT_EQ(f.v_informouJustificativa, !*c.recusa);
        // The grid shows the new winner on the same material.
        EXPECT_EQ(f.Q_Material->FieldByName("CODIGO_MATERIAL")->AsInteger(), 1);
        // Checked right after the dialog closes, without another search. It shows that the re-read
        // kept the current row and brought the new winner: 3 when accepted, still 1 when refused.
        EXPECT_EQ(f.Q_Material->FieldByName("VENCEDOR")->AsInteger(), *c.recusa ? 1 : 3);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    if (*c.recusa) {
        EXPECT_EQ(Vencedores(84), "1:1 2:3");
        EXPECT_EQ(Auditoria("F_CotacaoCompraDetalheJustificativa"), "");
        EXPECT_EQ(Valor("SELECT count(*) FROM orbeq_mat.cotacao_compra_material_log"), "0");
    } else {
        EXPECT_EQ(Vencedores(84), "1:3 2:3");
        EXPECT_EQ(Auditoria("F_CotacaoCompraDetalheJustificativa"),
                  "(Alteração) Alterado o Vencedor do Processo de Compra: 2024/84 (Material: 1 - "
                  "Vencedor Anterior: 1 - Vencedor Atual: 3)");
        // The log keeps the text as typed, untrimmed, along with the previous and the new winner.
        // For the case with blanks, the two at each end must come back.
        EXPECT_EQ(Valor("SELECT observacao || '|' || valor_anterior || '|' || valor_atual FROM "
                        "orbeq_mat.cotacao_compra_material_log"),
                  std::string(c.texto) + "|1|3");
    }
}

// "PRAZO MELHOR OK" has exactly 15 characters and is the shortest text accepted. The refused one
// has 14, but 18 with its four outer blanks, so it would pass if the length were taken before
// trimming. A text of blanks only gets the message for a missing justification, not the one about
// its length.
INSTANTIATE_TEST_SUITE_P(
    Casos, JustificativasVencedor,
    testing::Values(
        CasoJustificativa{"fifteenCharacters", "PRAZO MELHOR OK", ""},
        CasoJustificativa{"blanksAreStoredButDoNotCount", "  PRAZO MELHOR OK  ", ""},
        CasoJustificativa{"fourteenCharacters", "  PRAZO MELHOR O  ",
                          "A justificativa deve ter no minimo 15 caracteres"},
        CasoJustificativa{"blank", "   ", "É necessário informar a justificativa!"}),
    [](const testing::TestParamInfo<CasoJustificativa> &info) {
        return std::string(info.param.nome);
    });

// A participant without a value cannot win; No to the question writes nothing but still counts
// as dealt with.
TEST_F(VencedoresDetalhe, MovedWinRefusalsAndNo)
{
    PreparaApurado(85, 3);
    // Replaces the 20 that slot 2 quoted for material 1 with 0, leaving slot 3 as the valid
    // alternative.
    Total(85, 2, 1, "0");
    ComDetalhe(85, [&](TF_CotacaoCompraDetalhe &f) {
        ASSERT_TRUE(f.Q_Material->Locate("CODIGO_MATERIAL", Variant(1)));
        // No dialog is expected here: the missing value is refused before a justification is asked
        // for.
        dialogs->Expect(Message::Error, "Este fornecedor não poderá ser o vencedor, pois não "
                                        "foram digitados os valores para o mesmo !");
        f.Slot(2)->btnVencedor->click();
        dialogs->Verify();

        dialogs->ExpectModal<TF_CotacaoCompraDetalheJustificativa>(
            [&](TF_CotacaoCompraDetalheJustificativa &j) {
                j.Memo1->setPlainText("UMA JUSTIFICATIVA QUALQUER");
                // The text is long enough, so the answer No is the only reason why nothing is
                // written. The dialog still closes with mrOk, and the form's flag becomes true as
                // if the change had been made.
                dialogs->Expect(Message::Confirmation, PerguntaMudar).Answer(mrNo);
                j.B_OK->click();
                EXPECT_EQ(j.ModalResult(), mrOk);
            });
        f.Slot(3)->btnVencedor->click();
        dialogs->Verify();
        EXPECT_TRUE(f.v_informouJustificativa);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    EXPECT_EQ(Vencedores(85), "1:1 2:3");
    EXPECT_EQ(Auditoria("F_CotacaoCompraDetalheJustificativa"), "");
}

// A server error keeps the dialog open with its text and writes neither the change nor the
// audit row.
TEST_F(VencedoresDetalhe, ServerErrorKeepsTheJustificationOpen)
{
    PreparaApurado(86, 2);
    // Makes every INSERT into the log table fail with this text. The winner's own update is not
    // blocked, so finding the old winners afterwards shows that both writes stand or fall
    // together.
    RecusaEscrita recusa("orbeq_mat.cotacao_compra_material_log", "INSERT", "true",
                         "mudanca recusada");
    ComDetalhe(86, [&](TF_CotacaoCompraDetalhe &f) {
        ASSERT_TRUE(f.Q_Material->Locate("CODIGO_MATERIAL", Variant(1)));
        dialogs->ExpectModal<TF_CotacaoCompraDetalheJustificativa>(
            [&](TF_CotacaoCompraDetalheJustificativa &j) {
                j.Memo1->setPlainText("FORNECEDOR DOIS ENTREGA ANTES");
                dialogs->Expect(Message::Confirmation, PerguntaMudar).Answer(mrYes);
                j.B_OK->click();
                EXPECT_EQ(j.ModalResult(), vex::platform::mrNone);
                EXPECT_EQ(j.Memo1->toPlainText(), "FORNECEDOR DOIS ENTREGA ANTES");
                j.B_Cancela->click();
            });
        f.Slot(2)->btnVencedor->click();
        dialogs->Verify();
        EXPECT_FALSE(f.v_informouJustificativa);
    });
    // The server's failure arrives through the error form and not as a message box, so it is
    // counted here and was not expected on dialogs.
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros.first().contains("mudanca recusada"));
    EXPECT_EQ(Vencedores(86), "1:1 2:2");
    EXPECT_EQ(Auditoria("F_CotacaoCompraDetalheJustificativa"), "");
}

// A material whose winners were all removed moves its win with an empty previous winner.
TEST_F(VencedoresDetalhe, MaterialWithoutWinnerHasNoPreviousWinner)
{
    PreparaApurado(87, 2);
    ComDetalhe(87, [&](TF_CotacaoCompraDetalhe &f) {
        // Only material 1 loses its winner. Material 2 keeps slot 2, so the process still counts
        // as determined and the change is allowed.
        Exec("UPDATE orbeq_mat.cotacao_compra_material SET vencedor = 0 WHERE codigo_material = 1");
        // Makes the open form read its data again. The check two lines below confirms that it now
        // sees no winner for the material.
        f.B_Localiza->click();
        ASSERT_TRUE(f.Q_Material->Locate("CODIGO_MATERIAL", Variant(1)));
        ASSERT_EQ(f.Q_Material->FieldByName("VENCEDOR")->AsInteger(), 0);
        dialogs->ExpectModal<TF_CotacaoCompraDetalheJustificativa>(
            [&](TF_CotacaoCompraDetalheJustificativa &j) {
                j.Memo1->setPlainText("NINGUEM ESTAVA VENCENDO");
                dialogs->Expect(Message::Confirmation, PerguntaMudar).Answer(mrYes);
                j.B_OK->click();
            });
        f.Slot(2)->btnVencedor->click();
        dialogs->Verify();
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    EXPECT_EQ(Vencedores(87), "1:2 2:2");
    // The previous winner is an empty text, which leaves two blanks in a row before the hyphen.
    EXPECT_EQ(Auditoria("F_CotacaoCompraDetalheJustificativa"),
              "(Alteração) Alterado o Vencedor do Processo de Compra: 2024/87 (Material: 1 - "
              "Vencedor Anterior:  - Vencedor Atual: 2)");
}

// Another user closed the process into orders or undid the determination: the change is refused
// before the dialog, or at its confirmation, and nothing is written.
TEST_F(VencedoresDetalhe, ChangesRefusedAfterAnotherUsersChange)
{
    PreparaApurado(88, 2);
    // Several winners must be allowed for the second half: without this switch btnAlteraVencedor
    // does nothing and could not show its refusal.
    Parametros("1", "0");
    ComDetalhe(88, [&](TF_CotacaoCompraDetalhe &f) {
        ASSERT_TRUE(f.Q_Material->Locate("CODIGO_MATERIAL", Variant(1)));
        // Undone while the dialog is open.
        dialogs->ExpectModal<TF_CotacaoCompraDetalheJustificativa>(
            [&](TF_CotacaoCompraDetalheJustificativa &j) {
                // Removes the winners of both materials, which is what an undo leaves behind. It
                // runs after the dialog has opened, so the form's first check has passed and only
                // the one at confirmation can notice it.
                Exec("UPDATE orbeq_mat.cotacao_compra_material SET vencedor = 0");
                j.Memo1->setPlainText("OUTRO USUARIO DESFEZ");
                dialogs->Expect(Message::Confirmation, PerguntaMudar).Answer(mrYes);
                dialogs->Expect(Message::Error, MensagemCancelamentoFeito);
                j.B_OK->click();
                EXPECT_EQ(j.ModalResult(), vex::platform::mrNone);
                j.B_Cancela->click();
            });
        f.Slot(2)->btnVencedor->click();
        dialogs->Verify();
        EXPECT_EQ(Vencedores(88), "");

        // Gives slot 1 both materials, so the process is determined again. The refusals that
        // follow can then come only from the order and not from the missing winners.
        Exec("UPDATE orbeq_mat.cotacao_compra_material SET vencedor = 1 WHERE "
             "id_cotacao_compra_fornecedor = " +
             IdParticipante(88, 1));
        // The order is tied to the process by year and number, 2024 and 88. Its existence is what
        // marks the process as closed.
        Exec("INSERT INTO orbeq_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra, "
             "sequencial_ordem_compra, codigo_empresa, codigo_fornecedor, ano_processo, "
             "numero_processo) VALUES (2024, 881, 881, 1, 1, 2024, 88)");
        // Both ways to change a winner have to re-read the process. No dialog is expected, so the
        // refusal must come before one opens.
        for (QPushButton *botao : {f.Slot(2)->btnVencedor, f.Slot(2)->btnAlteraVencedor}) {
            dialogs->Expect(Message::Error, MensagemFechada);
            botao->click();
            dialogs->Verify();
        }
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    EXPECT_EQ(Vencedores(88), "1:1 2:1");
    EXPECT_EQ(Valor("SELECT count(*) FROM orbeq_mat.cotacao_compra_material_log"), "0");
}

// ---------------------------------------------------------------------------------------------
// Quantity justifications

// A purchase quantity other than the requested one asks why: No keeps the old quantity, Yes with
// a text saves both, the blanks of the text included.
TEST_F(VencedoresDetalhe, NewQuantityDifference)
{
    Prepara(89, 2);
    // Prepara closes the participants. They are reopened because this test edits a purchase
    // quantity, which belongs to the time before the determination.
    Exec("UPDATE orbeq_mat.cotacao_compra_fornecedor SET encerrada = 0");
    const QString pergunta = QStringLiteral("Deseja realmente informar uma quantidade diferente "
                                            "da solicitada do material MATERIAL A ?");
    ComDetalhe(89, [&](TF_CotacaoCompraDetalhe &f) {
        ASSERT_TRUE(f.Q_Material->Locate("CODIGO_MATERIAL", Variant(1)));
        // No comes first, on purpose: it has to put the quantity back to 10, so that entering 12
        // in the second round is a difference again and asks once more.
        for (const auto resposta : {mrNo, mrYes}) {
            f.Q_Material->Edit();
            // The number at the end of the field name is the slot, so this edits participant 1,
            // whose row is read from the database at the end.
            f.Q_Material->FieldByName("QUANTIDADE_COMPRA_1")->SetValue(Variant(12));
            dialogs->ExpectModal<TF_CotacaoCompraDetalheJustificativa>(
                [&](TF_CotacaoCompraDetalheJustificativa &j) {
                    EXPECT_EQ(j.Label1->text(), "Digite a justificativa para informar "
                                                "quantidade diferente da solicitada");
                    j.Memo1->setPlainText(" COMPRA EM LOTE DE 12 ");
                    dialogs->Expect(Message::Confirmation, pergunta).Answer(resposta);
                    j.B_OK->click();
                    EXPECT_EQ(j.ModalResult(), mrOk);
                });
            f.Q_Material->Post();
            dialogs->Verify();
            // Unlike in a moved win, No leaves the flag false here. The dialog closes with mrOk in
            // both rounds, so the flag is what separates a given justification from a declined
            // one.
            EXPECT_EQ(f.v_informouJustificativa, resposta == mrYes);
            EXPECT_EQ(f.Q_Material->FieldByName("QUANTIDADE_COMPRA_1")->AsInteger(),
                      resposta == mrYes ? 12 : 10);
        }
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    // Checks that quantity, text, user and date were saved together on the line of slot 1. The
    // date is compared with the server's current day.
    EXPECT_EQ(Valor("SELECT quantidade_compra || '|' || justificativa_quantidade || '|' || "
                    "usuario_justificativa_qtd || '|' || (data_justificativa_qtd = "
                    "trunc(sysdate())) FROM orbeq_mat.cotacao_compra_material WHERE "
                    "codigo_material = 1 AND id_cotacao_compra_fornecedor = " +
                    IdParticipante(89, 1)),
              std::string("12.0000| COMPRA EM LOTE DE 12 |") + CompradorLista + "|true");
}

// Justifying again (as the last purchases view does) saves without a question; a short text is
// refused with the accented message and leaves the stored one.
TEST_F(VencedoresDetalhe, JustifyingAgain)
{
    Prepara(90, 1);
    ComDetalhe(90, [&](TF_CotacaoCompraDetalhe &f) {
        ASSERT_TRUE(f.Q_Material->Locate("CODIGO_MATERIAL", Variant(2)));
        for (const char *texto : {"CURTA DEMAIS", "QUANTIDADE JUSTIFICADA DE NOVO"}) {
            // "CURTA DEMAIS" has 12 characters and is refused, while the second text is well over
            // 15. The short one runs first, so the text found at the end was written by the second
            // round.
            const bool curta = QString::fromUtf8(texto).size() < 15;
            F_CotacaoCompraDetalheJustificativa =
                vex::platform::CreateForm<TF_CotacaoCompraDetalheJustificativa>(&f, &f);
            // The dialog is held in a global pointer, so the guard needs no capture. It frees the
            // form and clears the pointer at the end of each round, before the next round creates
            // another.
            const auto libera = qScopeGuard([] {
                F_CotacaoCompraDetalheJustificativa->Free();
                F_CotacaoCompraDetalheJustificativa = nullptr;
            });
            // The dialog is set up by hand, as a caller would do it. The query decides which
            // participant's line is written, vencedor set to false selects the quantity
            // justification, and alteracaoJustificativa set to true makes it save without asking.
            F_CotacaoCompraDetalheJustificativa->QueryFornecedor = f.Slot(1)->Q_Fornecedor;
            F_CotacaoCompraDetalheJustificativa->vencedor = false;
            F_CotacaoCompraDetalheJustificativa->alteracaoJustificativa = true;
            dialogs->ExpectModal<TF_CotacaoCompraDetalheJustificativa>(
                [&](TF_CotacaoCompraDetalheJustificativa &j) {
                    j.Memo1->setPlainText(QString::fromUtf8(texto));
                    if (curta)
                        dialogs->Expect(Message::Error,
                                        "A justificativa deve ter no mínimo 15 caracteres");
                    j.B_OK->click();
                    if (curta)
                        j.B_Cancela->click();
                });
            F_CotacaoCompraDetalheJustificativa->ShowModal();
            dialogs->Verify();
            EXPECT_EQ(f.v_informouJustificativa, !curta);
        }
    });
    EXPECT_EQ(Valor("SELECT justificativa_quantidade FROM orbeq_mat.cotacao_compra_material "
                    "WHERE codigo_material = 2 AND id_cotacao_compra_fornecedor = " +
                    IdParticipante(90, 1)),
              "QUANTIDADE JUSTIFICADA DE NOVO");
}

// ---------------------------------------------------------------------------------------------
// Several winners

class VariosVencedores : public VencedoresDetalhe {
protected:
    // Process 91: three participants; slot 3 quoted 0 of material 1; slot 1 wins it.
    void SetUp() override
    {
        VencedoresDetalhe::SetUp();
        // Starts from "1:1 2:3" with 10 requested and quoted by each participant. Slot 3 keeps its
        // win of material 2 although it is about to lose its value for material 1.
        PreparaApurado(91, 3);
        // Comes after PreparaApurado, which would otherwise write 30 over the 0. Both price and
        // quantity are 0, so the quantities of material 1 start as "10 10 0".
        Total(91, 3, 1, "0", "0");
        Parametros("1", "0");
    }
    // Opens the winners choice on material 1 from slot 1 and runs `escolha` in it.
    void Escolhe(TF_CotacaoCompraDetalhe &f,
                 const std::function<void(TF_CotacaoCompraDetalheVencedores &)> &escolha)
    {
        ASSERT_TRUE(f.Q_Material->Locate("CODIGO_MATERIAL", Variant(1)));
        // The choice runs inside the click below, so by the time Escolhe returns the dialog has
        // closed and the caller can check the form.
        dialogs->ExpectModal<TF_CotacaoCompraDetalheVencedores>(escolha);
        f.Slot(1)->btnAlteraVencedor->click();
        dialogs->Verify();
    }
    // Sets a row of the choice (by supplier) and posts it as the grid does.
    static void Linha(TF_CotacaoCompraDetalheVencedores &v, int fornecedor, int quantidade,
                      int vencedor)
    {
        // Rows are found by supplier code, which in this process matches the participant's order.
        ASSERT_TRUE(v.Q_Vencedores->Locate("CODIGO_FORNECEDOR", Variant(fornecedor)));
        v.Q_Vencedores->Edit();
        v.Q_Vencedores->FieldByName("QUANTIDADE")->SetValue(Variant(quantidade));
        v.Q_Vencedores->FieldByName("VENCEDOR")->SetValue(Variant(vencedor));
        // Posting already writes the quantity to the database. The winners are written only when
        // the choice is confirmed and justified, so cancelling later does not bring the old
        // quantities back.
        v.Q_Vencedores->Post();
    }
    static std::string Quantidades()
    {
        // Lists the quantities of material 1 in participant order, without decimals, such as "6 4
        // 0". The cast and the added empty text turn each number into a string that can be joined.
        return Valor("SELECT string_agg(cm.quantidade::numeric(10,0) || '', ' ' ORDER BY "
                     "cf.ordem) FROM orbeq_mat.cotacao_compra_material cm JOIN "
                     "orbeq_mat.cotacao_compra_fornecedor cf USING (id_cotacao_compra_fornecedor) "
                     "WHERE cm.codigo_material = 1 AND cf.id_cotacao_compra = 91");
    }
};

// A second winner ticked with the same total quantity: one justification, both win, the audit
// names the previous winner and both current ones.
TEST_F(VariosVencedores, SecondWinnerWithEqualQuantity)
{
    ComDetalhe(91, [&](TF_CotacaoCompraDetalhe &f) {
        Escolhe(f, [&](TF_CotacaoCompraDetalheVencedores &v) {
            EXPECT_EQ(v.windowTitle(), "Vencedores");
            // The participant at 0 is not listed.
            EXPECT_EQ(v.Q_Vencedores->RecordCount(), 2);
            EXPECT_EQ(v.DBGrid1->Column(3).Caption(), "Vencedor");
            // The previous winner drops from 10 to 6 and the new one takes 4. The sum stays at the
            // requested 10, so only the change of winners needs a reason.
            Linha(v, 1, 6, 1);
            Linha(v, 2, 4, 1);
            dialogs->ExpectModal<TF_CotacaoCompraDetalheVencedoresJustificativa>(
                [&](TF_CotacaoCompraDetalheVencedoresJustificativa &j) {
                    // With no excess quantity, only the group for the winners is shown and the
                    // user may still cancel.
                    EXPECT_FALSE(j.GroupBox1->isHidden());
                    EXPECT_TRUE(j.GroupBox2->isHidden());
                    EXPECT_FALSE(j.B_Cancela->isHidden());
                    j.Memo1->setPlainText("DIVIDIDO ENTRE DOIS");
                    j.B_OK->click();
                    EXPECT_EQ(j.ModalResult(), mrOk);
                });
            v.B_OK->click();
            EXPECT_EQ(v.ModalResult(), mrOk);
        });
        // The form's query has one winner column per slot. This one shows that the second winner
        // was read back after the choice closed.
        EXPECT_EQ(f.Q_Material->FieldByName("VENCEDOR_2")->AsInteger(), 1);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    EXPECT_EQ(Vencedores(91), "1:1 1:2 2:3");
    EXPECT_EQ(Quantidades(), "6 4 0");
    EXPECT_EQ(Auditoria("F_CotacaoCompraDetalheVencedoresJustificativa"),
              "(Alteração) Adicionado/Removido Vencedor no Processo de Compra: 2024/91 (Material: "
              "1 - Vencedor(es) Anterior(es): 1 - Vencedores Atuais: 1, 2)");
    // Nothing exceeded the request, so no line may carry a quantity justification.
    EXPECT_EQ(Valor("SELECT count(*) FROM orbeq_mat.cotacao_compra_material WHERE "
                    "justificativa_quantidade IS NOT NULL"),
              "0");
}

// Winners above the requested quantity: both texts are required and there is no cancelling.
TEST_F(VariosVencedores, QuantityAboveTheRequestAsksBoth)
{
    ComDetalhe(91, [&](TF_CotacaoCompraDetalhe &f) {
        Escolhe(f, [&](TF_CotacaoCompraDetalheVencedores &v) {
            // Slot 1 keeps its 10 and slot 2 adds 5, which makes 15 against 10 requested. This
            // brings up both groups.
            Linha(v, 2, 5, 1);
            dialogs->ExpectModal<TF_CotacaoCompraDetalheVencedoresJustificativa>(
                [&](TF_CotacaoCompraDetalheVencedoresJustificativa &j) {
                    EXPECT_FALSE(j.GroupBox1->isHidden());
                    EXPECT_FALSE(j.GroupBox2->isHidden());
                    EXPECT_TRUE(j.B_Cancela->isHidden());
                    // The missing texts are reported one at a time, the winners' reason first. The
                    // quantity message is reached only after Memo1 has been filled.
                    dialogs->Expect(Message::Error,
                                    "É necessário informar a justificativa por adicionar/remover "
                                    "vencedores no Processo de Compra!");
                    j.B_OK->click();
                    j.Memo1->setPlainText("MAIS UM FORNECEDOR");
                    dialogs->Expect(Message::Error, "É necessário informar a justificativa por "
                                                    "informar quantidade maior que a solicitada!");
                    j.B_OK->click();
                    EXPECT_EQ(j.ModalResult(), vex::platform::mrNone);
                    j.Memo2->setPlainText("ESTOQUE DE SEGURANCA");
                    j.B_OK->click();
                    EXPECT_EQ(j.ModalResult(), mrOk);
                    // These flags of the choice say which justifications are still owed. They are
                    // cleared once the write succeeds, and stay true after a failed one.
                    EXPECT_FALSE(v.vencedor);
                    EXPECT_FALSE(v.quantidade);
                });
            v.B_OK->click();
        });
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    EXPECT_EQ(Vencedores(91), "1:1 1:2 2:3");
    // Only the winners of the material carry the quantity justification.
    EXPECT_EQ(Valor("SELECT string_agg(cf.ordem || ':' || cm.justificativa_quantidade, ' ' "
                    "ORDER BY cf.ordem) FROM orbeq_mat.cotacao_compra_material cm JOIN "
                    "orbeq_mat.cotacao_compra_fornecedor cf USING (id_cotacao_compra_fornecedor) "
                    "WHERE cm.justificativa_quantidade IS NOT NULL"),
              "1:ESTOQUE DE SEGURANCA 2:ESTOQUE DE SEGURANCA");
}

// Cancelling the justification keeps the posted quantities and changes no winner.
TEST_F(VariosVencedores, CancelledJustificationKeepsPostedQuantities)
{
    ComDetalhe(91, [&](TF_CotacaoCompraDetalhe &f) {
        Escolhe(f, [&](TF_CotacaoCompraDetalheVencedores &v) {
            // 7 and 3 add up to 10, so only the winners need a reason and the dialog offers its
            // cancel button.
            Linha(v, 1, 7, 1);
            Linha(v, 2, 3, 1);
            dialogs->ExpectModal<TF_CotacaoCompraDetalheVencedoresJustificativa>(
                [&](TF_CotacaoCompraDetalheVencedoresJustificativa &j) { j.B_Cancela->click(); });
            v.B_OK->click();
            // Cancelling the justification does not send the user back to the choice, which closes
            // with mrOk all the same. What was really written has to be read from the database.
            EXPECT_EQ(v.ModalResult(), mrOk);
        });
    });
    EXPECT_EQ(Vencedores(91), "1:1 2:3");
    EXPECT_EQ(Quantidades(), "7 3 0");
    EXPECT_EQ(Auditoria("F_CotacaoCompraDetalheVencedoresJustificativa"), "");
}

// A refused justification update leaves the winners as they were and the dialog open with its
// texts; once the fault is gone the same confirmation writes everything.
TEST_F(VariosVencedores, RefusedJustificationWritesNothing)
{
    // The condition limits the fault to updates that set a quantity justification. The quantity
    // posted from the grid still goes through, so the failure comes in the middle of the
    // confirmation.
    RecusaEscrita recusa("orbeq_mat.cotacao_compra_material", "UPDATE",
                         "NEW.justificativa_quantidade IS NOT NULL", "justificativa recusada");
    ComDetalhe(91, [&](TF_CotacaoCompraDetalhe &f) {
        Escolhe(f, [&](TF_CotacaoCompraDetalheVencedores &v) {
            Linha(v, 2, 5, 1);
            dialogs->ExpectModal<TF_CotacaoCompraDetalheVencedoresJustificativa>(
                [&](TF_CotacaoCompraDetalheVencedoresJustificativa &j) {
                    j.Memo1->setPlainText("MAIS UM FORNECEDOR");
                    j.Memo2->setPlainText("ESTOQUE DE SEGURANCA");
                    j.B_OK->click();
                    EXPECT_EQ(j.ModalResult(), vex::platform::mrNone);
                    // Both reasons are still owed after the failure, which is what allows the same
                    // dialog to be confirmed again.
                    EXPECT_TRUE(v.vencedor);
                    EXPECT_TRUE(v.quantidade);
                    EXPECT_EQ(j.Memo2->toPlainText(), "ESTOQUE DE SEGURANCA");
                    // Read while the dialog is still open, so the winners were already restored by
                    // the failed confirmation itself and not by closing the form.
                    EXPECT_EQ(Vencedores(91), "1:1 2:3");
                    EXPECT_EQ(Auditoria("F_CotacaoCompraDetalheVencedoresJustificativa"), "");
                    // Lifts the fault without touching the dialog. The second click must succeed
                    // with the texts already typed.
                    recusa.Remove();
                    j.B_OK->click();
                    EXPECT_EQ(j.ModalResult(), mrOk);
                });
            v.B_OK->click();
        });
    });
    // Exactly one error: the repeated confirmation may not add another.
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros.first().contains("justificativa recusada"));
    EXPECT_EQ(Vencedores(91), "1:1 1:2 2:3");
}

// Without the company's switch the button does nothing.
TEST_F(VariosVencedores, WithoutTheSwitchNothingHappens)
{
    // Turns off the switch that SetUp has turned on. It must happen before the form opens.
    Parametros("0", "0");
    ComDetalhe(91, [&](TF_CotacaoCompraDetalhe &f) {
        ASSERT_TRUE(f.Q_Material->Locate("CODIGO_MATERIAL", Variant(1)));
        f.Slot(1)->btnAlteraVencedor->click();
        // No message or dialog was announced, so the click has to end silently, without even a
        // refusal.
        EXPECT_EQ(dialogs->Pending(), 0);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    EXPECT_EQ(Vencedores(91), "1:1 2:3");
}

// ---------------------------------------------------------------------------------------------
// The justification dialogs fed what users type

// The texts a justification is fed: the inputs users type and one longer than the dialog takes.
QStringList TextosDeJustificativa()
{
    return EntradasHostis() << QString(600, u'J');
}

// Types `texto` into every text of a justification dialog and confirms it; a dialog that refuses
// it is confirmed again with a good text, so that it closes as a user gets out of it.
void Justifica(vex::platform::Form &j, QAbstractButton &ok, const QString &texto)
{
    // At least one field must have taken the text. Otherwise the dialog would be confirmed
    // untouched and the probe would prove nothing.
    EXPECT_GE(DigitaEmTodos(j, texto), 1);
    ok.click();
    // Still visible with mrNone means the text was refused. An accepted text has already closed
    // the dialog, and it must not be confirmed twice.
    if (j.isVisible() && j.ModalResult() == vex::platform::mrNone) {
        // At 30 characters this passes the minimum of 15, so the modal loop can end after a
        // refusal.
        DigitaEmTodos(j, QStringLiteral("JUSTIFICATIVA DIGITADA DE NOVO"));
        ok.click();
    }
}

// Runs `abre` on the detail with the dialogs recorded and questions answered Yes, `modal` working
// the forms it opens (and adding their columns to those no message may name), then checks every
// message the user read.
void SemDefeitosAoJustificar(
    TF_CotacaoCompraDetalhe &f,
    const std::function<int(vex::platform::Form &, QStringList &colunas)> &modal,
    const std::function<void()> &abre)
{
    // Both recorders are local, so they take over errors and dialogs only for this call and cover
    // everything abre triggers.
    ComFormularioDeErro erro;
    DialogosGravados gravados;
    gravados.prossegue = true;
    QStringList colunas = ColunasDaJanela(f);
    // The modal handler adds to the same list that is checked at the end. It refers to locals of
    // this function, so it may only run while abre does.
    gravados.modal = [&](vex::platform::Form &form) { return modal(form, colunas); };
    abre();
    // Has to follow abre, when the messages and the columns of the dialogs opened on the way are
    // complete.
    EsperaSemDefeitos(gravados.mensagens, colunas);
}

// The moved win's justification: each text confirmed (the change of winner answered Yes), what is
// refused told in the user's words, never the server's text, English or a column name.
TEST_F(VencedoresDetalhe, ProbeOfTheMovedWinsJustification)
{
    for (const QString &texto : TextosDeJustificativa()) {
        SCOPED_TRACE(texto.left(20).toStdString());
        // Each text needs fresh data, since an accepted one moves the win. The calls stay
        // balanced: GoogleTest made the first SetUp and will make the last TearDown.
        TearDown();
        SetUp();
        PreparaApurado(84, 3);
        ComDetalhe(84, [&](TF_CotacaoCompraDetalhe &f) {
            ASSERT_TRUE(f.Q_Material->Locate("CODIGO_MATERIAL", Variant(1)));
            bool aberto = false;
            SemDefeitosAoJustificar(
                f,
                [&](vex::platform::Form &form, QStringList &colunas) {
                    // Any form other than the justification is answered with Cancel, so an
                    // unforeseen dialog cannot stop the loop.
                    auto *j = dynamic_cast<TF_CotacaoCompraDetalheJustificativa *>(&form);
                    if (!j)
                        return int(vex::platform::mrCancel);
                    aberto = true;
                    return form.RunModal([&](vex::platform::Form &) {
                        colunas << ColunasDaJanela(*j);
                        Justifica(*j, *j->B_OK, texto);
                    });
                },
                [&] { f.Slot(3)->btnVencedor->click(); });
            // Without this check a dialog that never opened would leave no messages to object to,
            // and the probe would pass for nothing.
            EXPECT_TRUE(aberto);
        });
    }
}

// The several winners' justifications (the winners and a quantity above the request): each text
// typed into both and confirmed, what is refused told in the user's words.
TEST_F(VariosVencedores, ProbeOfTheWinnersJustifications)
{
    for (const QString &texto : TextosDeJustificativa()) {
        SCOPED_TRACE(texto.left(20).toStdString());
        // Being virtual, this pair runs the fixture's own SetUp, which builds process 91 again
        // with slot 1 as the only winner of material 1.
        TearDown();
        SetUp();
        ComDetalhe(91, [&](TF_CotacaoCompraDetalhe &f) {
            ASSERT_TRUE(f.Q_Material->Locate("CODIGO_MATERIAL", Variant(1)));
            int digitados = 0;
            SemDefeitosAoJustificar(
                f,
                [&](vex::platform::Form &form, QStringList &colunas) {
                    // The handler is entered twice, one call inside the other: first for the
                    // choice, whose confirmation opens the justification, and then for the
                    // justification itself.
                    if (auto *v = dynamic_cast<TF_CotacaoCompraDetalheVencedores *>(&form))
                        return form.RunModal([&](vex::platform::Form &) {
                            colunas << ColunasDaJanela(*v);
                            // Raises the total to 15 against 10 requested, so the dialog asks for
                            // both texts and both get probed.
                            Linha(*v, 2, 5, 1);
                            v->B_OK->click();
                        });
                    auto *j = dynamic_cast<TF_CotacaoCompraDetalheVencedoresJustificativa *>(&form);
                    if (!j)
                        return int(vex::platform::mrCancel);
                    return form.RunModal([&](vex::platform::Form &) {
                        // Typing an empty text first serves only to count the fields. Justifica
                        // then types the real one into the same fields.
                        digitados = DigitaEmTodos(*j, QString());
                        Justifica(*j, *j->B_OK, texto);
                    });
                },
                [&] { f.Slot(1)->btnAlteraVencedor->click(); });
            // Two fields, the winners' reason and the quantity's. Fewer would mean that one of
            // them was hidden and went unprobed.
            EXPECT_EQ(digitados, 2);
        });
    }
}

} // namespace
