/*
 * Keeps a list of lines that can also be read as "name=value" pairs. The methods that alter the
 * lines end in Changed, which calls OnChange at once or, between BeginUpdate and EndUpdate, only
 * notes that a call is due. The pair methods are built on the line methods, so they notify the
 * same way.
 */
#include "platform/db/string_list.h"

#include <QRegularExpression>

namespace vex::platform {

namespace {
QStringList SplitLines(const QString &text)
{
    // "\r\n" is tried first so that it counts as one break: "a\r\nb\n" gives "a" and "b". Empty
    // text gives no lines.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\n|\r"));
    QStringList lines = text.split(breaks);
    // A final line break ends the last line rather than starting an empty one.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}
} // namespace

StringList &StringList::operator=(const StringList &other)
{
    // Only the lines are copied; the handler and the update count stay this list's own, and
    // assigning a list to itself notifies nobody.
    if (this != &other) {
        lines_ = other.lines_;
        Changed();
    }
    return *this;
}

StringList &StringList::operator=(const QStringList &lines)
{
    lines_ = lines;
    Changed();
    return *this;
}

void StringList::Changed()
{
    if (updating_ > 0) {
        pending_ = true;
        return;
    }
    if (OnChange)
        OnChange();
}

void StringList::BeginUpdate()
{
    ++updating_;
}

void StringList::EndUpdate()
{
    // Updates nest: only the outermost end notifies, once however many changes were made, and not
    // at all if there were none. An end without a begin is ignored.
    if (updating_ > 0 && --updating_ == 0 && pending_) {
        // Cleared before the handler runs, so that an update the handler opens starts with nothing
        // pending.
        pending_ = false;
        Changed();
    }
}

void StringList::SetStrings(int index, const QString &line)
{
    // Unlike Add, this stores the line unsplit; the index must exist.
    lines_[index] = line;
    Changed();
}

QString StringList::Text() const
{
    QString text;
    for (const QString &line : lines_) {
        text += line;
        // The last line gets a break too, which SplitLines takes off again, so a final empty line
        // survives Text followed by SetText.
        text += u'\n';
    }
    return text;
}

void StringList::SetText(const QString &text)
{
    lines_ = SplitLines(text);
    Changed();
}

void StringList::Add(const QString &line)
{
    if (line.contains(u'\n') || line.contains(u'\r'))
        lines_ << SplitLines(line);
    else
        lines_ << line;
    Changed();
}

void StringList::Insert(int index, const QString &line)
{
    lines_.insert(index, line);
    Changed();
}

void StringList::Delete(int index)
{
    lines_.removeAt(index);
    Changed();
}

void StringList::Clear()
{
    lines_.clear();
    Changed();
}

void StringList::Truncate(int index)
{
    if (index < lines_.size()) {
        lines_.erase(lines_.begin() + index, lines_.end());
        Changed();
    }
}

int StringList::IndexOf(const QString &line) const
{
    for (int i = 0; i < lines_.size(); ++i)
        if (lines_[i].compare(line, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int StringList::IndexOfContaining(const QString &text, int from) const
{
    // A negative start searches from the first line.
    for (int i = std::max(0, from); i < lines_.size(); ++i)
        if (lines_[i].contains(text, Qt::CaseInsensitive))
            return i;
    return -1;
}

int StringList::IndexOfName(const QString &name) const
{
    for (int i = 0; i < lines_.size(); ++i)
        if (Names(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString StringList::Names(int index) const
{
    const QString &line = lines_.at(index);
    int eq = int(line.indexOf(u'='));
    // A line without "=" has an empty name.
    return eq < 0 ? QString() : line.left(eq);
}

QString StringList::ValueFromIndex(int index) const
{
    const QString &line = lines_.at(index);
    int eq = int(line.indexOf(u'='));
    // Only the first "=" separates: "A=B=C" has the name "A" and the value "B=C".
    return eq < 0 ? QString() : line.mid(eq + 1);
}

QString StringList::Values(const QString &name) const
{
    int i = IndexOfName(name);
    return i < 0 ? QString() : ValueFromIndex(i);
}

void StringList::SetValue(const QString &name, const QString &value)
{
    int i = IndexOfName(name);
    // An empty value removes the first line of that name, since Values answers the same for an
    // empty value as for a missing name.
    if (value.isEmpty()) {
        if (i >= 0)
            Delete(i);
        return;
    }
    if (i >= 0)
        SetStrings(i, name + u'=' + value);
    else
        Add(name + u'=' + value);
}

} // namespace vex::platform
