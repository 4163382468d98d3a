// The data grid's own sort, filter and groups over a dataset it never reorders: the order of
// numbers, dates and texts with nulls, filters by picked texts, groups on one and two levels,
// the row API still speaking of dataset rows, the current row both ways, the mapping kept up to
// date, the user's options through the titles and grouping in a banded read-only grid.
#include "platform/ui/db_grid.h"
#include "platform/ui/scripted_dialogs.h"
#include "tests/platform/ui/ui_db_fixture.h"

#include <QMenu>
#include <QFont>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include <map>

using namespace vex::platform;
using vex::test::UiDbTest;

namespace {

enum Col { Codigo, Nome, Situacao, Local, Valor, Emissao, Marca };

class GridRowsTest : public UiDbTest {
protected:
    void SetUp() override
    {
        UiDbTest::SetUp();
        Admin(R"(CREATE TABLE uit.pedido (codigo integer PRIMARY KEY, nome varchar2(20),
            situacao varchar2(20), local varchar2(20), valor numeric(12,2), emissao oracle.date,
            marca numeric(1), tipo varchar2(1)))");
        Admin(R"(INSERT INTO uit.pedido VALUES
            (1, 'PARAFUSO', 'Aprovado', 'PATIO', 150, '2024-03-05 00:00:00', 0, 'A'),
            (2, 'arruela', 'Pendente', 'DOCA', NULL, '2024-01-10 00:00:00', 0, 'B'),
            (3, 'Éden', 'Aprovado', 'DOCA', 20.5, NULL, 1, 'A'),
            (4, NULL, 'Reprovado', NULL, 1000, '2023-12-31 00:00:00', 0, 'B'),
            (5, 'Zinco', 'Aprovado', 'PATIO', 9, '2024-01-02 00:00:00', 1, 'A'))");
        auto *layout = new QVBoxLayout(form);
        grid = new DBGrid(form);
        layout->addWidget(grid);
        grid->AddColumn("CODIGO", "Código", 50);
        grid->AddColumn("NOME", "Nome", 100);
        grid->AddColumn("SITUACAO", "Situação", 100);
        grid->AddColumn("LOCAL", "Local", 80);
        grid->AddColumn("VALOR", "Valor", 80).SetDisplayFormat(",0.00");
        grid->AddColumn("EMISSAO", "Emissão", 80);
        grid->AddColumn("MARCA", "", 24).SetCheckBox("1", "0");
        grid->SetDataSource(DS.get());
        Q->SQL.SetText("SELECT * FROM uit.pedido ORDER BY codigo");
        Q->Open();
    }
    static void Admin(const std::string &sql) { vex::test::SuiteDatabase::Get().Admin().Exec(sql); }

    // What the grid shows, top to bottom: the codes of the rows and the group headers in [].
    QString Shown() const
    {
        QStringList shown;
        DBGridModel *model = grid->Model();
        for (int viewRow = 0; viewRow < model->rowCount(); ++viewRow) {
            if (model->IsGroupRow(viewRow))
                shown << "[" + model->GroupText(viewRow) + "]";
            else
                shown << model->data(model->index(viewRow, Codigo), Qt::DisplayRole).toString();
        }
        return shown.join(",");
    }
    // The codes of the rows the filter passes, in the grid's order.
    QString Filtered() const
    {
        QStringList codes;
        for (int row : grid->FilteredRows())
            codes << Q->FieldByName("CODIGO")->DisplayTextAt(row);
        return codes.join(",");
    }
    // The dataset's own order, which the grid never changes.
    QString DatasetOrder() const
    {
        QStringList codes;
        for (int row = 0; row < Q->RecordCount(); ++row)
            codes << Q->FieldByName("CODIGO")->DisplayTextAt(row);
        return codes.join(",");
    }
    QModelIndex Cell(int viewRow, int column) const
    {
        return grid->Model()->index(viewRow, column);
    }
    QAction *MenuAction(QMenu *menu, const QString &caption) const
    {
        for (QAction *action : menu->actions())
            if (action->text() == caption)
                return action;
        return nullptr;
    }

    DBGrid *grid = nullptr;
};

} // namespace

