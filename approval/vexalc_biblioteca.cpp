/*
 * Hands the shared shell one callback that creates the two search forms at load and one that frees
 * them at unload.
 */
#include "approval/vexalc_biblioteca.h"

#include "approval/dialogs/tf_pesquisa_global_xe_report.h"
#include "core_xe/dialogs/tf_pesquisa_global_xe.h"
#include "core_xe/shell/biblioteca_xe.h"
#include "platform/ui/application.h"

void InicializaBiblioteca()
{
    InicializaShell([] {
        vex::platform::Application &app = vex::platform::Application::Instance();
        app.CreateForm(F_PesquisaGlobalXE);
        app.CreateForm(F_PesquisaGlobalXEReport);
    });
}

void FinalizaBiblioteca()
{
    // Follows the creation order; a form added in InicializaBiblioteca needs its place in both
    // this list and the callback.
    FinalizaShell({F_PesquisaGlobalXE, F_PesquisaGlobalXEReport}, [] {
        vex::platform::FreeAndNil(F_PesquisaGlobalXE);
        vex::platform::FreeAndNil(F_PesquisaGlobalXEReport);
    });
}
