#pragma once
// The small OK/Cancel dialog base. Derived dialogs check their input in their own B_OKClick and
// then call this one.
#include "platform/ui/form.h"

class QFrame;
class QToolButton;

class TFilter : public vex::platform::Form {
    Q_OBJECT
public:
    explicit TFilter(QWidget *owner = nullptr);

    // components
    QFrame *Panel_ToolBar;
    QWidget *ToolBar1;
    QToolButton *B_OK;
    QToolButton *B_Cancela;

    // handlers: OK closes the dialog with mrOk, Cancela with mrCancel.
    virtual void B_OKClick();
    virtual void B_CancelaClick();
};
