// Cost lines of a direct-application item on the test cluster: the line rules before a line is
// stored, the account facts under the unified chart of accounts, the cost object checks, the
// approval rules by cost object, the distribution check on saving, lines generated from a
// distribution table, and lines kept by a failed or abandoned switch to stock.
#include "core_xe/dialogs/tf_pesquisa_global_xe.h"
#include "directorder/item/itens_ordem.h"
#include "directorder/item/tf_ordem_compra_direta_detalhe_item.h"
#include "directorder/item/tf_ordem_compra_direta_detalhe_item_distribuicao.h"
#include "directorder/ordem/tf_ordem_compra_direta_detalhe.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_text.h"
#include "tests/directorder/itens_ordem_fixture.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace vex::platform;
using vex::test::ItensOrdemTeste;
using vex::test::SuiteDatabase;
using Item = TF_OrdemCompraDiretaDetalheItem;
using Linha = TF_OrdemCompraDiretaDetalheItemDistribuicao;

namespace {

// Caption given to the expectations of the line form's value refusals and cost object warnings.
// Other expected dialogs in these tests are declared without a title.
const QString Advertencia = QStringLiteral(".:: Advertência ::.");

// Writes straight to the dataset field instead of typing in an edit. Tests that need the checks
// made on leaving an edit therefore call its exit handler themselves, as Linha_ does with
// dbObjCustoExit.
void Define(Query *q, const char *campo, const Variant &valor)
{
    q->FieldByName(QString::fromLatin1(campo))->SetValue(valor);
}

// Parses the text as a decimal so that cent limits are exact: 40.01 against 40.00 must differ by
// one cent, with no binary rounding in between.
Variant Num(const char *texto)
{
    return Variant(Decimal::Parse(QString::fromLatin1(texto)));
}

class DistribuicaoItemTest : public ItensOrdemTeste {
protected:
    // An order whose category lets the user choose, with one direct-application item of material
    // 7201 of value `valor`; returns the item's id.
    static int OrdemComItem(int numero, double valor)
    {
        NovaOrdem(numero, 4);
        return NovoItem(numero, 7201, valor, "A");
    }
    // The item of the order opened in the item editor.
    void NoItem(int numero, const std::function<void(Item &)> &passo)
    {
        // The step runs while the order and the item editor are both open, and it has to close the
        // item editor itself, through Sai, a successful save or Close.
        NaOrdem(numero, [&](Ordem &ordem) { AlteraItem(ordem, passo); });
    }
    void IncluiLinha(Item &i, const std::function<void(Linha &)> &passo)
    {
        // The expectation has to be declared before the click: the click opens the line form
        // modally, and the step runs inside that form before click returns.
        dialogs->ExpectModal<Linha>(passo);
        i.B_Adiciona->click();
    }
    // Fills and saves a new line, leaving the object's edit (`espera` declares the dialogs the
    // line's form shows); a refused line is abandoned.
    void Linha_(Item &i, const char *valor, const Variant &conta, const Variant &objeto,
                const std::function<void()> &espera = {})
    {
        // Order matters here: the expected dialogs are declared first, because leaving the cost
        // object edit can already warn. Then the fields are set, the exit check runs and the line
        // is saved. The account is set without calling its own exit check.
        IncluiLinha(i, [&](Linha &l) {
            if (espera)
                espera();
            Define(l.MainTable, "VALOR", Num(valor));
            Define(l.MainTable, "CODIGO_EMPENHO", conta);
            Define(l.MainTable, "CODIGO_OBJETO_CUSTO", objeto);
            l.dbObjCustoExit();
            l.B_Grava->click();
            // A stored line closes its form, so a form still visible after Grava means the line
            // was refused. It must then be closed here, or the click in IncluiLinha would never
            // return.
            if (l.isVisible()) {
                // Cancela drops the pending record first, so that Close finds nothing unsaved.
                l.Cancela();
                l.Close();
            }
        });
    }
    // Leaves the item editor without the distribution check.
    static void Sai(Item &i)
    {
        // Closing the item also checks that its lines add up to its value. Many tests leave with,
        // say, 60 of 100 distributed, so the flag is set before Close to skip that check, and
        // Cancela discards edits of the item itself.
        i.vNaoValidarDistribuicao = true;
        i.Cancela();
        i.Close();
    }
    // The search dialog about to open: the codes it lists in column `coluna` (from 0), and the
    // row whose code is `escolha` is confirmed (0 cancels).
    std::shared_ptr<QStringList> Pesquisa(int coluna, long long escolha)
    {
        // The list is shared with the callback because the search opens only after this method has
        // returned. It stays empty until then, so callers read it after the click that opens the
        // search.
        auto codigos = std::make_shared<QStringList>();
        dialogs->ExpectModal<TF_PesquisaGlobalXE>([codigos, coluna, escolha](TF_PesquisaGlobalXE &f) {
            // Reading the codes leaves the cursor at the end, so the row to confirm is located
            // afterwards. A code that is not listed cancels the search, and the caller's check of
            // the fields then fails.
            for (f.Query->First(); !f.Query->Eof(); f.Query->Next())
                *codigos << f.Query->FieldByNumber(coluna)->AsString();
            if (escolha && f.Query->Locate(f.Query->FieldByNumber(coluna)->FieldName(), Variant(escolha)))
                f.B_OK->click();
            else
                f.B_Cancela->click();
        });
        return codigos;
    }
    static std::string Linhas(int item)
    {
        // Reads the stored lines in the order of their ids, each as value@object with '-' for no
        // object: 60 on 7101 followed by 40 without object gives "60.00@7101;40.00@-". An item
        // with no lines gives an empty string, not null.
        return Admin("SELECT coalesce(string_agg(valor || '@' || coalesce(codigo_objeto_custo::text, '-'), ';' "
                     "ORDER BY id_item_compra_custo), '') FROM orbeq_mat.item_compra_custo WHERE id_item_compra = " +
                     std::to_string(item));
    }
};

TEST_F(DistribuicaoItemTest, ValueMustBePositiveAndWithinWhatIsLeft)
{
    // Each case starts with 60 of 100 already distributed. A new line may take at most the
    // remaining 40, while a changed line gives back its own 60 first and may go up to 100.
    const struct {
        const char *rotulo;
        bool altera; // changes the stored line instead of adding one
        const char *valor;
        const char *caixa; // nullptr: stored
        const char *linhas;
    } casos[] = {
        {"zero", false, "0", "O Valor deve ser maior do que 0 (zero).", "60.00@7101"},
        {"exactly what is left", false, "40.00", nullptr, "60.00@7101;40.00@-"},
        {"a cent more", false, "40.01", "Valor a ser distribuído foi ultrapassado !", "60.00@7101"},
        {"stored line raised to the whole value", true, "100.00", nullptr, "100.00@7101"},
        {"stored line raised a cent beyond", true, "100.01", "Valor a ser distribuído foi ultrapassado !",
         "60.00@7101"},
    };
    int numero = 501;
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.rotulo);
        const int item = OrdemComItem(numero, 100);
        NovaLinha(numero * 10, item, 60);
        NoItem(numero, [&](Item &i) {
            EXPECT_TRUE(i.gbDistribuicao->isVisibleTo(&i));
            EXPECT_EQ(i.Q_Distrib->RecordCount(), 1);
            dialogs->ExpectModal<Linha>([&](Linha &l) {
                // The form shows 40,00 left when changing the stored line too: its own 60 is not
                // counted in the figure shown, although the limit check allows for it.
                EXPECT_EQ(l.txtADistribuir->text(), "40,00");
                Define(l.MainTable, "VALOR", Num(caso.valor));
                if (caso.caixa)
                    dialogs->Expect(Message::Error, QString::fromUtf8(caso.caixa)).Title(Advertencia);
                l.B_Grava->click();
                if (caso.caixa) {
                    // A refusal keeps the form open with the typed value, so only refused cases
                    // have to cancel and close it. Stored cases have already closed it.
                    EXPECT_TRUE(l.isVisible());
                    l.Cancela();
                    l.Close();
                }
            });
            (caso.altera ? i.B_Altera : i.B_Adiciona)->click();
            Sai(i);
        });
        EXPECT_EQ(Linhas(item), caso.linhas);
        ++numero;
    }
}

