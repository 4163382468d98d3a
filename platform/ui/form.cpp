/*
 * Runs a top-level window through creation, showing, modal runs, closing and deletion, and filters
 * the keys of its controls. HandlerDepth() ties these together: while a handler runs, a modal
 * result is only stored and a released form only queued, and AfterHandlers acts on both once the
 * outermost handler is done. Closing passes through FormCloseQuery and then FormClose, whose
 * action decides what happens to the window. Keys reach the form through event filters placed on
 * its whole widget tree.
 */
#include "platform/ui/form.h"

#include "platform/ui/application.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/geometria_janela.h"
#include "platform/ui/handler_depth.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QHideEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace vex::platform {

namespace {

// Forms in a modal run, innermost last.
std::vector<QPointer<Form>> &ModalStack()
{
    // Entries turn null when their form is deleted during its run, so the top must be tested
    // before use.
    static std::vector<QPointer<Form>> stack;
    return stack;
}

// Forms released while a handler ran, freed when the outermost handler has returned.
std::vector<QPointer<Form>> &PendingReleases()
{
    static std::vector<QPointer<Form>> pending;
    return pending;
}

// Counts as a running handler, so that handlers called from inside do not end the run again.
struct HandlerScope {
    HandlerScope() { ++HandlerDepth(); }
    ~HandlerScope() { --HandlerDepth(); }
};

// Both classes are tested because neither derives from the other in Qt.
bool IsMemo(const QWidget *widget)
{
    return qobject_cast<const QPlainTextEdit *>(widget) || qobject_cast<const QTextEdit *>(widget);
}

} // namespace

Form::Form(QWidget *owner) : QWidget(owner, Qt::Window), app_(&Application::Of(owner))
{
    Init();
}

Form::Form(Application &app, QWidget *owner) : QWidget(owner, Qt::Window), app_(&app)
{
    Init();
}

void Form::Init()
{
    // Covers keys sent to the form itself; its controls get the same filter through WatchKeys.
    installEventFilter(this);
    // The form's widgets take the locale of the library's language (a form owned by another is
    // a window of its own, which does not inherit it).
    setLocale(App().Language().Locale());
    QObject::connect(&App().Language(), &LangDispatcher::LanguageChanged, this, [this] {
        setLocale(App().Language().Locale());
        App().Guard(this, [this] { Retranslate(); });
    });
}

Form::~Form()
{
    auto &stack = ModalStack();
    stack.erase(std::remove_if(stack.begin(), stack.end(),
                               [this](const QPointer<Form> &form) { return form.data() == this; }),
                stack.end());
    // FormDestroy is not called for this form here, since the derived part of the object is
    // already gone in this destructor.
    if (!destroyed_) {
        // Deleted without Free(): the forms it owns still get their destroy handlers.
        destroyed_ = true;
        FreeOwnedForms();
    }
}

void Form::Create()
{
    if (created_)
        return;
    // Set before the handler runs, so a Show() made from FormCreate does not create the form a
    // second time.
    created_ = true;
    FormCreate();
}

namespace {

// The forms whose deletion is under way; compared by address only, as their derived parts are
// already destroyed while their controls go.
std::vector<const QObject *> &FormsBeingFreed()
{
    static std::vector<const QObject *> forms;
    return forms;
}

} // namespace

bool Form::IsBeingFreed(const QObject *object)
{
    const auto &forms = FormsBeingFreed();
    if (forms.empty())
        return false;
    // Walks up the parents, so a control at any depth counts as being freed along with its form.
    for (const QObject *o = object; o; o = o->parent()) {
        if (std::find(forms.begin(), forms.end(), o) != forms.end())
            return true;
    }
    return false;
}

void Form::Free()
{
    if (destroyed_)
        return;
    // Set first, so that a Free() called from FormDestroy returns at once instead of deleting the
    // form twice.
    destroyed_ = true;
    try {
        FormDestroy();
    } catch (...) {
        // An error in the destroy handler is reported but does not stop the deletion.
        App().HandleException(this, std::current_exception());
    }
    FreeOwnedForms();
    // The address is saved because `this` may not be used once the object is deleted, and the
    // entry must still be found and removed.
    const QObject *self = this;
    FormsBeingFreed().push_back(self);
    delete this;
    auto &forms = FormsBeingFreed();
    forms.erase(std::find(forms.begin(), forms.end(), self));
}

void Form::FreeOwnedForms()
{
    // Weak pointers are needed because findChildren also returns forms owned further down. If A
    // owns B and B owns C, the list holds B and C; freeing B frees C too, and C's entry then reads
    // null.
    std::vector<QPointer<Form>> owned;
    for (Form *form : findChildren<Form *>())
        owned.emplace_back(form);
    for (auto &form : owned) {
        if (form && !form->destroyed_)
            form->Free();
    }
}

