/*
 * Turns values into printed text. ValueText picks the formatter by the value's type, and a text
 * with a format goes on to FormatMaskText. That routine first takes the optional sections off the
 * end of the mask, then walks the remaining layout, drawing characters from the text as positions
 * come up.
 */
#include "platform/report/display_text.h"

#include "platform/db/format.h"

namespace vex::platform {

// For example, "000.000;0;" with "1234" gives "123.4" and two spaces: the point comes from the
// mask, and the two positions without a character take the blank, a space because the third
// section is empty.
QString FormatMaskText(const QString &mask, const QString &text)
{
    QStringList sections = mask.split(u';');
    QChar blank = u'_';
    bool literalsInText = false;
    // Sections are taken from the end, so with more than three the extra semicolons stay in the
    // layout. With fewer than three the blank remains '_'.
    if (sections.size() >= 3) {
        const QString blankSection = sections.takeLast();
        blank = blankSection.isEmpty() ? QChar(u' ') : blankSection[0];
    }
    // Three sections have become two by now, so the last one is the literals flag in either case.
    if (sections.size() >= 2)
        literalsInText = sections.takeLast() == u"1";
    const QString layout = sections.join(u';');

    QString out;
    qsizetype next = 0;
    enum class Case { Keep, Upper, Lower } letterCase = Case::Keep;
    for (qsizetype i = 0; i < layout.size(); ++i) {
        const QChar m = layout[i];
        if (m == u'>' || m == u'<') {
            // "<>" is read as one mark that ends the case change, so its second character must be
            // skipped or it would switch to upper case.
            const bool both = m == u'<' && i + 1 < layout.size() && layout[i + 1] == u'>';
            letterCase = both ? Case::Keep : (m == u'>' ? Case::Upper : Case::Lower);
            i += both ? 1 : 0;
            continue;
        }
        if (m == u'!')
            continue;
        if (QStringLiteral("09#LlAaCc").contains(m)) {
            // `next` advances only while text remains, so a short text fills the later positions
            // with blanks.
            QChar c = next < text.size() ? text[next++] : blank;
            if (letterCase == Case::Upper)
                c = c.toUpper();
            else if (letterCase == Case::Lower)
                c = c.toLower();
            out += c;
            continue;
        }
        // A backslash at the very end has nothing to quote and prints as itself.
        const QChar literal = (m == u'\\' && i + 1 < layout.size()) ? layout[++i] : m;
        out += literal == u'_' ? QChar(u' ') : literal;
        // The text carries its own literals, so one character is passed over for each printed:
        // "00-00;1;_" with "12-34" gives "12-34", not "12--3".
        if (literalsInText && next < text.size())
            ++next;
    }
    // Characters of the text beyond the last position are left out.
    return out;
}

QString ValueText(const Variant &value, const QString &displayFormat)
{
    switch (value.GetType()) {
    case Variant::Type::Null:
    case Variant::Type::Blob:
        return QString();
    case Variant::Type::Integer:
        // With a format, integers go through Decimal and so share its number pictures.
        return displayFormat.isEmpty()
                   ? IntToStr(value.IntegerValue())
                   : FormatDecimal(displayFormat, Decimal(value.IntegerValue()));
    case Variant::Type::Decimal:
        return displayFormat.isEmpty() ? DecimalToStr(value.DecimalValue())
                                       : FormatDecimal(displayFormat, value.DecimalValue());
    case Variant::Type::Float:
        return displayFormat.isEmpty() ? FloatToStr(value.FloatValue())
                                       : FormatFloat(displayFormat, value.FloatValue());
    case Variant::Type::DateTime:
        return displayFormat.isEmpty() ? DateTimeToStr(value.DateTimeValue())
                                       : FormatDateTime(displayFormat, value.DateTimeValue());
    // The display format has no effect on booleans.
    case Variant::Type::Boolean:
        return value.BooleanValue() ? QStringLiteral("True") : QStringLiteral("False");
    case Variant::Type::Text:
        return displayFormat.isEmpty() ? value.TextValue()
                                       : FormatMaskText(displayFormat, value.TextValue());
    }
    return QString();
}

} // namespace vex::platform