// Another session saved the cost line after this editor read it: saving this editor's value would
// undo it, so the save is refused and writes nothing; a line the other session deleted is said to
// be gone.
TEST_F(DistribuicaoItemTest, ALineAnotherSessionSavedIsNeverRevertedBySaving)
{
    // The middle case is not a conflict: the other session changed the cost object and this editor
    // the value, so both changes survive as 70.00@7102. Only a change to the same column, or a
    // deletion, refuses the save.
    const struct {
        const char *rotulo;
        const char *outra;
        QString erro;
        const char *linhas;
    } casos[] = {
        {"value there and here",
         "UPDATE orbeq_mat.item_compra_custo SET valor = 50 WHERE id_item_compra_custo = %1",
         "ATENÇÃO! Esta Distribuição Financeira foi alterada por outro usuário! Por favor, saia e "
         "entre novamente "
         "neste Item para Atualizar sua tela!",
         "50.00@7101"},
        {"cost object there, value here",
         "UPDATE orbeq_mat.item_compra_custo SET codigo_objeto_custo = 7102 WHERE "
         "id_item_compra_custo = %1",
         "", "70.00@7102"},
        {"deleted there", "DELETE FROM orbeq_mat.item_compra_custo WHERE id_item_compra_custo = %1",
         "ATENÇÃO! Esta Distribuição Financeira foi excluída por outro usuário. Por favor "
         "verifique.",
         ""},
    };
    int numero = 560;
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.rotulo);
        const int item = OrdemComItem(++numero, 100);
        NovaLinha(numero * 10, item, 60);
        NoItem(numero, [&](Item &i) {
            // The other session's statement must run after the item editor has opened and read its
            // lines, and before the line form saves. Run any earlier, the editor would load the
            // new values and there would be no conflict to detect.
            SuiteDatabase::Get().Admin().Exec(
                QString::fromLatin1(caso.outra).arg(numero * 10).toStdString());
            dialogs->ExpectModal<Linha>([&](Linha &l) {
                Define(l.MainTable, "VALOR", Num("70"));
                if (!caso.erro.isEmpty())
                    dialogs->Expect(Message::Error, caso.erro);
                l.B_Grava->click();
                // The form must stay open exactly in the cases that expect an error; an empty
                // error text stands for a save that goes through.
                EXPECT_EQ(l.ModalResult() == mrNone, !caso.erro.isEmpty());
                if (!caso.erro.isEmpty()) {
                    // The refused save leaves the typed 70 in the form instead of reloading the
                    // stored value.
                    EXPECT_EQ(l.MainTable->FieldByName("VALOR")->AsDecimal(), Decimal(70));
                    l.Cancela();
                    l.Close();
                }
            });
            i.B_Altera->click();
            Sai(i);
        });
        EXPECT_EQ(Linhas(item), caso.linhas);
    }
}

