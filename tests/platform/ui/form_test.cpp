// The form base: the order of its handlers, close with refusal and actions, modal results, key
// preview, Enter as Tab and F3.
#include "platform/db/errors.h"
#include "platform/ui/application.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/connect.h"
#include "platform/ui/focus_tracker.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/ui/search_key.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "tests/platform/ui/qstring_printer.h"

using namespace vex::platform;

namespace {

// Notes every handler call; its answers to close-query and close are set by the test.
class LoggedForm : public Form {
public:
    explicit LoggedForm(QWidget *owner = nullptr) : Form(owner), B_OK(new QPushButton(this))
    {
        Connect(B_OK, &QPushButton::clicked, this, &LoggedForm::B_OKClick);
    }
    QPushButton *B_OK;
    QStringList log;
    bool canClose = true;
    CloseAction action = CloseAction::caHide;
    std::function<void()> onClose;

    void FormCreate() override { log << "create"; }
    void FormShow() override { log << "show"; }
    void FormActivate() override { log << "activate"; }
    void FormCloseQuery(bool &can) override
    {
        log << "closequery";
        can = canClose;
    }
    void FormClose(CloseAction &a) override
    {
        log << "close";
        if (onClose)
            onClose();
        a = action;
    }
    void FormDestroy() override { log << "destroy"; }
    void B_OKClick()
    {
        log << "ok";
        SetModalResult(mrOk);
        log << "after ok";
    }
};

} // namespace

// A modal run shows, activates, lets the form work, and ends with the result its handler set;
// the close handlers run after the handler that set the result has finished.
TEST(FormModal, ResultSetByHandlerEndsTheRunAfterTheHandler)
{
    auto *form = CreateForm<LoggedForm>();
    ScriptedDialogs dialogs;
    dialogs.ExpectModal<LoggedForm>([](LoggedForm &f) {
        EXPECT_TRUE(f.isVisible());
        EXPECT_TRUE(f.IsModal());
        f.B_OK->click();
    });

    EXPECT_EQ(form->ShowModal(), mrOk);

    EXPECT_EQ(form->log,
              QStringList({"create", "show", "activate", "ok", "after ok", "closequery", "close"}));
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(form->IsModal());
    form->Free();
}

// Closing a modal form (button, Esc or close box) ends it with Cancel.
TEST(FormModal, CloseEndsWithCancel)
{
    auto *form = CreateForm<LoggedForm>();
    ScriptedDialogs dialogs;
    dialogs.ExpectModal<LoggedForm>([](LoggedForm &f) { f.close(); });
    EXPECT_EQ(form->ShowModal(), mrCancel);
    form->Free();
}

// A close query that refuses keeps the form open with no result; the next attempt may close it.
TEST(FormModal, RefusedCloseKeepsTheFormOpen)
{
    auto *form = CreateForm<LoggedForm>();
    ScriptedDialogs dialogs;
    dialogs.ExpectModal<LoggedForm>([](LoggedForm &f) {
        f.canClose = false;
        f.B_OK->click();
        EXPECT_EQ(f.ModalResult(), mrNone);
        EXPECT_TRUE(f.isVisible());
        f.canClose = true;
        f.SetModalResult(mrYes);
    });
    EXPECT_EQ(form->ShowModal(), mrYes);
    form->Free();
}

// A close handler that sets caNone keeps the form; an error in it keeps the form and reaches the
// exception handler.
TEST(FormModal, CloseHandlerCanKeepTheFormOpen)
{
    auto *form = CreateForm<LoggedForm>();
    ScriptedDialogs dialogs;
    dialogs.ExpectModal<LoggedForm>([&dialogs](LoggedForm &f) {
        f.action = CloseAction::caNone;
        f.Close();
        EXPECT_TRUE(f.isVisible());
        f.action = CloseAction::caHide;
        f.onClose = [] { throw Exception("Falha ao gravar"); };
        dialogs.Expect(Message::Error, "Falha ao gravar");
        f.Close();
        EXPECT_TRUE(f.isVisible());
        f.onClose = nullptr;
        f.Close();
    });
    EXPECT_EQ(form->ShowModal(), mrCancel);
    form->Free();
}

// A script that leaves the modal form open fails the test: the run would never end.
TEST(FormModal, FormLeftOpenByTheScriptFailsTheTest)
{
    auto *form = CreateForm<LoggedForm>();
    ScriptedDialogs dialogs;
    dialogs.ExpectModal<LoggedForm>([](LoggedForm &) {});
    int result = -1;
    EXPECT_NONFATAL_FAILURE(result = form->ShowModal(), "was left open");
    EXPECT_EQ(result, mrNone);
    EXPECT_FALSE(form->isVisible());
    form->Free();
}

