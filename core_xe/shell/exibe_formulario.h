#pragma once
// How the screen exports of the second and third libraries show their main form.
//
//     extern "C" VEXXE_EXPORT void Ex_F_OrdemCompraDireta(void *, unsigned char Modal)
//     {
//         CriaEExibeFormulario(F_OrdemCompraDireta, Modal);
//     }
#include "core_xe/shell/tglobal_library.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"

// Modal: the form is shown modally unless the server's clock and the local one are more than
// 0.125 day apart, when a warning is shown instead; either way the form is freed before
// returning. Not modal: the form is shown and stays alive, with no clock check.
void ExibeFormulario(vex::platform::Form *Form, bool Modal);

// Brings a form shown without waiting back to the front.
void TrazParaFrente(vex::platform::Form *Form);

// Creates a form of class T owned by the library's application object into its reference (its
// creation handlers run) and shows it with ExibeFormulario. The connection must be open. While the
// reference's form is still shown without waiting, it is brought to the front instead: the
// screen's other forms reach it through the reference, so a second one must not take its place.
template <class T> void CriaEExibeFormulario(T *&Referencia, unsigned char Modal)
{
    ConexaoXE();
    if (Referencia && Referencia->isVisible()) {
        TrazParaFrente(Referencia);
        return;
    }
    // A form closed earlier (hidden, not freed) makes way for a fresh one.
    vex::platform::FreeAndNil(Referencia);
    vex::platform::Application::Instance().CreateForm(Referencia);
    ExibeFormulario(Referencia, Modal != 0);
}
