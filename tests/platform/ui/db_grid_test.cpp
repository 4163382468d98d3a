// The data grid over a live dataset: current row both ways, check columns that refuse, footers,
// colours, hints with their timer, title clicks, selection, editing in place, bands, buttons inside
// cells, title colours and a large dataset.
#include "platform/ui/db_grid.h"
#include "platform/ui/grid_footer.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/ui/tcolor.h"
#include "tests/platform/ui/ui_db_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

using namespace vex::platform;
using vex::test::UiDbTest;

namespace {

class GridTest : public UiDbTest {
protected:
    void SetUp() override
    {
        UiDbTest::SetUp();
        auto *layout = new QVBoxLayout(form);
        grid = new DBGrid(form);
        layout->addWidget(grid);
        grid->AddColumn("CODIGO", "Código", 50);
        grid->AddColumn("NOME", "Material", 138).SetReadOnly(true);
        grid->AddColumn("QUANTIDADE", "Qtde", 60);
        grid->AddColumn("ATIVO", "Ativo", 40).SetCheckBox("1", "0");
        grid->SetDataSource(DS.get());
    }
    QModelIndex Cell(int row, int column) const { return grid->Model()->index(row, column); }
    DBGrid *grid = nullptr;
};

} // namespace

// The grid reads the dataset itself: captions, texts and row count without a copy.
TEST_F(GridTest, ShowsTheDatasetLive)
{
    OpenMaterials();
    auto *model = grid->Model();
    EXPECT_EQ(model->rowCount(), 3);
    EXPECT_EQ(model->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Material");
    EXPECT_EQ(model->data(Cell(1, 1), Qt::DisplayRole).toString(), "PORCA");
    grid->Column(2).SetDisplayFormat(",0.00");
    EXPECT_EQ(model->data(Cell(0, 2), Qt::DisplayRole).toString(), "1.234,50");
    EXPECT_EQ(model->data(Cell(1, 3), Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_EQ(model->data(Cell(2, 3), Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(grid->View()->horizontalHeader()->sectionSize(1), 138);

    // A value changed by code shows at once.
    Q->Edit();
    Q->FieldByName("NOME")->SetAsString("PARAFUSO SEXTAVADO");
    EXPECT_EQ(model->data(Cell(0, 1), Qt::DisplayRole).toString(), "PARAFUSO SEXTAVADO");
    Q->Close();
    EXPECT_EQ(model->rowCount(), 0);
}

// A column added to a grid showing rows joins them as they are: the current cell stays, the new
// column of numbers shows its values wide enough for them, and a column added hidden stays hidden.
TEST_F(GridTest, AColumnAddedJoinsTheRowsShown)
{
    OpenMaterials();
    form->show();
    Q->MoveTo(2);
    grid->View()->setCurrentIndex(Cell(2, 1));
    grid->AddColumn("QUANTIDADE", "Q", 10);
    grid->AddColumn("CODIGO", "Oculta").SetVisible(false);
    auto *model = grid->Model();
    EXPECT_EQ(model->rowCount(), 3);
    EXPECT_EQ(model->columnCount(), 6);
    EXPECT_EQ(grid->View()->currentIndex(), Cell(2, 1));
    EXPECT_EQ(Q->CurrentRow(), 2);
    EXPECT_EQ(model->headerData(4, Qt::Horizontal, Qt::DisplayRole).toString(), "Q");
    EXPECT_EQ(model->data(Cell(1, 4), Qt::DisplayRole).toString(),
              model->data(Cell(1, 2), Qt::DisplayRole).toString());
    EXPECT_FALSE(grid->View()->isColumnHidden(4));
    EXPECT_TRUE(grid->View()->isColumnHidden(5));
    const QFontMetrics medida(grid->View()->font());
    for (int row = 0; row < 3; ++row)
        EXPECT_GE(grid->View()->columnWidth(4),
                  medida.horizontalAdvance(model->data(Cell(row, 4), Qt::DisplayRole).toString()));
}

// Columns added at once are the columns added one by one (captions, fields, widths for their
// values, hidden ones hidden), whether the grid is empty or shows rows, and the view hears of them
// as one insertion.
TEST_F(GridTest, ColumnsAddedAtOnceAreTheColumnsAddedOneByOne)
{
    const struct {
        const char *label;
        bool rowsShown;
    } cases[] = {{"empty grid", false}, {"grid showing rows", true}};
    const std::vector<DBGrid::NewColumn> novas = {
        {"QUANTIDADE", "Q", 10}, {"NOME", "Nome do material", 20}, {"CODIGO", "Oculta", 64, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        Q->Close();
        if (c.rowsShown)
            OpenMaterials();
        form->show();
        auto *umaAUma = new DBGrid(form);
        auto *deUmaVez = new DBGrid(form);
        form->layout()->addWidget(umaAUma);
        form->layout()->addWidget(deUmaVez);
        umaAUma->SetDataSource(DS.get());
        deUmaVez->SetDataSource(DS.get());
        for (const DBGrid::NewColumn &n : novas)
            umaAUma->AddColumn(n.fieldName, n.caption, n.width).SetVisible(n.visible);
        QSignalSpy insercoes(deUmaVez->Model(), &QAbstractItemModel::columnsInserted);
        deUmaVez->AddColumns(novas);
        deUmaVez->AddColumns({});
        EXPECT_EQ(insercoes.count(), 1);
        ASSERT_EQ(deUmaVez->ColumnCount(), umaAUma->ColumnCount());
        EXPECT_EQ(deUmaVez->Model()->columnCount(), 3);
        for (int i = 0; i < umaAUma->ColumnCount(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(deUmaVez->Column(i).FieldName(), umaAUma->Column(i).FieldName());
            EXPECT_EQ(deUmaVez->Model()->headerData(i, Qt::Horizontal, Qt::DisplayRole),
                      umaAUma->Model()->headerData(i, Qt::Horizontal, Qt::DisplayRole));
            EXPECT_EQ(deUmaVez->Column(i).Visible(), novas[size_t(i)].visible);
            EXPECT_EQ(deUmaVez->View()->isColumnHidden(i), !novas[size_t(i)].visible);
            EXPECT_EQ(deUmaVez->View()->columnWidth(i), umaAUma->View()->columnWidth(i));
            EXPECT_EQ(deUmaVez->Model()->data(deUmaVez->Model()->index(1, i), Qt::DisplayRole),
                      umaAUma->Model()->data(umaAUma->Model()->index(1, i), Qt::DisplayRole));
        }
        // Narrow widths asked for widen for the titles.
        EXPECT_GT(deUmaVez->View()->columnWidth(1), 20);
        delete umaAUma;
        delete deUmaVez;
    }
}

// Rows read with the controls off reach the grid when they come back: an empty grid is filled
// (and its columns measured) once, a grid already showing rows follows the new count.
TEST_F(GridTest, ControlsComingBackFillTheGridOnce)
{
    const struct {
        const char *label;
        bool shownBefore;
        const char *sql;
        int rows;
        int resets;
    } cases[] = {
        {"empty grid", false, "SELECT * FROM uit.material ORDER BY codigo", 3, 1},
        {"grid with rows, fewer read", true,
         "SELECT * FROM uit.material WHERE nome <> 'PORCA' ORDER BY codigo", 2, -1},
        {"grid with rows, none read", true, "SELECT * FROM uit.material WHERE false", 0, -1},
    };
    for (const auto &c : cases) {
        Q->Close();
        if (c.shownBefore)
            OpenMaterials();
        QSignalSpy resets(grid->Model(), &QAbstractItemModel::modelReset);
        Q->DisableControls();
        Q->Close();
        Q->SQL.SetText(c.sql);
        Q->Open();
        EXPECT_EQ(resets.count(), 0) << c.label;
        Q->EnableControls();
        EXPECT_EQ(grid->Model()->rowCount(), c.rows) << c.label;
        if (c.resets >= 0) {
            EXPECT_EQ(resets.count(), c.resets) << c.label;
        }
        if (c.rows > 0) {
            EXPECT_EQ(grid->Model()->data(Cell(c.rows - 1, 1), Qt::DisplayRole).toString(),
                      Q->ValueAt(c.rows - 1, Q->FieldByName("NOME")).AsString())
                << c.label;
        }
    }
}

// A title's width follows its text and the header's font, whichever were measured before.
TEST_F(GridTest, TitleWidthFollowsItsTextAndFont)
{
    OpenMaterials();
    GridColumn &column = grid->Column(1);
    column.SetWidth(1);
    const QFont normal = grid->Header()->font();
    const struct {
        const char *label, *caption;
        int scale;
    } cases[] = {
        {"short", "Mat", 1},
        {"long", "Material cotado pelo fornecedor", 1},
        {"long, larger font", "Material cotado pelo fornecedor", 2},
        {"short, larger font", "Mat", 2},
        {"long again", "Material cotado pelo fornecedor", 1},
    };
    for (const auto &c : cases) {
        QFont font = normal;
        font.setPointSizeF(normal.pointSizeF() * c.scale);
        grid->Header()->setFont(font);
        column.SetCaption(QString());
        column.SetCaption(c.caption);
        font.setBold(true);
        const int text = QFontMetrics(font).horizontalAdvance(QString::fromUtf8(c.caption));
        const int width = grid->Header()->sectionSize(1);
        EXPECT_GE(width, text) << c.label;
        EXPECT_LT(width, text + 40) << c.label;
    }
}

// A column with a pick list edits through a drop-down of its values, and the one chosen reaches
// the field.
TEST_F(GridTest, PickListColumnChoosesFromItsValues)
{
    OpenMaterials();
    grid->Column(1).SetReadOnly(false).SetPickList({"PARAFUSO", "PORCA", "ARRUELA"});
    QTableView *view = grid->View();
    const QModelIndex celula = Cell(1, 1);
    view->setCurrentIndex(celula);
    view->edit(celula);
    auto *lista = view->viewport()->findChild<QComboBox *>("ListaColuna");
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(lista->count(), 3);
    EXPECT_EQ(lista->currentText(), "PORCA");
    lista->setCurrentIndex(2);
    view->itemDelegateForIndex(celula)->setModelData(lista, grid->Model(), celula);
    EXPECT_EQ(Q->FieldByName("NOME")->AsString(), "ARRUELA");
}

// Moving the dataset moves the grid, and choosing a row in the grid moves the dataset.
TEST_F(GridTest, CurrentRowFollowsBothWays)
{
    OpenMaterials();
    EXPECT_EQ(grid->View()->currentIndex().row(), 0);
    Q->Last();
    EXPECT_EQ(grid->View()->currentIndex().row(), 2);
    EXPECT_TRUE(grid->View()->selectionModel()->isRowSelected(2, {}));

    grid->View()->setCurrentIndex(Cell(1, 2));
    EXPECT_EQ(Q->CurrentRow(), 1);
    EXPECT_EQ(Q->FieldByName("NOME")->AsString(), "PORCA");
    EXPECT_EQ(grid->CurrentColumn(), 2);

    // Rows appearing and going keep them together.
    Q->Append();
    EXPECT_EQ(grid->Model()->rowCount(), 4);
    EXPECT_EQ(grid->View()->currentIndex().row(), 3);
    Q->Cancel();
    EXPECT_EQ(grid->Model()->rowCount(), 3);
    EXPECT_EQ(grid->View()->currentIndex().row(), Q->CurrentRow());
}

// Leaving a row that cannot be posted keeps the dataset and the grid on it.
TEST_F(GridTest, RefusedMoveKeepsTheRow)
{
    OpenMaterials();
    Q->BeforePost = [](Dataset &dataset) {
        if (dataset.FieldByName("QUANTIDADE")->AsDecimal() < Decimal(0)) {
            Dialogs().Warning("Quantidade inválida!");
            Abort();
        }
    };
    Q->Edit();
    Q->FieldByName("QUANTIDADE")->SetAsInteger(-1);
    ScriptedDialogs dialogs;
    dialogs.Expect(Message::Warning, "Quantidade inválida!");

    grid->View()->setCurrentIndex(Cell(2, 0));

    EXPECT_EQ(Q->CurrentRow(), 0);
    EXPECT_EQ(Q->State(), dsEdit);
    EXPECT_EQ(grid->View()->currentIndex().row(), 0);
    dialogs.Verify();

    // A click on another row, as the user gives it: the row clicked is not left selected.
    ShowForm();
    dialogs.Expect(Message::Warning, "Quantidade inválida!");
    QTableView *view = grid->View();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(Cell(2, 1)).center());
    QApplication::processEvents();
    dialogs.Verify();
    EXPECT_EQ(Q->CurrentRow(), 0);
    EXPECT_EQ(view->currentIndex().row(), 0);
    const QModelIndexList selecionadas = view->selectionModel()->selectedRows();
    ASSERT_EQ(selecionadas.size(), 1);
    EXPECT_EQ(selecionadas.first().row(), 0);
}

// A check column writes its values; its handler may refuse a tick, which leaves the value; with
// immediate post the tick is posted at once.
TEST_F(GridTest, CheckColumnCanRefuseATick)
{
    OpenMaterials();
    QList<int> asked;
    grid->OnCheckClick = [&](int row, int column, bool checked) {
        asked << row;
        EXPECT_EQ(column, 3);
        if (checked && Q->FieldByName("TIPO")->AsString() == "I")
            Abort();
    };
    auto *model = grid->Model();
    EXPECT_TRUE(model->flags(Cell(1, 3)) & Qt::ItemIsUserCheckable);

    // Row 1 (type 'I') refuses the tick.
    EXPECT_FALSE(model->setData(Cell(1, 3), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(Q->FieldByName("ATIVO")->AsInteger(), 0);
    EXPECT_EQ(model->data(Cell(1, 3), Qt::CheckStateRole).toInt(), Qt::Unchecked);

    // Row 0 accepts the untick; posted at once.
    grid->Column(3).SetImmediatePost(true);
    EXPECT_TRUE(model->setData(Cell(0, 3), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_EQ(Q->CurrentRow(), 0);
    EXPECT_EQ(Q->State(), dsBrowse);
    EXPECT_EQ(Q->FieldByName("ATIVO")->AsInteger(), 0);
    EXPECT_EQ(asked, QList<int>({1, 0}));
}

// Footers: an exact sum and a row count, in their pictures, taken again after changes.
TEST_F(GridTest, FooterSumsAndCounts)
{
    grid->Column(2).SetFooter(Summary::Sum, " ,0.00;- ,0.00");
    grid->Column(0).SetFooter(Summary::Count, "Total:,0");
    OpenMaterials();
    EXPECT_EQ(grid->FooterText(2), " 1.244,50");
    EXPECT_EQ(grid->FooterText(0), "Total:3");
    EXPECT_EQ(grid->FooterText(1), "");
    EXPECT_TRUE(grid->Footer()->isVisibleTo(grid));

    Q->Edit();
    Q->FieldByName("QUANTIDADE")->SetAsDecimal(Decimal::Parse("-2000.10"));
    EXPECT_EQ(grid->FooterText(2), "- 1.990,10");
    Q->Post();
    Q->Append();
    EXPECT_EQ(grid->FooterText(0), "Total:4");
    Q->Cancel();
    EXPECT_EQ(grid->FooterText(0), "Total:3");
}

// A number column opens wide enough for its title, each value in its format and its footer, and
// widens for a longer value written later; a text column keeps the width it was given unless its
// title needs more, and a value it cuts short shows whole in the cell's hint.
TEST_F(GridTest, NumberColumnsShowTheirValuesWhole)
{
    grid->Column(2).SetDisplayFormat(",0.00").SetWidth(12).SetFooter(Summary::Sum, ",0.00");
    grid->Column(1).SetWidth(30);
    OpenMaterials();
    ShowForm();
    QTableView *view = grid->View();
    const QFontMetrics metricas(view->font());
    const auto centro = [&](int row, int column) {
        return view->visualRect(Cell(row, column)).center();
    };
    for (int row = 0; row < 3; ++row) {
        const QString texto = grid->Model()->data(Cell(row, 2), Qt::DisplayRole).toString();
        SCOPED_TRACE(texto.toStdString());
        EXPECT_GT(view->columnWidth(2), metricas.horizontalAdvance(texto));
        EXPECT_EQ(grid->CutText(centro(row, 2)), "");
    }
    EXPECT_GT(view->columnWidth(2), metricas.horizontalAdvance(grid->FooterText(2)));
    EXPECT_GT(view->columnWidth(2), metricas.horizontalAdvance("Qtde"));

    // A text column keeps its width when its title fits.
    grid->Column(1).SetCaption("M");
    EXPECT_EQ(view->columnWidth(1), 30);
    EXPECT_EQ(grid->CutText(centro(0, 1)), "PARAFUSO");
    // Its title shows whole.
    grid->Column(1).SetCaption("Material do almoxarifado");
    EXPECT_GT(view->columnWidth(1), metricas.horizontalAdvance("Material do almoxarifado"));
    EXPECT_EQ(grid->CutText(QPoint(-5, -5)), "");

    Q->Edit();
    Q->FieldByName("QUANTIDADE")->SetAsDecimal(Decimal::Parse("98765432.10"));
    Q->Post();
    EXPECT_GT(view->columnWidth(2), metricas.horizontalAdvance("98.765.432,10"));
    EXPECT_EQ(grid->CutText(centro(0, 2)), "");

    // A format given to the field once the rows are shown widens the column as it paints them.
    grid->Column(2).SetDisplayFormat(QString());
    Q->FieldByName("QUANTIDADE")->SetDisplayFormat(",0.00000");
    view->viewport()->grab();
    EXPECT_GT(view->columnWidth(2), metricas.horizontalAdvance("98.765.432,10000"));
}

// A number column is as wide as its values in the font the view has when the rows are read,
// whichever fonts its values were measured in before.
TEST_F(GridTest, NumberColumnWidthFollowsTheViewFont)
{
    grid->Column(2).SetDisplayFormat(",0.00").SetWidth(12);
    OpenMaterials();
    QTableView *view = grid->View();
    const QFont normal = view->font();
    const struct {
        const char *label;
        int scale;
    } cases[] = {
        {"normal font", 1},
        {"larger font", 2},
        {"normal font again", 1},
        {"larger font again", 2},
    };
    for (const auto &c : cases) {
        QFont font = normal;
        font.setPointSizeF(normal.pointSizeF() * c.scale);
        view->setFont(font);
        Q->Close();
        Q->Open();
        int widest = 0;
        for (int row = 0; row < Q->RecordCount(); ++row)
            widest =
                qMax(widest, QFontMetrics(font).horizontalAdvance(
                                 grid->Model()->data(Cell(row, 2), Qt::DisplayRole).toString()));
        const int width = view->columnWidth(2);
        EXPECT_GT(width, widest) << c.label;
        EXPECT_LT(width, widest + 30) << c.label;
    }
}

// A grid lower than its rows ask still shows its footer whole.
TEST_F(GridTest, ShortGridKeepsItsFooter)
{
    grid->Column(2).SetFooter(Summary::Sum, ",0.00");
    OpenMaterials();
    ShowForm();
    grid->setFixedHeight(90);
    QApplication::sendPostedEvents();
    QApplication::processEvents();
    EXPECT_EQ(grid->Footer()->height(), grid->Footer()->sizeHint().height());
    EXPECT_EQ(grid->Footer()->geometry().bottom(), grid->rect().bottom());
}

// The colour callback reads the fields of the painted row, whatever the current row is.
TEST_F(GridTest, CellColoursFromTheRowsValues)
{
    OpenMaterials();
    grid->OnGetCellStyle = [&](int, int, CellStyle &style) {
        const bool winner = Q->FieldByName("ATIVO")->AsInteger() == 1;
        style.background = ColorFromTColor(winner ? clAqua : 13565951);
        if (winner) {
            QFont bold;
            bold.setBold(true);
            style.font = bold;
            style.foreground = ColorFromTColor(clBlue);
        }
    };
    auto *model = grid->Model();
    EXPECT_EQ(model->data(Cell(0, 1), Qt::BackgroundRole).value<QColor>(), QColor(0, 255, 255));
    EXPECT_EQ(model->data(Cell(1, 1), Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 206));
    EXPECT_TRUE(model->data(Cell(2, 0), Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(model->data(Cell(1, 0), Qt::ForegroundRole).isValid());
    EXPECT_EQ(Q->CurrentRow(), 0);
}

// A cell's corner mark is painted over the selection as well: a row stands out while it is the
// current one; cells without a mark show none.
TEST_F(GridTest, CornerMarkShowsOnTheCurrentRowToo)
{
    OpenMaterials();
    grid->OnGetCellStyle = [&](int row, int column, CellStyle &style) {
        if (row == 0 && column == 0)
            style.mark = QColor(Qt::red);
    };
    ShowForm();
    ASSERT_EQ(Q->CurrentRow(), 0);
    auto *model = grid->Model();
    EXPECT_EQ(model->data(Cell(0, 0), DBGridModel::MarkRole).value<QColor>(), QColor(Qt::red));
    EXPECT_FALSE(model->data(Cell(0, 1), DBGridModel::MarkRole).isValid());
    QTableView *view = grid->View();
    view->selectRow(0);
    const QImage pintada = view->viewport()->grab().toImage();
    const auto canto = [&](int row, int column) {
        const QRect celula = view->visualRect(model->index(row, column));
        return pintada.pixelColor(celula.topLeft() + QPoint(1, 1));
    };
    EXPECT_EQ(canto(0, 0), QColor(Qt::red));
    EXPECT_NE(canto(0, 1), QColor(Qt::red));
    EXPECT_NE(canto(1, 0), QColor(Qt::red));
}

// A hint per cell: shown for a new cell and hidden by its timer; leaving the cells hides it, and
// coming back to the same cell shows nothing until another cell was hinted or the timer ran out.
TEST_F(GridTest, HintsPerCellHiddenByTheTimer)
{
    OpenMaterials();
    ShowForm();
    QList<QPair<int, int>> asked;
    grid->OnGetHint = [&](int row, int column) {
        asked << qMakePair(row, column);
        return column == 1 ? QString("Código: %1\rDescrição: %2")
                                 .arg(Q->FieldByName("CODIGO")->ValueAt(row).AsString(),
                                      Q->FieldByName("NOME")->ValueAt(row).AsString())
                           : QString();
    };
    QTableView *view = grid->View();
    const QPoint porca = view->visualRect(Cell(1, 1)).center();
    const QPoint global = view->viewport()->mapToGlobal(porca);
    const QPoint outside(5, view->viewport()->height() - 2); // below the rows

    grid->HintAt(porca, global);
    EXPECT_TRUE(grid->Hints().Showing());
    EXPECT_EQ(grid->Hints().Text(), "Código: 2\rDescrição: PORCA");
    EXPECT_TRUE(grid->HintTimerActive());
    EXPECT_EQ(grid->Hints().HidePause(), 5000);

    grid->HintAt(porca + QPoint(2, 0), global);
    EXPECT_EQ(asked.size(), 1);

    grid->HintAt(outside, global);
    EXPECT_FALSE(grid->Hints().Showing());
    EXPECT_FALSE(grid->HintTimerActive());
    grid->HintAt(porca, global);
    EXPECT_FALSE(grid->Hints().Showing());
    EXPECT_EQ(asked.size(), 1);

    grid->HintAt(view->visualRect(Cell(1, 2)).center(), global); // no text for this cell
    EXPECT_FALSE(grid->Hints().Showing());
    grid->HintAt(porca, global);
    EXPECT_TRUE(grid->Hints().Showing());
    EXPECT_EQ(asked.size(), 3);

    grid->HintTimeout();
    EXPECT_FALSE(grid->Hints().Showing());
    EXPECT_FALSE(grid->HintTimerActive());
    grid->HintAt(porca, global);
    EXPECT_TRUE(grid->Hints().Showing());
    EXPECT_EQ(asked.size(), 4);
}

// A click on a title is reported with its column; sorting is left to the form.
TEST_F(GridTest, TitleClickReportsTheColumn)
{
    OpenMaterials();
    QList<int> clicked;
    grid->OnTitleClick = [&](int column) { clicked << column; };
    emit grid->Header()->sectionClicked(2);
    EXPECT_EQ(clicked, QList<int>({2}));
    EXPECT_EQ(grid->Model()->data(Cell(0, 0), Qt::DisplayRole).toString(), "1");
}

// Several rows can be selected; moving the current row keeps the selection.
TEST_F(GridTest, MultiRowSelection)
{
    OpenMaterials();
    grid->SetMultiSelect(true);
    auto *selection = grid->View()->selectionModel();
    selection->select(Cell(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    selection->select(Cell(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    Q->Next();
    EXPECT_EQ(grid->SelectedRows(), QList<int>({0, 2}));
    EXPECT_TRUE(grid->IsRowSelected(2));
    EXPECT_FALSE(grid->IsRowSelected(1));
}

// Editing in place writes through the field; a read-only column, or a read-only grid, refuses.
TEST_F(GridTest, InPlaceEditingPerColumn)
{
    OpenMaterials();
    auto *model = grid->Model();
    EXPECT_TRUE(model->flags(Cell(1, 2)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model->flags(Cell(1, 1)) & Qt::ItemIsEditable);

    EXPECT_TRUE(model->setData(Cell(1, 2), "7,5", Qt::EditRole));
    EXPECT_EQ(Q->CurrentRow(), 1);
    EXPECT_EQ(Q->State(), dsEdit);
    EXPECT_EQ(Q->FieldByName("QUANTIDADE")->AsDecimal(), Decimal::Parse("7.5"));

    ScriptedDialogs dialogs;
    dialogs.Expect(Message::Error, "\"abc\" não é um número válido para o campo \"Qtde\".");
    EXPECT_FALSE(model->setData(Cell(1, 2), "abc", Qt::EditRole));

    grid->SetReadOnly(true);
    EXPECT_FALSE(model->flags(Cell(1, 2)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model->flags(Cell(1, 3)) & Qt::ItemIsUserCheckable);
}

// A band stands over its columns, following their widths.
TEST_F(GridTest, BandsSpanTheirColumns)
{
    grid->AddBand("Material", 0, 2);
    grid->AddBand("Estoque", 2, 2);
    OpenMaterials();
    ShowForm();
    BandHeader *header = grid->Header();
    // The code column is as wide as its title asks.
    const int codigo = header->sectionSize(0);
    EXPECT_GE(codigo, 50);
    EXPECT_EQ(header->BandRect(0).width(), codigo + 138);
    EXPECT_EQ(header->BandRect(1).left(), header->sectionViewportPosition(2));
    grid->Column(3).SetWidth(80);
    EXPECT_EQ(header->BandRect(1).width(), header->sectionSize(2) + 80);
    grid->Column(1).SetVisible(false);
    EXPECT_EQ(header->BandRect(0).width(), codigo);
    EXPECT_GT(header->sizeHint().height(), header->BandHeight());
}

// A button inside the cells of a read-only column: its caption follows the row, a click on it makes
// the cell current and runs the handler on that row; a click beside it, or on a row that cannot be
// reached, runs nothing.
TEST_F(GridTest, CellButtonsFollowTheRow)
{
    OpenMaterials();
    QList<int> clicked;
    grid->Column(1).SetCellButton(
        [&] { return Q->FieldByName("ATIVO")->AsInteger() == 1 ? QString("X") : QString("..."); },
        [&] { clicked << Q->CurrentRow(); });
    ShowForm();
    auto *model = grid->Model();
    EXPECT_EQ(model->CellButtonText(0, 1), "X");
    EXPECT_EQ(model->CellButtonText(1, 1), "...");
    EXPECT_EQ(model->CellButtonText(1, 0), "...");
    EXPECT_TRUE(grid->CellButtonRect(1, 0).isEmpty());
    EXPECT_FALSE(model->flags(Cell(1, 1)) & Qt::ItemIsEditable);

    QWidget *viewport = grid->View()->viewport();
    const QRect button = grid->CellButtonRect(2, 1);
    ASSERT_FALSE(button.isEmpty());
    const QRect cell = grid->View()->visualRect(Cell(2, 1));
    EXPECT_EQ(button.right(), cell.right());
    EXPECT_LT(button.width(), cell.width());
    QTest::mouseClick(viewport, Qt::LeftButton, {}, button.center());
    EXPECT_EQ(clicked, QList<int>({2}));
    EXPECT_EQ(Q->CurrentRow(), 2);
    EXPECT_EQ(grid->CurrentColumn(), 1);

    // Beside the button: the row is chosen, nothing runs.
    QTest::mouseClick(viewport, Qt::LeftButton, {},
                      QPoint(cell.left() + 3, grid->View()->visualRect(Cell(0, 1)).center().y()));
    EXPECT_EQ(Q->CurrentRow(), 0);
    EXPECT_EQ(clicked, QList<int>({2}));

    // A double click on the button (press, release, double click, release) is one click.
    const QPoint first = grid->CellButtonRect(0, 1).center();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, first);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, first);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, first);
    EXPECT_EQ(clicked, QList<int>({2, 0}));

    // A row that cannot be left keeps the grid on it and runs nothing.
    Q->BeforePost = [](Dataset &) { Abort(); };
    Q->Edit();
    Q->FieldByName("QUANTIDADE")->SetAsInteger(5);
    QTest::mouseClick(viewport, Qt::LeftButton, {}, grid->CellButtonRect(1, 1).center());
    EXPECT_EQ(Q->CurrentRow(), 0);
    EXPECT_EQ(clicked, QList<int>({2, 0}));
}

// A title in a colour of its own, and given back its look.
TEST_F(GridTest, TitleColour)
{
    OpenMaterials();
    auto *model = grid->Model();
    EXPECT_FALSE(model->headerData(2, Qt::Horizontal, Qt::BackgroundRole).isValid());
    grid->Column(2).SetHeaderColor(QColor(166, 202, 240));
    EXPECT_EQ(model->headerData(2, Qt::Horizontal, Qt::BackgroundRole).value<QColor>(),
              QColor(166, 202, 240));
    EXPECT_FALSE(model->headerData(1, Qt::Horizontal, Qt::BackgroundRole).isValid());
    grid->Column(2).SetHeaderColor(QColor());
    EXPECT_FALSE(model->headerData(2, Qt::Horizontal, Qt::BackgroundRole).isValid());
}

// A picture in a title, shown through the header, and taken away again.
TEST_F(GridTest, TitlePicture)
{
    OpenMaterials();
    auto *model = grid->Model();
    EXPECT_FALSE(model->headerData(1, Qt::Horizontal, Qt::DecorationRole).isValid());
    QPixmap figura(12, 12);
    figura.fill(Qt::darkBlue);
    const QIcon icone(figura);
    grid->Column(1).SetHeaderIcon(icone);
    const QVariant titulo = model->headerData(1, Qt::Horizontal, Qt::DecorationRole);
    ASSERT_TRUE(titulo.canConvert<QIcon>());
    EXPECT_EQ(titulo.value<QIcon>().cacheKey(), icone.cacheKey());
    EXPECT_FALSE(model->headerData(0, Qt::Horizontal, Qt::DecorationRole).isValid());
    EXPECT_EQ(model->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
              grid->Column(1).Caption());
    grid->Column(1).SetHeaderIcon(QIcon());
    EXPECT_FALSE(model->headerData(1, Qt::Horizontal, Qt::DecorationRole).isValid());
}

// Lightness set, hue kept; a grey stays grey.
TEST(TColor, WithLightness)
{
    const struct {
        QColor color;
        double lightness;
    } cases[] = {
        {QColor(166, 202, 240), 0.85}, {QColor(166, 202, 240), 0.90}, {QColor(0, 0, 128), 0.5},
        {QColor(128, 128, 128), 0.9},  {QColor(255, 0, 0), 1.4},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.color.name().toStdString() + " " + std::to_string(c.lightness));
        const QColor lit = WithLightness(c.color, c.lightness);
        EXPECT_NEAR(lit.lightnessF(), qMin(c.lightness, 1.0), 0.01);
        if (c.lightness < 1.0) {
            EXPECT_NEAR(lit.hslHue(), c.color.hslHue(), 1);
        }
        if (c.color.hslSaturation() == 0) {
            EXPECT_EQ(lit.red(), lit.blue());
        }
    }
    EXPECT_EQ(WithLightness(QColor(255, 0, 0), 1.4), QColor(255, 255, 255));
    EXPECT_GT(WithLightness(QColor(166, 202, 240), 0.90).lightness(),
              WithLightness(QColor(166, 202, 240), 0.85).lightness());
}

// A hundred thousand rows: the grid scrolls through them reading only the rows it paints and
// without a widget per row.
TEST_F(GridTest, LargeDatasetScrollsWithoutWidgetsPerRow)
{
    Q->SQL.SetText("SELECT g AS codigo, 'MATERIAL ' || g AS nome, g * 1.5 AS quantidade, "
                   "g % 2 AS ativo FROM generate_series(1, 100000) g ORDER BY g");
    Q->Open();
    ShowForm();
    int styled = 0;
    grid->OnGetCellStyle = [&](int, int, CellStyle &) { ++styled; };
    const int widgetsBefore = int(grid->findChildren<QWidget *>().size());

    QElapsedTimer timer;
    timer.start();
    Q->Last();
    grid->View()->viewport()->grab();
    Q->MoveTo(50000);
    grid->View()->viewport()->grab();
    EXPECT_LT(timer.elapsed(), 3000);

    EXPECT_EQ(grid->Model()->rowCount(), 100000);
    EXPECT_EQ(grid->View()->currentIndex().row(), 50000);
    const QRect visible = grid->View()->visualRect(Cell(50000, 0));
    EXPECT_TRUE(grid->View()->viewport()->rect().intersects(visible));
    // Only painted cells are read: two paints of a few dozen rows, three style roles per cell.
    EXPECT_LT(styled, 2 * 100 * 4 * 3);
    EXPECT_LE(int(grid->findChildren<QWidget *>().size()), widgetsBefore + 2);
}
