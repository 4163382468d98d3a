// The three states of a purchase process as the detail form shows them, and the re-reads that
// refuse a state change another user already made.
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/ui/db_check_box.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_text.h"
#include "tests/purchasing/comum/cotacao_detalhe_fixture.h"

#include <QFrame>
#include <QPushButton>
#include <QToolButton>

using namespace vex::test;
using vex::platform::Message;

namespace {


// Checks a purchase process's detail form against a real database: SQL seeds the process,
// ComDetalhe opens the form and runs a lambda on it, and the test compares captions, enabled flags
// or expected dialogs. The state follows from rows: closed participants, winner flags on the
// material rows, then an order that points to the process. Tests of a stale screen write to those
// rows through the admin connection while the form is open, then click. Prepara goes first because
// Vencedor and LimpaVencedores update existing rows. The later tests cover the missing update
// right and the closing question.
void Exec(const std::string &sql)
{
    SuiteDatabase::Get().Admin().Exec(sql);
}

// Another user's changes of the state, written directly.
void Vencedor(int numero, int ordem)
{
    // Relies on the participant id being process * 100 + ordem: process 22 with ordem 2 gives
    // 2202. If the fixture numbered participants differently, the UPDATE would match no row and
    // raise no error, so the test would run in the wrong state.
    Exec("UPDATE orbeq_mat.cotacao_compra_material SET vencedor = 1 "
         "WHERE id_cotacao_compra_fornecedor = " +
         std::to_string(numero * 100 + ordem));
}

void LimpaVencedores(int numero)
{
    // Goes through the participant table instead of computing an id, so the flags are cleared
    // whichever participant won.
    Exec("UPDATE orbeq_mat.cotacao_compra_material SET vencedor = 0 "
         "WHERE id_cotacao_compra_fornecedor IN (SELECT id_cotacao_compra_fornecedor FROM "
         "orbeq_mat.cotacao_compra_fornecedor WHERE id_cotacao_compra = " +
         std::to_string(numero) + ")");
}

void Ordem(int numero)
{
    // The order is tied to the process by ano_processo 2024 and numero_processo. Its own number is
    // process * 10 + 7, so process 23 gets order 237, used for the sequential key too.
    Exec("INSERT INTO orbeq_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra, "
         "sequencial_ordem_compra, codigo_empresa, codigo_fornecedor, ano_processo, "
         "numero_processo) VALUES (2024, " +
         std::to_string(numero * 10 + 7) + ", " + std::to_string(numero * 10 + 7) +
         ", 1, 1, 2024, " + std::to_string(numero) + ")");
}

class EstadosCotacao : public CotacaoDetalheTeste {
protected:
    // A process with two participants and a material; `encerrados` of them closed.
    void Prepara(int numero, int encerrados)
    {
        // Participants and the request exist before GeraLinhas runs. The request number is process
        // * 10 + 1, for example 201 for process 20.
        NovoProcesso(numero, 2);
        Solicitacao(numero, numero * 10 + 1, 1);
        GeraLinhas(numero);
        // Closing follows ordem from the lowest: with 1, participant 1 is closed and participant 2
        // stays open; with 2, both are closed. With 0 no UPDATE runs and the rows stay as the
        // fixture made them.
        if (encerrados > 0)
            Exec("UPDATE orbeq_mat.cotacao_compra_fornecedor SET encerrada = 1 "
                 "WHERE id_cotacao_compra = " +
                 std::to_string(numero) + " AND ordem <= " + std::to_string(encerrados));
    }
};

// What a state shows, control by control.
struct Esperado {
    // The tests fill this struct by position. A bool inserted in the middle would shift the values
    // after it and still compile, so a new field belongs at the end, where existing lists leave it
    // false. The ampersand in a caption marks the shortcut key and is part of the compared text.
    const char *vencedor;
    bool vencedorHabilitado;
    const char *fechar;
    bool fecharHabilitado;
    // One flag for two controls, sending invitations and adding a supplier, which are expected to
    // switch together.
    bool convites;
    // Expected true in just one of the four states, when winners exist and no order does.
    bool botoesVencedorSlot;
    bool encerrarSlot;
    // The slot's button panel stays enabled until an order exists, even when single buttons on it
    // are off.
    bool painelBotoes;
    bool solicitacoes;
    bool ordemVisivel;
    bool redespacho;
};

void Confere(TF_CotacaoCompraDetalhe &f, const Esperado &e)
{
    EXPECT_EQ(f.b_vencedor->text(), QString::fromUtf8(e.vencedor));
    EXPECT_EQ(f.b_vencedor->isEnabled(), e.vencedorHabilitado);
    EXPECT_EQ(f.b_FecharCotacao->text(), QString::fromUtf8(e.fechar));
    EXPECT_EQ(f.b_FecharCotacao->isEnabled(), e.fecharHabilitado);
    EXPECT_EQ(f.b_EnviarConvite->isEnabled(), e.convites);
    EXPECT_EQ(f.btnAdicionaFornecedor->isEnabled(), e.convites);
    for (int n = 1; n <= 2; ++n) {
        SlotFornecedor *s = f.Slot(n);
        // ASSERT leaves Confere but not the calling test, so a missing slot skips the remaining
        // checks instead of dereferencing null. Slots 1 and 2 are required, hence the two
        // participants in Prepara.
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->btnVencedor->isEnabled(), e.botoesVencedorSlot) << n;
        EXPECT_EQ(s->btnAlteraVencedor->isEnabled(), e.botoesVencedorSlot) << n;
        EXPECT_EQ(s->btnEncerrarCotacao->isEnabled(), e.encerrarSlot) << n;
        EXPECT_EQ(s->PanelFornecedorBotoes->isEnabled(), e.painelBotoes) << n;
    }
    EXPECT_EQ(f.b_AdicionaSolicitacao->isEnabled(), e.solicitacoes);
    EXPECT_EQ(f.b_ExcluiSolicitacao->isEnabled(), e.solicitacoes);
    // isHidden() reports whether the label itself was hidden, while isVisible() would also depend
    // on its parents being shown.
    EXPECT_EQ(!f.lbOrdemCompra->isHidden(), e.ordemVisivel);
    EXPECT_EQ(!f.DBTxtOrdemCompra->isHidden(), e.ordemVisivel);
    EXPECT_EQ(f.DBCkbRedespacho->isEnabled(), e.redespacho);
}

