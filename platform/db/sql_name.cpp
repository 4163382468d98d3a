/*
 * Decides whether a text is a plain SQL name by an allowed set of characters. The list test splits
 * on commas and applies the single-name test to each item, and the Require functions turn a false
 * answer into an exception.
 */
#include "platform/db/sql_name.h"

#include "platform/db/errors.h"

#include <QStringList>

namespace vex::platform {

namespace {

bool Letter(QChar c)
{
    // Only ASCII letters count; QChar::isLetter would also accept accented ones.
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
}

bool Digit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// One part of a name: starts with a letter or "_", goes on with letters, digits or "_".
bool NamePart(const QString &part)
{
    if (part.isEmpty() || !Letter(part[0]))
        return false;
    for (QChar c : part) {
        if (!Letter(c) && !Digit(c))
            return false;
    }
    return true;
}

[[noreturn]] void Refuse(const QString &argument, const QString &text)
{
    // The two-argument arg() fills both places in one pass, so a "%1" inside the refused text
    // stays as it is.
    throw Exception(
        QStringLiteral("Nome inválido em %1: \"%2\". Use apenas letras, dígitos, \"_\" e \".\".")
            .arg(argument, text));
}

} // namespace

bool IsSqlName(const QString &name)
{
    // The split keeps empty parts, so "", ".A" and "A..B" are refused by NamePart.
    const QStringList parts = name.trimmed().split(u'.');
    for (const QString &part : parts) {
        if (!NamePart(part))
            return false;
    }
    return true;
}

bool IsSqlNameList(const QString &names)
{
    // Blanks around an item are allowed, but "A,,B", a final comma and "*" are refused.
    const QStringList items = names.split(u',');
    for (const QString &item : items) {
        if (!IsSqlName(item))
            return false;
    }
    return true;
}

void RequireSqlName(const QString &name, const QString &argument)
{
    if (!IsSqlName(name))
        Refuse(argument, name);
}

void RequireSqlNameList(const QString &names, const QString &argument)
{
    if (!IsSqlNameList(names))
        Refuse(argument, names);
}

} // namespace vex::platform