// Numbers as numbers, dates as dates, texts by the language's collation; Null first going up;
// equal values keep the dataset's order both ways. The dataset keeps its order.
TEST_F(GridRowsTest, SortsByTheFieldValuesWithNullsFirst)
{
    const struct {
        int column;
        Qt::SortOrder order;
        const char *shown;
    } cases[] = {
        {Valor, Qt::AscendingOrder, "2,5,3,1,4"},      {Valor, Qt::DescendingOrder, "4,1,3,5,2"},
        {Emissao, Qt::AscendingOrder, "3,4,5,2,1"},    {Emissao, Qt::DescendingOrder, "1,2,5,4,3"},
        {Nome, Qt::AscendingOrder, "4,2,3,1,5"},       {Nome, Qt::DescendingOrder, "5,1,3,2,4"},
        {Situacao, Qt::AscendingOrder, "1,3,5,2,4"},   {Situacao, Qt::DescendingOrder, "4,2,1,3,5"},
        {Marca, Qt::DescendingOrder, "3,5,1,2,4"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.column) + (c.order == Qt::AscendingOrder ? " asc" : " desc"));
        grid->SortBy(c.column, c.order);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(Filtered(), c.shown);
        EXPECT_EQ(grid->SortColumn(), c.column);
    }
    grid->ClearSort();
    EXPECT_EQ(Shown(), "1,2,3,4,5");
    EXPECT_EQ(DatasetOrder(), "1,2,3,4,5");
    EXPECT_EQ(grid->SortColumn(), -1);
}

