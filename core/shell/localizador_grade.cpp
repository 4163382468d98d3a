/*
 * Parses the translation file into a list of languages and looks texts up in the chosen one.
 * Loading must come before activation, because activation is refused while the list is empty.
 */
#include "core/shell/localizador_grade.h"

#include <QFile>
#include <QStringList>

#include <algorithm>

LocalizadorGrade::LocalizadorGrade(QObject *parent) : QObject(parent) {}

bool LocalizadorGrade::LoadFromFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Filled apart from the member, so a failed load keeps the languages already in use.
    std::vector<LanguageTexts> languages;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    for (QString line : lines) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            languages.push_back({line.mid(1, line.size() - 2).trimmed(), {}});
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        // Splits at the first equals sign: a=b=c gives id a and text b=c. Lines without an id or
        // before the first section are skipped, and a repeated id keeps its last text.
        if (equals > 0 && !languages.empty())
            languages.back().texts[line.left(equals).trimmed()] = line.mid(equals + 1).trimmed();
    }
    if (languages.empty())
        return false;
    languages_ = std::move(languages);
    // Clamps the current index again, since the new file may hold fewer languages: index 2 becomes
    // 1 with two.
    SetLanguage(language_);
    return true;
}

void LocalizadorGrade::SetLanguage(int index)
{
    language_ = languages_.empty() ? 0 : std::clamp(index, 0, LanguageCount() - 1);
}

QString LocalizadorGrade::Translate(const QString &id, const QString &builtIn) const
{
    if (!active_)
        return builtIn;
    const auto &texts = languages_.at(language_).texts;
    const auto found = texts.find(id);
    return found == texts.end() ? builtIn : found->second;
}
