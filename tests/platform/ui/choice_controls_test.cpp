// Data-aware check boxes, radio groups, combos, date edits, labels and pictures: what they show
// for the field's value, what a choice writes, and when their handlers run.
#include "platform/ui/db_check_box.h"
#include "platform/ui/db_combo_box.h"
#include "platform/ui/db_date_edit.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_image.h"
#include "platform/ui/db_lookup_combo_box.h"
#include "platform/ui/db_radio_group.h"
#include "platform/ui/db_text.h"
#include "platform/ui/scripted_dialogs.h"
#include "tests/platform/ui/ui_db_fixture.h"

#include <QBuffer>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>

using namespace vex::platform;
using vex::test::UiDbTest;

namespace {

class ChoiceTest : public UiDbTest {
protected:
    void SetUp() override
    {
        UiDbTest::SetUp();
        layout = new QVBoxLayout(form);
        other = new QLineEdit(form);
        layout->addWidget(other);
    }
    template <class T> T *Add(const QString &field)
    {
        auto *control = new T(form);
        layout->addWidget(control);
        control->SetDataSource(DS.get());
        control->SetDataField(field);
        return control;
    }
    QVBoxLayout *layout = nullptr;
    QLineEdit *other = nullptr;
};

} // namespace

// A click ticks or unticks, writes the field at once and runs the click handler once.
TEST_F(ChoiceTest, CheckBoxClickWritesAtOnce)
{
    auto *box = Add<DBCheckBox>("ATIVO");
    box->SetValueChecked("1");
    box->SetValueUnchecked("0");
    int clicks = 0;
    box->OnClick = [&](QObject *sender) {
        ++clicks;
        EXPECT_EQ(sender, box);
        // The handler sees the new value in the field already.
        EXPECT_EQ(Q->FieldByName("ATIVO")->AsInteger(), box->Checked() ? 1 : 0);
    };
    OpenMaterials();
    ShowForm();
    ASSERT_TRUE(box->Checked());
    clicks = 0;

    box->click();

    EXPECT_FALSE(box->Checked());
    EXPECT_EQ(Q->State(), dsEdit);
    EXPECT_EQ(Q->FieldByName("ATIVO")->AsInteger(), 0);
    EXPECT_EQ(clicks, 1);
}

// The click handler also runs when the box follows a new value of its column (scrolling, or
// code writing the field), and only when its state changes.
TEST_F(ChoiceTest, CheckBoxClickRunsWhenFollowingTheField)
{
    auto *box = Add<DBCheckBox>("ATIVO");
    box->SetValueChecked("1");
    box->SetValueUnchecked("0");
    OpenMaterials();
    QStringList seen;
    box->OnClick = [&](QObject *) { seen << (box->Checked() ? "ticked" : "unticked"); };

    Q->Next();  // 1 -> 0
    Q->Next();  // 0 -> 1
    Q->First(); // 1 -> 1: no change
    Q->Edit();
    Q->FieldByName("ATIVO")->SetAsInteger(0);
    EXPECT_EQ(seen, QStringList({"unticked", "ticked", "unticked"}));
}

// A value matching neither shows the box unticked; an empty value too.
TEST_F(ChoiceTest, CheckBoxUnknownValuesShowUnticked)
{
    auto *box = Add<DBCheckBox>("TIPO");
    box->SetValueChecked("S;U");
    box->SetValueUnchecked("N");
    OpenMaterials();
    EXPECT_TRUE(box->Checked()); // 'U' is one of the ticked values
    Q->Next();                   // 'I'
    EXPECT_FALSE(box->Checked());
    Q->Next(); // Null
    EXPECT_FALSE(box->Checked());
    ShowForm();
    box->click();
    EXPECT_EQ(Q->FieldByName("TIPO")->AsString(), "S"); // the first of the ticked values
}

