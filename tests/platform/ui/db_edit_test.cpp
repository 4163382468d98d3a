// Data-aware edits: what they show, how typing puts the dataset into edit, when the typed text
// reaches the field, and leaving refused by the field or by the exit handler.
#include "platform/ui/db_edit.h"
#include "platform/ui/db_memo.h"
#include "platform/ui/db_numeric_edit.h"
#include "platform/ui/foco.h"
#include "platform/ui/scripted_dialogs.h"
#include "tests/platform/ui/ui_db_fixture.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

using namespace vex::platform;
using vex::test::UiDbTest;

namespace {

class DBEditTest : public UiDbTest {
protected:
    void SetUp() override
    {
        UiDbTest::SetUp();
        auto *layout = new QVBoxLayout(form);
        edit = new DBEdit(form);
        other = new QLineEdit(form);
        layout->addWidget(edit);
        layout->addWidget(other);
        edit->SetDataSource(DS.get());
    }
    // Puts the focus in the edit, then types.
    void Type(QWidget *control, const QString &text)
    {
        control->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(control, text);
    }
    void Leave() { other->setFocus(Qt::TabFocusReason); }

    DBEdit *edit = nullptr;
    QLineEdit *other = nullptr;
};

} // namespace

// Without the focus the edit shows the display format; with it, the edit text; it follows the
// current row.
TEST_F(DBEditTest, ShowsDisplayTextAndFollowsTheRow)
{
    OpenMaterials();
    Q->FieldByName("QUANTIDADE")->SetDisplayFormat(",0.00");
    edit->SetDataField("QUANTIDADE");
    ShowForm();
    Leave();
    EXPECT_EQ(edit->text(), "1.234,50");
    edit->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(edit->text(), Q->FieldByName("QUANTIDADE")->Text());
    EXPECT_NE(edit->text(), "1.234,50");
    Leave();
    Q->Next();
    EXPECT_EQ(edit->text(), "10,00");
    Q->Close();
    EXPECT_EQ(edit->text(), "");
}

// The first key puts the dataset into edit; the typed text reaches the field when the edit is
// left, not before.
TEST_F(DBEditTest, TypingEditsAndLeavingWrites)
{
    OpenMaterials();
    edit->SetDataField("NOME");
    ShowForm();
    edit->setFocus(Qt::TabFocusReason);
    edit->selectAll();
    QTest::keyClicks(edit, "PREGO");
    EXPECT_EQ(Q->State(), dsEdit);
    EXPECT_EQ(edit->text(), "PREGO");
    EXPECT_EQ(Q->FieldByName("NOME")->AsString(), "PARAFUSO");
    Leave();
    EXPECT_EQ(Q->FieldByName("NOME")->AsString(), "PREGO");
}

// A post while the text is still being typed takes the text first.
TEST_F(DBEditTest, PostTakesTheTextBeingTyped)
{
    OpenMaterials();
    edit->SetDataField("NOME");
    ShowForm();
    edit->setFocus(Qt::TabFocusReason);
    edit->selectAll();
    QTest::keyClicks(edit, "BUCHA");
    Q->Post();
    EXPECT_EQ(Q->FieldByName("NOME")->AsString(), "BUCHA");
    EXPECT_EQ(Q->State(), dsBrowse);
}

// A field that refuses the value keeps the focus in the edit, with the text as typed; an exit
// handler that aborts keeps it too, without a message.
TEST_F(DBEditTest, RefusedLeavingKeepsTheFocus)
{
    OpenMaterials();
    edit->SetDataField("NOME");
    Q->FieldByName("NOME")->OnValidate = [](Field &field) {
        if (field.AsString() == "X")
            throw Exception("Nome inválido!");
    };
    ShowForm();
    ScriptedDialogs dialogs;
    dialogs.Expect(Message::Error, "Nome inválido!");
    edit->setFocus(Qt::TabFocusReason);
    edit->selectAll();
    QTest::keyClicks(edit, "X");
    Leave();
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->text(), "X");
    EXPECT_EQ(Q->FieldByName("NOME")->AsString(), "PARAFUSO");

    int exits = 0;
    edit->OnExit = [&](QObject *sender) {
        ++exits;
        EXPECT_EQ(sender, edit);
        if (Q->FieldByName("NOME")->AsString() == "Y")
            Abort();
    };
    edit->selectAll();
    QTest::keyClicks(edit, "Y");
    Leave();
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(Q->FieldByName("NOME")->AsString(), "Y");

    edit->selectAll();
    QTest::keyClicks(edit, "ZZ");
    Leave();
    EXPECT_EQ(exits, 2);
    EXPECT_TRUE(other->hasFocus());
    EXPECT_EQ(Q->FieldByName("NOME")->AsString(), "ZZ");
}