// Save-and-new of a line reads again what is left to distribute; a line is deleted after the
// question.
TEST_F(DistribuicaoItemTest, SaveAndNewLineReadsTheTotalsAgain)
{
    const int item = OrdemComItem(506, 100);
    NoItem(506, [&](Item &i) {
        IncluiLinha(i, [&](Linha &l) {
            EXPECT_EQ(l.txtADistribuir->text(), "100,00");
            Define(l.MainTable, "VALOR", Num("30"));
            // Stores the 30 and starts another insert in the same form, so the totals must now
            // read 30,00 and 70,00. The limit moves with them: 70.01 is refused, the form stays in
            // insert, and 70 is then accepted.
            l.B_Novo->click();
            EXPECT_EQ(l.MainTable->State(), dsInsert);
            EXPECT_EQ(l.txtDistribuido->text(), "30,00");
            EXPECT_EQ(l.txtADistribuir->text(), "70,00");
            Define(l.MainTable, "VALOR", Num("70.01"));
            dialogs->Expect(Message::Error, "Valor a ser distribuído foi ultrapassado !").Title(Advertencia);
            l.B_Grava->click();
            Define(l.MainTable, "VALOR", Num("70"));
            l.B_Grava->click();
        });
        EXPECT_EQ(Linhas(item), "30.00@-;70.00@-");
        // Exclui asks, then deletes the current line.
        dialogs->Expect(Message::Confirmation, "Deseja excluir registro?").Answer(mrNo);
        // Answering No must keep both lines. The second click deletes the current one, the line of
        // 70, which leaves the 30 stored and 70 to distribute again.
        i.B_Exclui->click();
        dialogs->Expect(Message::Confirmation, "Deseja excluir registro?").Answer(mrYes);
        i.B_Exclui->click();
        EXPECT_EQ(i.Q_Distrib->RecordCount(), 1);
        EXPECT_EQ(i.Q_TotalDistrib->FieldByName("VALOR_A_DISTRIBUIR")->AsDecimal(), Decimal(70));
        Sai(i);
    });
    EXPECT_EQ(Linhas(item), "30.00@-");
}

TEST_F(DistribuicaoItemTest, AccountFactsUnderTheUnifiedChart)
{
    // The chart setting is changed before the editor opens, because the form picks its label and
    // account rules from it. The test later switches it back and opens the editor again to see the
    // plain label.
    PlanoUnificado(1);
    OrdemComItem(511, 100);
    NoItem(511, [&](Item &i) {
        IncluiLinha(i, [&](Linha &l) {
            EXPECT_EQ(l.lblEmpenho->text(), "Conta Contábil");
            // The cases build on each other in one form. An account with a single object fills in
            // 7103 and locks the edit, one with several objects unlocks it but keeps the 7103
            // already there, and one without cost centre clears and locks it.
            const struct {
                double conta;
                const char *objeto;
                bool bloqueado;
            } casos[] = {{4110102, "7103", true}, {4110101, "7103", false}, {4110103, "", true}};
            for (const auto &caso : casos) {
                SCOPED_TRACE(caso.conta);
                l.verifica_conta_contabil(caso.conta);
                // Checking the account does not judge the object already in the line: 7103 stays
                // under 4110101 although that pair is refused when the line is posted.
                EXPECT_EQ(l.MainTable->FieldByName("CODIGO_OBJETO_CUSTO")->AsString(), caso.objeto);
                EXPECT_EQ(l.dbObjCusto->ReadOnly(), caso.bloqueado);
                EXPECT_EQ(l.b_ObjCusto->isEnabled(), !caso.bloqueado);
            }
            // The object's description follows its code: it was emptied with the code by the last
            // case, and comes back when 4110102 fills in 7103 again.
            EXPECT_EQ(l.MainTable->FieldByName("DESCRICAO_OBJ")->AsString(), "");
            l.verifica_conta_contabil(4110102);
            EXPECT_EQ(l.MainTable->FieldByName("DESCRICAO_OBJ")->AsString(), "ADMINISTRACAO");
            l.Cancela();
            l.Close();
        });
        Sai(i);
    });
    PlanoUnificado(0);
    NoItem(511, [&](Item &i) {
        IncluiLinha(i, [&](Linha &l) {
            EXPECT_EQ(l.lblEmpenho->text(), "Empenho");
            l.Cancela();
            l.Close();
        });
        Sai(i);
    });
}

