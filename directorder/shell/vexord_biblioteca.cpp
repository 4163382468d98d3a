/*
 * Supplies InicializaShell and FinalizaShell with the steps that create F_PesquisaGlobalXE and
 * later free it and clear its pointer.
 */
#include "directorder/shell/vexord_biblioteca.h"

#include "directorder/dialogs/tf_pesquisa_global_xe.h"
#include "directorder/shell/biblioteca_xe.h"
#include "platform/ui/application.h"

void InicializaBiblioteca()
{
    InicializaShell([] { vex::platform::Application::Instance().CreateForm(F_PesquisaGlobalXE); });
}

void FinalizaBiblioteca()
{
    FinalizaShell({F_PesquisaGlobalXE}, [] { vex::platform::FreeAndNil(F_PesquisaGlobalXE); });
}
