#include "core/shell/vexmat_biblioteca.h"

#include "core/dialogs/tf_erro.h"
#include "core/dialogs/tf_pesquisa_global.h"
#include "core/dialogs/tf_pesquisa_global2.h"
#include "core/dialogs/tf_pesquisa_global5.h"
#include "core/routines/u_orbeq.h"
#include "core/shell/tdatamodule_library.h"
#include "platform/db/database.h"
#include "platform/db/format.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/lang_dispatcher.h"

using vex::platform::Application;

namespace {

int IdiomaDosParametros(const vex::platform::StringList &parametros)
{
    const auto idioma = vex::platform::TryStrToInt(parametros.Values(QStringLiteral("LANGUAGE")));
    return idioma ? static_cast<int>(*idioma) : vex::platform::LangDispatcher::Portuguese;
}

} // namespace

void InicializaBiblioteca()
{
    Application &app = Application::Instance();
    app.CreateForm(F_PesquisaGlobal);
    app.CreateForm(F_PesquisaGlobal2);
    app.CreateForm(F_PesquisaGlobal5);
    app.CreateForm(F_Erro);
    app.Own(new TDataModule_Library(), &DataModule_Library);
    vex::platform::ProcessFormat().ShortDateFormat = QStringLiteral("dd/mm/yyyy");
}

void SincronizaSessao(PGconn *Handle)
{
    vex::platform::Database *database = DataModule_Library->Database1;
    // From now on every error escaping a handler of the library's forms is shown by the error form.
    Application::Instance().SetOnException(
        [](QObject *sender, const std::exception &error) { F_Erro->Translate(sender, error); },
        F_Erro);
    database->Close();
    database->Adopt(Handle);
    const QString linhas = LeParametrosConexao();
    database->Detach();
    database->Params.Clear();
    if (!linhas.isEmpty())
        database->Params.SetText(linhas);
    database->Adopt(Handle);
    DataModule_Library->siLangDispatcher_Main->SetActiveLanguage(
        IdiomaDosParametros(database->Params));
}

void FinalizaBiblioteca()
{
    // The screens and every other form go first, while the singletons they may use still exist.
    Application &app = Application::Instance();
    app.FreeForms({F_PesquisaGlobal, F_PesquisaGlobal2, F_PesquisaGlobal5, F_Erro});
    // Then the singletons, in the order they were created.
    vex::platform::FreeAndNil(F_PesquisaGlobal);
    vex::platform::FreeAndNil(F_PesquisaGlobal2);
    vex::platform::FreeAndNil(F_PesquisaGlobal5);
    vex::platform::FreeAndNil(F_Erro);
    vex::platform::FreeAndNil(DataModule_Library);
    app.Unload();
}