void Form::Release()
{
    // Queued in either case. Inside a handler nothing more is done here, and the form stays usable
    // until AfterHandlers reaches it.
    PendingReleases().emplace_back(this);
    if (HandlerDepth() == 0) {
        // Outside any handler: freed once control is back in the event loop, never under the
        // caller's feet.
        QTimer::singleShot(0, this, [] { AfterHandlers(); });
    }
}

void Form::AfterHandlers()
{
    // Keeps the depth above zero, so a result set by a close or destroy handler called from here
    // is stored and not processed in a nested call.
    HandlerScope scope;
    auto &stack = ModalStack();
    // Only the innermost run can end here; a form further out has to wait until it is on top.
    if (!stack.empty() && stack.back())
        stack.back()->ProcessModalResult();

    // The list is read anew on each turn, as freeing a form may release others. The last one
    // released goes first, and a form still in its modal run is not freed, because RunModal is
    // using it.
    auto &pending = PendingReleases();
    while (!pending.empty()) {
        QPointer<Form> form = pending.back();
        pending.pop_back();
        if (form && !form->modal_)
            form->Free();
    }
}

void Form::RunShowHandlers()
{
    // Runs while the window is still hidden. The modality below must also be set before show(),
    // since Qt ignores a change of it on a visible window.
    FormShow();
    if (modal_)
        setWindowModality(Qt::ApplicationModal);
    // Fitted after the show handler, so that what it built or hid is measured.
    AjustaJanelaATela(this);
    QWidget::show();
    raise();
    activateWindow();
    // Showing or activating the window may already have fired FormActivate through changeEvent;
    // the flag keeps it to one call.
    if (!activeFired_) {
        activeFired_ = true;
        FormActivate();
    }
}

void Form::Show()
{
    Create();
    // A window already on screen only comes to the front, without running its show handler again.
    if (isVisible()) {
        raise();
        activateWindow();
        return;
    }
    RunShowHandlers();
}

int Form::ShowModal()
{
    return Dialogs().ShowModal(*this);
}

int Form::RunModal(const std::function<void(Form &)> &drive)
{
    Create();
    if (modal_ || isVisible())
        throw std::logic_error("A visible window cannot be made modal");
    modal_ = true;
    modalClosed_ = false;
    modalResult_ = mrNone;
    modalAction_ = CloseAction::caHide;
    ModalStack().emplace_back(this);
    // The run is a new level: handlers inside it end the run when they return.
    const int outerDepth = HandlerDepth();
    // Without this, a form opened from a button's handler would start at depth 1 and no result set
    // in it would be processed. Handlers inside now go from 0 to 1 and back, and finish() restores
    // the 1 for the caller.
    HandlerDepth() = 0;

    // The form may be deleted while it runs, so its members are touched afterwards only if this
    // pointer is still set.
    QPointer<Form> self(this);
    auto finish = [&] {
        HandlerDepth() = outerDepth;
        auto &stack = ModalStack();
        // When the form was deleted, `self` is null and this removes the null entries from the
        // stack.
        stack.erase(std::remove(stack.begin(), stack.end(), self), stack.end());
        if (!self)
            return;
        modal_ = false;
        hide();
        setWindowModality(Qt::NonModal);
    };
    try {
        RunShowHandlers();
        drive(*this);
        // Handles a result that was stored but not yet processed when `drive` returned.
        if (self && !modalClosed_)
            ProcessModalResult();
    } catch (...) {
        finish();
        throw;
    }
    finish();
    if (!self)
        return mrNone;
    // A run that ended without an accepted close reports mrNone, whatever result was stored.
    const int result = modalClosed_ ? modalResult_ : mrNone;
    // Released only after finish() has cleared modal_, because AfterHandlers passes over forms
    // that are still modal.
    if (modalClosed_ && modalAction_ == CloseAction::caFree)
        Release();
    return result;
}

void Form::WaitModal()
{
    // The show handler may already have closed the run; a loop started then would have nothing
    // left to quit it.
    if (modalClosed_)
        return;
    QEventLoop loop;
    // Points to a local object, so it is valid only while exec() runs; ProcessModalResult ends the
    // loop through it.
    modalLoop_ = &loop;
    loop.exec(QEventLoop::DialogExec);
    modalLoop_ = nullptr;
}

void Form::SetModalResult(int result)
{
    modalResult_ = result;
    // With a handler running, the value is only stored, so the last one set before the outermost
    // handler returns is the one that counts.
    if (modal_ && result != mrNone && HandlerDepth() == 0)
        ProcessModalResult();
}

