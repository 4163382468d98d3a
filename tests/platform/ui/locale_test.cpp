// Each language gives the library's forms its locale (1 Brazilian Portuguese, 2 Spanish,
// 3 English): the calendar of a date edit names months and weekdays in it, a number edit writes
// and reads its separators, and Qt's own texts come from Qt's catalogue of that language.
#include "platform/ui/application.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/numeric_edit.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "tests/platform/ui/qstring_printer.h"

using namespace vex::platform;

namespace {

class LocaleForm : public Form {
public:
    explicit LocaleForm(Application &app) : Form(app, nullptr)
    {
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(Date = new DateEdit(this));
        layout->addWidget(Number = new NumericEdit(this));
        layout->addWidget(Other = new NumericEdit(this));
        layout->addWidget(Elsewhere = new QLineEdit(this));
    }
    DateEdit *Date;
    NumericEdit *Number;
    NumericEdit *Other;
    QLineEdit *Elsewhere;
};

// Switching the language switches the locale of an open form's controls, and what they show.
TEST(LanguageLocale, DateAndNumberEditsFollowTheLanguage)
{
    Application app;
    LocaleForm form(app);
    form.show();
    QApplication::setActiveWindow(&form);
    form.Number->SetValue(Variant(Decimal::Parse("1234.5")));

    const struct {
        int language;
        QLocale::Language locale;
        const char *january, *monday, *shown, *typed;
        const char *typedValue;
    } cases[] = {
        {2, QLocale::Spanish, "enero", "lunes", "1.234,50", "7654,3", "7654.3"},
        {3, QLocale::English, "January", "Monday", "1,234.50", "7,654.3", "7654.3"},
        {1, QLocale::Portuguese, "janeiro", "segunda-feira", "1.234,50", "7654.3", "7654.3"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        app.Language().SetActiveLanguage(c.language);
        EXPECT_EQ(form.Date->locale().language(), c.locale);
        QCalendarWidget *calendar = form.Date->calendarWidget();
        ASSERT_NE(calendar, nullptr);
        EXPECT_EQ(calendar->locale().language(), c.locale);
        EXPECT_EQ(calendar->locale().monthName(1), QString::fromUtf8(c.january));
        EXPECT_EQ(calendar->locale().dayName(1), QString::fromUtf8(c.monday));

        EXPECT_EQ(form.Number->locale().language(), c.locale);
        EXPECT_EQ(form.Number->text(), c.shown);

        // Typed with the language's separators ('.' is the decimal comma where that is a comma).
        form.Other->setFocus();
        form.Other->clear();
        QTest::keyClicks(form.Other, c.typed);
        form.Elsewhere->setFocus();
        EXPECT_EQ(form.Other->Value(), Variant(Decimal::Parse(c.typedValue)));
    }
}

// Puts the language of the library's own application object back after a test.
struct LanguageGuard {
    ~LanguageGuard() { Application::Instance().Language().SetActiveLanguage(1); }
};

// Qt's standard buttons follow the library's language through Qt's own catalogue.
TEST(LanguageLocale, QtStandardButtonsAreTranslated)
{
    LanguageGuard guard;
    Application &app = Application::Instance();
    const struct {
        int language;
        const char *cancel;
    } cases[] = {{1, "Cancelar"}, {2, "Cancelar"}, {3, "Cancel"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        app.Language().SetActiveLanguage(c.language);
        EXPECT_TRUE(app.Language().QtCatalogLoaded());
        QDialogButtonBox box(QDialogButtonBox::Cancel | QDialogButtonBox::Close);
        EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text().remove(u'&'), c.cancel);
    }
    app.Language().SetActiveLanguage(2);
    QDialogButtonBox box(QDialogButtonBox::Close);
    EXPECT_EQ(box.button(QDialogButtonBox::Close)->text().remove(u'&'), "Cerrar");
}

} // namespace
