#pragma once
// The library's language switch. Languages are numbered 1 Portuguese, 2 Spanish, 3 English; the
// Portuguese texts are the source strings, so Portuguese needs no translator. Each catalogue is a
// compiled Qt Linguist file per language ("<base>_es.qm", "<base>_en.qm"). Switching installs the
// translators of the active language and tells every open form to retranslate itself. Any other
// language number is kept as given and shows the Portuguese texts.
//
// Each language has its locale (Brazilian Portuguese, Spanish, English), which the forms give
// their widgets (calendars, number separators), and Qt's own texts (standard buttons, context
// menus, file dialogs) come from Qt's shipped catalogue of that locale when it is installed.
#include <QLocale>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QTranslator;

namespace vex::platform {

class LangDispatcher : public QObject {
    Q_OBJECT
public:
    static constexpr int Portuguese = 1;
    static constexpr int Spanish = 2;
    static constexpr int English = 3;

    explicit LangDispatcher(QObject *parent = nullptr);
    ~LangDispatcher() override;

    // Adds a catalogue by its base path, e.g. ":/vex/i18n/platform_ui"; the active language's
    // file of it is loaded at once.
    void AddCatalog(const QString &basePath);

    int ActiveLanguage() const { return language_; }
    void SetActiveLanguage(int language);

    // The text of the active language for a source text, looked up in this dispatcher's own
    // catalogues only, so that two libraries in one process keep their own languages.
    QString Translate(const char *context, const char *sourceText) const;

    // The file suffix of a language ("es", "en"), empty for Portuguese and unknown numbers.
    static QString Suffix(int language);
    // The locale of a language: Brazilian Portuguese for 1 and unknown numbers.
    static QLocale LocaleOf(int language);
    QLocale Locale() const { return LocaleOf(language_); }
    // True when Qt's own catalogue of the active language is in place.
    bool QtCatalogLoaded() const { return qtTranslator_ != nullptr; }

signals:
    // Sent after the translators of the new language are in place.
    void LanguageChanged(int language);

private:
    void LoadTranslators();
    void UninstallTranslators();

    int language_ = Portuguese;
    QStringList catalogs_;
    std::vector<std::unique_ptr<QTranslator>> translators_;
    std::unique_ptr<QTranslator> qtTranslator_;
};

} // namespace vex::platform
