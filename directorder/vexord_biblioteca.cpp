/*
 * Wraps the shell's start and end, passing each a callback for F_PesquisaGlobalXE: one creates it,
 * the other frees and nulls it.
 */
#include "directorder/vexord_biblioteca.h"

#include "core_xe/dialogs/tf_pesquisa_global_xe.h"
#include "core_xe/shell/biblioteca_xe.h"
#include "platform/ui/application.h"

void InicializaBiblioteca()
{
    InicializaShell([] { vex::platform::Application::Instance().CreateForm(F_PesquisaGlobalXE); });
}

void FinalizaBiblioteca()
{
    FinalizaShell({F_PesquisaGlobalXE}, [] { vex::platform::FreeAndNil(F_PesquisaGlobalXE); });
}
