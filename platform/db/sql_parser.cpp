#include "platform/db/sql_parser.h"

namespace vex::platform {

namespace {

bool IsNameStart(QChar c)
{
    return c.isLetter() || c == u'_';
}

bool IsNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#';
}

bool IsIdentifierChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// A dollar-quote tag starting at i ("$$" or "$tag$"), or an empty string when there is none.
QString DollarTag(const QString &sql, int i)
{
    int j = i + 1;
    if (j < sql.size() && sql[j] == u'$')
        return QStringLiteral("$$");
    if (j >= sql.size() || !IsNameStart(sql[j]))
        return {};
    while (j < sql.size() && (sql[j].isLetterOrNumber() || sql[j] == u'_'))
        ++j;
    if (j < sql.size() && sql[j] == u'$')
        return sql.mid(i, j - i + 1);
    return {};
}

// The position just after the quoted text that starts at `start` (a doubled quote stays inside;
// with escapes a backslash takes the next character along), or the end of the text.
int QuotedEnd(const QString &sql, int start, QChar quote, bool escapes)
{
    const int n = int(sql.size());
    int j = start + 1;
    while (j < n) {
        if (escapes && sql[j] == u'\\') {
            j += 2;
            continue;
        }
        if (sql[j] == quote) {
            if (j + 1 < n && sql[j + 1] == quote) {
                j += 2;
                continue;
            }
            return j + 1;
        }
        ++j;
    }
    return n;
}

} // namespace

ParsedSql ParseSql(const QString &sql)
{
    ParsedSql out;
    out.text.reserve(sql.size() + 8);
    const int n = int(sql.size());
    int i = 0;
    int tokenEnd = -1; // just after the last string, quoted name, comment or dollar quote
    auto copyUntil = [&](int end) {
        out.text += QStringView(sql).mid(i, end - i);
        i = end;
    };
    // True when the character at p continues an identifier or keyword written before it.
    auto continuesWord = [&](int p) {
        return p > 0 && p != tokenEnd && IsIdentifierChar(sql[p - 1]);
    };
    while (i < n) {
        QChar c = sql[i];
        QChar next = i + 1 < n ? sql[i + 1] : QChar();
        if (c == u'\'') {
            // A string; E'…' strings also escape with a backslash.
            bool escapes =
                i > 0 && (sql[i - 1] == u'E' || sql[i - 1] == u'e') && !continuesWord(i - 1);
            copyUntil(QuotedEnd(sql, i, u'\'', escapes));
            tokenEnd = i;
        } else if (c == u'"') {
            copyUntil(QuotedEnd(sql, i, u'"', false));
            tokenEnd = i;
        } else if (c == u'-' && next == u'-') {
            int j = i + 2;
            while (j < n && sql[j] != u'\n' && sql[j] != u'\r')
                ++j;
            copyUntil(j);
            tokenEnd = i;
        } else if (c == u'/' && next == u'*') {
            // Block comments nest, as in PostgreSQL.
            int depth = 1, j = i + 2;
            while (j < n && depth > 0) {
                if (sql[j] == u'/' && j + 1 < n && sql[j + 1] == u'*') {
                    ++depth;
                    j += 2;
                } else if (sql[j] == u'*' && j + 1 < n && sql[j + 1] == u'/') {
                    --depth;
                    j += 2;
                } else {
                    ++j;
                }
            }
            copyUntil(j);
            tokenEnd = i;
        } else if (c == u'$' && !continuesWord(i)) {
            QString tag = DollarTag(sql, i);
            if (tag.isEmpty()) {
                copyUntil(i + 1);
                continue;
            }
            int close = int(sql.indexOf(tag, i + tag.size()));
            copyUntil(close < 0 ? n : close + int(tag.size()));
            tokenEnd = i;
        } else if (c == u':') {
            if (next == u':') {
                out.text += u':';
                i += 2;
            } else if (!next.isNull() && (IsNameStart(next) || next.isDigit())) {
                int j = i + 1;
                while (j < n && IsNameChar(sql[j]))
                    ++j;
                QString name = sql.mid(i + 1, j - i - 1);
                int index = -1;
                for (size_t k = 0; k < out.names.size(); ++k)
                    if (out.names[k].compare(name, Qt::CaseInsensitive) == 0) {
                        index = int(k);
                        break;
                    }
                if (index < 0) {
                    index = int(out.names.size());
                    out.names.push_back(name);
                }
                out.occurrences.push_back(index);
                out.text += u'$';
                out.text += QString::number(index + 1);
                i = j;
            } else {
                copyUntil(i + 1);
            }
        } else {
            int j = i + 1;
            while (j < n) {
                QChar d = sql[j];
                if (d == u'\'' || d == u'"' || d == u'-' || d == u'/' || d == u'$' || d == u':')
                    break;
                ++j;
            }
            copyUntil(j);
        }
    }
    return out;
}

} // namespace vex::platform
