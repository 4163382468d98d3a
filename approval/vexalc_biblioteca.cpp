#include "approval/vexalc_biblioteca.h"

#include "directorder/shell/tglobal_library.h"
#include "platform/db/format.h"
#include "platform/ui/application.h"

using vex::platform::Application;

void InicializaBiblioteca()
{
    Application &app = Application::Instance();
    app.Own(new TGlobal_Library(), &Global_Library);
    vex::platform::ProcessFormat().ShortDateFormat = QStringLiteral("dd/mm/yyyy");
}

void FinalizaBiblioteca()
{
    Application &app = Application::Instance();
    app.FreeForms();
    vex::platform::FreeAndNil(Global_Library);
    app.Unload();
}
