// Languages 1 Portuguese, 2 Spanish, 3 English: switching retranslates open forms and the
// captions of the standard dialogs; other numbers fall back to the Portuguese texts.
#include "platform/ui/application.h"
#include "platform/ui/dialog_captions.h"
#include "platform/ui/qt_dialogs.h"

#include <QCoreApplication>
#include <QPushButton>

#include <gtest/gtest.h>

#include "tests/platform/ui/qstring_printer.h"

using namespace vex::platform;

namespace {

// A form with texts of its own, set in Retranslate like every translated form.
class TF_Teste : public Form {
public:
    explicit TF_Teste(Application &app) : Form(app, nullptr), B_Novo(new QPushButton(this))
    {
        Retranslate();
    }
    QPushButton *B_Novo;
    QString pergunta;
    int retranslations = 0;
    void Retranslate() override
    {
        ++retranslations;
        B_Novo->setText(QCoreApplication::translate("TF_Teste", "&Novo"));
        pergunta = QCoreApplication::translate("TF_Teste", "Deseja excluir registro?");
    }
};

const char *TestCatalog = ":/vex/test/i18n/ui_test";

// Puts the language of the library's own application object back after a test.
class LanguageGuard {
public:
    ~LanguageGuard() { Application::Instance().Language().SetActiveLanguage(1); }
};

} // namespace

// An open form follows each switch at once; a number outside 1 to 3 is kept and shows Portuguese.
TEST(Translation, SwitchingRetranslatesAnOpenForm)
{
    Application app;
    app.Language().AddCatalog(TestCatalog);
    TF_Teste form(app);
    form.Show();
    ASSERT_EQ(form.B_Novo->text(), "&Novo");

    struct Case {
        int language;
        const char *caption;
        const char *question;
    };
    const Case cases[] = {
        {2, "&Nuevo", "Desea borrar el registro?"}, {3, "&New", "Do you delete record?"},
        {1, "&Novo", "Deseja excluir registro?"},   {2, "&Nuevo", "Desea borrar el registro?"},
        {7, "&Novo", "Deseja excluir registro?"},   {0, "&Novo", "Deseja excluir registro?"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.language);
        const int before = form.retranslations;
        app.Language().SetActiveLanguage(c.language);
        EXPECT_EQ(app.Language().ActiveLanguage(), c.language);
        EXPECT_EQ(form.retranslations, before + 1);
        EXPECT_EQ(form.B_Novo->text(), c.caption);
        EXPECT_EQ(form.pergunta, c.question);
    }
}

// The buttons and captions of message dialogs are in the library's active language.
TEST(Translation, DialogCaptionsFollowTheActiveLanguage)
{
    LanguageGuard guard;
    struct Case {
        int language;
        const char *yes, *no, *ok, *cancel, *warning;
    };
    const Case cases[] = {
        {1, "&Sim", "&Não", "OK", "Cancelar", "Aviso"},
        {2, "&Sí", "&No", "Aceptar", "Cancelar", "Advertencia"},
        {3, "&Yes", "&No", "OK", "Cancel", "Warning"},
        {9, "&Sim", "&Não", "OK", "Cancelar", "Aviso"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.language);
        Application::Instance().Language().SetActiveLanguage(c.language);
        EXPECT_EQ(ButtonCaption(mrYes), QString::fromUtf8(c.yes));
        EXPECT_EQ(ButtonCaption(mrNo), QString::fromUtf8(c.no));
        EXPECT_EQ(ButtonCaption(mrOk), QString::fromUtf8(c.ok));
        EXPECT_EQ(ButtonCaption(mrCancel), QString::fromUtf8(c.cancel));
        EXPECT_EQ(MessageCaption(Message::Warning), QString::fromUtf8(c.warning));
    }
}

// Another library's language does not change this one's dialog texts.
TEST(Translation, EachLibraryKeepsItsLanguage)
{
    LanguageGuard guard;
    Application other;
    other.Language().SetActiveLanguage(3);
    EXPECT_EQ(ButtonCaption(mrYes), "&Sim");
    EXPECT_EQ(other.Language().Translate("vex::platform::DialogCaptions", "&Sim"), "&Yes");
}

// The Qt message box offers the buttons in the active language, answers with the button's
// result, and Esc gives Cancel when offered, else No.
TEST(Translation, QtMessageBoxButtonsAndAnswers)
{
    LanguageGuard guard;
    Application::Instance().Language().SetActiveLanguage(2);
    auto box = QtDialogs::BuildMessageBox("Desea gravar el registro?", "Confirmación",
                                          Message::Confirmation, Buttons::YesNoCancel);
    QStringList captions;
    for (QAbstractButton *button : box->buttons())
        captions << button->text();
    captions.sort();
    EXPECT_EQ(captions, QStringList({"&No", "&Sí", "Cancelar"}));
    EXPECT_EQ(box->escapeButton()->text(), "Cancelar");
    EXPECT_EQ(box->text(), "Desea gravar el registro?");

    for (QAbstractButton *button : box->buttons()) {
        if (button->text() == "&No")
            button->click();
    }
    EXPECT_EQ(QtDialogs::ResultOf(*box), mrNo);

    auto question = QtDialogs::BuildMessageBox("?", "", Message::Confirmation, Buttons::YesNo);
    EXPECT_EQ(question->escapeButton()->text(), "&No");
    auto warning = QtDialogs::BuildMessageBox("!", "", Message::Warning, Buttons::Ok);
    EXPECT_EQ(warning->escapeButton()->text(), "Aceptar");
    EXPECT_EQ(QtDialogs::ResultOf(*warning), mrOk);
}

// File filters written as description|pattern pairs become Qt's filter text.
TEST(QtDialogsFilter, DescriptionPatternPairsBecomeQtFilters)
{
    EXPECT_EQ(QtDialogs::QtFilter("All Files (*.*)|*.*"), "All Files (*.*)");
    EXPECT_EQ(QtDialogs::QtFilter("PDF|*.pdf|Planilhas|*.xls;*.xlsx"),
              "PDF (*.pdf);;Planilhas (*.xls *.xlsx)");
    EXPECT_EQ(QtDialogs::QtFilter("*.*"), "*.*");
}
