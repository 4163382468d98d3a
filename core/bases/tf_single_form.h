#pragma once
// The older single window: a sizeable window with an exit button, Esc to leave and Enter moving
// to the next control.
#include "core/bases/tf_global_form.h"

class QAction;
class QMenu;
class QToolButton;

class TF_Single_Form : public TF_Global_Form {
    Q_OBJECT
public:
    explicit TF_Single_Form(QWidget *owner = nullptr);

    // components
    QToolButton *B_Sair;
    QMenu *PopupMenu1;
    QAction *Sair1;

    // handlers
    void FormCreate() override;
    void Sair1Click();
};