// A modal form opened from a handler of another modal form runs and ends on its own.
TEST(FormModal, NestedModalFormsEachEndWithTheirResult)
{
    auto *outer = CreateForm<LoggedForm>();
    auto *inner = CreateForm<LoggedForm>(outer);
    int innerResult = -1;
    Connect(outer->B_OK, &QPushButton::clicked, outer, [&] { innerResult = inner->ShowModal(); });
    ScriptedDialogs dialogs;
    dialogs.ExpectModal<LoggedForm>([&](LoggedForm &f) {
        EXPECT_EQ(&f, outer);
        dialogs.ExpectModal<LoggedForm>([&](LoggedForm &g) {
            EXPECT_EQ(&g, inner);
            g.SetModalResult(mrNo);
        });
        f.B_OK->click();
    });
    EXPECT_EQ(outer->ShowModal(), mrOk);
    EXPECT_EQ(innerResult, mrNo);
    outer->Free();
}

// A form shown without waiting hides on close by default, can refuse, and can free itself.
TEST(FormModeless, CloseHidesRefusesOrFrees)
{
    auto *form = CreateForm<LoggedForm>();
    form->Show();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->log, QStringList({"create", "show", "activate"}));

    form->canClose = false;
    form->Close();
    EXPECT_TRUE(form->isVisible());

    form->canClose = true;
    form->Close();
    EXPECT_FALSE(form->isVisible());

    form->Show();
    QPointer<LoggedForm> alive(form);
    form->action = CloseAction::caFree;
    form->Close();
    // Freed once control is back in the event loop, never under the caller's feet.
    ASSERT_TRUE(alive);
    QCoreApplication::sendPostedEvents();
    QTest::qWait(0);
    EXPECT_FALSE(alive);
}

// Freeing a list form frees the detail form it owns, with its destroy handler, before the list
// itself goes. The order is written to a log outside the forms, so that nothing reads a form
// after it was destroyed.
TEST(FormLifetime, FreeRunsDestroyHandlersOfOwnedForms)
{
    struct OrderedForm : LoggedForm {
        using LoggedForm::LoggedForm;
        QStringList *order = nullptr;
        QString name;
        void FormDestroy() override
        {
            LoggedForm::FormDestroy();
            *order << name + " destroy";
        }
    };
    QStringList order;
    auto *list = CreateForm<OrderedForm>();
    auto *detail = CreateForm<OrderedForm>(list);
    list->order = detail->order = &order;
    list->name = "list";
    detail->name = "detail";
    QObject::connect(detail, &QObject::destroyed, [&order] { order << "detail gone"; });
    QObject::connect(list, &QObject::destroyed, [&order] { order << "list gone"; });
    list->Free();
    EXPECT_EQ(order, QStringList({"list destroy", "detail destroy", "detail gone", "list gone"}));
}

namespace {

// A form whose key handlers the test observes.
class KeyForm : public Form {
public:
    KeyForm() : Form(nullptr)
    {
        auto *layout = new QVBoxLayout(this);
        for (QWidget *w : std::initializer_list<QWidget *>{
                 Edit1 = new QLineEdit, Memo1 = new QPlainTextEdit, Edit2 = new QLineEdit,
              Grid = new QTableView, Edit3 = new QLineEdit})
            layout->addWidget(w);
        Edit2->setEnabled(false);
        model.setRowCount(2);
        model.setColumnCount(3);
        Grid->setModel(&model);
    }
    QLineEdit *Edit1, *Edit2, *Edit3;
    QPlainTextEdit *Memo1;
    QTableView *Grid;
    QStandardItemModel model;
    QStringList keys;
    bool eatF5 = false;
    void FormKeyDown(int &key, Qt::KeyboardModifiers) override
    {
        if (key == Qt::Key_F5 && eatF5)
            key = 0;
    }
    void FormKeyPress(QChar &key) override
    {
        keys << QString(key);
        if (key == u'a')
            key = u'A';
    }
};

void Activate(QWidget &w)
{
    w.show();
    QApplication::setActiveWindow(&w);
    w.activateWindow();
}

} // namespace

// With key preview the form sees keys before the control, may eat them or replace them.
TEST(FormKeys, KeyPreviewSeesEatsAndReplacesKeys)
{
    KeyForm form;
    form.SetKeyPreview(true);
    Activate(form);
    form.Edit1->setFocus();

    QTest::keyClicks(form.Edit1, "ab");
    EXPECT_EQ(form.Edit1->text(), "Ab");
    EXPECT_EQ(form.keys, QStringList({"a", "b"}));

    form.keys.clear();
    form.SetKeyPreview(false);
    QTest::keyClicks(form.Edit1, "a");
    EXPECT_EQ(form.Edit1->text(), "Aba");
    EXPECT_TRUE(form.keys.isEmpty());
}