TEST_F(EstadosCotacao, QuotingWithOpenParticipants)
{
    Prepara(20, 1);
    ComDetalhe(20, [](TF_CotacaoCompraDetalhe &f) {
        // One of the two participants is still open, so neither main button is enabled, but
        // requests can still be added or removed.
        Confere(f, {"&Obter Vencedor", false, "&Fechar Compra", false, true, false, true, true,
                    true, false, true});
    });
}

// With every participant closed the winners may be determined and the requests stay as they are.
TEST_F(EstadosCotacao, QuotingWithEveryParticipantClosed)
{
    Prepara(21, 2);
    ComDetalhe(21, [](TF_CotacaoCompraDetalhe &f) {
        // Differs from the previous state in two values: the winner button becomes enabled and the
        // request buttons become disabled.
        Confere(f, {"&Obter Vencedor", true, "&Fechar Compra", false, true, false, true, true,
                    false, false, true});
    });
}

TEST_F(EstadosCotacao, WinnersDetermined)
{
    Prepara(22, 2);
    Vencedor(22, 2);
    ComDetalhe(22, [](TF_CotacaoCompraDetalhe &f) {
        // The same winner button now clears instead of determining. Invitations and the closing
        // toggle go off, while the winner buttons in the slots come on. Flagging the rows of
        // participant 2 is enough to reach this state for the whole form.
        Confere(f, {"Limpar Venced&or", true, "&Fechar Compra", true, false, true, false, true,
                    false, false, true});
    });
}