// When the dataset refuses to go into edit the box does not change.
TEST_F(ChoiceTest, CheckBoxRefusedEditKeepsTheState)
{
    auto *box = Add<DBCheckBox>("ATIVO");
    box->SetValueChecked("1");
    box->SetValueUnchecked("0");
    OpenMaterials();
    ShowForm();
    Q->BeforeEdit = [](Dataset &) { Abort(); };
    int clicks = 0;
    box->OnClick = [&](QObject *) { ++clicks; };
    box->click();
    EXPECT_TRUE(box->Checked());
    EXPECT_EQ(Q->State(), dsBrowse);
    EXPECT_EQ(clicks, 0);

    Q->BeforeEdit = nullptr;
    box->SetReadOnly(true);
    box->click();
    EXPECT_TRUE(box->Checked());
    EXPECT_EQ(Q->State(), dsBrowse);
}

// The radio group stores the code of the chosen item; a choice of the user runs OnClick and
// OnChange, a new value of the field only OnChange; a code of no item chooses none.
TEST_F(ChoiceTest, RadioGroupStoresCodes)
{
    auto *radio = Add<DBRadioGroup>("TIPO");
    radio->SetItems({"Única", "Por Item"});
    radio->SetValues({"U", "I"});
    radio->SetColumns(2);
    int clicks = 0;
    int changes = 0;
    radio->OnClick = [&](QObject *) { ++clicks; };
    radio->OnChange = [&](QObject *) { ++changes; };
    OpenMaterials();
    ShowForm();
    EXPECT_EQ(radio->ItemIndex(), 0);
    changes = 0;

    radio->Button(1)->click();
    EXPECT_EQ(Q->FieldByName("TIPO")->AsString(), "I");
    EXPECT_EQ(radio->Value(), "I");
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(changes, 1);

    Q->Cancel();
    EXPECT_EQ(radio->ItemIndex(), 0);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(changes, 2);

    Q->Next();
    Q->Next(); // TIPO is Null
    EXPECT_EQ(radio->ItemIndex(), -1);
    EXPECT_FALSE(radio->Button(0)->isChecked());
    EXPECT_FALSE(radio->Button(1)->isChecked());
}

