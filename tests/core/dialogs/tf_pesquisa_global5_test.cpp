// The newest search dialog: what it adds to the second one. A single match confirms itself, a
// "ROWID" column stays out of sight, an initial ordering, and the search button that follows the
// typed text.
#include "core/dialogs/tf_pesquisa_global5.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "tests/core/dialogs/pesquisa_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>

#include <memory>

using namespace vex::platform;

namespace {

// ctid plays the part of Oracle's ROWID.
constexpr const char *SqlComRowid =
    "select CAST(ctid AS text) rowid, codigo, nome from pesquisa_teste";

class PesquisaGlobal5Test : public PesquisaFixture {
protected:
    std::unique_ptr<TF_PesquisaGlobal5, void (*)(TF_PesquisaGlobal5 *)> form{
        CreateForm<TF_PesquisaGlobal5>(), [](TF_PesquisaGlobal5 *f) { f->Free(); }};
};

// A search that finds exactly one row closes the dialog with that row, without OK.
TEST_F(PesquisaGlobal5Test, SingleMatchConfirmsItself)
{
    dialogs.ExpectModal<TF_PesquisaGlobal5>([](TF_PesquisaGlobal5 &f) {
        f.Word_Search->setText("arruela");
        f.B_Localiza->click();
    });
    const Variant codigo = form->Open(SqlMateriais, 1, 2, 3, pgWordSearch, "");
    ASSERT_FALSE(codigo.IsNull());
    EXPECT_EQ(codigo.AsInteger(), 10);
    EXPECT_FALSE(form->Query->Active());
}

// Two or more matches make the first one current and leave the choice to the user; none leaves
// an empty list, and the dialog stays open in both cases.
TEST_F(PesquisaGlobal5Test, SeveralOrNoMatchesWaitForTheUser)
{
    dialogs.ExpectModal<TF_PesquisaGlobal5>([](TF_PesquisaGlobal5 &f) {
        f.Query->Last();
        f.Word_Search->setText("tubo");
        f.B_Localiza->click();
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.Query->RecordCount(), 2);
        EXPECT_EQ(f.Query->RecNo(), 1);
        EXPECT_EQ(f.Query->FieldByName("NOME")->AsString(), "Tubo 50% PVC");

        f.Word_Search->setText("' or ''='");
        f.Pesquisar1->trigger(); // F3
        EXPECT_TRUE(f.isVisible());
        EXPECT_TRUE(f.Query->IsEmpty());
        f.B_Cancela->click();
    });
    EXPECT_TRUE(form->Open(SqlMateriais, 1, 2, 3, pgWordSearch, "nome").IsNull());
}

// The ROWID column counts for the default field but is neither shown nor offered.
TEST_F(PesquisaGlobal5Test, RowidIsHiddenButCounted)
{
    dialogs.ExpectModal<TF_PesquisaGlobal5>([](TF_PesquisaGlobal5 &f) {
        ASSERT_EQ(f.DBGrid1->ColumnCount(), 3);
        EXPECT_FALSE(f.DBGrid1->Column(0).Visible());
        EXPECT_TRUE(f.DBGrid1->View()->isColumnHidden(0));
        EXPECT_TRUE(f.DBGrid1->Column(1).Visible());
        EXPECT_EQ(f.ComboBox1->count(), 2);
        EXPECT_EQ(f.ComboBox1->findText("ROWID"), -1);
        EXPECT_EQ(f.ComboBox1->currentText(), "NOME");

        // Still hidden after the query opens again.
        f.Word_Search->setText("sextava");
        f.B_LocalizaClick();
        EXPECT_TRUE(f.DBGrid1->View()->isColumnHidden(0));
        f.B_Cancela->click();
    });
    form->Open(SqlComRowid, 2, 3, 3, pgWordSearch, "");

    // With the ROWID itself as the default, the list is left without a choice.
    dialogs.ExpectModal<TF_PesquisaGlobal5>([](TF_PesquisaGlobal5 &f) {
        EXPECT_EQ(f.ComboBox1->currentIndex(), -1);
        f.B_Cancela->click();
    });
    form->Open(SqlComRowid, 2, 1, 3, pgWordSearch, "");
}

// The initial ordering is by the named column; without one the caller's order stands.
TEST_F(PesquisaGlobal5Test, InitialOrdering)
{
    dialogs.ExpectModal<TF_PesquisaGlobal5>([](TF_PesquisaGlobal5 &f) {
        EXPECT_EQ(Codigos(*f.Query), (std::vector<long long>{21, 2, 1, 20, 22, 10, 23}));
        f.B_Cancela->click();
    });
    form->Open(SqlMateriais, 1, 2, 3, pgWordSearch, " NOME ");

    dialogs.ExpectModal<TF_PesquisaGlobal5>([](TF_PesquisaGlobal5 &f) {
        EXPECT_EQ(Codigos(*f.Query), (std::vector<long long>{23, 22, 21, 20, 10, 2, 1}));
        f.B_Cancela->click();
    });
    form->Open(QString(SqlMateriais) + " order by codigo desc", 1, 2, 3, pgWordSearch, "");
}

// The search button is enabled exactly while there is text to search; the panel and its keys
// are there only with the search style.
TEST_F(PesquisaGlobal5Test, SearchButtonFollowsTheText)
{
    EXPECT_FALSE(form->B_Localiza->isEnabled());
    EXPECT_EQ(form->Pesquisar1->text(), "&Localizar");
    EXPECT_EQ(form->ComboBox2->itemText(0), "Iniciado");
    EXPECT_EQ(form->ComboBox2->itemText(2), "Contendo");
    dialogs.ExpectModal<TF_PesquisaGlobal5>([](TF_PesquisaGlobal5 &f) {
        EXPECT_EQ(f.focusWidget(), f.Word_Search);
        f.Word_Search->setText("x");
        EXPECT_TRUE(f.B_Localiza->isEnabled());
        f.Word_Search->clear();
        EXPECT_FALSE(f.B_Localiza->isEnabled());
        f.B_Cancela->click();
    });
    form->Open(SqlMateriais, 1, 2, 3, pgWordSearch, "");

    dialogs.ExpectModal<TF_PesquisaGlobal5>([](TF_PesquisaGlobal5 &f) {
        EXPECT_EQ(f.focusWidget(), f.DBGrid1->View());
        EXPECT_FALSE(f.Panel1->isVisible());
        EXPECT_FALSE(f.B_Localiza->isVisible());
        EXPECT_FALSE(f.Pesquisar1->isEnabled());
        f.B_Cancela->click();
    });
    form->Open(SqlMateriais, 1, 2, 3, pgSingle, "");
}

} // namespace