TEST_F(EstadosCotacao, ClosedIntoOrders)
{
    Prepara(23, 2);
    Vencedor(23, 1);
    Ordem(23);
    ComDetalhe(23, [](TF_CotacaoCompraDetalhe &f) {
        // The winner flag is still set, yet the order decides the state. Of the buttons and the
        // check box compared here, b_FecharCotacao is the one left enabled, now with the reopening
        // caption.
        Confere(f, {"Limpar Venced&or", false, "&Reabrir Compra", true, false, false, false, false,
                    false, true, false});
        // Year and order number of the row written by Ordem: 23 * 10 + 7 = 237.
        EXPECT_EQ(f.DBTxtOrdemCompra->text(), "2024/237");
    });
}

// A process without participants: no panels, the requested materials with a lowest value of 0,
// and no winners to determine.
TEST_F(EstadosCotacao, ProcessWithoutParticipants)
{
    NovoProcesso(24, 0);
    Solicitacao(24, 241, 2);
    ComDetalhe(24, [](TF_CotacaoCompraDetalhe &f) {
        EXPECT_EQ(f.Q_Material->RecordCount(), 1);
        EXPECT_EQ(f.Q_Material->FieldByName("MENOR_VALOR")->AsInteger(), 0);
        // With no participants, a test for "none is still open" would hold trivially, so this pins
        // that the button stays off all the same.
        EXPECT_FALSE(f.b_vencedor->isEnabled());
        EXPECT_EQ(f.TotalFornecedores(), 0);
    });
}

