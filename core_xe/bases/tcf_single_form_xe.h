#pragma once
// A plain window of the second library with a Sair button.
#include "core_xe/bases/tcf_global_form_xe.h"

class QAction;
class QMenu;
class QToolButton;

class TCF_Single_FormXE : public TCF_Global_FormXE {
    Q_OBJECT
public:
    explicit TCF_Single_FormXE(QWidget *owner = nullptr);

    // components
    QToolButton *B_Sair;
    QMenu *Main_PopupMenu;
    QAction *Localizar;
    QAction *LimparFiltro;
    QAction *Sair1;

    // handlers
    void FormCreate() override;
    void B_SairClick();
    void Sair1Click();
};
