/*
 * Holds the active language and the translators loaded for it. AddCatalog and SetActiveLanguage
 * both go through LoadTranslators, which drops every loaded translator and loads the full set
 * again from catalogs_. The translators are owned here, while the application holds only plain
 * pointers to them, so they are removed from it before they are freed.
 */
#include "platform/ui/lang_dispatcher.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace vex::platform {

LangDispatcher::LangDispatcher(QObject *parent) : QObject(parent) {}

LangDispatcher::~LangDispatcher()
{
    UninstallTranslators();
}

QString LangDispatcher::Suffix(int language)
{
    switch (language) {
    case Spanish:
        return QStringLiteral("es");
    case English:
        return QStringLiteral("en");
    default:
        return {};
    }
}

QLocale LangDispatcher::LocaleOf(int language)
{
    switch (language) {
    case Spanish:
        return QLocale(QLocale::Spanish, QLocale::Spain);
    case English:
        return QLocale(QLocale::English, QLocale::UnitedStates);
    default:
        return QLocale(QLocale::Portuguese, QLocale::Brazil);
    }
}

void LangDispatcher::AddCatalog(const QString &basePath)
{
    // A path added twice is ignored, so its file is not installed twice.
    if (catalogs_.contains(basePath))
        return;
    catalogs_.append(basePath);
    LoadTranslators();
}

void LangDispatcher::SetActiveLanguage(int language)
{
    language_ = language;
    LoadTranslators();
    // Sent even when the number is the same as before, and only after loading, so a receiver that
    // translates its texts at once gets the new ones.
    emit LanguageChanged(language_);
}

void LangDispatcher::UninstallTranslators()
{
    // At process exit Qt's application object may be gone already, and its translators with it.
    if (QCoreApplication::instance()) {
        for (auto &translator : translators_)
            QCoreApplication::removeTranslator(translator.get());
        if (qtTranslator_)
            QCoreApplication::removeTranslator(qtTranslator_.get());
    }
    translators_.clear();
    qtTranslator_.reset();
}

void LangDispatcher::LoadTranslators()
{
    UninstallTranslators();
    // Qt's own texts are English at source, so Portuguese needs Qt's catalogue as well.
    auto qt = std::make_unique<QTranslator>();
    if (qt->load(Locale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(qt.get());
        qtTranslator_ = std::move(qt);
    }
    // This return comes after Qt's catalogue is loaded, because Portuguese has no suffix but still
    // needs Qt's texts.
    const QString suffix = Suffix(language_);
    if (suffix.isEmpty())
        return;
    for (const QString &base : catalogs_) {
        auto translator = std::make_unique<QTranslator>();
        // A catalogue without a file for this language is passed over and the others still load.
        // The base "app" in Spanish is read from "app_es.qm".
        if (!translator->load(base + QLatin1Char('_') + suffix + QStringLiteral(".qm")))
            continue;
        // Installed in the application as well, so that the forms' own tr() texts follow.
        QCoreApplication::installTranslator(translator.get());
        // Moving the unique_ptr leaves the translator at its address, so the pointer the
        // application was given stays valid as the vector grows.
        translators_.push_back(std::move(translator));
    }
}

QString LangDispatcher::Translate(const char *context, const char *sourceText) const
{
    // The catalogue added last is asked first, so it can override the texts of earlier ones, as in
    // Qt's own lookup. A text found in none of them comes back as the source text.
    for (auto it = translators_.rbegin(); it != translators_.rend(); ++it) {
        const QString text = (*it)->translate(context, sourceText);
        if (!text.isEmpty())
            return text;
    }
    return QString::fromUtf8(sourceText);
}

} // namespace vex::platform