void Form::ProcessModalResult()
{
    if (!modal_ || modalClosed_ || modalResult_ == mrNone)
        return;
    // A result set from FormCloseQuery or FormClose only replaces the stored value and does not
    // start this method again.
    HandlerScope scope;
    try {
        CloseAction action = CloseAction::caNone;
        bool canClose = true;
        FormCloseQuery(canClose);
        if (canClose) {
            action = CloseAction::caHide;
            FormClose(action);
        }
        if (action == CloseAction::caNone) {
            // The form stays open. Clearing the result keeps AfterHandlers from asking to close
            // again after the next handler.
            modalResult_ = mrNone;
            return;
        }
        // Any action other than caNone ends the run, caMinimize included; RunModal then hides the
        // form, and releases it for caFree.
        modalAction_ = action;
        modalClosed_ = true;
        if (modalLoop_)
            modalLoop_->quit();
    } catch (...) {
        // A close handler that raises counts as a refusal: modalClosed_ is still false and the run
        // goes on.
        modalResult_ = mrNone;
        App().HandleException(this, std::current_exception());
    }
}

void Form::Close()
{
    if (modal_) {
        // A modal close is a cancel result, so it passes the same close handlers, and waits when
        // called from inside a handler.
        SetModalResult(mrCancel);
        return;
    }
    CloseModeless();
}

void Form::CloseModeless()
{
    bool canClose = true;
    FormCloseQuery(canClose);
    if (!canClose)
        return;
    CloseAction action = CloseAction::caHide;
    FormClose(action);
    switch (action) {
    case CloseAction::caNone:
        break;
    case CloseAction::caHide:
        hide();
        break;
    case CloseAction::caMinimize:
        showMinimized();
        break;
    case CloseAction::caFree:
        Release();
        break;
    }
}

void Form::closeEvent(QCloseEvent *event)
{
    // The window's close box: the form decides, through its handlers.
    event->ignore();
    // Guarded because an exception must not travel through Qt's event dispatch.
    App().Guard(this, [this] { Close(); });
}

void Form::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange) {
        if (!isActiveWindow()) {
            // Rearmed when the window loses activation, so FormActivate runs once for each time it
            // becomes active.
            activeFired_ = false;
        } else if (!activeFired_ && isVisible()) {
            activeFired_ = true;
            App().Guard(this, [this] { FormActivate(); });
        }
    }
    QWidget::changeEvent(event);
}

void Form::showEvent(QShowEvent *event)
{
    if (!event->spontaneous())
        AjustaJanelaAoExibir(this);
    QWidget::showEvent(event);
}

void Form::hideEvent(QHideEvent *event)
{
    // Closed, not minimized: the next show fits the window anew.
    if (!event->spontaneous())
        LiberaTamanhoFixo(this);
    QWidget::hideEvent(event);
}

void Form::SetCancelButton(QAbstractButton *button)
{
    cancelButton_ = button;
}

QAbstractButton *Form::CancelButton() const
{
    return cancelButton_;
}