TEST_F(DistribuicaoItemTest, UnifiedChartRulesAtPost)
{
    PlanoUnificado(1);
    const int item = OrdemComItem(521, 100);
    const QString naoPermitido =
        QStringLiteral("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ");
    const QString invalida = QStringLiteral("Conta Contábil inválida, não pertencente á empresa ou não visível no "
                                            "Módulo Financeiro! É necessário configurá-la no cadastro de Plano "
                                            "de Contas! ");
    // All cases add to the same item, so the expected text grows with each stored line and stays
    // the same after a refusal. Three lines of 10 out of 100 keep the value limit out of play.
    const struct {
        const char *rotulo;
        long long conta;
        int objeto; // 0: none
        QString erro;
        const char *linhas;
        bool inativo = false;
    } casos[] = {
        {"object not allowed for the account", 4110101, 7103, naoPermitido, ""},
        {"inactive object listed for the account", 4110101, 7199, naoPermitido, "", true},
        {"allowed object", 4110101, 7101, "", "10.00@7101"},
        {"single object filled", 4110102, 0, "", "10.00@7101;10.00@7103"},
        {"no cost centre clears the object", 4110103, 7101, "", "10.00@7101;10.00@7103;10.00@-"},
        {"account with children", 4110100, 0, invalida, "10.00@7101;10.00@7103;10.00@-"},
        {"account without a ledger account", 4110104, 0, invalida, "10.00@7101;10.00@7103;10.00@-"},
    };
    NoItem(521, [&](Item &i) {
        for (const auto &caso : casos) {
            SCOPED_TRACE(caso.rotulo);
            Linha_(i, "10", Variant(caso.conta), caso.objeto ? Variant(caso.objeto) : Variant(), [&] {
                // On leaving the edit, and again as Grava leaves it, the focus being back on it.
                for (int vez = 0; caso.inativo && vez < 2; ++vez)
                    dialogs->Expect(Message::Warning, "\"Objeto de Custo\" não ativado!").Title(Advertencia);
                // Posting an inactive object under this chart ends in the error that it is not
                // allowed for the account, after the two warnings. Without the unified chart the
                // post repeats the inactive warning instead.
                if (!caso.erro.isEmpty())
                    dialogs->Expect(Message::Error, caso.erro);
            });
            EXPECT_EQ(Linhas(item), caso.linhas);
        }
        Sai(i);
    });
}

TEST_F(DistribuicaoItemTest, CostObjectMissingOrInactiveWarnsOnExitAndIsRefusedAtPost)
{
    const int item = OrdemComItem(531, 100);
    const struct {
        int objeto;
        const char *texto;
    } casos[] = {{9999, "\"Objeto de Custo\" não encontrado!"}, {7199, "\"Objeto de Custo\" não ativado!"}};
    NoItem(531, [&](Item &i) {
        for (const auto &caso : casos) {
            SCOPED_TRACE(caso.objeto);
            // On leaving the edit, again as Grava leaves it (the focus is back on it), then the
            // refusal of the line.
            Linha_(i, "10", Variant(4110101), Variant(caso.objeto), [&] {
                for (int vez = 0; vez < 3; ++vez)
                    dialogs->Expect(Message::Warning, QString::fromUtf8(caso.texto)).Title(Advertencia);
            });
            EXPECT_EQ(Linhas(item), "");
        }
        // After two refused lines the same editor still accepts a valid one: object 7102 brings
        // its description without any warning, and the line is stored.
        IncluiLinha(i, [&](Linha &l) {
            Define(l.MainTable, "VALOR", Num("10"));
            Define(l.MainTable, "CODIGO_OBJETO_CUSTO", Variant(7102));
            l.dbObjCustoExit();
            EXPECT_EQ(l.MainTable->FieldByName("DESCRICAO_OBJ")->AsString(), "MANUTENCAO");
            l.B_Grava->click();
        });
        Sai(i);
    });
    EXPECT_EQ(Linhas(item), "10.00@7102");
}

