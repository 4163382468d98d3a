/*
 * Turns filter text into a tree of nodes by recursive descent, then evaluates that tree against
 * one record at a time through a callback that supplies field values. ParseOr calls ParseAnd,
 * which calls ParseNot, so NOT binds tighter than AND and AND tighter than OR; a parenthesis
 * starts again at ParseOr. Nodes hold only field names and constants, so one parse serves any
 * number of records. Types are reconciled at evaluation, in Compare, because the parser knows
 * nothing about the fields.
 */
#include "platform/db/filter_expression.h"

#include "platform/db/errors.h"
#include "platform/db/format.h"

#include <QRegularExpression>

#include <vector>

namespace vex::platform {

namespace {

struct Operand {
    bool isField = false;
    QString name;  // field
    Variant value; // constant
    // A field is read again at each evaluation, while a constant was fixed at parse time. The word
    // NULL gives a constant whose value was never set.
    Variant Read(const FilterExpression::FieldReader &read) const
    {
        return isField ? read(name) : value;
    }
};

// Serves both OR and AND and stops at the first part that decides the result, so later fields may
// not be read.
class Or : public FilterExpression {
public:
    std::vector<std::shared_ptr<const FilterExpression>> parts;
    bool all = false; // AND when set
    bool Evaluate(const FieldReader &read, bool ci) const override
    {
        for (const auto &p : parts) {
            bool v = p->Evaluate(read, ci);
            if (all && !v)
                return false;
            if (!all && v)
                return true;
        }
        // No part decided: under AND all were true, under OR all were false, so the result equals
        // the flag.
        return all;
    }
};

class Not : public FilterExpression {
public:
    std::shared_ptr<const FilterExpression> inner;
    bool Evaluate(const FieldReader &read, bool ci) const override
    {
        // Results are two-valued, with no SQL "unknown": a comparison with a null is false, so NOT
        // (X = 1) is true for a record whose X is null.
        return !inner->Evaluate(read, ci);
    }
};

class IsNull : public FilterExpression {
public:
    Operand operand;
    bool negated = false;
    bool Evaluate(const FieldReader &read, bool) const override
    {
        // Uses the same emptiness test as Comparison, so a value that fails every comparison is
        // one that IS NULL accepts.
        return operand.Read(read).IsNullOrEmpty() != negated;
    }
};

// -1, 0, 1; nullopt when the values cannot be compared.
std::optional<int> Compare(const Variant &a, const Variant &b, bool ci)
{
    using T = Variant::Type;
    try {
        // One numeric side is enough to compare both as decimals, so 10 comes after 9, whereas as
        // text "10" would come before "9". The tests run from numbers to dates to booleans, and
        // text is the last resort.
        if (a.IsNumeric() || b.IsNumeric()) {
            Decimal x = a.AsDecimal(), y = b.AsDecimal();
            return x < y ? -1 : (x == y ? 0 : 1);
        }
        if (a.GetType() == T::DateTime || b.GetType() == T::DateTime) {
            double x = a.AsDateTime().Value(), y = b.AsDateTime().Value();
            return x < y ? -1 : (x == y ? 0 : 1);
        }
        if (a.GetType() == T::Boolean || b.GetType() == T::Boolean)
            return int(a.AsBoolean()) - int(b.AsBoolean());
    } catch (const ConvertError &) {
        return std::nullopt;
    }
    // Letter case matters only here, when neither side is a number, date or boolean.
    int c = a.AsString().compare(b.AsString(), ci ? Qt::CaseInsensitive : Qt::CaseSensitive);
    return c < 0 ? -1 : (c == 0 ? 0 : 1);
}

class Comparison : public FilterExpression {
public:
    Operand left, right;
    QString op;
    bool Evaluate(const FieldReader &read, bool ci) const override
    {
        Variant a = left.Read(read), b = right.Read(read);
        // A null on either side makes every operator false, even <>. "X = NULL" therefore never
        // matches; IS NULL is the way to ask.
        if (a.IsNullOrEmpty() || b.IsNullOrEmpty())
            return false;
        if (op == u"LIKE") {
            QString pattern;
            for (QChar ch : b.AsString()) {
                if (ch == u'%')
                    pattern += QStringLiteral(".*");
                else if (ch == u'_')
                    pattern += u'.';
                else
                    pattern += QRegularExpression::escape(QString(ch));
            }
            // Anchoring makes the pattern cover the whole text: 'A%1_' becomes A.*1. and matches
            // "AB12" but not "XAB12". The other characters were escaped, so a '.' in the filter
            // matches only itself.
            QRegularExpression re(QRegularExpression::anchoredPattern(pattern),
                                  ci ? QRegularExpression::CaseInsensitiveOption
                                     : QRegularExpression::NoPatternOption);
            return re.match(a.AsString()).hasMatch();
        }
        // A text constant ending in '*' matches by prefix.
        if ((op == u"=" || op == u"<>") && b.GetType() == Variant::Type::Text &&
            b.TextValue().endsWith(u'*')) {
            // Runs before Compare so that a number or date on the left is matched by its text
            // instead of being converted. 'SILVA*' matches "SILVA" and "SILVANA"; '*' alone
            // matches whatever is not null.
            bool match = a.AsString().startsWith(b.TextValue().chopped(1),
                                                 ci ? Qt::CaseInsensitive : Qt::CaseSensitive);
            return op == u"=" ? match : !match;
        }
        auto c = Compare(a, b, ci);
        // Values that cannot be converted to a common type count as different, so only <> holds.
        if (!c)
            return op == u"<>";
        if (op == u"=")
            return *c == 0;
        if (op == u"<>")
            return *c != 0;
        if (op == u"<")
            return *c < 0;
        if (op == u"<=")
            return *c <= 0;
        if (op == u">")
            return *c > 0;
        // Only >= is left here. An operator added to the parser needs its own branch above, or it
        // would act as >=.
        return *c >= 0;
    }
};

class Parser {
public:
    explicit Parser(const QString &text) : t_(text) {}

