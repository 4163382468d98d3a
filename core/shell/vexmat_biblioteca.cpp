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

#include <QApplication>
#include <QEvent>
#include <QPointer>

#include <set>
#include <type_traits>

using vex::platform::Application;
using vex::platform::Form;

namespace {

// Main forms of the library that are still alive, but for the given ones: the screens shown
// without waiting and any other form created without an owner.
std::vector<QPointer<Form>> FormulariosDaBiblioteca(const std::set<const QObject *> &exceto)
{
    std::vector<QPointer<Form>> formularios;
    for (QWidget *janela : QApplication::topLevelWidgets()) {
        // qobject_cast only knows this library's form class, so another library's forms in the
        // same host are never taken.
        auto *form = qobject_cast<Form *>(janela);
        if (form && !form->parentWidget() && &form->App() == &Application::Instance() &&
            !exceto.count(form))
            formularios.emplace_back(form);
    }
    return formularios;
}

// Clears the global reference first, so that nothing reaches the object while it goes.
template <class T> void Libera(T *&referencia)
{
    T *objeto = referencia;
    referencia = nullptr;
    if constexpr (std::is_base_of_v<Form, T>) {
        if (objeto)
            objeto->Free();
    } else {
        delete objeto;
    }
}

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
    const std::set<const QObject *> singletons{F_PesquisaGlobal, F_PesquisaGlobal2,
                                               F_PesquisaGlobal5, F_Erro};
    for (const QPointer<Form> &form : FormulariosDaBiblioteca(singletons)) {
        if (form)
            form->Free();
    }
    // Then the singletons, in the order they were created.
    Libera(F_PesquisaGlobal);
    Libera(F_PesquisaGlobal2);
    Libera(F_PesquisaGlobal5);
    Libera(F_Erro);
    Libera(DataModule_Library);
    Application &app = Application::Instance();
    app.FreeOwned();
    app.ClearOnException();
    // Objects released during handlers go now, while their code is still loaded.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
