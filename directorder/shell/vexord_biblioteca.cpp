#include "directorder/shell/vexord_biblioteca.h"

#include "directorder/dialogs/tf_pesquisa_global_xe.h"
#include "directorder/shell/tglobal_library.h"
#include "platform/db/format.h"
#include "platform/ui/application.h"

using vex::platform::Application;

void InicializaBiblioteca()
{
    Application &app = Application::Instance();
    app.Own(new TGlobal_Library(), &Global_Library);
    app.CreateForm(F_PesquisaGlobalXE);
    vex::platform::ProcessFormat().ShortDateFormat = QStringLiteral("dd/mm/yyyy");
}

void FinalizaBiblioteca()
{
    Application &app = Application::Instance();
    app.FreeForms({F_PesquisaGlobalXE});
    vex::platform::FreeAndNil(F_PesquisaGlobalXE);
    vex::platform::FreeAndNil(Global_Library);
    app.Unload();
}
