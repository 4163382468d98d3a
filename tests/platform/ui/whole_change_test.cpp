// Controls and grids over a dataset that opens, closes, reads again, filters or gets its controls
// back: each shows what it showed before, and follows each such change once rather than once
// per signal of it.
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_lookup_combo_box.h"
#include "platform/ui/db_memo.h"
#include "platform/ui/field_data_link.h"
#include "tests/platform/ui/ui_db_fixture.h"

#include <QSignalSpy>
#include <QVBoxLayout>

#include <functional>

using namespace vex::platform;
using vex::test::UiDbTest;

namespace {

class WholeChangeTest : public UiDbTest {
protected:
    void SetUp() override
    {
        UiDbTest::SetUp();
        auto *layout = new QVBoxLayout(form);
        edit = new DBEdit(form);
        memo = new DBMemo(form);
        unidade = new DBLookupComboBox(form);
        grid = new DBGrid(form);
        for (QWidget *w : std::initializer_list<QWidget *>{edit, memo, unidade, grid})
            layout->addWidget(w);
        edit->SetDataSource(DS.get());
        edit->SetDataField("NOME");
        memo->SetDataSource(DS.get());
        memo->SetDataField("NOME");
        memo->OnChange = [this](QObject *) { ++memoChanges; };
        // The units' list over the same rows: one item per material's unit.
        unidade->SetDataSource(DS.get());
        unidade->SetDataField("UNIDADE");
        unidade->SetListSource(DS.get());
        unidade->SetKeyField("UNIDADE");
        unidade->SetListField("NOME");
        grid->AddColumn("CODIGO", "Código", 50);
        grid->AddColumn("NOME", "Material", 138);
        grid->AddColumn("QUANTIDADE", "Qtde", 30);
        grid->SetDataSource(DS.get());
        link.SetDataSource(DS.get());
        link.SetFieldName("NOME");
        link.OnDataChange = [this] { ++loads; };
    }
    // What every control shows, on one line.
    std::string Shown() const
    {
        QStringList rows;
        for (int r = 0; r < grid->Model()->rowCount(); ++r)
            rows << grid->Model()->data(grid->Model()->index(r, 1), Qt::DisplayRole).toString();
        return QStringLiteral("edit=%1 memo=%2 unit=%3/%4 grid=%5 qtde=%6 ro=%7")
            .arg(edit->text(), memo->toPlainText(), unidade->currentText())
            .arg(unidade->count())
            .arg(rows.join(u','))
            .arg(grid->View()->columnWidth(2) > 30 ? "wide" : "narrow")
            .arg(memo->isReadOnly() ? "yes" : "no")
            .toStdString();
    }

    DBEdit *edit = nullptr;
    DBMemo *memo = nullptr;
    DBLookupComboBox *unidade = nullptr;
    DBGrid *grid = nullptr;
    FieldDataLink link;
    int loads = 0;
    int memoChanges = 0;
};

} // namespace