TEST_F(DistribuicaoItemTest, ApprovalRulesByCostObject)
{
    // Objects 7101 and 7102 have equal rules under company 1, while 7103 differs in alcada_valor,
    // 1 against 0. Object 7104 has a rule only under company 2, so its warning names the object
    // without speaking of divergence.
    SuiteDatabase::Get().Admin().Exec(R"(
INSERT INTO orbeq_ger.alcada_wf (id_alcada_wf, codigo_empresa, ativo) VALUES (71, 1, 1), (72, 2, 1);
INSERT INTO orbeq_ger.alcada_wf_custo (id_alcada_wf_custo, id_alcada_wf, codigo_objeto_custo, alcada_valor, nivel_1)
VALUES (1, 71, 7101, 0, 'GERENTE'), (2, 71, 7102, 0, 'GERENTE'), (3, 71, 7103, 1, 'GERENTE'),
       (4, 72, 7104, 0, 'GERENTE');
)");
    Alcadas(1);
    const int item = OrdemComItem(541, 100);
    // This line on 7101 sets the rule that the added lines are compared with. Without a line
    // already there, 7103 would have nothing to diverge from.
    NovaLinha(5410, item, 60, 7101);
    const QString inicio = QStringLiteral("Essa solicitação não pode ser incluída no processo de compras porque a "
                                          "Regra de Alçada para o Objeto de Custo ");
    const struct {
        int objeto;
        QString aviso;
        const char *linhas;
    } casos[] = {
        {7102, "", "60.00@7101;10.00@7102"},
        {7103, inicio + "7103 - ADMINISTRACAO diverge da regra dos ítens já incluídos!", "60.00@7101;10.00@7102"},
        {7104, inicio + "7104 - QUALIDADE", "60.00@7101;10.00@7102"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.objeto);
        // The editor is opened anew for each case so that the flag checked below starts afresh.
        // The line on 7102 stored by the first case stays in the item for the later ones.
        NoItem(541, [&](Item &i) {
            Linha_(i, "10", Variant(4110101), Variant(caso.objeto), [&] {
                if (!caso.aviso.isEmpty())
                    dialogs->Expect(Message::Warning, caso.aviso);
            });
            // A refusal by the approval rules also sets this flag on the item editor, so that the
            // item can be left although its lines do not add up. A stored line leaves it unset.
            EXPECT_EQ(i.vNaoValidarDistribuicao, !caso.aviso.isEmpty());
            Sai(i);
        });
        EXPECT_EQ(Linhas(item), caso.linhas);
    }
}

TEST_F(DistribuicaoItemTest, LinesMustAddUpToTheItemsValue)
{
    // The first case is one cent short, 60 + 39.99 = 99.99 against 100. The second, 1,200.00
    // against 1,234.56, also checks the thousands separator in the message.
    const struct {
        double valor;
        double primeira, segunda;
        const char *mensagem;
    } casos[] = {
        {100, 60, 39.99, "Valor da distribuição divergente!\rValor do Item: 100,00 , Valor distribuido: 99,99"},
        {1234.56, 1000, 200,
         "Valor da distribuição divergente!\rValor do Item: 1.234,56 , Valor distribuido: 1.200,00"},
    };
    int numero = 551;
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.mensagem);
        const int item = OrdemComItem(numero, caso.valor);
        NovaLinha(numero * 10, item, caso.primeira);
        NovaLinha(numero * 10 + 1, item, caso.segunda);
        NoItem(numero, [&](Item &i) {
            dialogs->Expect(Message::Error, QString::fromUtf8(caso.mensagem));
            i.B_Grava->click();
            EXPECT_TRUE(i.isVisible());
            // Closing asks the same.
            dialogs->Expect(Message::Error, QString::fromUtf8(caso.mensagem));
            i.Close();
            // The refused Close leaves the modal result unset, so the editor stays open and the
            // missing line can still be added.
            EXPECT_EQ(i.ModalResult(), mrNone);
            // Both messages must have been shown by now, before the part of the test that expects
            // none.
            dialogs->Verify();
            // Adds the missing amount directly in the database, 0.01 in the first case and 34.56
            // in the second, without touching the open editor. The save that follows passes, so
            // the check works from the stored lines and not from those loaded on opening.
            NovaLinha(numero * 10 + 2, item, caso.valor - caso.primeira - caso.segunda);
            i.B_Grava->click();
            EXPECT_EQ(i.ModalResult(), mrCancel);
        });
        ++numero;
    }
}

