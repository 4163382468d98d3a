#pragma once
// The base of consultation screens: a single window with buttons to locate, show details, print
// and chart what the screen consults; the derived screens bind their own handlers to all but
// B_Localiza.
#include "core/bases/tf_single_form5.h"
#include "platform/ui/dialog_service.h"

class TF_Consult_Form5 : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Consult_Form5(QWidget *owner = nullptr);

    // components
    QToolButton *B_Localiza;
    QToolButton *b_detalhe;
    QToolButton *b_imprime;
    QToolButton *b_grafico;
    // The print dialog's settings, shown through the dialog service.
    vex::platform::PrintRequest PrintDialog1;

    // handlers
    virtual void B_LocalizaClick();
};