// Enter as Tab: to the next control that can take the focus (the disabled one is skipped);
// a memo keeps its Enter when the form says so; a grid goes to its next column and wraps; a form
// may keep Enter for the grids alone.
TEST(FormKeys, EnterMovesToTheNextControlWithMemoAndGridExceptions)
{
    KeyForm form;
    form.SetEnterAsTab(true, EnterInMemo::Memo, EnterInGrid::NextColumn);
    Activate(form);

    form.Edit1->setFocus();
    QTest::keyClick(form.Edit1, Qt::Key_Return);
    EXPECT_TRUE(form.Memo1->hasFocus());

    QTest::keyClick(form.Memo1, Qt::Key_Return);
    EXPECT_TRUE(form.Memo1->hasFocus());
    EXPECT_EQ(form.Memo1->toPlainText(), "\n");

    form.Grid->setFocus();
    form.Grid->setCurrentIndex(form.model.index(0, 1));
    QTest::keyClick(form.Grid, Qt::Key_Return);
    EXPECT_EQ(form.Grid->currentIndex().column(), 2);
    QTest::keyClick(form.Grid, Qt::Key_Return);
    EXPECT_EQ(form.Grid->currentIndex().column(), 0);
    EXPECT_TRUE(form.Grid->hasFocus());

    // The other bases: Enter leaves the memo and the grid as well.
    form.SetEnterAsTab(true);
    form.Memo1->setFocus();
    QTest::keyClick(form.Memo1, Qt::Key_Return);
    EXPECT_TRUE(form.Grid->hasFocus());
    QTest::keyClick(form.Grid, Qt::Key_Return);
    EXPECT_TRUE(form.Edit3->hasFocus());

    // Only the grid moves on: elsewhere the key stays with the control, which still gets it.
    form.SetEnterAsTab(true, EnterInMemo::Memo, EnterInGrid::NextColumn, EnterInOther::Control);
    int returns = 0;
    QObject::connect(form.Edit1, &QLineEdit::returnPressed, [&] { ++returns; });
    form.Edit1->setFocus();
    QTest::keyClick(form.Edit1, Qt::Key_Return);
    EXPECT_TRUE(form.Edit1->hasFocus());
    EXPECT_EQ(returns, 1);
    form.Grid->setFocus();
    form.Grid->setCurrentIndex(form.model.index(0, 2));
    QTest::keyClick(form.Grid, Qt::Key_Return);
    EXPECT_EQ(form.Grid->currentIndex().column(), 0);
    EXPECT_TRUE(form.Grid->hasFocus());
}

// F3 on a code field opens its search; an error there reaches the exception handler only.
TEST(FormKeys, F3RunsTheSearchOfTheField)
{
    KeyForm form;
    Activate(form);
    int searches = 0;
    OnSearchKey(form.Edit1, [&] {
        ++searches;
        throw Exception("Nenhum registro encontrado");
    });
    ScriptedDialogs dialogs;
    dialogs.Expect(Message::Error, "Nenhum registro encontrado");
    form.Edit1->setFocus();
    QTest::keyClick(form.Edit1, Qt::Key_F3);
    EXPECT_EQ(searches, 1);
    QTest::keyClick(form.Edit3, Qt::Key_F3);
    EXPECT_EQ(searches, 1);
}

namespace {

// A dialog with a cancel button, an edit and an edit that uses Escape itself.
class CancelForm : public Form {
public:
    CancelForm() : Form(nullptr)
    {
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(Edit1 = new QLineEdit);
        layout->addWidget(Own = new EscapeEdit);
        layout->addWidget(B_Cancela = new QPushButton("&Cancela"));
        QObject::connect(B_Cancela, &QPushButton::clicked, this, [this] {
            ++cancels;
            Close();
        });
        SetCancelButton(B_Cancela);
    }
    struct EscapeEdit : QLineEdit {
        int escapes = 0;
        void keyPressEvent(QKeyEvent *event) override
        {
            if (event->key() == Qt::Key_Escape) {
                ++escapes;
                event->accept();
                return;
            }
            QLineEdit::keyPressEvent(event);
        }
    };
    QLineEdit *Edit1;
    EscapeEdit *Own;
    QPushButton *B_Cancela;
    int cancels = 0;
};

} // namespace