// Each change shows the dataset as it now is, every control loading its field once and the grid
// reset once; moving and editing a row are followed as before.
TEST_F(WholeChangeTest, ControlsFollowEachChangeOnce)
{
    ShowForm();
    const struct {
        const char *label;
        std::function<void()> action;
        std::string shown;
        // Loads of the field by a link, changes the memo reports and resets of the grid.
        int loads;
        int memoChanges;
        int resets;
    } cases[] = {
        {"open", [&] { OpenMaterials(); },
         "edit=PARAFUSO memo=PARAFUSO unit=PARAFUSO/3 grid=PARAFUSO,PORCA,ARRUELA qtde=wide ro=no",
         1, 2, 1},
        // A move and an edit are no whole change: followed as they always were.
        {"move", [&] { Q->Next(); },
         "edit=PORCA memo=PORCA unit=PORCA/3 grid=PARAFUSO,PORCA,ARRUELA qtde=wide ro=no", 2, 2, 0},
        {"edit",
         [&] {
             Q->Edit();
             Q->FieldByName("NOME")->SetAsString("PARAFUSO LONGO");
         },
         "edit=PARAFUSO LONGO memo=PARAFUSO LONGO unit=PORCA/3 grid=PARAFUSO,PARAFUSO "
         "LONGO,ARRUELA qtde=wide ro=no",
         2, 2, 0},
        {"cancel", [&] { Q->Cancel(); },
         "edit=PORCA memo=PORCA unit=PORCA/3 grid=PARAFUSO,PORCA,ARRUELA qtde=wide ro=no", 3, 3, 0},
        {"read again", [&] { Q->Refresh(); },
         "edit=PORCA memo=PORCA unit=PORCA/3 grid=PARAFUSO,PORCA,ARRUELA qtde=wide ro=no", 1, 1, 1},
        {"filter",
         [&] {
             Q->OnFilterRecord = [](Dataset &ds) {
                 return ds.FieldByName("CODIGO")->AsInteger() > 1;
             };
             Q->SetFiltered(true);
         },
         "edit=PORCA memo=PORCA unit=PORCA/2 grid=PORCA,ARRUELA qtde=wide ro=no", 1, 1, 1},
        {"controls back",
         [&] {
             Q->DisableControls();
             Q->Close();
             Q->SetFiltered(false);
             Q->Open();
             Q->Last();
             Q->EnableControls();
         },
         "edit=ARRUELA memo=ARRUELA unit=/3 grid=PARAFUSO,PORCA,ARRUELA qtde=wide ro=no", 1, 1, 1},
        {"read only", [&] { Q->FieldByName("NOME")->SetReadOnly(true); },
         "edit=ARRUELA memo=ARRUELA unit=/3 grid=PARAFUSO,PORCA,ARRUELA qtde=wide ro=no", 0, 0, 0},
        {"open again",
         [&] {
             Q->Close();
             Q->Open();
         },
         "edit=PARAFUSO memo=PARAFUSO unit=PARAFUSO/3 grid=PARAFUSO,PORCA,ARRUELA qtde=wide ro=yes",
         2, 4, 2},
        {"close", [&] { Q->Close(); }, "edit= memo= unit=/0 grid= qtde=wide ro=yes", 1, 2, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        loads = 0;
        memoChanges = 0;
        QSignalSpy resets(grid->Model(), &QAbstractItemModel::modelReset);
        c.action();
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(loads, c.loads);
        EXPECT_EQ(memoChanges, c.memoChanges);
        EXPECT_EQ(resets.count(), c.resets);
    }
}

// A grid showing some rows only is filled with them when its dataset's controls come back, as
// when the dataset opens in their sight.
TEST_F(WholeChangeTest, FilteredGridFilledWhenControlsComeBack)
{
    const struct {
        const char *label;
        bool controlsOff;
    } cases[] = {{"controls on", false}, {"controls off meanwhile", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        Q->Close();
        grid->SetFilter(1, {"PORCA", "ARRUELA"});
        if (c.controlsOff)
            Q->DisableControls();
        OpenMaterials();
        if (c.controlsOff)
            Q->EnableControls();
        EXPECT_EQ(Shown(),
                  "edit=PARAFUSO memo=PARAFUSO unit=PARAFUSO/3 grid=PORCA,ARRUELA qtde=wide ro=no");
        grid->ClearFilters();
    }
}

// A control keeps its field across a reading again and still shows whether the field can be
// written, whatever switched meanwhile: the field, the dataset or the control itself.
TEST_F(WholeChangeTest, WritableShownAfterTheRowsAreReadAgain)
{
    const struct {
        const char *label;
        std::function<void()> meanwhile;
        bool readOnly;
    } cases[] = {
        {"nothing switched", [] {}, false},
        {"field made read-only", [&] { Q->FieldByName("NOME")->SetReadOnly(true); }, true},
        {"field switched and back",
         [&] {
             Q->FieldByName("NOME")->SetReadOnly(true);
             Q->FieldByName("NOME")->SetReadOnly(false);
         },
         false},
        {"control switched while the field was",
         [&] {
             Q->FieldByName("NOME")->SetReadOnly(true);
             memo->SetReadOnly(true);
             link.SetReadOnly(true);
             memo->SetReadOnly(false);
             link.SetReadOnly(false);
             Q->FieldByName("NOME")->SetReadOnly(false);
         },
         false},
        {"dataset made read-only", [&] { Q->ReadOnly = true; }, true},
    };
    bool writable = false;
    link.OnEditingChange = [&] { writable = link.CanModify(); };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        Q->Close();
        Q->ReadOnly = false;
        if (Field *kept = Q->FindField("NOME"))
            kept->SetReadOnly(false);
        OpenMaterials();
        ASSERT_FALSE(memo->isReadOnly());
        Field *nome = Q->FieldByName("NOME");
        c.meanwhile();
        Q->Refresh();
        EXPECT_EQ(Q->FieldByName("NOME"), nome);
        EXPECT_EQ(memo->isReadOnly(), c.readOnly);
        // A link told only of its editing switches hears of it too.
        EXPECT_EQ(writable, !c.readOnly);
        EXPECT_EQ(memo->toPlainText(), "PARAFUSO");
    }
}
