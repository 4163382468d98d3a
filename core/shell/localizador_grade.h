#pragma once
// The grid toolkit's localizer: texts of the grids' own captions in several languages, read from
// an INI file where each [section] is one language, in file order, holding id=text lines.
// Inactive until a file is loaded and it is switched on; inactive, every text stays built in.
#include <QObject>
#include <QString>

#include <map>
#include <vector>

class LocalizadorGrade : public QObject {
    Q_OBJECT
public:
    explicit LocalizadorGrade(QObject *parent = nullptr);

    // Reads the file; false (and nothing loaded) when it cannot be read or defines no language.
    bool LoadFromFile(const QString &path);
    int LanguageCount() const { return static_cast<int>(languages_.size()); }
    QString LanguageName(int index) const { return languages_.at(index).name; }

    // The language in use, counted from 0; a number outside the file's languages is clamped.
    int Language() const { return language_; }
    void SetLanguage(int index);

    bool Active() const { return active_; }
    void SetActive(bool active) { active_ = active && !languages_.empty(); }

    // The text of the active language for an id, or the built-in text.
    QString Translate(const QString &id, const QString &builtIn) const;

private:
    struct LanguageTexts {
        QString name;
        std::map<QString, QString> texts;
    };
    std::vector<LanguageTexts> languages_;
    int language_ = 0;
    bool active_ = false;
};