// The item a field's value chooses, read from the field: the same the group shows once it has
// followed the row, and known before it has (controls held while the rows change).
TEST_F(ChoiceTest, RadioGroupTellsTheItemOfAFieldsValue)
{
    auto *radio = Add<DBRadioGroup>("TIPO");
    radio->SetItems({"Única", "Por Item"});
    radio->SetValues({"U", "I"});
    OpenMaterials();
    ShowForm();
    Field *tipo = Q->FieldByName("TIPO");
    const struct {
        const char *label;
        const char *valor; // nullptr: null
        int item;
    } cases[] = {
        {"first code", "U", 0},    {"second code", "I", 1}, {"caption, not code", "Única", -1},
        {"unknown code", "X", -1}, {"null", nullptr, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        Q->Edit();
        if (c.valor)
            tipo->SetAsString(c.valor);
        else
            tipo->Clear();
        EXPECT_EQ(radio->IndexOf(*tipo), c.item);
        EXPECT_EQ(radio->ItemIndex(), c.item);
        Q->Cancel();
    }
    Q->First();
    const int primeiro = radio->ItemIndex();
    Q->DisableControls();
    Q->Last(); // TIPO is Null
    EXPECT_EQ(radio->ItemIndex(), primeiro);
    EXPECT_EQ(radio->IndexOf(*tipo), -1);
    Q->EnableControls();
    EXPECT_EQ(radio->ItemIndex(), -1);
}

// Without values the item's caption is the stored code.
TEST_F(ChoiceTest, RadioGroupWithoutValuesStoresCaptions)
{
    auto *radio = Add<DBRadioGroup>("UNIDADE");
    radio->SetItems({"UN", "KG", "CX"});
    OpenMaterials();
    ShowForm();
    EXPECT_EQ(radio->ItemIndex(), 0);
    radio->Button(2)->click();
    EXPECT_EQ(Q->FieldByName("UNIDADE")->AsString(), "CX");
}

// A fixed-item combo writes the chosen text; a lookup combo shows the list's description and
// writes its key.
TEST_F(ChoiceTest, CombosWriteTheChoice)
{
    auto *combo = Add<DBComboBox>("UNIDADE");
    combo->SetItems({"UN", "KG", "CX"});
    Query units;
    units.SetDatabase(db.get());
    units.SQL.SetText("SELECT sigla, descricao FROM uit.unidade ORDER BY descricao");
    DataSource unitsSource;
    unitsSource.SetDataSet(&units);
    auto *lookup = Add<DBLookupComboBox>("UNIDADE");
    lookup->SetListSource(&unitsSource);
    lookup->SetKeyField("SIGLA");
    lookup->SetListField("DESCRICAO");
    units.Open();
    OpenMaterials();
    ShowForm();
    EXPECT_EQ(combo->currentText(), "UN");
    EXPECT_EQ(lookup->Text(), "Unidade");
    EXPECT_EQ(lookup->count(), 3);

    combo->setCurrentIndex(2);
    emit combo->activated(2);
    EXPECT_EQ(Q->FieldByName("UNIDADE")->AsString(), "CX");
    EXPECT_EQ(lookup->Text(), "Caixa");

    const int quilo = lookup->findText("Quilograma");
    lookup->setCurrentIndex(quilo);
    emit lookup->activated(quilo);
    EXPECT_EQ(Q->FieldByName("UNIDADE")->AsString(), "KG");
    EXPECT_EQ(combo->currentText(), "KG");

    Q->Last(); // UNIDADE is Null
    EXPECT_EQ(lookup->currentIndex(), -1);
}

// The date edit shows the date of the field, an empty box for Null, and writes the date alone.
TEST_F(ChoiceTest, DateEdit)
{
    auto *date = Add<DBDateEdit>("CADASTRO");
    OpenMaterials();
    ShowForm();
    EXPECT_EQ(date->Date(), QDate(2024, 3, 5));
    Q->Next();
    EXPECT_FALSE(date->Date().isValid());
    EXPECT_EQ(date->text().trimmed(), "");

    date->setFocus(Qt::TabFocusReason);
    date->setDate(QDate(2025, 1, 31));
    EXPECT_EQ(Q->State(), dsEdit);
    other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(Q->FieldByName("CADASTRO")->AsDateTime(), DateTime::EncodeDate(2025, 1, 31));

    date->setFocus(Qt::TabFocusReason);
    QTest::keyClick(date, Qt::Key_Delete, Qt::ControlModifier);
    other->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(Q->FieldByName("CADASTRO")->IsNull());
}

// A date refused in a message box as the user moves to a code box: the box got the focus when
// the form came back, and the refusal takes it back without entering or leaving the box, whose
// own exit would refuse too.
TEST_F(ChoiceTest, RefusedDateLeavesNoOtherControl)
{
    ScriptedDialogs dialogs;
    dialogs.MessagesSwitchWindows();
    auto *date = Add<DBDateEdit>("CADASTRO");
    auto *code = Add<DBEdit>("UNIDADE");
    OpenMaterials();
    ShowForm();
    QStringList log;
    code->OnEnter = [&](QObject *) { log << "enter code"; };
    code->OnExit = [&](QObject *) {
        log << "exit code";
        if (log.size() > 20)
            return;
        Dialogs().Error("Recusado");
        Abort();
    };
    date->setFocus(Qt::TabFocusReason);
    date->findChild<QLineEdit *>()->selectAll();
    QTest::keyClicks(date, "3102");
    dialogs.Expect(Message::Error, "\"31/02/____\" não é uma data válida.");
    code->setFocus(Qt::MouseFocusReason);
    dialogs.Verify();
    EXPECT_EQ(log, QStringList{});
    EXPECT_TRUE(date->hasFocus());
    EXPECT_EQ(Q->FieldByName("CADASTRO")->AsDateTime(), DateTime::EncodeDate(2024, 3, 5));
    QTest::keyClick(date, Qt::Key_Escape);
}

// A message shown while a date is half typed is no leaving: nothing is refused, the exit does not
// run, the field keeps its date until the typing ends.
TEST_F(ChoiceTest, DateBeingTypedWaitsThroughAnotherWindow)
{
    ScriptedDialogs dialogs;
    dialogs.MessagesSwitchWindows();
    auto *date = Add<DBDateEdit>("CADASTRO");
    Add<DBEdit>("UNIDADE");
    OpenMaterials();
    ShowForm();
    int exits = 0;
    date->OnExit = [&](QObject *) { ++exits; };
    date->setFocus(Qt::TabFocusReason);
    date->findChild<QLineEdit *>()->selectAll();
    QTest::keyClicks(date, "3112");
    dialogs.Expect(Message::Information, "Outra janela");
    Dialogs().Information("Outra janela");
    dialogs.Verify();
    EXPECT_EQ(exits, 0);
    EXPECT_TRUE(date->hasFocus());
    EXPECT_EQ(Q->FieldByName("CADASTRO")->AsDateTime(), DateTime::EncodeDate(2024, 3, 5));
    QTest::keyClicks(date, "2027");
    EXPECT_EQ(Q->FieldByName("CADASTRO")->AsDateTime(), DateTime::EncodeDate(2027, 12, 31));
    date->OnExit = nullptr;
}

// A whole date (typed to its last digit, picked, pasted or emptied) is in the field at once,
// while the box still has the focus: a tool button takes no focus, and the form it saves reads
// the field. A date still being typed, or refused, leaves the field as it was.
TEST_F(ChoiceTest, WholeDateIsInTheFieldBeforeTheBoxIsLeft)
{
    ScriptedDialogs dialogs;
    auto *date = Add<DBDateEdit>("CADASTRO");
    auto *text = date->findChild<QLineEdit *>();
    OpenMaterials();
    ShowForm();
    const struct {
        const char *label;
        std::function<void()> user;
        QDate expected; // null: the field is emptied
        bool editing;
    } cases[] = {
        {"typed", [&] { QTest::keyClicks(date, "31012025"); }, QDate(2025, 1, 31), true},
        {"typed with slashes", [&] { QTest::keyClicks(date, "01/02/2025"); }, QDate(2025, 2, 1),
         true},
        {"picked", [&] { date->setDate(QDate(2025, 6, 30)); }, QDate(2025, 6, 30), true},
        {"pasted",
         [&] {
             dialogs.SetClipboardText("15/08/2025");
             QTest::keyClick(date, Qt::Key_V, Qt::ControlModifier);
         },
         QDate(2025, 8, 15), true},
        {"emptied", [&] { QTest::keyClick(date, Qt::Key_Delete); }, QDate(), true},
        {"still being typed", [&] { QTest::keyClicks(date, "3101"); }, QDate(2024, 3, 5), false},
        {"refused",
         [&] {
             dialogs.Expect(Message::Error, "\"31/02/2025\" não é uma data válida.");
             QTest::keyClicks(date, "31022025");
         },
         QDate(2024, 3, 5), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        date->setFocus(Qt::TabFocusReason);
        text->selectAll();
        c.user();
        dialogs.Verify();
        EXPECT_TRUE(date->hasFocus());
        EXPECT_EQ(Q->State(), c.editing ? dsEdit : dsBrowse);
        Field *field = Q->FieldByName("CADASTRO");
        EXPECT_EQ(field->IsNull() ? QString() : field->AsDateTime().ToQDate().toString(Qt::ISODate),
                  c.expected.toString(Qt::ISODate));
        if (date->Typing())
            QTest::keyClick(date, Qt::Key_Escape);
        other->setFocus(Qt::TabFocusReason);
        Q->Cancel();
    }
}

// A label shows the display text; a picture control shows the picture of a blob.
TEST_F(ChoiceTest, TextAndImage)
{
    auto *text = Add<DBText>("QUANTIDADE");
    OpenMaterials();
    Q->FieldByName("QUANTIDADE")->SetDisplayFormat(",0.00");
    text->SetDataField("NOME");
    text->SetDataField("QUANTIDADE");
    EXPECT_EQ(text->text(), "1.234,50");

    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    Query pictures;
    pictures.SetDatabase(db.get());
    pictures.SQL.SetText("SELECT CAST(:foto AS bytea) AS foto");
    pictures.ParamByName("foto").SetAsBlob(png);
    DataSource picturesSource;
    picturesSource.SetDataSet(&pictures);
    auto *picture = new DBImage(form);
    picture->SetDataSource(&picturesSource);
    picture->SetDataField("FOTO");
    pictures.Open();
    EXPECT_EQ(picture->Picture().size(), QSize(4, 3));
    pictures.Close();
    EXPECT_TRUE(picture->Picture().isNull());
}
