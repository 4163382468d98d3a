#pragma once
// The newer single-window root: a fixed window with a white tool bar at the top.
#include "platform/ui/form.h"

class QFrame;

class TF_Global_Form5 : public vex::platform::Form {
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget *owner = nullptr);

    // components
    QFrame *Panel_ToolBar;
    QWidget *ToolBar1;
};
