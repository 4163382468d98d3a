#include "core/shell/vexmat_biblioteca.h"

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

using vex::platform::Application;
using vex::platform::Form;

namespace {

// Main forms of the library that are still alive: the screens shown without waiting and any form
// created without an owner.
std::vector<QPointer<Form>> FormulariosDaBiblioteca()
{
    std::vector<QPointer<Form>> formularios;
    for (QWidget *janela : QApplication::topLevelWidgets()) {
        // qobject_cast only knows this library's form class, so another library's forms in the
        // same host are never taken.
        auto *form = qobject_cast<Form *>(janela);
        if (form && !form->parentWidget() && &form->App() == &Application::Instance())
            formularios.emplace_back(form);
    }
    return formularios;
}

// Clears the global reference first, so that nothing reaches the object while it goes.
template <class T> void Libera(T *&referencia)
{
    T *objeto = referencia;
    referencia = nullptr;
    delete objeto;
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
    // The search dialogs and the error form are created here, before the data module.
    app.Own(new TDataModule_Library(), &DataModule_Library);
    vex::platform::ProcessFormat().ShortDateFormat = QStringLiteral("dd/mm/yyyy");
}

void SincronizaSessao(PGconn *Handle)
{
    vex::platform::Database *database = DataModule_Library->Database1;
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
    for (const QPointer<Form> &form : FormulariosDaBiblioteca()) {
        if (form)
            form->Free();
    }
    Libera(DataModule_Library);
    Application &app = Application::Instance();
    app.FreeOwned();
    app.ClearOnException();
    // Objects released during handlers go now, while their code is still loaded.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
