// The date edit takes a typed date as a whole: digits fill the positions from the cursor (all of
// them after a select-all), the date is read once complete, when the control is left or with
// Enter, and an impossible one is refused in words without touching the date: the typed text
// stays, with the focus, to be corrected or dropped with Escape.
#include "platform/db/errors.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/focus_tracker.h"
#include "platform/ui/scripted_dialogs.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "tests/platform/ui/qstring_printer.h"

using namespace vex::platform;

namespace {

// The refusal of a typed text; the edit of these tests has no label to name it by.
QString Refusal(const char *typed)
{
    return QStringLiteral("\"%1\" não é uma data válida.").arg(QString::fromUtf8(typed));
}

class DateEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = new Form(nullptr);
        auto *layout = new QVBoxLayout(form);
        edit = new DateEdit(form);
        other = new QLineEdit(form);
        layout->addWidget(edit);
        layout->addWidget(other);
        form->show();
        QApplication::setActiveWindow(form);
        form->activateWindow();
        edit->setDate(QDate(2026, 11, 25));
        edit->setFocus(Qt::OtherFocusReason);
        Text()->deselect();
        Text()->setCursorPosition(0);
    }
    void TearDown() override { delete form; }

    QLineEdit *Text() const { return edit->findChild<QLineEdit *>(); }

    ScriptedDialogs dialogs;
    Form *form = nullptr;
    DateEdit *edit = nullptr;
    QLineEdit *other = nullptr;
};

// Typed from the start of 25/11/2026: a valid date is kept exactly as typed (no day clamped to
// the month shown while typing); an impossible one is refused, the date stays and the typed text
// is still shown (not corrected to a date of its own) until Escape drops it.
TEST_F(DateEditTest, TypedDatesAreTakenAsAWhole)
{
    const struct {
        const char *typed;
        QDate expected;    // null: refused
        const char *shown; // the text left when refused
    } cases[] = {
        {"31122026", QDate(2026, 12, 31), nullptr}, {"29022028", QDate(2028, 2, 29), nullptr},
        {"31012027", QDate(2027, 1, 31), nullptr},  {"29022027", QDate(), "29/02/2027"},
        {"00012026", QDate(), "00/01/2026"},        {"31042026", QDate(), "31/04/2026"},
        {"15132026", QDate(), "15/13/2026"},        {"01010000", QDate(), "01/01/0000"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        edit->setDate(QDate(2026, 11, 25));
        Text()->setCursorPosition(0);
        if (c.shown)
            dialogs.Expect(Message::Error, Refusal(c.shown));
        QTest::keyClicks(edit, c.typed);
        dialogs.Verify();
        EXPECT_EQ(edit->date(), c.expected.isValid() ? c.expected : QDate(2026, 11, 25));
        EXPECT_EQ(edit->text(), c.shown ? c.shown : edit->date().toString("dd/MM/yyyy"));
        EXPECT_EQ(edit->Typing(), c.shown != nullptr);
        QTest::keyClick(edit, Qt::Key_Escape);
        EXPECT_FALSE(edit->Typing());
        EXPECT_EQ(edit->text(), edit->date().toString("dd/MM/yyyy"));
    }
}

// While digits are missing the box shows what was typed and the date has not changed.
TEST_F(DateEditTest, UnfinishedDateWaitsAndShowsItsBlanks)
{
    QTest::keyClicks(edit, "3112");
    EXPECT_TRUE(edit->Typing());
    EXPECT_EQ(edit->text(), "31/12/____");
    EXPECT_EQ(edit->date(), QDate(2026, 11, 25));
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), "31/1_/____");
    QTest::keyClicks(edit, "22026");
    EXPECT_EQ(edit->date(), QDate(2026, 12, 31));
}

// Select-all, then digits: the whole date is typed again.
TEST_F(DateEditTest, SelectAllThenType)
{
    Text()->selectAll();
    QTest::keyClicks(edit, "01022025");
    EXPECT_EQ(edit->date(), QDate(2025, 2, 1));

    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, "31122026");
    EXPECT_EQ(edit->date(), QDate(2026, 12, 31));
}

// From the month on, only the positions after the cursor are typed again.
TEST_F(DateEditTest, TypingFromTheMonthKeepsTheDay)
{
    Text()->setCursorPosition(3);
    QTest::keyClicks(edit, "122026");
    EXPECT_EQ(edit->date(), QDate(2026, 12, 25));
}

