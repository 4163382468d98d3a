// The keyboard never stays trapped in a grid: Ctrl+Tab and Ctrl+Shift+Tab leave it for the next
// and previous control (from a cell being edited too, keeping what was typed), Tab walks the
// cells of a grid that may be edited, and Tab and Shift+Tab leave a read-only one.
#include "platform/ui/db_grid.h"
#include "tests/platform/ui/ui_db_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

using namespace vex::platform;
using vex::test::UiDbTest;

namespace {

class GridKeysTest : public UiDbTest {
protected:
    void SetUp() override
    {
        UiDbTest::SetUp();
        auto *layout = new QVBoxLayout(form);
        before = new QLineEdit(form);
        grid = new DBGrid(form);
        after = new QLineEdit(form);
        layout->addWidget(before);
        layout->addWidget(grid);
        layout->addWidget(after);
        grid->AddColumn("CODIGO", "Código", 50);
        grid->AddColumn("NOME", "Material", 138);
        grid->AddColumn("QUANTIDADE", "Qtde", 60);
        grid->SetDataSource(DS.get());
        OpenMaterials();
        ShowForm();
    }

    // Puts the focus in the grid on a cell.
    void EnterGrid(int row, int column)
    {
        grid->View()->setFocus(Qt::OtherFocusReason);
        grid->View()->setCurrentIndex(grid->Model()->index(row, column));
        ASSERT_TRUE(grid->View()->hasFocus());
    }

    QWidget *Focus() const { return QApplication::focusWidget(); }

    QLineEdit *before = nullptr;
    QLineEdit *after = nullptr;
    DBGrid *grid = nullptr;
};

// Ctrl+Tab and Ctrl+Shift+Tab leave a grid that may be edited, both ways; Tab stays in it.
TEST_F(GridKeysTest, CtrlTabLeavesBothWays)
{
    const struct {
        const char *label;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool forward;
    } cases[] = {
        {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier, true},
        {"Ctrl+Shift+Tab", Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier, false},
        {"Ctrl+Shift+Backtab", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        EnterGrid(1, 2);
        QTest::keyClick(grid->View(), c.key, c.modifiers);
        EXPECT_EQ(Focus(), c.forward ? static_cast<QWidget *>(after) : before);
    }

    EnterGrid(0, 0);
    QTest::keyClick(grid->View(), Qt::Key_Tab);
    EXPECT_EQ(Focus(), grid->View());
    EXPECT_EQ(grid->CurrentColumn(), 1);
}

// From a cell being edited, Ctrl+Tab leaves the grid and the typed value reaches the field.
TEST_F(GridKeysTest, CtrlTabFromAnEditorKeepsTheValue)
{
    EnterGrid(1, 1);
    grid->View()->edit(grid->Model()->index(1, 1));
    auto *editor = qobject_cast<QLineEdit *>(Focus());
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, "PORCA M8");
    QTest::keyClick(editor, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(Focus(), after);
    EXPECT_EQ(Q->FieldByName("NOME")->AsString(), "PORCA M8");
}

// In a read-only grid Tab and Shift+Tab go on to the other controls.
TEST_F(GridKeysTest, TabLeavesAReadOnlyGrid)
{
    grid->SetReadOnly(true);
    EnterGrid(1, 1);
    QTest::keyClick(grid->View(), Qt::Key_Tab);
    EXPECT_EQ(Focus(), after);

    EnterGrid(1, 1);
    QTest::keyClick(grid->View(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Focus(), before);

    // Made editable again, Tab walks the cells.
    grid->SetReadOnly(false);
    EnterGrid(1, 0);
    QTest::keyClick(grid->View(), Qt::Key_Tab);
    EXPECT_EQ(Focus(), grid->View());
}

} // namespace
