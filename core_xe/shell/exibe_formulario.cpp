/*
 * Shows a main form, with the server's clock for its check, or brings an open one forward.
 */
#include "core_xe/shell/exibe_formulario.h"

#include "core_xe/routines/u_orbeq7.h"
#include "platform/ui/main_form_show.h"

void ExibeFormulario(vex::platform::Form *Form, bool Modal)
{
    vex::platform::ShowMainForm(Form, Modal, DataServidor);
}

void TrazParaFrente(vex::platform::Form *Form)
{
    // Restores a minimised window first; raise() alone would leave it minimised.
    Form->showNormal();
    Form->raise();
    Form->activateWindow();
}