// Only the rows whose texts were picked show; filters on several columns all apply; the empty
// cell is a text of its own; the footer sums and counts what passes.
TEST_F(GridRowsTest, FiltersByPickedTexts)
{
    grid->Column(Valor).SetFooter(Summary::Sum, ",0.00");
    grid->Column(Codigo).SetFooter(Summary::Count, "0");
    EXPECT_EQ(grid->FooterText(Valor), "1.179,50");
    const struct {
        const char *label;
        std::map<int, QStringList> filters;
        const char *shown;
        const char *sum;
        const char *count;
    } cases[] = {
        {"one text", {{Situacao, {"Aprovado"}}}, "1,3,5", "179,50", "3"},
        {"two texts", {{Situacao, {"Pendente", "Reprovado"}}}, "2,4", "1.000,00", "2"},
        {"two columns", {{Situacao, {"Aprovado"}}, {Local, {"DOCA"}}}, "3", "20,50", "1"},
        {"empty cell", {{Local, {""}}}, "4", "1.000,00", "1"},
        {"formatted number", {{Valor, {"9,00", "150,00"}}}, "1,5", "159,00", "2"},
        {"nothing picked", {{Situacao, {}}}, "", "0,00", "0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        grid->ClearFilters();
        for (const auto &[column, texts] : c.filters)
            grid->SetFilter(column, texts);
        EXPECT_TRUE(grid->IsFiltered());
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(Filtered(), c.shown);
        EXPECT_EQ(grid->FooterText(Valor), c.sum);
        EXPECT_EQ(grid->FooterText(Codigo), c.count);
    }
    grid->SetFilter(Situacao, {"Aprovado"});
    grid->SortBy(Valor, Qt::DescendingOrder);
    EXPECT_EQ(Filtered(), "1,3,5");
    grid->ClearFilters();
    EXPECT_FALSE(grid->IsFiltered());
    EXPECT_EQ(Shown(), "4,1,3,5,2");
    EXPECT_EQ(Q->RecordCount(), 5);
}

// The user picks the texts through the dialog service: the column's texts in the order of
// their values, the empty one by a name of its own, the present filter ticked; cancelling
// changes nothing and picking every text clears the filter.
TEST_F(GridRowsTest, FilterDialogOffersTheColumnsTexts)
{
    grid->SetUserOptions(true);
    ScriptedDialogs dialogs;
    dialogs.ExpectChoice("Filtrar")
        .Offering({"(Vazios)", "DOCA", "PATIO"})
        .Choose({"(Vazios)", "PATIO"});
    QMenu *menu = grid->HeaderMenu(Local);
    ASSERT_NE(MenuAction(menu, "Filtrar..."), nullptr);
    EXPECT_FALSE(MenuAction(menu, "Limpar Filtro")->isEnabled());
    MenuAction(menu, "Filtrar...")->trigger();
    EXPECT_EQ(Shown(), "1,4,5");
    EXPECT_EQ(grid->Model()->headerData(Local, Qt::Horizontal, Qt::FontRole).value<QFont>().italic(),
              true);

    dialogs.ExpectChoice("Filtrar")
        .Offering({"(Vazios)", "9,00", "20,50", "150,00", "1.000,00"})
        .Cancel();
    grid->AskFilter(Valor);
    EXPECT_EQ(Shown(), "1,4,5");

    dialogs.ExpectChoice("Filtrar").Choose({"(Vazios)", "DOCA", "PATIO"});
    grid->AskFilter(Local);
    EXPECT_FALSE(grid->IsFiltered());
    EXPECT_EQ(Shown(), "1,2,3,4,5");

    grid->SetFilter(Situacao, {"Pendente"});
    menu = grid->HeaderMenu(Situacao);
    ASSERT_TRUE(MenuAction(menu, "Limpar Filtro")->isEnabled());
    MenuAction(menu, "Limpar Filtro")->trigger();
    EXPECT_FALSE(grid->IsFiltered());
}

// Groups on one and two fields under header rows that span the columns; they start collapsed,
// open and close one by one or all at once, and order their rows by the grid's sort.
TEST_F(GridRowsTest, GroupsOnOneAndTwoLevels)
{
    ShowForm();
    grid->GroupBy({"SITUACAO"});
    EXPECT_EQ(Shown(), "[Situação: Aprovado (3)],[Situação: Pendente (1)],"
                       "[Situação: Reprovado (1)]");
    EXPECT_EQ(Filtered(), "1,3,5,2,4");
    EXPECT_EQ(grid->View()->columnSpan(1, 0), grid->ColumnCount());
    grid->ExpandAll();
    EXPECT_EQ(Shown(), "[Situação: Aprovado (3)],1,3,5,[Situação: Pendente (1)],2,"
                       "[Situação: Reprovado (1)],4");
    EXPECT_EQ(grid->View()->columnSpan(4, 0), grid->ColumnCount());
    EXPECT_EQ(grid->View()->columnSpan(1, 0), 1);
    grid->ToggleGroupRow(0);
    EXPECT_EQ(Shown(), "[Situação: Aprovado (3)],[Situação: Pendente (1)],2,"
                       "[Situação: Reprovado (1)],4");
    grid->CollapseAll();
    EXPECT_EQ(Shown(), "[Situação: Aprovado (3)],[Situação: Pendente (1)],"
                       "[Situação: Reprovado (1)]");

    // A click on a header row opens it; Enter and Space close and open it.
    QTableView *view = grid->View();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(Cell(1, 0)).center());
    EXPECT_EQ(Shown(), "[Situação: Aprovado (3)],[Situação: Pendente (1)],2,"
                       "[Situação: Reprovado (1)]");
    EXPECT_EQ(view->currentIndex().row(), 1);
    EXPECT_EQ(Q->CurrentRow(), 0); // a header row moves no dataset row
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(Shown(), "[Situação: Aprovado (3)],[Situação: Pendente (1)],"
                       "[Situação: Reprovado (1)]");
    QTest::keyClick(view, Qt::Key_Space);
    EXPECT_EQ(Shown(), "[Situação: Aprovado (3)],[Situação: Pendente (1)],2,"
                       "[Situação: Reprovado (1)]");

    // Two levels, the rows by value within them; an empty text names its group too.
    grid->GroupBy({"SITUACAO", "LOCAL"});
    grid->SortBy(Valor, Qt::AscendingOrder);
    grid->ExpandAll();
    EXPECT_EQ(Shown(), "[Situação: Aprovado (3)],[Local: DOCA (1)],3,[Local: PATIO (2)],5,1,"
                       "[Situação: Pendente (1)],[Local: DOCA (1)],2,"
                       "[Situação: Reprovado (1)],[Local: (1)],4");
    EXPECT_EQ(Filtered(), "3,5,1,2,4");
    EXPECT_EQ(grid->Model()->GroupLevel(1), 1);
    grid->ToggleGroupRow(3);
    EXPECT_EQ(Shown(), "[Situação: Aprovado (3)],[Local: DOCA (1)],3,[Local: PATIO (2)],"
                       "[Situação: Pendente (1)],[Local: DOCA (1)],2,"
                       "[Situação: Reprovado (1)],[Local: (1)],4");
    grid->ToggleGroupRow(0);
    EXPECT_EQ(Shown(), "[Situação: Aprovado (3)],[Situação: Pendente (1)],[Local: DOCA (1)],2,"
                       "[Situação: Reprovado (1)],[Local: (1)],4");
    // Collapsed groups still count among the filtered rows.
    EXPECT_EQ(Filtered(), "3,5,1,2,4");

    // Sorting by the grouped field turns its groups around; a field without a column is named
    // by its label.
    grid->GroupBy({"SITUACAO"});
    grid->SortBy(Situacao, Qt::DescendingOrder);
    EXPECT_EQ(Shown(), "[Situação: Reprovado (1)],[Situação: Pendente (1)],"
                       "[Situação: Aprovado (3)]");
    grid->GroupBy({"TIPO"});
    EXPECT_EQ(Shown(), "[TIPO: A (3)],[TIPO: B (2)]");
    grid->Ungroup();
    EXPECT_EQ(Shown(), "4,2,1,3,5");
    EXPECT_EQ(grid->View()->columnSpan(0, 0), 1);
}