// Leaving, or Enter, with digits missing refuses the date: the focus and the typed text stay;
// Escape drops what was typed.
TEST_F(DateEditTest, IncompleteDateIsRefusedWhenLeftAndEscapeDropsIt)
{
    QTest::keyClicks(edit, "3112");
    dialogs.Expect(Message::Error, Refusal("31/12/____"));
    other->setFocus(Qt::TabFocusReason);
    dialogs.Verify();
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->date(), QDate(2026, 11, 25));
    EXPECT_EQ(edit->text(), "31/12/____");
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(edit->text(), "25/11/2026");

    Text()->deselect();
    Text()->setCursorPosition(0);
    QTest::keyClicks(edit, "01");
    dialogs.Expect(Message::Error, Refusal("01/__/____"));
    QTest::keyClick(edit, Qt::Key_Return);
    dialogs.Verify();
    EXPECT_EQ(edit->date(), QDate(2026, 11, 25));
    QTest::keyClick(edit, Qt::Key_Escape);

    Text()->setCursorPosition(0);
    QTest::keyClicks(edit, "0101");
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_FALSE(edit->Typing());
    EXPECT_EQ(edit->text(), "25/11/2026");
}

// A refused date shown in a message box: the control the user moved to got the focus when the
// form came back, and the refusal takes it back without entering or leaving that control, whose
// own exit would refuse too.
TEST_F(DateEditTest, RefusedDateLeavesNoOtherControl)
{
    dialogs.MessagesSwitchWindows();
    QStringList log;
    FocusEvents &events = FocusEvents::Of(other);
    events.OnEnter = [&](QObject *) { log << "enter other"; };
    events.OnExit = [&](QObject *) {
        log << "exit other";
        if (log.size() > 20)
            return;
        Dialogs().Error("Recusado");
        Abort();
    };
    QTest::keyClicks(edit, "3112");
    dialogs.Expect(Message::Error, Refusal("31/12/____"));
    other->setFocus(Qt::TabFocusReason);
    dialogs.Verify();
    EXPECT_EQ(log, QStringList{});
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->text(), "31/12/____");
    QTest::keyClick(edit, Qt::Key_Escape);
}

// A message shown while a date is half typed (the form leaves the active window and comes back)
// is no leaving: nothing is refused, the typed text and the focus stay, and typing goes on.
TEST_F(DateEditTest, AnotherWindowIsNoLeaving)
{
    dialogs.MessagesSwitchWindows();
    QTest::keyClicks(edit, "3112");
    dialogs.Expect(Message::Information, "Outra janela");
    Dialogs().Information("Outra janela");
    dialogs.Verify();
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->text(), "31/12/____");
    QTest::keyClicks(edit, "2027");
    EXPECT_FALSE(edit->Typing());
    EXPECT_EQ(edit->date(), QDate(2027, 12, 31));
}

// A pasted date is read whole, with or without its slashes; anything else is refused.
TEST_F(DateEditTest, PastedDates)
{
    const struct {
        const char *pasted;
        QDate expected;
    } cases[] = {
        {"31/12/2026", QDate(2026, 12, 31)},
        {" 01022025 ", QDate(2025, 2, 1)},
        {"29/02/2027", QDate()},
        {"31/12", QDate()},
        {"amanhã", QDate()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pasted);
        edit->setDate(QDate(2026, 11, 25));
        Text()->selectAll();
        dialogs.SetClipboardText(QString::fromUtf8(c.pasted));
        if (!c.expected.isValid())
            dialogs.Expect(Message::Error, Refusal(QString::fromUtf8(c.pasted).trimmed().toUtf8()));
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        dialogs.Verify();
        EXPECT_EQ(edit->date(), c.expected.isValid() ? c.expected : QDate(2026, 11, 25));
    }
}

// A read-only date edit takes no typed or pasted date.
TEST_F(DateEditTest, ReadOnlyTakesNothing)
{
    edit->setReadOnly(true);
    QTest::keyClicks(edit, "31122026");
    dialogs.SetClipboardText("01/01/2025");
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->date(), QDate(2026, 11, 25));
    EXPECT_FALSE(edit->Typing());
}

} // namespace

// The calendar, built when first asked for, shows the control's locale: one set before it was
// built and one set after.
TEST_F(DateEditTest, CalendarFollowsTheControlsLocale)
{
    const struct {
        const char *label;
        QLocale::Language language;
        const char *january;
    } cases[] = {
        {"set before the calendar is built", QLocale::German, "Januar"},
        {"set once it is built", QLocale::Spanish, "enero"},
    };
    for (const auto &c : cases) {
        edit->setLocale(QLocale(c.language));
        QCalendarWidget *calendar = edit->calendarWidget();
        ASSERT_NE(calendar, nullptr) << c.label;
        EXPECT_EQ(calendar->locale().language(), c.language) << c.label;
        EXPECT_EQ(calendar->locale().monthName(1), QString::fromUtf8(c.january)) << c.label;
    }
}