TEST_F(DistribuicaoItemTest, LinesGeneratedFromADistributionTable)
{
    // A value that three equal parts cannot divide in cents: 100.01 / 3 rounds to 33.34, and three
    // such lines would make 100.02. With the last line taking what is left, 100.01 - 66.68 =
    // 33.33, the sum is exact.
    const int item = OrdemComItem(561, 100.01);
    NoItem(561, [&](Item &i) {
        const QString naoLocalizada = QStringLiteral("ATENÇÃO! Tabela Distribuição não localizada. Por favor verifique.");
        // Text that is not a number only empties the description, without a message. A number with
        // no table, such as 99, empties it and shows the error.
        i.edtTabelaDistribuicao->setText(QStringLiteral("abc"));
        i.edtTabelaDistribuicaoExit();
        EXPECT_EQ(i.lblTabelaDistribuicao->text(), "");
        i.edtTabelaDistribuicao->setText(QStringLiteral("99"));
        dialogs->Expect(Message::Error, naoLocalizada);
        i.edtTabelaDistribuicaoExit();
        EXPECT_EQ(i.lblTabelaDistribuicao->text(), "");
        // Without a description only the message is shown: nothing is asked or generated.
        dialogs->Expect(Message::Error, naoLocalizada);
        i.btnGerarDistribuicao->click();
        i.edtTabelaDistribuicao->setText(QStringLiteral("71"));
        i.edtTabelaDistribuicaoExit();
        EXPECT_EQ(i.lblTabelaDistribuicao->text(), "TRES PARTES");
        dialogs->Expect(Message::Confirmation,
                        "Deseja incluir a Distribuição Financeira com base na Tabela TRES PARTES?")
            .Answer(mrNo);
        i.btnGerarDistribuicao->click();
        EXPECT_EQ(Linhas(item), "");
        dialogs->Expect(Message::Confirmation,
                        "Deseja incluir a Distribuição Financeira com base na Tabela TRES PARTES?")
            .Answer(mrYes);
        i.btnGerarDistribuicao->click();
        EXPECT_EQ(i.Q_Distrib->RecordCount(), 3);
        // The shares do not divide the value evenly: the last line takes the remainder.
        EXPECT_EQ(Linhas(item), "33.34@7101;33.34@7102;33.33@7103");
        // No flag is set here: the generated lines have to pass the ordinary distribution check on
        // their own.
        i.B_Grava->click();
        EXPECT_EQ(i.ModalResult(), mrCancel);
    });
    EXPECT_EQ(Admin("SELECT sum(valor) FROM orbeq_mat.item_compra_custo WHERE id_item_compra = " +
                    std::to_string(item)),
              "100.01");
}

TEST_F(DistribuicaoItemTest, SwitchingToStockKeepsTheLinesUntilTheItemIsSaved)
{
    const int item = OrdemComItem(571, 100);
    // The two lines add up to the item's 100, so the distribution check cannot be what stops the
    // save.
    NovaLinha(5710, item, 60);
    NovaLinha(5711, item, 40, 7102);
    // Sets the kind and runs the exit handler that hides the distribution group. Nothing is
    // deleted at this point; the lines go only with the save.
    const auto paraEstoque = [](Item &i) {
        Define(i.MainTable, "TIPO_APLICACAO", Variant(QStringLiteral("E")));
        i.rgAplicacaoExit();
        EXPECT_FALSE(i.gbDistribuicao->isVisibleTo(&i));
    };
    // A failing item write: lines and item stay, the form stays in edit.
    SuiteDatabase::Get().Admin().Exec(R"(
CREATE FUNCTION public.falha_item() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN RAISE EXCEPTION 'gravacao do item recusada'; END $$;
CREATE TRIGGER falha_item BEFORE UPDATE ON orbeq_mat.item_compra FOR EACH ROW EXECUTE FUNCTION public.falha_item();
)");
    NoItem(571, [&](Item &i) {
        paraEstoque(i);
        i.B_Grava->click();
        EXPECT_EQ(i.ModalResult(), mrNone);
        EXPECT_EQ(i.MainTable->State(), dsEdit);
        // Removing the lines and updating the item must succeed or fail together. If the lines
        // went first and stayed deleted, the failed update would leave a direct-application item
        // without its distribution.
        EXPECT_EQ(Linhas(item), "60.00@7101;40.00@7102");
        // Sair with No keeps everything as it was.
        dialogs->Expect(Message::Confirmation, "Dados alterados. Deseja gravar o registro?").Answer(mrNo);
        i.Close();
        EXPECT_EQ(i.ModalResult(), mrCancel);
    });
    // Asserted rather than expected because the next line reads the first entry, which needs a
    // non-empty list. Exactly one error also shows that closing with No did not try to save again.
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros.front().contains(QStringLiteral("gravacao do item recusada")));
    EXPECT_EQ(Admin("SELECT tipo_aplicacao FROM orbeq_mat.item_compra WHERE id_item_compra = " + std::to_string(item)),
              "A");
    EXPECT_EQ(Linhas(item), "60.00@7101;40.00@7102");
    // The trigger has to go before its function, which PostgreSQL will not drop while a trigger
    // depends on it. With it gone, the same steps can succeed below.
    SuiteDatabase::Get().Admin().Exec("DROP TRIGGER falha_item ON orbeq_mat.item_compra; "
                                      "DROP FUNCTION public.falha_item()");
    // Saved as stock, the item loses its lines with it.
    NoItem(571, [&](Item &i) {
        paraEstoque(i);
        i.B_Grava->click();
        EXPECT_EQ(i.ModalResult(), mrCancel);
    });
    EXPECT_EQ(Admin("SELECT tipo_aplicacao FROM orbeq_mat.item_compra WHERE id_item_compra = " + std::to_string(item)),
              "E");
    EXPECT_EQ(Linhas(item), "");
}

