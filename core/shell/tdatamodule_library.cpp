/*
 * Builds the shared objects that the library's routines and forms rely on. The session gets the
 * name that SessaoBiblioteca looks up, so queries by that name depend on this module being alive.
 * The session and the localizer are created with the module as parent, while the language
 * dispatcher belongs to the application object and is only referenced.
 */
#include "core/shell/tdatamodule_library.h"

#include "core/routines/sessao_biblioteca.h"
#include "core/shell/localizador_grade.h"
#include "platform/db/database.h"
#include "platform/ui/application.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

TDataModule_Library *DataModule_Library = nullptr;

TDataModule_Library::TDataModule_Library(QObject *owner)
    : QObject(owner), Database1(new vex::platform::Database(this)),
      siLangDispatcher_Main(&vex::platform::Application::Instance().Language()),
      cxLocalizer(new LocalizadorGrade(this))
{
    setObjectName(QStringLiteral("DataModule_Library"));
    Database1->setObjectName(QStringLiteral("Database1"));
    Database1->SetDatabaseName(QString::fromLatin1(NomeSessaoBiblioteca));
    siLangDispatcher_Main->SetActiveLanguage(vex::platform::LangDispatcher::Portuguese);
    // Runs last because it uses cxLocalizer.
    DataModuleCreate();
}

TDataModule_Library::~TDataModule_Library()
{
    // The host's connection stays open: an adopted session is only forgotten.
    Database1->Close();
}

void TDataModule_Library::DataModuleCreate()
{
    const QString arquivo =
        QDir(QCoreApplication::applicationDirPath()).filePath(ArquivoTraducaoGrade);
    // A missing or unusable file leaves the localizer inactive, with built-in texts.
    if (!QFileInfo::exists(arquivo) || !cxLocalizer->LoadFromFile(arquivo))
        return;
    // The file's second language is the one this library uses.
    cxLocalizer->SetLanguage(1);
    // Activation follows the load, since it has no effect without languages. A file with a single
    // language has the requested index 1 clamped to 0.
    cxLocalizer->SetActive(true);
}