// Each re-read finds the change another user made, shows why (an error whose text ends with a
// blank) and stops before the action.
struct CasoReleitura {
    // Becomes the suffix of the test name, so it must be unique in the table and use only letters,
    // digits and underscores.
    const char *nome;
    // This and the next two fields describe the state the form is opened in; outroUsuario then
    // changes the rows behind it.
    int encerrados;
    bool vencedor;
    bool ordem;
    std::function<void(int)> outroUsuario;
    const char *botao; // "vencedor" or "fechar"
    const char *mensagem;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CasoReleitura. Without it a failure would print the raw bytes of the struct.
void PrintTo(const CasoReleitura &c, std::ostream *os)
{
    *os << c.nome;
}

class Releituras : public EstadosCotacao, public testing::WithParamInterface<CasoReleitura> {};

TEST_P(Releituras, RefuseWhatAnotherUserChanged)
{
    const CasoReleitura &c = GetParam();
    // Everything up to ComDetalhe is what the form loads. The change by the other user must come
    // after opening, or the form would load the new state and have nothing stale to refuse.
    Prepara(30, c.encerrados);
    if (c.vencedor)
        Vencedor(30, 1);
    if (c.ordem)
        Ordem(30);
    ComDetalhe(30, [&](TF_CotacaoCompraDetalhe &f) {
        c.outroUsuario(30);
        // The expectation is set before the click, because the dialog appears while the click is
        // being handled.
        dialogs->Expect(Message::Error, QString::fromUtf8(c.mensagem));
        if (QString::fromLatin1(c.botao) == "vencedor")
            f.b_vencedor->click();
        else
            f.b_FecharCotacao->click();
        dialogs->Verify();
        // Looks at the table's own text, so a trailing blank trimmed from a case by mistake is
        // noticed.
        EXPECT_TRUE(QString::fromUtf8(c.mensagem).endsWith(u' '));
    });
    // The refusal has to arrive as the expected dialog, with nothing left in the collected errors.
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
}

// The second and third cases share the opening state and the change, and differ in the button:
// after the winners are cleared, each button must give its own reason. The three "fechar" cases in
// turn show that one button tells a lost winner, a new order and a deleted order apart.
INSTANTIATE_TEST_SUITE_P(
    Casos, Releituras,
    testing::Values(
        CasoReleitura{"vencedorApuradoPorOutro", 2, false, false, [](int n) { Vencedor(n, 1); },
                      "vencedor",
                      "O Vencedor já foi apurado por outro usuário! Por favor, saia e entre "
                      "novamente neste Processo de Compra para Atualizar sua tela! "},
        CasoReleitura{"apuracaoCanceladaPorOutro", 2, true, false,
                      [](int n) { LimpaVencedores(n); }, "vencedor",
                      "O processo de cancelamento da Apuração do Vencedor já foi feito por outro "
                      "usuário! Por favor, saia e entre novamente neste Processo de Compra para "
                      "Atualizar sua tela! "},
        CasoReleitura{"fecharSemVencedor", 2, true, false, [](int n) { LimpaVencedores(n); },
                      "fechar",
                      "Não é possível Fechar a Compra sem antes Apurar o Vencedor! Por favor, "
                      "saia e entre novamente neste Processo de Compra para Atualizar sua tela! "},
        CasoReleitura{"fechadaPorOutro", 2, true, false, [](int n) { Ordem(n); }, "fechar",
                      "Esta Compra já foi fechada por outro usuário! Por favor, saia e entre "
                      "novamente neste Processo de Compra para Atualizar sua tela! "},
        CasoReleitura{"reabertaPorOutro", 2, true, true,
                      [](int n) {
                          // Undoes what Ordem wrote but leaves the winner flags, so the process
                          // falls back to winners determined while the screen still offers to
                          // reopen.
                          Exec("DELETE FROM orbeq_mat.ordem_compra "
                               "WHERE numero_processo = " +
                               std::to_string(n));
                      },
                      "fechar",
                      "Esta Compra já foi reaberta por outro usuário! Por favor, saia e entre "
                      "novamente neste Processo de Compra para Atualizar sua tela! "}),
    [](const testing::TestParamInfo<CasoReleitura> &info) { return std::string(info.param.nome); });

// When nothing changed meanwhile the action goes on to its question.
TEST_F(EstadosCotacao, UnchangedStateLetsTheActionGoOn)
{
    Prepara(31, 2);
    ComDetalhe(31, [&](TF_CotacaoCompraDetalhe &f) {
        // Answering No ends the action at its question, so the test writes the winner for the
        // second half itself.
        dialogs->Expect(Message::Confirmation,
                        "Deseja apurar o vencedor deste processo de compra ?")
            .Answer(vex::platform::mrNo);
        f.b_vencedor->click();
        dialogs->Verify();
    });
    Vencedor(31, 2);
    // The form is opened again so that it loads the winner and enables the closing button.
    ComDetalhe(31, [&](TF_CotacaoCompraDetalhe &f) {
        dialogs->Expect(Message::Confirmation, "Deseja fechar a compra?")
            .Answer(vex::platform::mrNo);
        f.b_FecharCotacao->click();
        dialogs->Verify();
    });
    EXPECT_TRUE(erros.isEmpty());
}

// Closing a participant another user closed, or reopening one another user reopened, is refused
// and the participant's pending edit is dropped.
TEST_F(EstadosCotacao, ParticipantClosedOrReopenedElsewhere)
{
    Prepara(32, 1);
    // The 5 written here is the value expected back once the pending 9 is dropped.
    Exec("UPDATE orbeq_mat.cotacao_compra_fornecedor SET prazo_entrega = 5, "
         "id_condicao_pagamento_compra = 1 WHERE id_cotacao_compra = 32");
    Exec("UPDATE orbeq_mat.cotacao_compra_material SET valor_total = 10");
    ComDetalhe(32, [&](TF_CotacaoCompraDetalhe &f) {
        SlotFornecedor *aberto = f.Slot(2);
        SlotFornecedor *fechado = f.Slot(1);
        ASSERT_EQ(aberto->btnEncerrarCotacao->text(), "Encerrar Cotação");
        ASSERT_EQ(fechado->btnEncerrarCotacao->text(), "Desfazer Encerramento Cotação");
        // One statement flips both participants: the first goes from 1 to 0 and the second from 0
        // to 1. Both slots now show a caption that contradicts the database, which sets up the two
        // refusals below.
        Exec("UPDATE orbeq_mat.cotacao_compra_fornecedor SET encerrada = 1 - encerrada "
             "WHERE id_cotacao_compra = 32");
        // Leaves an unsaved edit in the slot, so that the refusal has something to discard.
        aberto->Q_Fornecedor->Edit();
        aberto->Q_Fornecedor->FieldByName("PRAZO_ENTREGA")->SetValue(vex::platform::Variant(9));
        dialogs->Expect(Message::Error,
                        "Cotação já encerrada por Outro Usuário! Por favor, saia e entre novamente "
                        "neste Processo de Compra para Atualizar a sua tela! ");
        aberto->btnEncerrarCotacao->click();
        dialogs->Verify();
        // Browse state and the old value 5 together show that the edit was cancelled and not
        // posted.
        EXPECT_EQ(aberto->Q_Fornecedor->State(), vex::platform::dsBrowse);
        EXPECT_EQ(aberto->Q_Fornecedor->FieldByName("PRAZO_ENTREGA")->AsInteger(), 5);

        dialogs->Expect(Message::Error,
                        "Cotação já Desfeita por Outro Usuário! Por favor, saia e entre novamente "
                        "neste Processo de Compra para Atualizar a sua tela! ");
        fechado->btnEncerrarCotacao->click();
        dialogs->Verify();
    });
    EXPECT_TRUE(erros.isEmpty());
}

// A save is refused once the winners are determined.
TEST_F(EstadosCotacao, SavesAreRefusedOnceWinnersExist)
{
    Prepara(33, 0);
    ComDetalhe(33, [&](TF_CotacaoCompraDetalhe &f) {
        // Must pass without throwing while no winner exists. The second call, on the same open
        // form, must notice the row written in between, so the check cannot rely on what was
        // loaded at opening. No participant was closed by Prepara, so the winner flag alone causes
        // the refusal.
        f.VerificaCotacaoEncerrada();
        Vencedor(33, 1);
        dialogs->Expect(Message::Information,
                        "Não é possível alterar os dados, a cotação está encerrada!");
        EXPECT_THROW(f.VerificaCotacaoEncerrada(), vex::platform::EAbort);
        dialogs->Verify();
    });
}

} // namespace