// The account of a direct-application item's line must be one its material's group may use.
TEST_F(DistribuicaoItemTest, AccountOfTheMaterialsGroupOnExit)
{
    const QString recusa = QStringLiteral("Esta conta contábil pode não estar cadastrada, pode não estar ativa ou "
                                          "pode não estar no grupo famila deste material! Verifique o cadastro "
                                          "de Conta Contábil!");
    // The cases pair up by material. That of 7101 has a group with one account of its own, that of
    // 7201 a group with a list of accounts, and that of 7202 a group open to all active accounts.
    // Each pair has one accepted and one refused account.
    const struct {
        const char *rotulo;
        int material;
        long long conta;
        const char *descricao; // nullptr: refused
    } casos[] = {
        {"the group's own account", 7101, 4110101, "MATERIAL DE CONSUMO"},
        {"another account of a group with its own", 7101, 4110102, nullptr},
        {"an account listed for the group", 7201, 4110102, "MATERIAL DE MANUTENCAO"},
        {"an account not listed", 7201, 4110101, nullptr},
        {"any active account when the group allows all", 7202, 4110104, "RECUPERACAO"},
        {"an inactive one", 7202, 4110105, nullptr},
    };
    int numero = 581;
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.rotulo);
        // The order and item are created separately because OrdemComItem always uses material
        // 7201, and the material is what varies here.
        NovaOrdem(numero, 4);
        NovoItem(numero, caso.material, 100, "A");
        NoItem(numero, [&](Item &i) {
            IncluiLinha(i, [&](Linha &l) {
                Define(l.MainTable, "CODIGO_EMPENHO", Variant(caso.conta));
                if (!caso.descricao)
                    dialogs->Expect(Message::Warning, recusa);
                // A refusal may end the handler with the silent abort exception. The handler is
                // called directly, not by a UI event, so the test has to catch it; the result is
                // judged by the description left in the line.
                try {
                    l.dbEmpenhoExit();
                } catch (const EAbort &) {
                }
                EXPECT_EQ(l.MainTable->FieldByName("DESCRICAO_EMPENHO")->AsString(),
                          caso.descricao ? caso.descricao : "");
                l.Cancela();
                l.Close();
            });
            Sai(i);
        });
        ++numero;
    }
}

TEST_F(DistribuicaoItemTest, AccountAndCostObjectSearches)
{
    OrdemComItem(591, 100);
    NoItem(591, [&](Item &i) {
        IncluiLinha(i, [&](Linha &l) {
            // Only the accounts of group type 'D' or 'I' the material's group may use.
            auto contas = Pesquisa(1, 4110102);
            l.b_EmpenhoClick();
            EXPECT_EQ(*contas, QStringList{QStringLiteral("4110102")});
            EXPECT_EQ(l.MainTable->FieldByName("CODIGO_EMPENHO")->AsString(), "4110102");
            EXPECT_EQ(l.MainTable->FieldByName("DESCRICAO_EMPENHO")->AsString(), "MATERIAL DE MANUTENCAO");
            // Plain chart: every active object, by code.
            auto objetos = Pesquisa(0, 7102);
            l.b_ObjCustoClick();
            // The inactive object 7199 is missing from the list. The order is checked too, as this
            // search sorts by code.
            EXPECT_EQ(objetos->join(','), "7101,7102,7103,7104");
            EXPECT_EQ(l.MainTable->FieldByName("DESCRICAO_OBJ")->AsString(), "MANUTENCAO");
            l.Cancela();
            l.Close();
        });
        Sai(i);
    });
    PlanoUnificado(1);
    NoItem(591, [&](Item &i) {
        IncluiLinha(i, [&](Linha &l) {
            // Under the unified chart, the active objects allowed for an account with several.
            Define(l.MainTable, "CODIGO_EMPENHO", Variant(4110101));
            auto objetos = Pesquisa(0, 0);
            l.b_ObjCustoClick();
            objetos->sort();
            EXPECT_EQ(objetos->join(','), "7101,7102");
            l.Cancela();
            l.Close();
        });
        Sai(i);
    });
}