// Switching to another window (a message box) is not leaving the edit.
TEST_F(DBEditTest, WindowSwitchIsNotAnExit)
{
    OpenMaterials();
    edit->SetDataField("NOME");
    int exits = 0;
    edit->OnExit = [&](QObject *) { ++exits; };
    ShowForm();
    edit->setFocus(Qt::TabFocusReason);
    QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(edit, &out);
    EXPECT_EQ(exits, 0);
    Leave();
    EXPECT_EQ(exits, 1);
}

// Two edits whose exits both refuse what they hold, each with a message box (the form leaves the
// active window while it is up): leaving one for the other shows its refusal once and keeps the
// focus in it; the other, which got the focus when the form came back, is neither entered nor
// left. Whether the refusal puts the focus back itself before it aborts or leaves that to the
// edit, and however the user moves, nothing runs inside it again (a refusal taking the focus back
// used to leave the other edit, whose refusal took it back in turn, until the stack ran out).
TEST_F(DBEditTest, RefusalTakingTheFocusBackRunsNoOtherExit)
{
    OpenMaterials();
    auto *second = new DBEdit(form);
    form->layout()->addWidget(second);
    edit->SetDataField("NOME");
    second->SetDataSource(DS.get());
    second->SetDataField("UNIDADE");
    ShowForm();
    ScriptedDialogs dialogs;
    dialogs.MessagesSwitchWindows();
    QStringList log;
    bool takesFocusItself = false;
    // A runaway ping-pong is cut short, so that the test fails instead of overflowing the stack.
    const auto refusing = [&](DBEdit *control, const char *name) {
        control->OnEnter = [&log, name](QObject *) { log << QStringLiteral("enter ") + name; };
        control->OnExit = [&, control, name](QObject *) {
            log << QStringLiteral("exit ") + name;
            if (log.size() > 20)
                return;
            Dialogs().Error(QStringLiteral("Recusado: ") + name);
            if (takesFocusItself)
                control->setFocus();
            Abort();
        };
    };
    refusing(edit, "edit");
    refusing(second, "second");
    const struct {
        const char *label;
        bool takesFocusItself;
        Qt::FocusReason reason;
    } cases[] = {
        {"the edit takes the focus back, by Tab", false, Qt::TabFocusReason},
        {"the edit takes the focus back, by a click", false, Qt::MouseFocusReason},
        {"the refusal takes the focus back, by Tab", true, Qt::TabFocusReason},
        {"the refusal takes the focus back, by a click", true, Qt::MouseFocusReason},
    };
    edit->setFocus(Qt::TabFocusReason);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        takesFocusItself = c.takesFocusItself;
        log.clear();
        dialogs.Expect(Message::Error, "Recusado: edit");
        second->setFocus(c.reason);
        dialogs.Verify();
        EXPECT_EQ(log, QStringList{"exit edit"});
        EXPECT_TRUE(edit->hasFocus());
        EXPECT_EQ(QApplication::focusWidget(), edit);

        log.clear();
        dialogs.Expect(Message::Error, "Recusado: edit");
        other->setFocus(c.reason);
        dialogs.Verify();
        EXPECT_EQ(log, QStringList{"exit edit"});
        EXPECT_TRUE(edit->hasFocus());
    }
}

