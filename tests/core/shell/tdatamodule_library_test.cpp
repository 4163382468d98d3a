// The data module and the library's main block.
#include "core/shell/tdatamodule_library.h"

#include "core/shell/localizador_grade.h"
#include "core/shell/vexmat_biblioteca.h"
#include "platform/db/database.h"
#include "platform/db/format.h"
#include "platform/ui/application.h"
#include "platform/ui/lang_dispatcher.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QScopeGuard>

#include <gtest/gtest.h>

using vex::platform::Application;
using vex::platform::Database;

namespace {

// The grid translation file beside the running program, removed again at the end of the test.
class ArquivoTraducao {
public:
    explicit ArquivoTraducao(const QByteArray &conteudo)
        : caminho_(QDir(QCoreApplication::applicationDirPath()).filePath(ArquivoTraducaoGrade))
    {
        QFile arquivo(caminho_);
        arquivo.open(QIODevice::WriteOnly);
        arquivo.write(conteudo);
    }
    ~ArquivoTraducao() { QFile::remove(caminho_); }

private:
    QString caminho_;
};

// The session is the one every query finds by the name "Data_Base", whatever the case.
TEST(TDataModule_Library, Database1IsTheSessionNamedDataBase)
{
    TDataModule_Library modulo;
    EXPECT_EQ(modulo.Database1->DatabaseName(), "Data_Base");
    EXPECT_EQ(Database::Find("data_base"), modulo.Database1);
    EXPECT_EQ(Database::Find("DATA_BASE"), modulo.Database1);
    EXPECT_FALSE(modulo.Database1->Connected());
}

// The translated forms follow the application's dispatcher, which starts in Portuguese.
TEST(TDataModule_Library, DispatcherIsTheApplicationsAndStartsInPortuguese)
{
    Application::Instance().Language().SetActiveLanguage(3);
    TDataModule_Library modulo;
    EXPECT_EQ(modulo.siLangDispatcher_Main, &Application::Instance().Language());
    EXPECT_EQ(modulo.siLangDispatcher_Main->ActiveLanguage(), 1);
}

TEST(TDataModule_Library, WithoutTheTranslationFileTheLocalizerStaysOff)
{
    QFile::remove(QDir(QCoreApplication::applicationDirPath()).filePath(ArquivoTraducaoGrade));
    TDataModule_Library modulo;
    EXPECT_FALSE(modulo.cxLocalizer->Active());
    EXPECT_EQ(modulo.cxLocalizer->Translate("sdxNoData", "No data"), "No data");
}

// With the file beside the program the localizer is on, in the file's second language.
TEST(TDataModule_Library, TranslationFileBesideTheProgramSwitchesTheLocalizerOn)
{
    ArquivoTraducao arquivo("[English]\nsdxNoData=No data\n[Português]\nsdxNoData=Sem dados\n");
    TDataModule_Library modulo;
    EXPECT_TRUE(modulo.cxLocalizer->Active());
    EXPECT_EQ(modulo.cxLocalizer->Language(), 1);
    EXPECT_EQ(modulo.cxLocalizer->Translate("sdxNoData", "No data"), "Sem dados");
}

TEST(TDataModule_Library, TranslationFileWithOneLanguageUsesIt)
{
    ArquivoTraducao arquivo("[Português]\nsdxNoData=Sem dados\n");
    TDataModule_Library modulo;
    EXPECT_TRUE(modulo.cxLocalizer->Active());
    EXPECT_EQ(modulo.cxLocalizer->Language(), 0);
}

// Loading creates the data module, owned by the application object, and sets the date format;
// unloading frees it and clears its reference.
TEST(InicializaBiblioteca, CreatesTheSingletonsAndSetsTheDateFormat)
{
    vex::platform::ProcessFormat().ShortDateFormat = "yyyy-mm-dd";
    InicializaBiblioteca();
    const auto finaliza = qScopeGuard([] { FinalizaBiblioteca(); });
    ASSERT_NE(DataModule_Library, nullptr);
    EXPECT_EQ(Database::Find("Data_Base"), DataModule_Library->Database1);
    EXPECT_EQ(vex::platform::ProcessFormat().ShortDateFormat, "dd/mm/yyyy");
    EXPECT_EQ(vex::platform::DateToStr(vex::platform::DateTime::EncodeDate(2024, 3, 9)),
              "09/03/2024");
}

} // namespace
