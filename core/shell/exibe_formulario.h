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
#include "platform/ui/main_form_show.h"

// Modal: the form is shown modally unless the server's clock and the local one are more than
// 0.125 day apart, when a warning is shown instead; either way the form is freed before
// returning. Not modal: the form is shown and stays alive, with no clock check.
void ExibeFormulario(vex::platform::Form *Form, bool Modal);

// The message shown instead of a modal form when the clocks disagree.
inline constexpr const char *MensagemRelogioDivergente = vex::platform::ClockMismatchMessage;

// Creates a form of class T owned by the library's application object into its reference (its
// creation handlers run) and shows it with ExibeFormulario.
template <class T> void CriaEExibeFormulario(T *&Referencia, unsigned char Modal)
{
    vex::platform::Application::Instance().CreateForm(Referencia);
    ExibeFormulario(Referencia, Modal != 0);
}