namespace {

// Shares the seeding of EstadosCotacao and adds the withdrawn right.
class LeituraCotacao : public EstadosCotacao {
protected:
    void SemDireitoDeAlterar()
    {
        // Sets no_update alone; inserting and deleting stay allowed. It is written before the form
        // opens.
        Exec(std::string("INSERT INTO orbeq.direito_usuario (username, no_insert, no_update, "
                         "no_delete) VALUES ('") +
             CompradorLista + "', 0, 1, 0)");
    }
};

// Without the update right the whole form is read-only, later slots included; Localiza, the
// scrolling and Sair still work. With the right back, the next process is editable again.
TEST_F(LeituraCotacao, WithoutUpdateRightEverythingIsReadOnly)
{
    Prepara(50, 0);
    SemDireitoDeAlterar();
    ComDetalhe(50, [&](TF_CotacaoCompraDetalhe &f) {
        EXPECT_FALSE(f.DBEDescricao->isEnabled());
        EXPECT_FALSE(f.DBCkbRedespacho->isEnabled());
        EXPECT_FALSE(f.btnLocalEntrega->isEnabled());
        EXPECT_FALSE(f.b_ExcluiSolicitacao->isEnabled());
        EXPECT_FALSE(f.b_EnviarConvite->isEnabled());
        EXPECT_FALSE(f.B_Grava->isEnabled());
        EXPECT_TRUE(f.cxGridMaterial->ReadOnly());
        EXPECT_TRUE(f.Slot(1)->cxGrid->ReadOnly());
        EXPECT_FALSE(f.Slot(1)->edtMoeda->isEnabled());
        EXPECT_FALSE(f.Slot(1)->btnEncerrarCotacao->isEnabled());
        EXPECT_TRUE(f.B_Localiza->isEnabled());
        EXPECT_TRUE(f.B_Sair->isEnabled());
        EXPECT_TRUE(f.btnFinalFornecedores->isEnabled());

        // A third participant appears while the read-only form is open, with id 50 * 100 + 3 =
        // 5003. Its slot is filled after the form was first locked, so it shows whether the lock
        // also reaches slots that come later.
        Exec("INSERT INTO orbeq_mat.cotacao_compra_fornecedor (id_cotacao_compra_fornecedor, "
             "id_cotacao_compra, codigo_fornecedor, ordem, codigo_moeda) VALUES (5003, 50, 21, 3, "
             "1)");
        f.B_Localiza->click();
        ASSERT_NE(f.Slot(3), nullptr);
        EXPECT_TRUE(f.Slot(3)->cxGrid->ReadOnly());
        EXPECT_FALSE(f.Slot(3)->edtPrazoEntrega->isEnabled());
        EXPECT_FALSE(f.Slot(3)->btnEncerrarCotacao->isEnabled());
        EXPECT_FALSE(f.Slot(1)->edtMoeda->isEnabled());
    });
    Exec(std::string("DELETE FROM orbeq.direito_usuario WHERE username = '") + CompradorLista +
         "'");
    // Process 50 is opened again in a new form. Row 5003 is still in the database, so slot 3 can
    // be checked as editable too.
    ComDetalhe(50, [&](TF_CotacaoCompraDetalhe &f) {
        EXPECT_TRUE(f.DBEDescricao->isEnabled());
        EXPECT_FALSE(f.cxGridMaterial->ReadOnly());
        EXPECT_FALSE(f.Slot(1)->cxGrid->ReadOnly());
        EXPECT_TRUE(f.Slot(1)->edtMoeda->isEnabled());
        EXPECT_TRUE(f.Slot(3)->edtMoeda->isEnabled());
        EXPECT_TRUE(f.Slot(1)->btnEncerrarCotacao->isEnabled());
        EXPECT_TRUE(f.b_ExcluiSolicitacao->isEnabled());
        EXPECT_TRUE(f.B_Grava->isEnabled());
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
}

// Cancel on the closing question keeps the form open and runs none of the closing steps (the
// list is not refreshed); No drops the change, closes and refreshes the list.
TEST_F(LeituraCotacao, CancelOnClosingKeepsTheFormOpen)
{
    Prepara(51, 0);
    ComDetalhe(51, [&](TF_CotacaoCompraDetalhe &f) {
        f.MainTable->FieldByName("DESCRICAO")->SetValue(vex::platform::Variant("ALTERADA"));
        // Added behind the open form as a probe: process 52 can show up in the list only after a
        // refresh.
        NovoProcesso(52);
        dialogs->Expect(Message::Confirmation, "Dados alterados. Deseja gravar o registro?")
            .Answer(vex::platform::mrCancel);
        f.B_Sair->click();
        dialogs->Verify();
        // mrNone means the modal form has not been told to close.
        EXPECT_EQ(f.ModalResult(), vex::platform::mrNone);
        EXPECT_TRUE(ValorNaLista(52, "NUMERO_PROCESSO").isEmpty());
        // The question is expected a second time, which also shows that Cancel kept the change
        // pending.
        dialogs->Expect(Message::Confirmation, "Dados alterados. Deseja gravar o registro?")
            .Answer(vex::platform::mrNo);
        f.B_Sair->click();
        dialogs->Verify();
    });
    EXPECT_EQ(ValorNaLista(52, "NUMERO_PROCESSO"), "52");
    // The description seeded for process 51, not ALTERADA, so No discarded the change.
    EXPECT_EQ(ValorNaLista(51, "DESCRICAO"), "PROCESSO 51");
}

} // namespace
