#pragma once
// How the screen exports show their main form.
//
// A screen export creates its form into its global reference and shows it:
//
//     extern "C" VEXMAT_EXPORT void Ex_F_CotacaoCompra(void *, unsigned char Modal)
//     {
//         CriaEExibeFormulario(F_CotacaoCompra, Modal);
//     }
#include "platform/ui/application.h"
#include "platform/ui/form.h"

// Modal: the form is shown modally unless the server's clock and the local one are more than
// 0.125 day apart, when a warning is shown instead; either way the form is freed before
// returning. Not modal: the form is shown and stays alive, with no clock check. A form already on
// screen (shown without waiting) is only brought to the front, whatever the call asks.
void ExibeFormulario(vex::platform::Form *Form, bool Modal);

// The message shown instead of a modal form when the clocks disagree.
inline constexpr const char *MensagemRelogioDivergente =
    "Data/hora do servidor é muito diferente do computador local.";

// Shows the export's form with ExibeFormulario: one form per export. While the form in the
// reference lives (shown without waiting, or closed and so only hidden) that form is shown again;
// otherwise a form of class T owned by the library's application object is created into the
// reference (its creation handlers run).
template <class T> void CriaEExibeFormulario(T *&Referencia, unsigned char Modal)
{
    if (!Referencia)
        vex::platform::Application::Instance().CreateForm(Referencia);
    ExibeFormulario(Referencia, Modal != 0);
}
