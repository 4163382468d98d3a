#pragma once
// The base of every window of the system: creation, show, activation, a close that its handlers
// may refuse or turn into hide or free, destruction, modal runs with a modal result, form-level
// key handling (key preview) and Enter as Tab. Handlers are virtual methods that derived forms
// override; the base calls them through the application object's exception wrapper.
//
// Life of a form: construct it through Application::CreateForm or CreateForm<T>() (so that
// FormCreate runs once it is complete), show it with Show() or ShowModal(), free it with Free()
// (FormDestroy runs first; forms it owns are freed before it).
#include "platform/ui/modal_result.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QEventLoop;
class QKeyEvent;

namespace vex::platform {

class Application;

// What closing a form does, as its close handler may change it.
enum class CloseAction { caNone, caHide, caFree, caMinimize };

// Where Enter goes on a form that moves on with Enter.
enum class EnterInMemo { NextControl, Memo };       // a multi-line text box
enum class EnterInGrid { NextControl, NextColumn }; // a grid: next column, key also reaches it
enum class EnterInOther { NextControl, Control };   // any other control: or the key stays its own

class Form : public QWidget {
    Q_OBJECT
public:
    // A form owned by another form (or none); it belongs to its owner's application object.
    explicit Form(QWidget *owner = nullptr);
    // A form of a given application object (a second library in one process).
    Form(Application &app, QWidget *owner);
    ~Form() override;

    Application &App() const { return *app_; }

    // Runs FormCreate once; CreateForm calls it when the form is complete.
    void Create();
    bool Created() const { return created_; }

    // Shows the form without waiting: FormShow, the window, FormActivate.
    void Show();
    // Runs the form modally through the dialog service; returns its modal result.
    int ShowModal();
    // Closes: a modal form ends its run with mrCancel; any other asks FormCloseQuery, then runs
    // FormClose and does what its action says (hide by default).
    void Close();
    // FormDestroy, then the forms it owns, then the form itself.
    void Free();
    // Frees the form once the current event handler has finished.
    void Release();

    int ModalResult() const { return modalResult_; }
    // Setting a result ends a modal run once the running handler has finished (at once when no
    // handler runs); FormCloseQuery and FormClose may still refuse.
    void SetModalResult(int result);
    bool IsModal() const { return modal_; }

    bool KeyPreview() const { return keyPreview_; }
    void SetKeyPreview(bool on) { keyPreview_ = on; }
    // Enter moves the focus to the next control (consumed), with the exceptions given.
    void SetEnterAsTab(bool on, EnterInMemo memo = EnterInMemo::NextControl,
                       EnterInGrid grid = EnterInGrid::NextControl,
                       EnterInOther other = EnterInOther::NextControl);
    bool EnterAsTab() const { return enterAsTab_; }
    // The dialog's cancel button: Escape clicks it, unless the control with the focus used the key
    // (a list that was open, an edit put back as it was).
    void SetCancelButton(QAbstractButton *button);
    QAbstractButton *CancelButton() const;

    // The control that has (or last had) the focus inside the form.
    QWidget *ActiveControl() const { return focusWidget(); }
    // The next control in tab order after `from` that can take the focus, or nullptr.
    QWidget *NextControl(QWidget *from) const;

    // Handlers.
    virtual void FormCreate() {}
    virtual void FormShow() {}
    virtual void FormActivate() {}
    virtual void FormCloseQuery(bool &canClose) {}
    virtual void FormClose(CloseAction &action) {}
    virtual void FormDestroy() {}
    // With key preview, these see every key before the focused control; setting the key to 0
    // consumes it, another character replaces it.
    virtual void FormKeyDown(int &key, Qt::KeyboardModifiers shift) {}
    virtual void FormKeyPress(QChar &key) {}
    // Sets the form's texts in the active language; called when the language changes.
    virtual void Retranslate() {}

    // The modal run shared by the dialog services: shows the form, lets `drive` work it (the Qt
    // service runs an event loop, the scripted one a test's callback), then hides it. Returns the
    // modal result, mrNone when the form was left open.
    int RunModal(const std::function<void(Form &)> &drive);
    // Runs the event loop of a modal run until the form closes (the Qt dialog service).
    void WaitModal();
    // Ends the modal run when a result is set and the close handlers agree.
    void ProcessModalResult();

    // Called by the application object when the outermost event handler has returned.
    static void AfterHandlers();
    // Whether the object is a form being freed, or lies inside one: from the start of its
    // destruction its handlers no longer run (their form is partly gone).
    static bool IsBeingFreed(const QObject *object);

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void childEvent(QChildEvent *event) override;

private:
    void Init();
    void RunShowHandlers();
    void Activated();
    void CloseModeless();
    void WatchKeys(QObject *object);
    bool HandleKey(QWidget *target, QKeyEvent *event);
    bool HandleEnter(QWidget *target);
    void FreeOwnedForms();

    Application *app_ = nullptr;
    bool created_ = false;
    bool destroyed_ = false;
    bool modal_ = false;
    bool modalClosed_ = false;
    int modalResult_ = mrNone;
    CloseAction modalAction_ = CloseAction::caHide;
    bool activeFired_ = false;
    bool keyPreview_ = false;
    bool enterAsTab_ = false;
    EnterInMemo enterInMemo_ = EnterInMemo::NextControl;
    EnterInGrid enterInGrid_ = EnterInGrid::NextControl;
    EnterInOther enterInOther_ = EnterInOther::NextControl;
    QEventLoop *modalLoop_ = nullptr;
    QPointer<QAbstractButton> cancelButton_;
    // The key event last handled and where, so that its propagation to parents is not handled
    // twice.
    const QEvent *lastKeyEvent_ = nullptr;
    QPointer<QWidget> lastKeyTarget_;
    bool resending_ = false;
};

// Runs the creation handler of a form just made; a failure frees the form and goes on to the
// caller.
template <class T> T *Created(T *form)
{
    try {
        form->Create();
    } catch (...) {
        form->Free();
        throw;
    }
    return form;
}

// Creates a form (FormCreate runs) that is not owned by the application object.
template <class T, class... Args> T *CreateForm(Args &&...args)
{
    return Created(new T(std::forward<Args>(args)...));
}

} // namespace vex::platform