// A stock item's account: a financial one of the company's chart, or under the plain chart one
// of the user's cost objects.
TEST_F(DistribuicaoItemTest, AccountOfAStockItem)
{
    SuiteDatabase::Get().Admin().Exec(R"(
INSERT INTO orbeq_rh.funcionario (codigo_funcionario, nome, username) VALUES (71, 'COMPRADOR', 'OC_COMPRADOR')
    ON CONFLICT DO NOTHING;
INSERT INTO orbeq_ger.objeto_custo_funcionario (codigo_funcionario, codigo_objeto_custo) VALUES (71, 7101)
    ON CONFLICT DO NOTHING;
INSERT INTO orbeq_ger.empenho_conta (codigo_empenho, codigo_objeto_custo, codigo_empresa) VALUES
    (4110101, 7101, 1), (4110102, 7102, 1), (4110103, 7101, 2) ON CONFLICT DO NOTHING;
)");
    const QString unificada = QStringLiteral("Esta conta contábil pode não estar cadastrada, pode não estar ativa ou "
                                             "não estar marcada como visível para o módulo financeiro! Verifique o "
                                             "cadastro de Conta Contábil!");
    const QString empenho = QStringLiteral("Este empenho pode não estar cadastrado ou então não permitido para o "
                                           "usuário, pode não estar ativo ou não ser um empenho financeiro! "
                                           "Verifique no cadastro de empenho!");
    // Under the plain chart, 4110102 fails because its object 7102 is not one of the user's, and
    // 4110103 because its link to 7101 belongs to company 2. Under the unified chart, 4110100 has
    // child accounts and 4110104 has no ledger account. Account 4110101 passes under both.
    const struct {
        int unificado;
        long long conta;
        QString aviso;
    } casos[] = {{1, 4110101, ""},      {1, 4110100, unificada}, {1, 4110104, unificada},
                 {0, 4110101, ""},      {0, 4110102, empenho},   {0, 4110103, empenho}};
    OrdemComItem(595, 100);
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.conta);
        PlanoUnificado(caso.unificado);
        NoItem(595, [&](Item &i) {
            IncluiLinha(i, [&](Linha &l) {
                // The stock rules of an account apply by the item's kind.
                Define(i.MainTable, "TIPO_APLICACAO", Variant(QStringLiteral("E")));
                Define(l.MainTable, "CODIGO_EMPENHO", Variant(caso.conta));
                if (!caso.aviso.isEmpty())
                    dialogs->Expect(Message::Warning, caso.aviso);
                try {
                    l.dbEmpenhoExit();
                } catch (const EAbort &) {
                }
                // A refused account leaves the description null; an accepted one fills it.
                EXPECT_EQ(l.MainTable->FieldByName("DESCRICAO_EMPENHO")->IsNull(), !caso.aviso.isEmpty());
                // The search lists the same accounts.
                auto contas = Pesquisa(1, 0);
                l.b_EmpenhoClick();
                EXPECT_EQ(contas->contains(QString::number(caso.conta)), caso.aviso.isEmpty());
                l.Cancela();
                l.Close();
            });
            Sai(i);
        });
    }
}

// Without the insert right the lines of a distribution table are not added to the item's, and
// nothing is asked.
TEST_F(DistribuicaoItemTest, GeneratingLinesNeedsTheInsertRight)
{
    const int item = OrdemComItem(562, 100);
    NovaLinha(5620, item, 100);
    // Set after the rows are prepared and before the editor opens, so the editor works under these
    // rights from the start.
    const DireitosDoComprador soAltera("1, 0, 1");
    NoItem(562, [&](Item &i) {
        i.edtTabelaDistribuicao->setText(QStringLiteral("71"));
        i.edtTabelaDistribuicaoExit();
        // The table must be found first; otherwise the click would stop at the lookup message and
        // never reach the check of the right.
        ASSERT_EQ(i.lblTabelaDistribuicao->text(), "TRES PARTES");
        // Only the warning is declared, with no confirmation: the right is checked before the user
        // is asked whether to generate.
        dialogs->Expect(Message::Warning, "Usuário sem permissão para incluir registros.");
        i.btnGerarDistribuicao->click();
        dialogs->Verify();
        EXPECT_EQ(i.Q_Distrib->RecordCount(), 1);
        // Leaves without the flag that Sai sets: the single line of 100 still covers the whole
        // item, so closing passes the distribution check. Had the refused click added lines, the
        // totals would no longer match.
        i.Cancela();
        i.Close();
    });
    EXPECT_EQ(Linhas(item), "100.00@7101");
}

} // namespace