// Escape clicks the dialog's cancel button, so a modal run ends with Cancel; a control that uses
// Escape keeps it, a disabled cancel button does nothing, and Escape with a modifier is no cancel.
TEST(FormKeys, EscapeClicksTheCancelButton)
{
    CancelForm form;
    Activate(form);

    form.B_Cancela->setEnabled(false);
    QTest::keyClick(form.Edit1, Qt::Key_Escape);
    EXPECT_EQ(form.cancels, 0);
    form.B_Cancela->setEnabled(true);

    QTest::keyClick(form.Own, Qt::Key_Escape);
    EXPECT_EQ(form.Own->escapes, 1);
    EXPECT_EQ(form.cancels, 0);

    QTest::keyClick(form.Edit1, Qt::Key_Escape, Qt::ShiftModifier);
    EXPECT_EQ(form.cancels, 0);

    form.hide();
    ScriptedDialogs dialogs;
    dialogs.ExpectModal<CancelForm>(
        [](CancelForm &f) { QTest::keyClick(f.Edit1, Qt::Key_Escape); });
    EXPECT_EQ(form.ShowModal(), mrCancel);
    EXPECT_EQ(form.cancels, 1);

    // Without a cancel button Escape does nothing.
    form.SetCancelButton(nullptr);
    Activate(form);
    QTest::keyClick(form.Edit1, Qt::Key_Escape);
    EXPECT_EQ(form.cancels, 1);
}

// Enter and exit handlers of a plain control: an exit handler that aborts keeps the focus in the
// control, without running its enter handler again; window switches are neither.
TEST(FormKeys, ExitHandlerCanRefuseLeaving)
{
    KeyForm form;
    Activate(form);
    int enters = 0;
    int exits = 0;
    bool refuse = true;
    FocusEvents &events = FocusEvents::Of(form.Edit1);
    EXPECT_EQ(&FocusEvents::Of(form.Edit1), &events);
    events.OnEnter = [&](QObject *sender) {
        EXPECT_EQ(sender, form.Edit1);
        ++enters;
    };
    events.OnExit = [&](QObject *) {
        ++exits;
        if (refuse)
            Abort();
    };
    form.Edit3->setFocus();
    form.Edit1->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(enters, 1);

    form.Edit3->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(form.Edit1->hasFocus());
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(enters, 1);

    QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(form.Edit1, &out);
    EXPECT_EQ(exits, 1);

    refuse = false;
    form.Edit3->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(form.Edit3->hasFocus());
    EXPECT_EQ(exits, 2);
}

// The hourglass shows while the step runs and goes also when the step fails.
TEST(BusyCursorTest, RestoredAlsoOnFailure)
{
    EXPECT_FALSE(BusyCursor::Active());
    try {
        BusyCursor busy;
        EXPECT_TRUE(BusyCursor::Active());
        throw std::runtime_error("falha");
    } catch (const std::runtime_error &) {
    }
    EXPECT_FALSE(BusyCursor::Active());
}

namespace {

// A form whose handlers read one of its own members: run while the form is being freed, they
// would read a destroyed object.
class FormWithWatchedChild : public Form {
public:
    explicit FormWithWatchedChild(int &calls) : Form(nullptr), calls_(calls)
    {
        child = new QLineEdit(this);
        Connect(child, &QObject::destroyed, this, [this] { ++calls_; });
        Connect(child, &QObject::objectNameChanged, this, [this] { ++calls_; });
    }
    QLineEdit *child;

private:
    int &calls_;
};

} // namespace

TEST(FormFree, HandlersDoNotRunWhileTheFormIsBeingFreed)
{
    int calls = 0;
    auto *form = new FormWithWatchedChild(calls);
    form->Create();
    form->child->setObjectName(QStringLiteral("Codigo"));
    EXPECT_EQ(calls, 1) << "a handler runs while the form is whole";
    // The child goes while the form's base destroys its children; its signal must not reach
    // a handler of the form.
    form->Free();
    EXPECT_EQ(calls, 1);
}

TEST(FormFree, AnOwnedFormFreedWithItsOwnerLeavesTheApplicationsList)
{
    // The owned form's reference lives inside its owner: once both are freed, freeing what the
    // application still owns must not reach that reference (a sanitizer build catches it).
    struct Owner : Form {
        Form *owned = nullptr;
    };
    auto *owner = new Owner;
    owner->Create();
    const int before = Application::Instance().OwnedCount();
    Application::Instance().CreateForm(owner->owned, owner);
    EXPECT_EQ(Application::Instance().OwnedCount(), before + 1);
    owner->Free();
    EXPECT_EQ(Application::Instance().OwnedCount(), before);
    Application::Instance().FreeOwned();
    EXPECT_EQ(Application::Instance().OwnedCount(), 0);
}