// Under a sort every callback and query of the grid still names dataset rows.
TEST_F(GridRowsTest, RowApiSpeaksOfDatasetRowsUnderASort)
{
    ShowForm();
    grid->SortBy(Valor, Qt::DescendingOrder); // 4,1,3,5,2: dataset rows 3,0,2,4,1
    QList<int> styled;
    grid->OnGetCellStyle = [&](int row, int column, CellStyle &style) {
        if (column != Nome)
            return;
        styled << row;
        // The fields read address the painted row.
        if (Q->FieldByName("CODIGO")->AsInteger() == row + 1)
            style.foreground = Qt::red;
    };
    for (int viewRow = 0; viewRow < 5; ++viewRow)
        EXPECT_EQ(grid->Model()->data(Cell(viewRow, Nome), Qt::ForegroundRole).value<QColor>(),
                  QColor(Qt::red));
    EXPECT_EQ(styled, QList<int>({3, 0, 2, 4, 1}));

    QList<int> asked;
    grid->OnCheckClick = [&](int row, int, bool) { asked << row; };
    EXPECT_TRUE(grid->Model()->setData(Cell(0, Marca), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(asked, QList<int>({3}));
    EXPECT_EQ(Q->CurrentRow(), 3);
    EXPECT_EQ(Q->FieldByName("MARCA")->AsInteger(), 1);
    EXPECT_EQ(Q->FieldByName("CODIGO")->AsInteger(), 4);

    EXPECT_EQ(grid->Model()->data(Cell(1, Nome), Qt::DisplayRole).toString(), "PARAFUSO");
    int column = -1;
    EXPECT_EQ(grid->RowAt(grid->View()->visualRect(Cell(1, Nome)).center(), &column), 0);
    EXPECT_EQ(column, Nome);

    grid->SetMultiSelect(true);
    auto *selection = grid->View()->selectionModel();
    selection->clearSelection();
    selection->select(Cell(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    selection->select(Cell(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_EQ(grid->SelectedRows(), QList<int>({3, 0})); // in the grid's order
    EXPECT_TRUE(grid->IsRowSelected(0));
    EXPECT_FALSE(grid->IsRowSelected(2));

    QString hinted;
    grid->OnGetHint = [&](int row, int) { return hinted = Q->FieldByName("NOME")->ValueAt(row).AsString(); };
    grid->HintAt(grid->View()->visualRect(Cell(3, Nome)).center(), QPoint());
    EXPECT_EQ(hinted, "Zinco");

    grid->Column(Nome).SetCellButton([] { return QString("..."); }, [] {});
    EXPECT_EQ(grid->CellButtonRect(4, Nome).center().y(),
              grid->View()->visualRect(Cell(3, Nome)).center().y());
    grid->SetFilter(Situacao, {"Pendente"});
    EXPECT_TRUE(grid->CellButtonRect(4, Nome).isEmpty());
}

// The dataset's current row and the grid's follow each other through the mapping; a row the
// filter hides has no current cell, and a header row moves nothing.
TEST_F(GridRowsTest, CurrentRowFollowsBothWaysUnderASort)
{
    grid->SortBy(Nome, Qt::AscendingOrder); // 4,2,3,1,5
    QTableView *view = grid->View();
    EXPECT_EQ(view->currentIndex().row(), 3); // the dataset is on code 1
    Q->MoveTo(4);
    EXPECT_EQ(view->currentIndex().row(), 4);
    view->setCurrentIndex(Cell(0, Nome));
    EXPECT_EQ(Q->FieldByName("CODIGO")->AsInteger(), 4);
    view->setCurrentIndex(Cell(2, Nome));
    EXPECT_EQ(Q->FieldByName("CODIGO")->AsInteger(), 3);

    grid->SetFilter(Situacao, {"Pendente", "Reprovado"});
    EXPECT_FALSE(view->currentIndex().isValid());
    EXPECT_EQ(Q->FieldByName("CODIGO")->AsInteger(), 3);
    view->setCurrentIndex(Cell(1, Nome));
    EXPECT_EQ(Q->FieldByName("CODIGO")->AsInteger(), 2);
    grid->ClearFilters();
    EXPECT_EQ(view->currentIndex().row(), 1);

    grid->GroupBy({"SITUACAO"});
    grid->ExpandAll(); // [Aprovado],3,1,5,[Pendente],2,[Reprovado],4
    EXPECT_EQ(view->currentIndex().row(), 5);
    view->setCurrentIndex(Cell(0, Nome));
    EXPECT_EQ(Q->FieldByName("CODIGO")->AsInteger(), 2);
    view->setCurrentIndex(Cell(2, Nome));
    EXPECT_EQ(Q->FieldByName("CODIGO")->AsInteger(), 1);
}

// The rows are placed again when a value of the sorted, filtered or grouped column changes,
// when rows come and go and when the dataset opens again; other values repaint only.
TEST_F(GridRowsTest, MappingFollowsTheDataset)
{
    grid->SortBy(Valor, Qt::AscendingOrder); // 2,5,3,1,4
    QSignalSpy resets(grid->Model(), &QAbstractItemModel::modelReset);
    Q->MoveTo(0);
    Q->Edit();
    Q->FieldByName("NOME")->SetAsString("PREGO");
    Q->Post();
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(Shown(), "2,5,3,1,4");

    Q->Edit();
    Q->FieldByName("VALOR")->SetAsInteger(1);
    EXPECT_EQ(Shown(), "2,1,5,3,4");
    Q->Cancel();
    EXPECT_EQ(Shown(), "2,5,3,1,4");
    EXPECT_EQ(grid->View()->currentIndex().row(), 3);

    grid->SetFilter(Situacao, {"Aprovado"});
    Q->MoveTo(1);
    Q->Edit();
    Q->FieldByName("SITUACAO")->SetAsString("Aprovado");
    Q->Post();
    EXPECT_EQ(Shown(), "2,5,3,1");
    EXPECT_EQ(grid->View()->currentIndex().row(), 0);

    grid->GroupBy({"LOCAL"});
    grid->ExpandAll();
    EXPECT_EQ(Shown(), "[Local: DOCA (2)],2,3,[Local: PATIO (2)],5,1");
    Q->Append();
    Q->FieldByName("CODIGO")->SetAsInteger(6);
    Q->FieldByName("SITUACAO")->SetAsString("Aprovado");
    Q->FieldByName("LOCAL")->SetAsString("DOCA");
    Q->FieldByName("VALOR")->SetAsInteger(50);
    Q->Post();
    EXPECT_EQ(Shown(), "[Local: DOCA (3)],2,3,6,[Local: PATIO (2)],5,1");
    Q->Delete();
    EXPECT_EQ(Shown(), "[Local: DOCA (2)],2,3,[Local: PATIO (2)],5,1");

    Admin("UPDATE uit.pedido SET valor = 10, local = 'PATIO' WHERE codigo = 3");
    Q->Close();
    EXPECT_EQ(grid->Model()->rowCount(), 0);
    Q->Open();
    // Reopened: the stored rows, the sort, the filter and the open groups as they were.
    EXPECT_EQ(Shown(), "[Local: DOCA (1)],2,[Local: PATIO (3)],5,3,1");
    EXPECT_EQ(DatasetOrder(), "1,2,3,4,5");
}

// Without the user's options a title click only reports; with them it sorts and turns the sort
// around, and each column's switches decide what its title offers and whether it moves.
TEST_F(GridRowsTest, UserOptionsThroughTheTitles)
{
    ShowForm();
    QList<int> clicked;
    grid->OnTitleClick = [&](int column) { clicked << column; };
    BandHeader *header = grid->Header();
    auto click = [&](int column) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 10,
                                 header->height() / 2));
    };
    click(Valor);
    EXPECT_EQ(grid->SortColumn(), -1);
    EXPECT_FALSE(header->isSortIndicatorShown());

    grid->SetUserOptions(true);
    grid->Column(Marca).SetSorting(false).SetFiltering(false).SetGrouping(false).SetMoving(false);
    click(Valor);
    EXPECT_EQ(Shown(), "2,5,3,1,4");
    EXPECT_TRUE(header->isSortIndicatorShown());
    EXPECT_EQ(header->sortIndicatorSection(), int(Valor));
    click(Valor);
    EXPECT_EQ(Shown(), "4,1,3,5,2");
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
    click(Marca);
    EXPECT_EQ(Shown(), "4,1,3,5,2");
    EXPECT_EQ(header->sortIndicatorSection(), int(Valor));
    EXPECT_EQ(clicked, QList<int>({Valor, Valor, Valor, Marca}));

    auto captions = [&](int column) {
        QStringList texts;
        for (QAction *action : grid->HeaderMenu(column)->actions())
            if (!action->isSeparator())
                texts << action->text() + (action->isEnabled() ? "" : "-");
        return texts.join("|");
    };
    EXPECT_EQ(captions(Marca), "Desagrupar-|Expandir Todos-|Recolher Todos-");
    EXPECT_EQ(captions(Situacao),
              "Ordenar Crescente|Ordenar Decrescente|Limpar Ordenação|Filtrar...|Limpar Filtro-|"
              "Agrupar por esta coluna|Desagrupar-|Expandir Todos-|Recolher Todos-");
    MenuAction(grid->HeaderMenu(Situacao), "Agrupar por esta coluna")->trigger();
    MenuAction(grid->HeaderMenu(Local), "Agrupar por esta coluna")->trigger();
    EXPECT_EQ(grid->Model()->GroupFields(), QStringList({"SITUACAO", "LOCAL"}));
    EXPECT_FALSE(MenuAction(grid->HeaderMenu(Local), "Agrupar por esta coluna")->isEnabled());
    MenuAction(grid->HeaderMenu(Codigo), "Expandir Todos")->trigger();
    EXPECT_EQ(grid->Model()->rowCount(), 5 + 3 + 4);
    MenuAction(grid->HeaderMenu(Codigo), "Recolher Todos")->trigger();
    EXPECT_EQ(grid->Model()->rowCount(), 3);
    MenuAction(grid->HeaderMenu(Codigo), "Ordenar Crescente")->trigger();
    EXPECT_EQ(grid->SortColumn(), int(Codigo));
    MenuAction(grid->HeaderMenu(Codigo), "Desagrupar")->trigger();
    EXPECT_EQ(Shown(), "1,2,3,4,5");
    MenuAction(grid->HeaderMenu(Codigo), "Limpar Ordenação")->trigger();
    EXPECT_EQ(grid->SortColumn(), -1);

    // A column that may not move stays, and no other column jumps over it.
    header->moveSection(header->visualIndex(Marca), 0);
    EXPECT_EQ(header->visualIndex(Marca), int(Marca));
    header->moveSection(header->visualIndex(Valor), header->visualIndex(Codigo));
    EXPECT_EQ(header->visualIndex(Valor), 0);
    header->moveSection(header->visualIndex(Nome), header->visualIndex(Marca));
    EXPECT_EQ(header->visualIndex(Marca), int(Marca));
}

// Grouping by code, with no user options, in a read-only grid under bands.
TEST_F(GridRowsTest, GroupsInABandedReadOnlyGrid)
{
    grid->AddBand("Pedido", 0, 3);
    grid->AddBand("Entrega", 3, 4);
    grid->SetReadOnly(true);
    ShowForm();
    grid->GroupBy({"SITUACAO", "LOCAL"});
    grid->ExpandAll();
    EXPECT_EQ(Shown(), "[Situação: Aprovado (3)],[Local: DOCA (1)],3,[Local: PATIO (2)],1,5,"
                       "[Situação: Pendente (1)],[Local: DOCA (1)],2,"
                       "[Situação: Reprovado (1)],[Local: (1)],4");
    EXPECT_EQ(Filtered(), "3,1,5,2,4");
    EXPECT_EQ(grid->View()->columnSpan(0, 0), grid->ColumnCount());
    EXPECT_EQ(grid->Header()->BandRect(0).width(), grid->Header()->sectionSize(0) + 100 + 100);
    EXPECT_FALSE(grid->Model()->flags(Cell(2, Marca)) & Qt::ItemIsUserCheckable);
    EXPECT_EQ(grid->Model()->flags(Cell(0, Marca)), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    EXPECT_FALSE(grid->Model()->data(Cell(0, Marca), Qt::CheckStateRole).isValid());
    // The header menu is not offered.
    EXPECT_EQ(grid->Header()->contextMenuPolicy(), Qt::DefaultContextMenu);
}