void Form::keyPressEvent(QKeyEvent *event)
{
    // Reached only when the focused control and its parents left the key unused.
    if (event->key() == Qt::Key_Escape && !(event->modifiers() & ~Qt::KeypadModifier) &&
        cancelButton_ && cancelButton_->isVisibleTo(this) && cancelButton_->isEnabled()) {
        // Escape acts as a click on the cancel button when it is enabled and not hidden in the
        // form; modifiers other than the keypad one leave the key alone.
        cancelButton_->click();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Form::SetEnterAsTab(bool on, EnterInMemo memo, EnterInGrid grid, EnterInOther other)
{
    enterAsTab_ = on;
    enterInMemo_ = memo;
    enterInGrid_ = grid;
    enterInOther_ = other;
}

void Form::childEvent(QChildEvent *event)
{
    if (event->type() == QEvent::ChildAdded)
        WatchKeys(event->child());
    QWidget::childEvent(event);
}

void Form::WatchKeys(QObject *object)
{
    // Another form's controls are that form's business.
    if (!object->isWidgetType() || qobject_cast<Form *>(object))
        return;
    // Installing the same filter twice only moves it in Qt, so a widget that is added again is not
    // filtered twice.
    object->installEventFilter(this);
    for (QObject *child : object->children())
        WatchKeys(child);
}

bool Form::eventFilter(QObject *watched, QEvent *event)
{
    // A control added deeper in the tree is reported to its parent, not to the form, so it is
    // caught here; the form's own children come through childEvent.
    if (event->type() == QEvent::ChildAdded && watched != this) {
        WatchKeys(static_cast<QChildEvent *>(event)->child());
        return false;
    }
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    auto *target = static_cast<QWidget *>(watched);
    // An owned form can be watched too, as it is not yet recognizable as a Form while its base
    // constructor runs; its keys are left to it here.
    if (target->window() != this)
        return false;
    // A key the focused control ignored travels up to its parents: it was handled already.
    if (event == lastKeyEvent_ && lastKeyTarget_ && target != lastKeyTarget_ &&
        target->isAncestorOf(lastKeyTarget_))
        return false;
    // Kept only to compare addresses. A new event may reuse an old address, which is why the test
    // above also requires the target to be a parent of the last one.
    lastKeyEvent_ = event;
    lastKeyTarget_ = target;
    return HandleKey(target, static_cast<QKeyEvent *>(event));
}

bool Form::HandleKey(QWidget *target, QKeyEvent *event)
{
    // The replacement key sent below passes this filter again, and the flag lets it through
    // without a second round of handlers.
    if (resending_ || (!keyPreview_ && !enterAsTab_))
        return false;
    const Qt::KeyboardModifiers shift = event->modifiers();
    int key = event->key();
    QString text = event->text();
    if (keyPreview_) {
        App().Guard(target, [&] { FormKeyDown(key, shift); });
        // The handlers take the key and character by reference, and setting either to zero
        // swallows the key.
        if (key == 0)
            return true;
        if (!text.isEmpty()) {
            QChar ch = text.at(0);
            App().Guard(target, [&] { FormKeyPress(ch); });
            if (ch.isNull())
                return true;
            text = QString(ch) + text.mid(1);
        }
        // If FormKeyPress turns "," into ".", the text differs, so a new event carrying "." is
        // sent and the original is dropped. A replaced key never reaches the Enter handling below,
        // even when it became Enter.
        if (key != event->key() || text != event->text()) {
            // The handler turned the key into another one: the control gets that one instead.
            QKeyEvent replaced(QEvent::KeyPress, key, shift, text);
            resending_ = true;
            QCoreApplication::sendEvent(target, &replaced);
            resending_ = false;
            return true;
        }
    }
    // Shift does not exclude Enter, and Shift+Enter moves forward like Enter alone.
    const bool enter = (key == Qt::Key_Return || key == Qt::Key_Enter) &&
                       !(shift & (Qt::ControlModifier | Qt::AltModifier));
    if (enterAsTab_ && enter)
        return HandleEnter(target);
    return false;
}

bool Form::HandleEnter(QWidget *target)
{
    if (IsMemo(target) && enterInMemo_ == EnterInMemo::Memo)
        return false;
    // Starts at the target and climbs, because the focus may be in an editor inside the grid.
    for (QWidget *w = target; w && w != this; w = w->parentWidget()) {
        auto *view = qobject_cast<QAbstractItemView *>(w);
        if (!view || enterInGrid_ != EnterInGrid::NextColumn)
            continue;
        // Next column of the grid, from the last back to the first; the grid still gets the key.
        const QModelIndex current = view->currentIndex();
        if (current.isValid() && view->model()) {
            const int columns = view->model()->columnCount(current.parent());
            int column = current.column();
            for (int step = 0; step < columns; ++step) {
                // With 4 columns and the current one at 3, (3 + 1) % 4 gives 0; if column 0 is
                // hidden the next step gives 1. The step limit ends the search when all columns
                // are hidden.
                column = (column + 1) % columns;
                auto *table = qobject_cast<QTableView *>(view);
                if (!table || !table->isColumnHidden(column))
                    break;
            }
            view->setCurrentIndex(current.sibling(current.row(), column));
        }
        return false;
    }
    if (enterInOther_ == EnterInOther::Control)
        return false;
    if (QWidget *next = NextControl(target))
        next->setFocus(Qt::TabFocusReason);
    // The key is consumed even when there is no other control to go to.
    return true;
}

QWidget *Form::NextControl(QWidget *from) const
{
    QWidget *start = from ? from : const_cast<Form *>(this);
    // The focus chain is circular, so coming back to the start means that no other control
    // qualifies.
    for (QWidget *w = start->nextInFocusChain(); w && w != start; w = w->nextInFocusChain()) {
        if (w->window() != this || w == this || w->isAncestorOf(start))
            continue;
        if (!(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled() || !w->isVisibleTo(this))
            continue;
        // A control that hands its focus to the start, or to a parent of it, would not move the
        // focus on.
        if (w->focusProxy() && (w->focusProxy() == start || w->focusProxy()->isAncestorOf(start)))
            continue;
        // Editors inside a grid belong to the grid.
        bool insideView = false;
        for (QWidget *p = w->parentWidget(); p && p != this; p = p->parentWidget())
            insideView = insideView || qobject_cast<QAbstractItemView *>(p) != nullptr;
        if (!insideView)
            return w;
    }
    return nullptr;
}

} // namespace vex::platform
