// The oldest search dialog, whose caller writes the query with :WordSearch, and OrdenaGrid, the
// sorting of a plain data grid by a clicked column title.
#include "core/dialogs/tf_pesquisa_global.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "tests/core/dialogs/pesquisa_fixture.h"

#include <QAction>
#include <QFrame>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

#include <memory>

using namespace vex::platform;

namespace {

constexpr const char *SqlPorNome = "select codigo, nome from pesquisa_teste\n"
                                   "where upper(nome) like :WordSearch\n"
                                   "order by codigo";

class PesquisaGlobalTest : public PesquisaFixture {
protected:
    PesquisaGlobalTest()
    {
        form->Query->SQL.SetText(SqlPorNome);
        form->ResultField = 2;
        form->WordSearch = true;
    }

    std::unique_ptr<TF_PesquisaGlobal, void (*)(TF_PesquisaGlobal *)> form{
        CreateForm<TF_PesquisaGlobal>(), [](TF_PesquisaGlobal *f) { f->Free(); }};
};

// The dialog opens listing every row whose searched column has a value; the typed text, upper
// cased, is looked for as the chosen mode says, and OK returns the chosen column.
TEST_F(PesquisaGlobalTest, SearchesByTheModeAndReturnsTheColumn)
{
    dialogs.ExpectModal<TF_PesquisaGlobal>([](TF_PesquisaGlobal &f) {
        EXPECT_TRUE(f.Panel1->isVisible());
        EXPECT_TRUE(f.Pesquisar1->isEnabled());
        EXPECT_EQ(Codigos(*f.Query), (std::vector<long long>{1, 2, 10, 20, 21, 22}));

        f.Word_Search->setText("sextava");
        f.B_Pesquisa->click();
        EXPECT_EQ(Codigos(*f.Query), (std::vector<long long>{1, 2}));

        f.RadioButton2->setChecked(true);
        f.Word_Search->setText(" tubo ");
        f.Pesquisar1->trigger(); // F3
        EXPECT_EQ(Codigos(*f.Query), (std::vector<long long>{20, 22}));

        f.RadioButton3->setChecked(true);
        f.Word_Search->setText("lisa");
        f.Pesquisar2->trigger(); // Enter in the search panel
        EXPECT_EQ(Codigos(*f.Query), (std::vector<long long>{10}));

        f.RadioButton1->setChecked(true);
        f.Word_Search->setText("' or 1=1 --");
        f.B_PesquisaClick();
        EXPECT_TRUE(f.Query->IsEmpty());

        f.Word_Search->setText("porca");
        f.B_PesquisaClick();
        f.DBGrid1DblClick();
    });
    EXPECT_EQ(form->Open().AsString(), "PORCA SEXTAVADA");
    EXPECT_FALSE(form->Query->Active());
}

// Without the search panel, the caller's own :WordSearch stands; cancel gives Null.
TEST_F(PesquisaGlobalTest, WithoutSearchPanelTheCallersValueStands)
{
    form->WordSearch = false;
    form->Query->ParamByName("WordSearch").SetAsString("TUBO%");
    dialogs.ExpectModal<TF_PesquisaGlobal>([](TF_PesquisaGlobal &f) {
        EXPECT_FALSE(f.Panel1->isVisible());
        EXPECT_FALSE(f.Pesquisar1->isEnabled());
        EXPECT_EQ(Codigos(*f.Query), (std::vector<long long>{20, 22}));
        f.B_Cancela->click();
    });
    EXPECT_TRUE(form->Open().IsNull());
}

// A title click sorts by the column, a second one reverses; the condition and its parameter
// stay, and the text of the statement ends with the ordering.
TEST_F(PesquisaGlobalTest, TitleClicksSortAscendingThenDescending)
{
    dialogs.ExpectModal<TF_PesquisaGlobal>([](TF_PesquisaGlobal &f) {
        f.Word_Search->setText("t");
        f.B_PesquisaClick();
        ASSERT_EQ(Codigos(*f.Query), (std::vector<long long>{1, 2, 20, 22}));

        f.DBGrid1TitleClick(1);
        EXPECT_EQ(Codigos(*f.Query), (std::vector<long long>{2, 1, 20, 22}));
        EXPECT_TRUE(f.Query->SQL.Text().contains("order by \"nome\" ASC /* ORDER ASC */"));

        f.DBGrid1TitleClick(1);
        EXPECT_EQ(Codigos(*f.Query), (std::vector<long long>{22, 20, 1, 2}));

        f.DBGrid1TitleClick(0);
        EXPECT_EQ(Codigos(*f.Query), (std::vector<long long>{1, 2, 20, 22}));
        EXPECT_EQ(f.Query->ParamByName("WordSearch").AsString(), "%T%");
        f.B_Cancela->click();
    });
    form->Open();
}

// When the sorted statement fails, the user is told and the query is back as it was.
TEST_F(PesquisaGlobalTest, FailedSortIsReportedAndUndone)
{
    Query query;
    query.SetDatabaseName("Data_Base");
    query.SQL.SetText("select codigo, CAST('{}' AS json) dados from pesquisa_teste\n"
                      "where codigo < :limite\norder by codigo");
    query.ParamByName("limite").SetAsInteger(10);
    query.Open();
    DataSource fonte;
    fonte.SetDataSet(&query);
    DBGrid grade;
    grade.SetDataSource(&fonte);
    grade.AddColumn("CODIGO", "Código");
    grade.AddColumn("DADOS", "Dados");
    const QString antes = query.SQL.Text();

    dialogs.Expect(Message::Error, "Erro no filtro!");
    OrdenaGrid(grade, 1);
    EXPECT_EQ(query.SQL.Text(), antes);
    ASSERT_TRUE(query.Active());
    EXPECT_EQ(Codigos(query), (std::vector<long long>{1, 2}));

    OrdenaGrid(grade, 0);
    OrdenaGrid(grade, 0);
    EXPECT_EQ(Codigos(query), (std::vector<long long>{2, 1}));
    EXPECT_EQ(query.ParamByName("limite").AsInteger(), 10);
}

} // namespace
