// The instalment grid's popup menu of the order editor: Adiciona regenerates the instalments,
// Modifica and Exclui run the item buttons, each only while its target is enabled.
#include "directorder/item/tf_ordem_compra_direta_detalhe_item.h"
#include "directorder/ordem/tf_ordem_compra_direta_detalhe.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "tests/directorder/itens_ordem_fixture.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace vex::platform;

namespace {

// The helpers read through the admin connection, not the editor's datasets, so they show what
// really reached the database.
class MenuParcelasTest : public vex::test::ItensOrdemTeste {
protected:
    static std::string Parcelas(int numero)
    {
        // Sorted by due date and then id, so the text is stable when dates are equal. Two decimals
        // without padding, as in "33.33;33.33;33.34"; the mask has room for values up to 9999.99.
        return Admin("SELECT string_agg(to_char(valor_parcela, 'FM9990.00'), ';' ORDER BY data_vencimento, "
                     "id_pagamento_ordem) FROM orbeq_mat.pagamento_ordem WHERE numero_ordem_compra = " +
                     std::to_string(numero));
    }
    static std::string Itens(int numero)
    {
        return Admin("SELECT count(*) FROM orbeq_mat.item_compra WHERE numero_ordem_compra = " +
                     std::to_string(numero));
    }
    // The item editor shows the order's current item; it is left untouched.
    void EsperaItem(Ordem &ordem, bool editavel)
    {
        // Only registers the expectation; the caller opens the editor afterwards. `editavel` is
        // captured by value because the handler runs when this method has already returned.
        dialogs->ExpectModal<Item>([&ordem, editavel](Item &i) {
            // The item editor works on the order's own item query and holds it in edit even for a
            // closed order, so the read-only material field is what tells the two cases apart.
            EXPECT_EQ(i.MainTable, ordem.Q_ItemCompra);
            EXPECT_EQ(i.MainTable->State(), dsEdit);
            EXPECT_EQ(i.edtMaterial->ReadOnly(), !editavel);
            // Takes the shared query out of edit, so the order editor gets it back unchanged.
            i.Cancela();
            i.Close();
        });
    }
};

TEST_F(MenuParcelasTest, OpenOrderMenuRegeneratesAndRunsTheItemButtons)
{
    NovaOrdem(481);
    NovoItem(481, 7101, 100);
    NaOrdem(481, [&](Ordem &ordem) {
        QStringList titulos;
        for (QAction *item : ordem.Parcelas_PopupMenu->actions())
            titulos << item->text();
        EXPECT_EQ(titulos, QStringList({"&Adiciona", "&Modifica", "&Exclui"}));
        // The grid carries the very same actions as the menu, which is what lets their keys work
        // while the grid has the focus.
        EXPECT_EQ(ordem.gridParcelas->View()->actions(), ordem.Parcelas_PopupMenu->actions());

        // No instalments yet: generated at once from the order's total.
        ordem.AdicionaParcela1->trigger();
        dialogs->Verify();
        // 100 in three parts gives 33.33 twice, and the last instalment takes the rest: 100 -
        // 66.66 = 33.34.
        EXPECT_EQ(Parcelas(481), "33.33;33.33;33.34");
        EXPECT_EQ(ordem.Q_CondicaoPagamento->RecordCount(), 3);
        // With instalments, only after the question.
        Admin("UPDATE orbeq_mat.pagamento_ordem SET valor_parcela = 1 WHERE numero_ordem_compra = 481 "
              "RETURNING 1");
        dialogs->Expect(Message::Confirmation, "Deseja regerar as Parcelas?").Answer(mrNo);
        ordem.AdicionaParcela1->trigger();
        EXPECT_EQ(Parcelas(481), "1.00;1.00;1.00");
        dialogs->Expect(Message::Confirmation, "Deseja regerar as Parcelas?").Answer(mrYes);
        ordem.AdicionaParcela1->trigger();
        EXPECT_EQ(Parcelas(481), "33.33;33.33;33.34");

        EsperaItem(ordem, true);
        ordem.ModificaParcela1->trigger();
        dialogs->Verify();
        // Despite its name, ExcluiParcela1 deletes the current item, not an instalment. No keeps
        // it and Yes removes it.
        dialogs->Expect(Message::Confirmation, "Deseja excluir registro?").Answer(mrNo);
        ordem.ExcluiParcela1->trigger();
        EXPECT_EQ(ordem.Q_ItemCompra->RecordCount(), 1);
        dialogs->Expect(Message::Confirmation, "Deseja excluir registro?").Answer(mrYes);
        ordem.ExcluiParcela1->trigger();
        EXPECT_EQ(ordem.Q_ItemCompra->RecordCount(), 0);
    });
    // The deletion was written at once, so cancelling the order editor did not bring the item
    // back.
    EXPECT_EQ(Itens(481), "0");
}

// The menu's keys work on the instalment grid and win over the form's own (Insert is also the
// form menu's Novo).
TEST_F(MenuParcelasTest, KeysOnTheInstalmentGrid)
{
    NovaOrdem(483);
    NovoItem(483, 7101, 100);
    NaOrdem(483, [&](Ordem &ordem) {
        // Keys reach the grid only in an active window and on the visible page, hence these steps
        // before the focus is checked.
        QApplication::setActiveWindow(&ordem);
        ordem.activateWindow();
        ordem.PageControl1->setCurrentWidget(ordem.tsCondicoes);
        QTableView *grade = ordem.gridParcelas->View();
        grade->setFocus();
        ASSERT_TRUE(grade->hasFocus());
        QTest::keyClick(grade, Qt::Key_Insert);
        EXPECT_EQ(Parcelas(483), "33.33;33.33;33.34");
        // Had the form's Novo taken the key, the order would have left edit or a second order
        // would exist.
        EXPECT_EQ(ordem.MainTable->State(), dsEdit);
        EXPECT_EQ(Admin("SELECT count(*) FROM orbeq_mat.ordem_compra"), "1");
        // The focus is set again before each key, since the action just run may have moved it.
        grade->setFocus();
        EsperaItem(ordem, true);
        QTest::keyClick(grade, Qt::Key_Return);
        dialogs->Verify();
        grade->setFocus();
        dialogs->Expect(Message::Confirmation, "Deseja excluir registro?").Answer(mrNo);
        QTest::keyClick(grade, Qt::Key_Delete, Qt::ControlModifier);
        dialogs->Verify();
        EXPECT_EQ(ordem.Q_ItemCompra->RecordCount(), 1);

        // Enter typed into an instalment being changed belongs to the cell, not to the menu.
        ordem.btnAlteraParcela->click();
        grade->setFocus();
        const QModelIndex celula = grade->model()->index(0, 1);
        grade->setCurrentIndex(celula);
        grade->edit(celula);
        // Opening the cell moves the focus to its editor widget. The two checks make sure that
        // Enter is sent there and not to the grid, where it would run Modifica.
        QWidget *editor = QApplication::focusWidget();
        ASSERT_NE(editor, grade);
        ASSERT_TRUE(grade->isAncestorOf(editor));
        QTest::keyClick(editor, Qt::Key_Return);
        dialogs->Verify();
        // Modifica would have put the item query in edit.
        EXPECT_EQ(ordem.Q_ItemCompra->State(), dsBrowse);
    });
}

TEST_F(MenuParcelasTest, ClosedOrderMenuOnlyShowsTheItem)
{
    InsereOrdem(482, "'S'", 0, 1, "trunc(sysdate()) + 5", 0);
    NovoItem(482, 7101, 5);
    // Stored directly, because the editor does not generate instalments for this order.
    Admin("INSERT INTO orbeq_mat.pagamento_ordem (id_pagamento_ordem, ano_ordem_compra, numero_ordem_compra, "
          "codigo_forma_pagamento, data, percentual_pagamento, data_vencimento, valor_parcela, gerar_adiantamento) "
          "VALUES (48201, extract(year FROM current_date), 482, 1, NULL, 100, trunc(sysdate()), 5, 0) RETURNING 1");
    NaOrdem(482, [&](Ordem &ordem) {
        // Both buttons must be disabled first, otherwise the silent menu actions below would prove
        // nothing.
        ASSERT_FALSE(ordem.btnGeraParcelas->isEnabled());
        ASSERT_FALSE(ordem.B_Exclui->isEnabled());
        // Nothing is asked and nothing changes.
        ordem.AdicionaParcela1->trigger();
        ordem.ExcluiParcela1->trigger();
        dialogs->Verify();
        EXPECT_EQ(ordem.Q_ItemCompra->RecordCount(), 1);
        // Modifica stays available on a closed order, but the material cannot be changed.
        EsperaItem(ordem, false);
        ordem.ModificaParcela1->trigger();
    });
    EXPECT_EQ(Parcelas(482), "5.00");
    EXPECT_EQ(Itens(482), "1");
}

// A user who may change orders but add and remove nothing: regenerating the instalments, by the
// button, the menu or a new payment condition, is refused before any question and writes
// nothing; the condition box shows the order's condition again.
TEST_F(MenuParcelasTest, RegeneratingNeedsTheInsertAndDeleteRights)
{
    NovaOrdem(483);
    NovoItem(483, 7101, 100);
    // The instalments are generated while the buyer still has full rights, and they outlast the
    // cancelled editor.
    NaOrdem(483, [&](Ordem &ordem) { ordem.AdicionaParcela1->trigger(); });
    ASSERT_EQ(Parcelas(483), "33.33;33.33;33.34");
    Admin("UPDATE orbeq_mat.pagamento_ordem SET valor_parcela = 1 WHERE numero_ordem_compra = 483 "
          "RETURNING 1");
    // In force before the order is opened again and until the test ends: changing is allowed,
    // adding and removing are not.
    const DireitosDoComprador soAltera("1, 0, 1");
    NaOrdem(483, [&](Ordem &ordem) {
        // Each way in must give exactly this warning and no question. Regenerated rows would read
        // 33.33 instead of the marker 1.00.
        const auto recusa = [&](const char *rotulo, const std::function<void()> &passo) {
            SCOPED_TRACE(rotulo);
            dialogs->Expect(Message::Warning, "Usuário sem permissão para excluir registros.");
            passo();
            dialogs->Verify();
            EXPECT_EQ(Parcelas(483), "1.00;1.00;1.00");
        };
        recusa("the button", [&] { ordem.btnGeraParcelas->click(); });
        recusa("the menu", [&] { ordem.AdicionaParcela1->trigger(); });
        const int antes = ordem.cmbPrazoPagamento->currentIndex();
        // Picks an index that differs from the current one: 0 gives 1, and 3 gives 0. The next
        // check ensures that a second condition exists.
        const int outra = antes == 0 ? 1 : 0;
        ASSERT_GT(ordem.Q_ListaCondicaoPagamento->RecordCount(), 1);
        recusa("another condition", [&] {
            // The enter and close-up handlers are called by hand, in the order a user would cause
            // them. The refusal ends in EAbort, and the box must then be back on its earlier
            // index.
            ordem.cmbPrazoPagamentoEnter();
            ordem.cmbPrazoPagamento->setCurrentIndex(outra);
            EXPECT_THROW(ordem.cmbPrazoPagamentoCloseUp(outra), EAbort);
        });
        EXPECT_EQ(ordem.cmbPrazoPagamento->currentIndex(), antes);
    });
}

} // namespace
