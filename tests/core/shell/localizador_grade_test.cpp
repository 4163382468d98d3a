/*
 * Checks that a grid text is replaced by the one an INI file gives for its id. The fixture gives
 * every test a new localizer and an empty temporary folder; a test writes its file there, loads
 * it, picks a language by number and switches the localizer on. Loading and choosing are not
 * enough, since Translate returns the built-in text until SetActive(true).
 */
#include "core/shell/localizador_grade.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class LocalizadorGradeTest : public testing::Test {
protected:
    QString Arquivo(const QByteArray &conteudo)
    {
        const QString caminho = pasta.filePath("traducao.ini");
        QFile arquivo(caminho);
        arquivo.open(QIODevice::WriteOnly);
        arquivo.write(conteudo);
        // The QFile is destroyed on return, which flushes and closes it, so the localizer reads
        // the whole content.
        return caminho;
    }

    QTemporaryDir pasta;
    LocalizadorGrade localizador;
};

TEST_F(LocalizadorGradeTest, WithoutAFileEveryTextStaysBuiltIn)
{
    EXPECT_FALSE(localizador.LoadFromFile(pasta.filePath("nao_existe.ini")));
    // Switching on has no effect while no language is loaded.
    localizador.SetActive(true);
    EXPECT_FALSE(localizador.Active());
    EXPECT_EQ(localizador.Translate("sdxNoData", "No data"), "No data");
}

// Languages are the file's sections in order; the language chosen by number gives its texts,
// and an id it lacks keeps the built-in text.
TEST_F(LocalizadorGradeTest, TranslatesWithTheChosenLanguageOfTheFile)
{
    ASSERT_TRUE(localizador.LoadFromFile(Arquivo("; grid texts\n"
                                                 "[English]\nsdxNoData=No data\n"
                                                 "[Português]\nsdxNoData = Sem dados\n"
                                                 "sdxTotal=Total: a=b\n"
                                                 "[Español]\nsdxNoData=Sin datos\n")));
    ASSERT_EQ(localizador.LanguageCount(), 3);
    EXPECT_EQ(localizador.LanguageName(1), "Português");
    localizador.SetLanguage(1);
    // Language 1 is chosen but the localizer is still off, so the built-in text comes back.
    EXPECT_EQ(localizador.Translate("sdxNoData", "No data"), "No data");
    localizador.SetActive(true);
    EXPECT_EQ(localizador.Translate("sdxNoData", "No data"), "Sem dados");
    // Only the first "=" separates id from text, so the value keeps its own "a=b".
    EXPECT_EQ(localizador.Translate("sdxTotal", "Total:"), "Total: a=b");
    EXPECT_EQ(localizador.Translate("sdxOutro", "Other"), "Other");
    localizador.SetLanguage(2);
    EXPECT_EQ(localizador.Translate("sdxNoData", "No data"), "Sin datos");
}

// A language number beyond the file's languages is held to the last one.
TEST_F(LocalizadorGradeTest, LanguageNumberIsClampedToTheFile)
{
    ASSERT_TRUE(localizador.LoadFromFile(Arquivo("[Português]\nsdxNoData=Sem dados\n")));
    // With one language the only valid number is 0, so 1 comes down to it and -4 goes up to it.
    localizador.SetLanguage(1);
    EXPECT_EQ(localizador.Language(), 0);
    localizador.SetLanguage(-4);
    EXPECT_EQ(localizador.Language(), 0);
    localizador.SetActive(true);
    EXPECT_EQ(localizador.Translate("sdxNoData", "No data"), "Sem dados");
}

TEST_F(LocalizadorGradeTest, AFileWithoutLanguagesLoadsNothing)
{
    // An entry before any [section] belongs to no language, so the load reports failure.
    EXPECT_FALSE(localizador.LoadFromFile(Arquivo("sdxNoData=Sem dados\n")));
    EXPECT_EQ(localizador.LanguageCount(), 0);
}

} // namespace
