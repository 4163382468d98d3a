// The payment conditions list and the condition's header: groups by supplier, the supplier's
// checks, new conditions saved by their first instalment, deletes, translated texts and the
// listing.
#include "core/dialogs/tf_pesquisa_global5.h"
#include "core/reports/tf_listagem5.h"
#include "core/routines/sessao_biblioteca.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/report/report_preview.h"
#include "platform/report/report_viewer.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "tests/platform/report/report_files.h"
#include "tests/purchasing/comum/condicao_pagamento_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace vex::test {
namespace {

using namespace vex::platform;

// This text answers a code typed into the supplier box. Code 999, which does not exist, and code
// 20, whose entity is inactive, both get it, so the lookup on leaving the box does not tell the
// two cases apart.
const char *const MensagemInexistente = "Fornecedor inexistente ou inativo!";
// This one comes from the save, when a supplier already stored on the condition turns out to have
// an inactive entity. Unlike the message for a typed code, it leaves the typed data in place.
const char *const MensagemInativo = "Atenção! Esse Fornecedor encontra-se inativado no Sistema. "
                                    "Verificar o Cadastro de Entidades! ";
// The form asks this on leaving with unsaved changes. The tests here answer No, which closes the
// form and drops those changes.
const char *const PerguntaGravar = "Dados alterados. Deseja gravar o registro?";
const char *const PerguntaExcluir = "Deseja excluir registro?";

// Qt gives keyboard focus only to widgets of the active window. Setting the window through
// QApplication takes effect at once, while activateWindow() alone depends on the window system, so
// without it setFocus() might not bring the focus events the form reacts to.
void Ativa(QWidget *janela)
{
    QApplication::setActiveWindow(janela);
    janela->activateWindow();
}

// Types a code into the supplier's box and leaves it, as a user does.
void DigitaFornecedor(TF_CondicaoPagamentoCompraDetalhe &f, const char *codigo)
{
    // The order matters: the window is active before the box takes focus, the old code is selected
    // so that the new one replaces it, and the move to DBE_Descricao is what makes the form check
    // the code. A message the check should show must be expected before this call, because it
    // comes up during that last step.
    Ativa(&f);
    f.DBE_Fornecedor->setFocus();
    f.DBE_Fornecedor->selectAll();
    QTest::keyClicks(f.DBE_Fornecedor, codigo);
    f.DBE_Descricao->setFocus();
}

// Returns the texts in the combo's own order, so a position in the result is also the index that
// activated() takes: 0 is "Globais" and the suppliers follow.
QStringList Grupos(TF_CondicaoPagamentoCompra &lista)
{
    QStringList grupos;
    for (int i = 0; i < lista.DBLookupComboBox1->count(); ++i)
        grupos << lista.DBLookupComboBox1->itemText(i);
    return grupos;
}

// A code that does not exist, or whose supplier's entity is inactive, is cleared with the message;
// nothing is aborted and the form stays usable.
TEST_F(CondicaoPagamentoTeste, UnknownOrInactiveSupplierIsCleared)
{
    // The text "NULL" gives a condition without supplier. It falls in the "Globais" group, the one
    // the list opens on, so B_Altera finds it without any group being chosen.
    InsereCondicao(1, "30 DIAS", "NULL");
    AbreLista();
    // Both codes are tried on the same row. The second pass still starts with a null supplier
    // because the first one saved it that way.
    for (const char *codigo : {"999", "20"}) {
        SCOPED_TRACE(codigo);
        // The handler is registered before B_Altera is clicked, since the modal form opens and
        // closes within that click. The other tests keep the same order.
        dialogs->ExpectModal<TF_CondicaoPagamentoCompraDetalhe>(
            [this, codigo](TF_CondicaoPagamentoCompraDetalhe &f) {
                dialogs->Expect(Message::Error, MensagemInexistente);
                DigitaFornecedor(f, codigo);
                EXPECT_TRUE(f.MainTable->FieldByName("CODIGO_FORNECEDOR")->IsNull());
                EXPECT_TRUE(f.MainTable->FieldByName("RAZAO_SOCIAL_FORNECEDOR")->IsNull());
                EXPECT_EQ(f.DBE_Fornecedor->text(), "");
                // Clearing the code leaves the record in edit, so the save that follows goes
                // through without another message and stores a null supplier.
                EXPECT_EQ(f.MainTable->State(), dsEdit);
                f.B_Grava->click();
            });
        lista->B_Altera->click();
        dialogs->Verify();
        EXPECT_EQ(Linhas_("SELECT descricao, codigo_fornecedor FROM "
                          "orbeq_mat.condicao_pagamento_compra"),
                  (Linhas{{"30 DIAS", ""}}));
    }
}

// An active supplier's name is shown, and the condition is saved as that supplier's.
TEST_F(CondicaoPagamentoTeste, ActiveSupplierIsShownAndSaved)
{
    AbreLista();
    dialogs->ExpectModal<TF_CondicaoPagamentoCompraDetalhe>(
        [](TF_CondicaoPagamentoCompraDetalhe &f) {
            f.MainTable->FieldByName("DESCRICAO")->SetAsString("45 DIAS ACOS");
            DigitaFornecedor(f, "10");
            EXPECT_EQ(f.DBE_RazaoSocial->text(), "ACOS DO SUL LTDA");
            f.B_Grava->click();
        });
    lista->B_Novo->click();
    // The first condition the form creates in a test gets key 901, well apart from the small keys
    // passed to InsereCondicao. The test never sets the discount, so 0.0000 is what a new record
    // starts with.
    EXPECT_EQ(Linhas_("SELECT id_condicao_pagamento_compra, descricao, desconto, "
                      "codigo_fornecedor FROM orbeq_mat.condicao_pagamento_compra"),
              (Linhas{{"901", "45 DIAS ACOS", "0.0000", "10"}}));
}

// The supplier search offers only suppliers with an active entity and fills code and name.
TEST_F(CondicaoPagamentoTeste, SupplierSearchOffersActiveSuppliers)
{
    AbreLista();
    dialogs->ExpectModal<TF_CondicaoPagamentoCompraDetalhe>(
        [this](TF_CondicaoPagamentoCompraDetalhe &f) {
            f.MainTable->FieldByName("DESCRICAO")->SetAsString("PESQUISADA");
            // The search opens on top of the detail form, so its handler is registered from inside
            // the detail's handler, just before F3 is pressed.
            dialogs->ExpectModal<TF_PesquisaGlobal5>([](TF_PesquisaGlobal5 &p) {
                QStringList nomes;
                for (int i = 0; i < p.Query->RecordCount(); ++i)
                    nomes << p.Query->ValueAt(i, 1).AsString();
                // The conditions in these tests use suppliers 10, 20 and 30. Number 20 has the
                // inactive entity, which leaves two names.
                EXPECT_EQ(nomes.size(), 2);
                EXPECT_FALSE(nomes.contains("FERRAGENS FECHADAS LTDA"));
                // The search starts on the code.
                p.Word_Search->setText("3");
                // This click both finds the supplier and closes the search with it, with no
                // separate pick. The text "3" is enough to reach code 30.
                p.B_Localiza->click();
            });
            QTest::keyClick(f.DBE_Fornecedor, Qt::Key_F3);
            EXPECT_EQ(f.MainTable->FieldByName("CODIGO_FORNECEDOR")->AsInteger(), 30);
            EXPECT_EQ(f.MainTable->FieldByName("RAZAO_SOCIAL_FORNECEDOR")->AsString(),
                      "PARAFUSOS NORTE S.A.");
            f.B_Grava->click();
        });
    lista->B_Novo->click();
    EXPECT_EQ(Valor("SELECT codigo_fornecedor FROM orbeq_mat.condicao_pagamento_compra"), "30");
}

// A supplier whose entity became inactive refuses the save: nothing is written and the form stays
// open with what was typed.
TEST_F(CondicaoPagamentoTeste, InactiveEntityRefusesTheSave)
{
    // The condition is stored while its supplier is still active. Entity 1 belongs to that
    // supplier and is switched off afterwards, so the form meets a code that was valid when it was
    // written.
    InsereCondicao(1, "45 DIAS", std::to_string(FornecedorAtivo));
    SuiteDatabase::Get().Admin().Exec(
        "UPDATE orbeq_ven.entidade SET ativa = 0 WHERE id_entidade = 1");
    AbreLista();
    // Qt emits activated() when the user picks an item, not when code sets the index, so the test
    // emits it itself. The list opens on index 0, where this condition is not shown; index 1 is
    // its supplier, and B_Altera needs the row listed.
    lista->DBLookupComboBox1->activated(1);
    ASSERT_EQ(CondicoesListadas(), (std::vector<long long>{1}));
    dialogs->ExpectModal<TF_CondicaoPagamentoCompraDetalhe>(
        [this](TF_CondicaoPagamentoCompraDetalhe &f) {
            f.MainTable->FieldByName("DESCRICAO")->SetAsString("45 DIAS NOVO");
            dialogs->Expect(Message::Error, MensagemInativo);
            f.B_Grava->click();
            EXPECT_TRUE(f.isVisible());
            EXPECT_EQ(f.MainTable->FieldByName("DESCRICAO")->AsString(), "45 DIAS NOVO");
            // The refused save left the new description pending, so leaving asks about it.
            // Answering No closes the form, and the table still holds "45 DIAS".
            dialogs->Expect(Message::Confirmation, PerguntaGravar).Answer(mrNo);
            f.B_Sair->click();
        });
    lista->B_Altera->click();
    EXPECT_EQ(Valor("SELECT descricao FROM orbeq_mat.condicao_pagamento_compra"), "45 DIAS");
}

// Supplier 0 is saved without the entity check and listed among the global conditions, with
// those that have no supplier.
TEST_F(CondicaoPagamentoTeste, SupplierZeroIsGlobal)
{
    InsereCondicao(1, "A VISTA", "NULL");
    AbreLista();
    dialogs->ExpectModal<TF_CondicaoPagamentoCompraDetalhe>(
        [](TF_CondicaoPagamentoCompraDetalhe &f) {
            f.MainTable->FieldByName("DESCRICAO")->SetAsString("FORNECEDOR ZERO");
            // The 0 goes straight into the field, without DigitaFornecedor, so the box is not left
            // and what is tried here is the check made at the save.
            f.MainTable->FieldByName("CODIGO_FORNECEDOR")->SetAsInteger(0);
            f.B_Grava->click();
        });
    lista->B_Novo->click();
    EXPECT_EQ(Valor("SELECT codigo_fornecedor FROM orbeq_mat.condicao_pagamento_compra "
                    "WHERE id_condicao_pagamento_compra = 901"),
              "0");
    // Searching again reads the list and the groups from the database. Condition 901 joins
    // condition 1, and supplier 0 gets no group of its own.
    lista->B_Localiza->click();
    EXPECT_EQ(CondicoesListadas(), (std::vector<long long>{1, 901}));
    EXPECT_EQ(Grupos(*lista), QStringList{"Globais"});
}

// The groups are "Globais" and each supplier with conditions once; choosing one lists only its
// conditions, and Localiza reads the groups again and goes back to the global ones.
TEST_F(CondicaoPagamentoTeste, GroupsListTheConditionsOfOneSupplier)
{
    InsereCondicao(1, "A VISTA", "NULL");
    InsereCondicao(2, "30 DIAS ACOS", "10");
    InsereCondicao(3, "60 DIAS ACOS", "10");
    InsereCondicao(4, "30 DIAS PARAFUSOS", "30");
    AbreLista();
    // Supplier 10 has two conditions but one entry. The indexes passed to activated() below rest
    // on this order: 1 is ACOS DO SUL and 2 is PARAFUSOS NORTE.
    EXPECT_EQ(Grupos(*lista), (QStringList{"Globais", "ACOS DO SUL LTDA", "PARAFUSOS NORTE S.A."}));
    EXPECT_EQ(lista->DBLookupComboBox1->currentIndex(), 0);
    EXPECT_EQ(CondicoesListadas(), (std::vector<long long>{1}));

    lista->DBLookupComboBox1->activated(1);
    EXPECT_EQ(CondicoesListadas(), (std::vector<long long>{2, 3}));
    EXPECT_EQ(lista->MainTable->FieldByName("RAZAO_SOCIAL_FORNECEDOR")->AsString(),
              "ACOS DO SUL LTDA");
    lista->DBLookupComboBox1->activated(2);
    EXPECT_EQ(CondicoesListadas(), (std::vector<long long>{4}));

    // This row is added while the list is open, so it takes B_Localiza to bring its group in. An
    // inactive entity does not hide the supplier here: having a condition is enough for a group,
    // which makes "Globais" plus three suppliers, four in all.
    InsereCondicao(5, "90 DIAS INATIVO", "20");
    lista->B_Localiza->click();
    EXPECT_EQ(lista->DBLookupComboBox1->currentIndex(), 0);
    EXPECT_EQ(CondicoesListadas(), (std::vector<long long>{1}));
    EXPECT_EQ(Grupos(*lista).size(), 4);
    EXPECT_TRUE(Grupos(*lista).contains("FERRAGENS FECHADAS LTDA"));
}

// A title click orders the list by that column; a double click opens the row.
TEST_F(CondicaoPagamentoTeste, TitleClickSortsAndDoubleClickOpens)
{
    InsereCondicao(1, "C 90 DIAS", "NULL");
    InsereCondicao(2, "A VISTA", "NULL");
    InsereCondicao(3, "B 30 DIAS", "NULL");
    AbreLista();
    EXPECT_EQ(CondicoesListadas(), (std::vector<long long>{1, 2, 3}));
    // Columns count from 0, and column 1 is the description. The list opened in key order 1, 2, 3;
    // by description it becomes "A VISTA" (2), "B 30 DIAS" (3) and "C 90 DIAS" (1).
    lista->cxGrid1DBTableView1->OnTitleClick(1);
    EXPECT_EQ(CondicoesListadas(), (std::vector<long long>{2, 3, 1}));

    dialogs->ExpectModal<TF_CondicaoPagamentoCompraDetalhe>(
        [](TF_CondicaoPagamentoCompraDetalhe &f) {
            EXPECT_EQ(f.MainTable->FieldByName("DESCRICAO")->AsString(), "A VISTA");
            f.B_Sair->click();
        });
    QTableView *grade = lista->cxGrid1DBTableView1->View();
    // Row 0 is condition 2 only because of the sort above. Opening "A VISTA" therefore also shows
    // that the double click follows the sorted order and not the order of the keys.
    emit grade->doubleClicked(grade->model()->index(0, 1));
}

// The first instalment of a new condition saves the condition, which stays when the form is
// then left without saving its later changes.
TEST_F(CondicaoPagamentoTeste, FirstInstalmentSavesTheNewCondition)
{
    AbreLista();
    dialogs->ExpectModal<TF_CondicaoPagamentoCompraDetalhe>(
        [this](TF_CondicaoPagamentoCompraDetalhe &f) {
            f.MainTable->FieldByName("DESCRICAO")->SetAsString("NOVA");
            EXPECT_EQ(Valor("SELECT count(*) FROM orbeq_mat.condicao_pagamento_compra"), "0");
            // An instalment needs the key of its condition, so the condition is written first and
            // gets 901. Its record then goes back to edit while the instalment is still an insert
            // that has not reached the table.
            f.B_IncluiItem->click();
            EXPECT_EQ(Linhas_("SELECT id_condicao_pagamento_compra, descricao FROM "
                              "orbeq_mat.condicao_pagamento_compra"),
                      (Linhas{{"901", "NOVA"}}));
            EXPECT_EQ(f.MainTable->State(), dsEdit);
            EXPECT_EQ(f.Q_PagamentoItem->State(), dsInsert);
            EXPECT_EQ(f.Q_PagamentoItem->FieldByName("ID_CONDICAO_PAGAMENTO_COMPRA")->AsInteger(),
                      901);
            EXPECT_EQ(f.Q_PagamentoItem->FieldByName("PERCENTUAL_PAGAMENTO")->AsInteger(), 0);
            // This change comes after the condition was saved. Answering No drops both it and the
            // unfinished instalment, so the table keeps "NOVA" with no instalments.
            f.MainTable->FieldByName("DESCRICAO")->SetAsString("OUTRA");
            dialogs->Expect(Message::Confirmation, PerguntaGravar).Answer(mrNo);
            f.B_Sair->click();
        });
    lista->B_Novo->click();
    EXPECT_FALSE(Detalhe().isVisible());
    EXPECT_EQ(Linhas_("SELECT descricao FROM orbeq_mat.condicao_pagamento_compra"),
              (Linhas{{"NOVA"}}));
    EXPECT_EQ(Valor("SELECT count(*) FROM orbeq_mat.condicao_pagamento_compra_item"), "0");
}

// The search button of the "Forma Pagamento" column fills the instalment's form of payment.
TEST_F(CondicaoPagamentoTeste, FormOfPaymentSearchFromTheColumnButton)
{
    AbreLista();
    dialogs->ExpectModal<TF_CondicaoPagamentoCompraDetalhe>(
        [this](TF_CondicaoPagamentoCompraDetalhe &f) {
            f.MainTable->FieldByName("DESCRICAO")->SetAsString("DATA FIXA");
            f.B_IncluiItem->click();
            QTableView *grade = f.DBG_Parcelas->View();
            const QModelIndex celula = grade->model()->index(0, 0);
            grade->setCurrentIndex(celula);
            // The view creates the cell's editor under its viewport when edit() is called, so the
            // button exists only while the cell is being edited. Each search needs the editor
            // opened again, and findChild() gives null if the column has no button.
            const auto abreEditor = [&] {
                grade->edit(celula);
                return grade->viewport()->findChild<QToolButton *>("BotaoColuna");
            };

            // A code typed in the cell reaches the instalment before the search opens.
            QToolButton *botao = abreEditor();
            ASSERT_NE(botao, nullptr);
            auto *linha = grade->viewport()->findChild<QLineEdit *>();
            ASSERT_NE(linha, nullptr);
            QTest::keyClicks(linha, "3");
            // The search is cancelled, so whatever the instalment holds afterwards came from the
            // typed code. Code 3 is the "30 DIAS" form, and its description is filled in as well.
            dialogs->ExpectModal<TF_PesquisaGlobal5>(
                [](TF_PesquisaGlobal5 &p) { p.B_Cancela->click(); });
            botao->click();
            EXPECT_EQ(f.Q_PagamentoItem->FieldByName("CODIGO_FORMA_PAGAMENTO")->AsInteger(),
                      FormaTrintaDias);
            EXPECT_EQ(f.Q_PagamentoItem->FieldByName("DESCRICAO_FORMA_PAGAMENTO")->AsString(),
                      "30 DIAS");
            // Qt views dispose of a closed editor with deleteLater(). Without running those
            // deletions now, the next findChild() could return the button of the old editor
            // instead of the new one.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

            // The search finds the form by its description.
            botao = abreEditor();
            ASSERT_NE(botao, nullptr);
            dialogs->ExpectModal<TF_PesquisaGlobal5>([](TF_PesquisaGlobal5 &p) {
                p.Word_Search->setText("FIXA");
                p.B_Localiza->click();
            });
            botao->click();
            EXPECT_EQ(f.Q_PagamentoItem->FieldByName("CODIGO_FORMA_PAGAMENTO")->AsInteger(),
                      FormaDataFixa);
            EXPECT_EQ(f.Q_PagamentoItem->FieldByName("DESCRICAO_FORMA_PAGAMENTO")->AsString(),
                      "DATA FIXA");
            // One instalment of 100% completes the sum, so leaving is not refused. The instalment
            // is stored with code 8, the "DATA FIXA" form.
            Digita(f, "PERCENTUAL_PAGAMENTO", "100");
            f.B_Sair->click();
        });
    lista->B_Novo->click();
    EXPECT_EQ(Valor("SELECT codigo_forma_pagamento FROM orbeq_mat.condicao_pagamento_compra_item"),
              "8");
}

// Deleting a condition asks first; No keeps it, Yes removes it with its instalments.
TEST_F(CondicaoPagamentoTeste, DeletingAConditionRemovesItsInstalments)
{
    // Each pair is a form of payment and its percentage. The two halves make 100, so the condition
    // is complete before it is deleted.
    InsereCondicao(1, "30/60", "NULL", {{FormaTrintaDias, "50"}, {FormaTrintaDias, "50"}});
    AbreLista();
    dialogs->Expect(Message::Confirmation, PerguntaExcluir).Answer(mrNo);
    lista->B_Exclui->click();
    EXPECT_EQ(Valor("SELECT count(*) FROM orbeq_mat.condicao_pagamento_compra"), "1");
    EXPECT_EQ(CondicoesListadas(), (std::vector<long long>{1}));

    dialogs->Expect(Message::Confirmation, PerguntaExcluir).Answer(mrYes);
    lista->B_Exclui->click();
    EXPECT_EQ(Valor("SELECT count(*) FROM orbeq_mat.condicao_pagamento_compra"), "0");
    EXPECT_EQ(Valor("SELECT count(*) FROM orbeq_mat.condicao_pagamento_compra_item"), "0");
    EXPECT_TRUE(CondicoesListadas().empty());
    // With the last row gone there is nothing to edit or delete, so both buttons must be off.
    EXPECT_FALSE(lista->B_Altera->isEnabled());
    EXPECT_FALSE(lista->B_Exclui->isEnabled());
}

// Deleting an instalment asks first and writes at once; a failure of the server rolls back,
// keeps the instalment and shows the error.
TEST_F(CondicaoPagamentoTeste, DeletingAnInstalment)
{
    InsereCondicao(1, "30/60", "NULL",
                   {{FormaTrintaDias, "50"}, {FormaTrintaDias, "25"}, {FormaTrintaDias, "25"}});
    Connection &admin = SuiteDatabase::Get().Admin();
    // The trigger refuses only instalment 12, the second of condition 1, so the other deletes in
    // the test still work. RETURN OLD lets them proceed; a BEFORE DELETE trigger that returned
    // null would skip the row without an error.
    admin.Exec(R"(
CREATE OR REPLACE FUNCTION public.teste_falha_exclusao_parcela() RETURNS trigger AS $$
BEGIN
    IF OLD.id_condicao_pagamento_compra_i = 12 THEN
        RAISE EXCEPTION 'falha de teste na exclusao';
    END IF;
    RETURN OLD;
END $$ LANGUAGE plpgsql;
CREATE TRIGGER teste_falha_exclusao_parcela BEFORE DELETE
    ON orbeq_mat.condicao_pagamento_compra_item
    FOR EACH ROW EXECUTE FUNCTION public.teste_falha_exclusao_parcela();
)");
    // The guard also runs when an ASSERT leaves the test early, so the trigger does not stay in
    // the database for later tests. The trigger is dropped first because it depends on the
    // function.
    const auto semGatilho = qScopeGuard([&admin] {
        admin.Exec("DROP TRIGGER teste_falha_exclusao_parcela ON "
                   "orbeq_mat.condicao_pagamento_compra_item;"
                   "DROP FUNCTION public.teste_falha_exclusao_parcela()");
    });
    AbreLista();
    dialogs->ExpectModal<TF_CondicaoPagamentoCompraDetalhe>(
        [this](TF_CondicaoPagamentoCompraDetalhe &f) {
            ASSERT_EQ(f.Q_PagamentoItem->RecordCount(), 3);
            f.Q_PagamentoItem->Last();
            dialogs->Expect(Message::Confirmation, "Deseja excluir registro?").Answer(mrNo);
            f.B_ExcluiItem->click();
            EXPECT_EQ(f.Q_PagamentoItem->RecordCount(), 3);

            // The second one cannot be deleted on the server.
            f.Q_PagamentoItem->MoveTo(1);
            // MoveTo counts from 0, so row 1 is instalment 12. The confirmation is answered Yes
            // here, and the refusal comes from the server.
            dialogs->Expect(Message::Confirmation, "Deseja excluir registro?").Answer(mrYes);
            f.B_ExcluiItem->click();
            ASSERT_EQ(erros.size(), 1);
            EXPECT_TRUE(erros[0].contains("falha de teste na exclusao")) << erros[0].toStdString();
            EXPECT_EQ(f.Q_PagamentoItem->RecordCount(), 3);
            // PostgreSQL rejects further statements in a transaction that has failed until it is
            // rolled back. The form must therefore have ended it, or the next delete could not
            // work.
            EXPECT_FALSE(SessaoBiblioteca().InTransaction());
            EXPECT_EQ(Valor("SELECT count(*) FROM orbeq_mat.condicao_pagamento_compra_item"), "3");

            // The third one goes; the rest no longer adds up.
            f.Q_PagamentoItem->Last();
            dialogs->Expect(Message::Confirmation, "Deseja excluir registro?").Answer(mrYes);
            f.B_ExcluiItem->click();
            EXPECT_EQ(f.Q_PagamentoItem->RecordCount(), 2);
            // What is left is 50 + 25 = 75, so the form refuses to close and stays visible.
            // Raising the last instalment from 25 to 50 makes 100, and the second click on B_Sair
            // gets out.
            dialogs->Expect(Message::Error, "Soma do percentual das parcelas não atingiu 100%");
            f.B_Sair->click();
            EXPECT_TRUE(f.isVisible());
            f.Q_PagamentoItem->Last();
            Digita(f, "PERCENTUAL_PAGAMENTO", "50");
            f.B_Sair->click();
        });
    lista->B_Altera->click();
    EXPECT_EQ(Linhas_("SELECT id_condicao_pagamento_compra_i, percentual_pagamento FROM "
                      "orbeq_mat.condicao_pagamento_compra_item ORDER BY 1"),
              (Linhas{{"11", "50.0000"}, {"12", "50.0000"}}));
}

// One language's expected texts. The button lists are compared item by item, so their order must
// match the order in which the test reads the buttons. The ampersand belongs to the caption and
// marks the shortcut letter.
struct CasoIdioma {
    int idioma;
    QStringList botoesLista;   // Novo, Altera, Exclui, Localiza
    QStringList botoesDetalhe; // B_Novo, B_Sair
    const char *perguntaExcluir;
    const char *perguntaGravar;
    // Only the leading word of the title changes with the language; the rest stays in Portuguese,
    // as the window titles do.
    const char *tituloListagem;
};

const CasoIdioma CasosIdioma[] = {
    {LangDispatcher::Spanish,
     {"&Nuevo", "&Edita", "&Borra", "En&contra"},
     {"&Nuevo", "&Salir"},
     "Desea borrar el registro?",
     "Desea gravar el registro?",
     "ListadoCondições Pagamento"},
    {LangDispatcher::English,
     {"&New", "&Edit", "&Delete", "&Find"},
     {"&New", "E&xit"},
     "Do you delete record?",
     "Do you save record?",
     "ReportCondições Pagamento"},
};

// The bases' captions, their two questions and the listing's title follow the language.
TEST_F(CondicaoPagamentoTeste, CaptionsAndQuestionsInSpanishAndEnglish)
{
    InsereCondicao(1, "A VISTA", "NULL");
    for (const CasoIdioma &caso : CasosIdioma) {
        SCOPED_TRACE(caso.idioma);
        // The language is set before the list opens, and each pass opens its own list, so both
        // forms are built under the language being tested.
        Application::Instance().Language().SetActiveLanguage(caso.idioma);
        AbreLista();
        EXPECT_EQ((QStringList{lista->B_Novo->text(), lista->B_Altera->text(),
                               lista->B_Exclui->text(), lista->B_Localiza->text()}),
                  caso.botoesLista);
        EXPECT_EQ((QStringList{Detalhe().B_Novo->text(), Detalhe().B_Sair->text()}),
                  caso.botoesDetalhe);
        EXPECT_EQ(lista->windowTitle(), "Condições Pagamento");
        EXPECT_EQ(Detalhe().windowTitle(), "Detalhes Condição Pagamento");

        dialogs->Expect(Message::Confirmation, caso.perguntaExcluir).Answer(mrNo);
        lista->B_Exclui->click();
        dialogs->ExpectModal<TF_CondicaoPagamentoCompraDetalhe>(
            [](TF_CondicaoPagamentoCompraDetalhe &f) {
                f.MainTable->FieldByName("DESCRICAO")->SetAsString("OUTRA");
                f.B_Sair->click();
            });
        // The question is raised by B_Sair inside the detail form. It is queued after that form
        // and before the click that opens it, which is the order in which the two appear.
        dialogs->Expect(Message::Confirmation, caso.perguntaGravar).Answer(mrNo);
        lista->B_Altera->click();
        // The title holds accented letters, so it is decoded as UTF-8 before the comparison.
        const QString titulo = QString::fromUtf8(caso.tituloListagem);
        dialogs->ExpectModal<ReportPreview>([titulo](ReportPreview &preview) {
            auto *relatorio = dynamic_cast<TF_Listagem5 *>(preview.Viewer->report());
            ASSERT_NE(relatorio, nullptr);
            EXPECT_EQ(relatorio->QRLabel1->caption, titulo);
            // The preview is modal: until it closes, the click on B_Print does not return.
            preview.Close();
        });
        lista->B_Print->click();
        dialogs->Verify();
        lista->Free();
        // Free() destroys the list, so the pointer is cleared to keep anything from using it
        // before AbreLista() sets it again.
        lista = nullptr;
    }
    EXPECT_EQ(Valor("SELECT descricao FROM orbeq_mat.condicao_pagamento_compra"), "A VISTA");
}

// The listing of the grid, saved as PDF, carries its title and every row with its discount.
TEST_F(CondicaoPagamentoTeste, ListingPrintedToPdfWithItsRows)
{
    InsereCondicao(1, "A VISTA", "NULL");
    InsereCondicao(2, "30/60 DIAS", "NULL");
    // The discount is written before the list opens so that the list reads it. The value 2.5 comes
    // out as "2,50" in the PDF, with two decimals and a decimal comma.
    SuiteDatabase::Get().Admin().Exec(
        "UPDATE orbeq_mat.condicao_pagamento_compra SET desconto = 2.5 "
        "WHERE id_condicao_pagamento_compra = 2");
    AbreLista();
    // QTemporaryDir removes the folder when it goes out of scope, so the PDF has to be read before
    // the test ends.
    QTemporaryDir pasta;
    const QString arquivo = QDir(pasta.path()).filePath("condicoes.pdf");
    dialogs->ExpectModal<ReportPreview>([&arquivo](ReportPreview &preview) {
        preview.SaveTo(arquivo);
        preview.Close();
    });
    lista->B_Print->click();
    // The pages are joined into one text, so the checks do not depend on which page a row falls
    // on.
    const QString texto = PdfPages(arquivo).join('\n');
    EXPECT_TRUE(texto.contains("Listagem Condições Pagamento")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Desconto(%)")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("A VISTA")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("30/60 DIAS")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("2,50")) << texto.toStdString();
}

} // namespace
} // namespace vex::test
