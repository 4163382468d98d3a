#pragma once
// The newer single window: a sizeable window with an exit button, Esc to leave and Enter moving
// to the next control (a memo keeps its Enter).
#include "core/bases/tf_global_form5.h"

class QAction;
class QMenu;
class QToolButton;

class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget *owner = nullptr);

    // components
    QToolButton *B_Sair;
    QMenu *PopupMenu1;
    QAction *Sair1;

    // handlers
    void FormCreate() override;
    virtual void B_SairClick();
    void Sair1Click();
};
