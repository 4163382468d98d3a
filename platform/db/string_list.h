#pragma once
// A list of text lines: the SQL of a query (code inserts at "/* Clausula WHERE */" and replaces
// from "/* Clausula ORDER BY */"), and name=value parameter lists. Every change notifies the owner.
#include <QString>
#include <QStringList>

#include <functional>

namespace vex::platform {

class StringList {
public:
    StringList() = default;
    StringList(const StringList &other) : lines_(other.lines_) {}
    StringList &operator=(const StringList &other);
    StringList &operator=(const QStringList &lines);

    // Called after every change (the owning query closes and reads its parameters again).
    std::function<void()> OnChange;

    int Count() const { return static_cast<int>(lines_.size()); }
    int count() const { return Count(); }
    int size() const { return Count(); }
    bool isEmpty() const { return lines_.isEmpty(); }
    const QString &operator[](int index) const { return lines_.at(index); }
    const QString &at(int index) const { return lines_.at(index); }
    const QString &Strings(int index) const { return lines_.at(index); }
    void SetStrings(int index, const QString &line);
    const QStringList &Lines() const { return lines_; }
    QStringList::const_iterator begin() const { return lines_.begin(); }
    QStringList::const_iterator end() const { return lines_.end(); }

    // The lines joined with "\n" and a final line break, as the desktop toolkit's Text property.
    QString Text() const;
    QString text() const { return Text(); }
    // Replaces the whole list; the text is split at CR LF, LF or CR.
    void SetText(const QString &text);
    void setText(const QString &text) { SetText(text); }

    void Add(const QString &line); // a text with line breaks adds several lines
    void add(const QString &line) { Add(line); }
    void append(const QString &line) { Add(line); }
    void Insert(int index, const QString &line);
    void insert(int index, const QString &line) { Insert(index, line); }
    void Delete(int index);
    void removeAt(int index) { Delete(index); }
    void Clear();
    void clear() { Clear(); }
    // Drops the lines from `index` to the end.
    void Truncate(int index);

    // The first line equal to `line` (case-insensitive, as the desktop toolkit), or -1.
    int IndexOf(const QString &line) const;
    int indexOf(const QString &line) const { return IndexOf(line); }
    // The first line that contains `text` (case-insensitive), from `from` on, or -1.
    int IndexOfContaining(const QString &text, int from = 0) const;
    bool Contains(const QString &text) const { return IndexOfContaining(text) >= 0; }

    // Name=value lines. Names are found without regard to case; the first line wins.
    int IndexOfName(const QString &name) const;
    QString Names(int index) const;
    QString ValueFromIndex(int index) const;
    // The value of the first line with that name, or "" when there is none.
    QString Values(const QString &name) const;
    // Replaces the first line with that name, or adds one; an empty value removes the line.
    void SetValue(const QString &name, const QString &value);

    // Several changes, one notification.
    void BeginUpdate();
    void EndUpdate();

private:
    void Changed();
    QStringList lines_;
    int updating_ = 0;
    bool pending_ = false;
};

} // namespace vex::platform