// An exit that lets the focus go enters the control that holds it then, once: the one the user
// moved to (also when a message box of the exit handed it the focus meanwhile), or the one the
// handler moved the focus to; leaving that control later runs its exit.
TEST_F(DBEditTest, ControlHoldingTheFocusIsEnteredOnceTheExitLetsGo)
{
    OpenMaterials();
    auto *second = new DBEdit(form);
    auto *third = new DBEdit(form);
    form->layout()->addWidget(second);
    form->layout()->addWidget(third);
    edit->SetDataField("NOME");
    for (DBEdit *e : {second, third}) {
        e->SetDataSource(DS.get());
        e->SetDataField("UNIDADE");
    }
    ShowForm();
    ScriptedDialogs dialogs;
    dialogs.MessagesSwitchWindows();
    QStringList log;
    const struct {
        const char *label;
        bool message;
        bool movesToThird;
    } cases[] = {
        {"plain exit", false, false},
        {"exit with a message", true, false},
        {"exit moving the focus", false, true},
        {"exit with a message moving the focus", true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        edit->OnEnter = nullptr;
        edit->OnExit = nullptr;
        edit->setFocus(Qt::TabFocusReason);
        edit->OnExit = [&](QObject *) {
            log << "exit edit";
            if (c.message)
                Dialogs().Information("Conferido");
            if (c.movesToThird)
                third->setFocus();
        };
        for (auto [control, name] : {std::pair{second, "second"}, std::pair{third, "third"}}) {
            control->OnEnter = [&log, name](QObject *) { log << QStringLiteral("enter ") + name; };
            control->OnExit = [&log, name](QObject *) { log << QStringLiteral("exit ") + name; };
        }
        log.clear();
        if (c.message)
            dialogs.Expect(Message::Information, "Conferido");
        second->setFocus(Qt::MouseFocusReason);
        dialogs.Verify();
        DBEdit *target = c.movesToThird ? third : second;
        const QString name = target == third ? "third" : "second";
        EXPECT_EQ(log, (QStringList{"exit edit", "enter " + name}));
        EXPECT_TRUE(target->hasFocus());
        log.clear();
        other->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(log, QStringList{"exit " + name});
        second->OnEnter = second->OnExit = third->OnEnter = third->OnExit = nullptr;
    }
}

// Leaving the edited control before a save, with an exit that refuses in a message box: when the
// form comes back the focus goes to the first control of the form, and the refusal takes it back
// from there without running that control's exit; the edit is still the one entered, so leaving
// it later runs its exit again.
TEST_F(DBEditTest, RefusalOfTheEditedControlLeavesNoOtherControl)
{
    OpenMaterials();
    auto *last = new DBEdit(form);
    form->layout()->addWidget(last);
    edit->SetDataField("UNIDADE");
    last->SetDataSource(DS.get());
    last->SetDataField("NOME");
    ShowForm();
    ScriptedDialogs dialogs;
    dialogs.MessagesSwitchWindows();
    QStringList log;
    edit->OnEnter = [&](QObject *) { log << "enter first"; };
    edit->OnExit = [&](QObject *) { log << "exit first"; };
    last->OnExit = [&](QObject *) {
        log << "exit last";
        if (log.size() > 20)
            return;
        Dialogs().Error("Nome recusado");
        Abort();
    };
    last->setFocus(Qt::TabFocusReason);
    log.clear();
    dialogs.Expect(Message::Error, "Nome recusado");
    EXPECT_THROW(SaiDoControleEditado(form, false), EAbort);
    dialogs.Verify();
    EXPECT_EQ(log, QStringList{"exit last"});
    EXPECT_TRUE(last->hasFocus());

    log.clear();
    dialogs.Expect(Message::Error, "Nome recusado");
    other->setFocus(Qt::TabFocusReason);
    dialogs.Verify();
    EXPECT_EQ(log, QStringList{"exit last"});
    EXPECT_TRUE(last->hasFocus());
}

// The hour mask: only the digits are typed; the colon is stored with them; nothing typed is an
// empty value, and a half-typed hour is refused.
TEST_F(DBEditTest, HourMask)
{
    OpenMaterials();
    edit->SetDataField("HORA");
    edit->SetEditMask("!90:00;1; ");
    ShowForm();
    ScriptedDialogs dialogs;
    Q->Next();
    edit->setFocus(Qt::TabFocusReason);
    edit->selectAll();
    QTest::keyClicks(edit, "1745");
    Leave();
    EXPECT_EQ(Q->FieldByName("HORA")->AsString(), "17:45");

    Q->Post();
    Q->First();
    EXPECT_EQ(edit->text(), "08:30");
    dialogs.Expect(Message::Error, "O valor \"1 :  \" está incompleto.");
    edit->setFocus(Qt::TabFocusReason);
    edit->selectAll();
    QTest::keyClicks(edit, "1");
    Leave();
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(Q->FieldByName("HORA")->AsString(), "08:30");
}

// A read-only control, field or dataset refuses typing and leaves the dataset alone.
TEST_F(DBEditTest, ReadOnlySwitching)
{
    OpenMaterials();
    edit->SetDataField("NOME");
    ShowForm();
    struct Case {
        const char *label;
        std::function<void(bool)> set;
    };
    const Case cases[] = {
        {"control", [&](bool on) { edit->SetReadOnly(on); }},
        {"field",
         [&](bool on) {
             Q->FieldByName("NOME")->SetReadOnly(on);
             edit->Reset();
         }},
        {"dataset",
         [&](bool on) {
             Q->ReadOnly = on;
             edit->Reset();
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        c.set(true);
        EXPECT_TRUE(edit->isReadOnly());
        edit->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(edit, "Q");
        EXPECT_EQ(Q->State(), dsBrowse);
        EXPECT_EQ(edit->text(), "PARAFUSO");
        Leave();
        c.set(false);
        EXPECT_FALSE(edit->isReadOnly());
    }
}

// Esc gives up the text being typed.
TEST_F(DBEditTest, EscapeGivesUpTheTypedText)
{
    OpenMaterials();
    edit->SetDataField("NOME");
    ShowForm();
    edit->setFocus(Qt::TabFocusReason);
    edit->selectAll();
    QTest::keyClicks(edit, "ABC");
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(edit->text(), "PARAFUSO");
    Leave();
    EXPECT_EQ(Q->FieldByName("NOME")->AsString(), "PARAFUSO");
}

namespace {

class DBNumericEditTest : public UiDbTest {
protected:
    void SetUp() override
    {
        UiDbTest::SetUp();
        auto *layout = new QVBoxLayout(form);
        edit = new DBCurrencyEdit(form);
        other = new QLineEdit(form);
        layout->addWidget(edit);
        layout->addWidget(other);
        edit->SetDataSource(DS.get());
        edit->SetDataField("QUANTIDADE");
        OpenMaterials();
        ShowForm();
    }
    void Leave() { other->setFocus(Qt::TabFocusReason); }
    DBCurrencyEdit *edit = nullptr;
    QLineEdit *other = nullptr;
};

} // namespace

// Brazilian format: thousands dots and decimal comma shown, plain number while typing, a typed
// '.' in a text without a comma is the decimal point, and more decimals than the column holds
// are refused, never rounded: the typed text stays until Escape gives it up.
TEST_F(DBNumericEditTest, BrazilianFormatAndTooManyDecimals)
{
    Leave();
    EXPECT_EQ(edit->text(), "1.234,50");
    edit->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(edit->text(), "1234,50");
    edit->selectAll();
    QTest::keyClicks(edit, "-12.34");
    Leave();
    EXPECT_EQ(Q->FieldByName("QUANTIDADE")->AsDecimal(), Decimal::Parse("-12.34"));
    EXPECT_EQ(edit->text(), "-12,34");

    {
        ScriptedDialogs dialogs;
        dialogs.Expect(Message::Error,
                       "O valor aceita no máximo 2 casas decimais (\"-12,345\" tem mais).");
        edit->setFocus(Qt::TabFocusReason);
        edit->selectAll();
        QTest::keyClicks(edit, "-12,345");
        Leave();
        dialogs.Verify();
        EXPECT_TRUE(edit->hasFocus());
        EXPECT_EQ(edit->text(), "-12,345");
        EXPECT_EQ(Q->FieldByName("QUANTIDADE")->AsDecimal(), Decimal::Parse("-12.34"));
        QTest::keyClick(edit, Qt::Key_Escape);
        EXPECT_EQ(edit->text(), "-12,34");
        Leave();
    }

    // Letters never get in.
    edit->setFocus(Qt::TabFocusReason);
    edit->selectAll();
    QTest::keyClicks(edit, "7a8");
    EXPECT_EQ(edit->text(), "78");
    Leave();
    EXPECT_EQ(Q->FieldByName("QUANTIDADE")->AsDecimal(), Decimal(78));

    // An empty box is Null.
    edit->setFocus(Qt::TabFocusReason);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    Leave();
    EXPECT_TRUE(Q->FieldByName("QUANTIDADE")->IsNull());
    EXPECT_EQ(edit->text(), "");
}

// A text that is no number is refused and the focus stays.
TEST_F(DBNumericEditTest, TextThatIsNoNumberIsRefused)
{
    ScriptedDialogs dialogs;
    dialogs.Expect(Message::Error, "\"-\" não é um número válido.");
    edit->setFocus(Qt::TabFocusReason);
    edit->selectAll();
    QTest::keyClicks(edit, "-");
    Leave();
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(Q->FieldByName("QUANTIDADE")->AsDecimal(), Decimal::Parse("1234.5"));
}

// A memo takes no more than its limit.
TEST_F(DBEditTest, MemoLimit)
{
    OpenMaterials();
    auto *memo = new DBMemo(form);
    form->layout()->addWidget(memo);
    memo->SetDataSource(DS.get());
    memo->SetDataField("NOME");
    memo->SetMaxLength(10);
    ShowForm();
    memo->setFocus(Qt::TabFocusReason);
    memo->selectAll();
    QTest::keyClicks(memo, "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(memo->toPlainText(), "ABCDEFGHIJ");
    Leave();
    EXPECT_EQ(Q->FieldByName("NOME")->AsString(), "ABCDEFGHIJ");
}

// Leaving the edited control before a form acts on its data (a tool button takes no focus): an
// edit box writes its text and runs its exit handler once; any other data-aware control (a memo,
// a number) writes what was typed in it too, keeps the focus, and its exit handler waits for the
// real exit.
TEST_F(DBEditTest, LeavingTheEditedControlWritesWhatWasTyped)
{
    OpenMaterials();
    auto *memo = new DBMemo(form);
    auto *number = new DBNumericEdit(form);
    form->layout()->addWidget(memo);
    form->layout()->addWidget(number);
    edit->SetDataField("NOME");
    memo->SetDataSource(DS.get());
    memo->SetDataField("NOME");
    number->SetDataSource(DS.get());
    number->SetDataField("QUANTIDADE");
    ShowForm();
    const struct {
        const char *label;
        QWidget *control;
        NotifyEvent *onExit;
        const char *field, *typed, *expected;
        int exits;
    } cases[] = {
        {"edit", edit, &edit->OnExit, "NOME", "PREGO", "PREGO", 1},
        {"memo", memo, &memo->OnExit, "NOME", "Bucha de nylon", "Bucha de nylon", 0},
        {"number", number, &number->OnExit, "QUANTIDADE", "77,5", "77,5", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        int exits = 0;
        *c.onExit = [&](QObject *) { ++exits; };
        c.control->setFocus(Qt::TabFocusReason);
        if (auto *line = qobject_cast<QLineEdit *>(c.control))
            line->selectAll();
        else
            memo->selectAll();
        QTest::keyClicks(c.control, c.typed);
        SaiDoControleEditado(form, false);
        EXPECT_EQ(Q->FieldByName(c.field)->AsString(), QString::fromUtf8(c.expected));
        EXPECT_EQ(exits, c.exits);
        EXPECT_TRUE(c.control->hasFocus());
        *c.onExit = nullptr;
        Leave();
        Q->Cancel();
    }
}
