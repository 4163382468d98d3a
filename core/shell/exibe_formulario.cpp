/*
 * Passes DataServidor as a function, leaving its call to the platform's routine.
 */
#include "core/shell/exibe_formulario.h"

#include "core/routines/u_orbeq.h"
#include "platform/ui/main_form_show.h"

void ExibeFormulario(vex::platform::Form *Form, bool Modal)
{
    vex::platform::ShowMainForm(Form, Modal, DataServidor);
}
