/*
 * Translates an input mask into Qt's notation and turns the text of a masked edit back into a
 * value to store. The constructor splits off the two options after the mask, then walks the mask,
 * building qtMask_ and, beside it, literal_ with one entry for each displayed position. IsBlank
 * and ValueOf read literal_ to tell fixed characters from typed ones, so the two must grow
 * together.
 */
#include "platform/ui/edit_mask.h"

namespace vex::platform {

namespace {

// Characters with a meaning in Qt's masks; as literals they are escaped.
bool QtMeta(QChar c)
{
    return QStringLiteral("AaNnXx90Dd#HhBb><!\\[]{};").contains(c);
}

// The mask part of the desktop toolkit's notation, up to the first ';' that is not escaped.
int MaskEnd(const QString &mask)
{
    // A backslash skips the character after it: in "99\;99;0" the ';' at index 3 is passed over
    // and 6 is returned. Without a separator the result is the full length.
    for (int i = 0; i < mask.size(); ++i) {
        if (mask[i] == u'\\')
            ++i;
        else if (mask[i] == u';')
            return i;
    }
    return mask.size();
}

} // namespace

EditMask::EditMask(const QString &mask)
{
    if (mask.isEmpty())
        return;
    const int end = MaskEnd(mask);
    // For "!90:00;1; " end is 6 and the sections are "1" and " ", so literals are saved and the
    // blank is a space.
    const QStringList sections = mask.mid(end + 1).split(u';');
    if (end < mask.size() && !sections.isEmpty() && sections[0] == QStringLiteral("0"))
        saveLiterals_ = false;
    if (sections.size() > 1 && !sections[1].isEmpty())
        blank_ = sections[1].at(0);

    // An escaped literal takes two characters in qtMask_ but one position on screen, hence a
    // single entry in literal_. The case marks '>', '<' and '!' take no position and add none.
    auto literal = [this](QChar c) {
        if (QtMeta(c))
            qtMask_ += u'\\';
        qtMask_ += c;
        literal_.append(true);
    };
    auto input = [this](QChar qt) {
        qtMask_ += qt;
        literal_.append(false);
    };
    for (int i = 0; i < end; ++i) {
        const QChar c = mask[i];
        switch (c.unicode()) {
        case '!':
            break; // leading blanks: Qt keeps the positions as they are
        case '>':
            qtMask_ += u'>';
            break;
        case '<':
            if (i + 1 < end && mask[i + 1] == u'>') {
                qtMask_ += u'!';
                ++i;
            } else {
                qtMask_ += u'<';
            }
            break;
        case '\\':
            // A backslash that ends the mask has nothing to escape and is dropped.
            if (i + 1 < end)
                literal(mask[++i]);
            break;
        // The two notations use '0' and '9' the opposite way round, so "90:00" becomes "09:99".
        case '0':
            input(u'9');
            break;
        case '9':
            input(u'0');
            break;
        case '#':
            input(u'#');
            break;
        case 'L':
            input(u'A');
            break;
        case 'l':
            input(u'a');
            break;
        case 'A':
            input(u'N');
            break;
        case 'a':
            input(u'n');
            break;
        case 'C':
            input(u'X');
            break;
        case 'c':
            input(u'x');
            break;
        default:
            literal(c);
            break;
        }
    }
    // A mask that yields no characters gets no blank suffix either, so IsEmpty() stays true and
    // ValueOf returns the text unchanged.
    if (!qtMask_.isEmpty())
        qtMask_ += u';' + QString(blank_);
}

bool EditMask::IsBlank(const QString &text) const
{
    for (int i = 0; i < text.size(); ++i) {
        const bool isLiteral = i < literal_.size() && literal_[i];
        if (!isLiteral && text[i] != blank_ && text[i] != u' ')
            return false;
    }
    return true;
}

QString EditMask::ValueOf(const QString &text) const
{
    if (IsEmpty())
        return text;
    if (IsBlank(text))
        return {};
    QString value;
    for (int i = 0; i < text.size(); ++i) {
        const bool isLiteral = i < literal_.size() && literal_[i];
        // With literals not saved, "12:30" under "99:99;0" gives "1230"; with them saved it stays
        // "12:30".
        if (isLiteral) {
            if (saveLiterals_)
                value += text[i];
        } else {
            value += text[i] == blank_ ? QChar(u' ') : text[i];
        }
    }
    return value;
}

} // namespace vex::platform