    std::shared_ptr<const FilterExpression> Run()
    {
        auto e = ParseOr();
        Skip();
        // Text left after a complete condition is an error: "A = 1 B" stops at the B and reports
        // position 7, counted from one.
        if (i_ < t_.size())
            Fail();
        return e;
    }

private:
    [[noreturn]] void Fail() const
    {
        throw DatasetError(
            QStringLiteral("Invalid filter '%1' at position %2").arg(t_).arg(i_ + 1));
    }
    void Skip()
    {
        while (i_ < t_.size() && t_[i_].isSpace())
            ++i_;
    }
    bool Keyword(const char *word)
    {
        Skip();
        QString w = QString::fromLatin1(word);
        if (t_.mid(i_, w.size()).compare(w, Qt::CaseInsensitive) != 0)
            return false;
        int end = int(i_ + w.size());
        // The word must end here, so a field called ORDEM is not taken for OR. On failure only
        // spaces have been consumed, which lets callers try one word after another.
        if (end < t_.size() && (t_[end].isLetterOrNumber() || t_[end] == u'_'))
            return false;
        i_ = end;
        return true;
    }
    std::shared_ptr<const FilterExpression> ParseOr()
    {
        auto node = std::make_shared<Or>();
        node->parts.push_back(ParseAnd());
        while (Keyword("OR"))
            node->parts.push_back(ParseAnd());
        return node->parts.size() == 1 ? node->parts[0] : node;
    }
    std::shared_ptr<const FilterExpression> ParseAnd()
    {
        auto node = std::make_shared<Or>();
        node->all = true;
        node->parts.push_back(ParseNot());
        while (Keyword("AND"))
            node->parts.push_back(ParseNot());
        return node->parts.size() == 1 ? node->parts[0] : node;
    }
    std::shared_ptr<const FilterExpression> ParseNot()
    {
        if (Keyword("NOT")) {
            auto node = std::make_shared<Not>();
            // NOT takes just the next condition: "NOT A = 1 AND B = 2" means (NOT A = 1) AND B =
            // 2.
            node->inner = ParseNot();
            return node;
        }
        Skip();
        if (i_ < t_.size() && t_[i_] == u'(') {
            ++i_;
            auto e = ParseOr();
            Skip();
            if (i_ >= t_.size() || t_[i_] != u')')
                Fail();
            ++i_;
            return e;
        }
        Operand left = ParseOperand();
        if (Keyword("IS")) {
            auto node = std::make_shared<IsNull>();
            node->operand = left;
            node->negated = Keyword("NOT");
            if (!Keyword("NULL"))
                Fail();
            return node;
        }
        auto node = std::make_shared<Comparison>();
        node->left = left;
        Skip();
        if (Keyword("LIKE")) {
            node->op = QStringLiteral("LIKE");
        } else {
            // Longer operators come first; otherwise "<=" would be read as "<" and the '=' would
            // fail as an operand.
            static const char *ops[] = {"<>", "!=", "<=", ">=", "=", "<", ">"};
            for (const char *op : ops) {
                QString o = QString::fromLatin1(op);
                if (t_.mid(i_, o.size()) == o) {
                    node->op = o == u"!=" ? QStringLiteral("<>") : o;
                    i_ += int(o.size());
                    break;
                }
            }
            if (node->op.isEmpty())
                Fail();
        }
        node->right = ParseOperand();
        return node;
    }
    Operand ParseOperand()
    {
        Skip();
        Operand o;
        if (i_ >= t_.size())
            Fail();
        QChar c = t_[i_];
        if (c == u'\'' || c == u'"') {
            QString s;
            ++i_;
            while (true) {
                if (i_ >= t_.size())
                    Fail();
                if (t_[i_] == c) {
                    // A doubled quote stands for one: 'D''AGUA' reads as D'AGUA. The other kind of
                    // quote needs no doubling.
                    if (i_ + 1 < t_.size() && t_[i_ + 1] == c) {
                        s += c;
                        i_ += 2;
                        continue;
                    }
                    ++i_;
                    break;
                }
                s += t_[i_++];
            }
            o.value = s;
            return o;
        }
        if (c == u'[') {
            int close = int(t_.indexOf(u']', i_));
            if (close < 0)
                Fail();
            o.isField = true;
            // The name is taken as written, so brackets allow spaces and words such as NULL in
            // field names.
            o.name = t_.mid(i_ + 1, close - i_ - 1);
            i_ = close + 1;
            return o;
        }
        if (c.isDigit() || c == u'-' || c == u'.') {
            int start = i_++;
            // The decimal mark is the point whatever the process's settings say, since a comma
            // ends the scan.
            while (i_ < t_.size() && (t_[i_].isDigit() || t_[i_] == u'.'))
                ++i_;
            auto d = Decimal::TryParse(t_.mid(start, i_ - start));
            if (!d)
                Fail();
            o.value = *d;
            return o;
        }
        // Tested before bare names, or NULL would become a field of that name.
        if (Keyword("NULL"))
            return o;
        int start = i_;
        while (i_ < t_.size() &&
               (t_[i_].isLetterOrNumber() || t_[i_] == u'_' || t_[i_] == u'$' || t_[i_] == u'#'))
            ++i_;
        if (i_ == start)
            Fail();
        o.isField = true;
        o.name = t_.mid(start, i_ - start);
        return o;
    }

    QString t_;
    // Index of the next unread character; each parsing step leaves it just past what it consumed.
    int i_ = 0;
};

} // namespace

std::shared_ptr<const FilterExpression> FilterExpression::Parse(const QString &text)
{
    return Parser(text).Run();
}

} // namespace vex::platform
