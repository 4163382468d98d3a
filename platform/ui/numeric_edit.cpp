/*
 * Edits a number kept in value_, apart from the text on screen. ShowValue writes value_ out as
 * edit or display text, and Leaving reads the text back through ParseText when the focus goes, so
 * a typed number reaches Value only then. Output is formatted with the process's separators and
 * converted by InLanguage, while the validator and TypedNumber work directly with the language's
 * own.
 */
#include "platform/ui/numeric_edit.h"

#include "platform/db/errors.h"
#include "platform/db/format.h"
#include "platform/db/user_number.h"
#include "platform/ui/application.h"
#include "platform/ui/focus_tracker.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QRegularExpressionValidator>

namespace vex::platform {

namespace {

// A text written with one pair of separators, written with another.
QString SwapSeparators(const QString &text, QChar fromDecimal, QChar fromGroup, QChar toDecimal,
                       QChar toGroup)
{
    QString swapped = text;
    // Each character is replaced at most once, so the two marks can trade places: "1,234.50"
    // becomes "1.234,50". Two replacements over the whole text, one after the other, would turn
    // both marks into the same one.
    for (QChar &c : swapped) {
        if (c == fromDecimal)
            c = toDecimal;
        else if (c == fromGroup)
            c = toGroup;
    }
    return swapped;
}

} // namespace

NumericEdit::NumericEdit(QWidget *parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    UpdateValidator();
}

QChar NumericEdit::DecimalPoint() const
{
    return Application::Of(this).Language().Locale().decimalPoint().at(0);
}

QChar NumericEdit::GroupSeparator() const
{
    return Application::Of(this).Language().Locale().groupSeparator().at(0);
}

QString NumericEdit::InLanguage(const QString &text) const
{
    const FormatSettings &process = ProcessFormat();
    return SwapSeparators(text, process.DecimalSeparator, process.ThousandSeparator, DecimalPoint(),
                          GroupSeparator());
}

void NumericEdit::UpdateValidator()
{
    const QString group = QRegularExpression::escape(QString(GroupSeparator()));
    // Escaped because this mark stands outside the brackets of the pattern, where a bare dot would
    // match any character.
    const QString point = QRegularExpression::escape(QString(DecimalPoint()));
    // This filters keystrokes and does not prove a number: a lone "-" passes, and so do more
    // decimals than decimals_, which ParseText rounds away. With no decimals the decimal mark
    // cannot be typed.
    const QString pattern = decimals_ > 0 ? QStringLiteral("-?[0-9%1]*%2?[0-9]*").arg(group, point)
                                          : QStringLiteral("-?[0-9%1]*").arg(group);
    // setValidator does not delete the previous validator, which would otherwise stay as a child
    // of the edit after each change.
    delete validator();
    setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), this));
}

void NumericEdit::SetDecimals(int decimals)
{
    // A negative count becomes 0. The stored value keeps its digits; only its text is written
    // again.
    decimals_ = qMax(0, decimals);
    UpdateValidator();
    ShowValue();
}

void NumericEdit::SetDisplayFormat(const QString &format)
{
    displayFormat_ = format;
    ShowValue();
}

void NumericEdit::SetValue(const Variant &value)
{
    value_ = value.IsNull() ? Variant() : Variant(value.AsDecimal().Round(decimals_));
    ShowValue();
}

QString NumericEdit::DisplayText(const Variant &value) const
{
    if (value.IsNull())
        return {};
    // Two places give the picture ",0.00" and none gives ",0". The dot and comma here are picture
    // marks, whatever the language.
    const QString places = decimals_ > 0 ? QStringLiteral(".") + QString(decimals_, u'0') : "";
    const QString format =
        displayFormat_.isEmpty() ? QStringLiteral(",0") + places : displayFormat_;
    return InLanguage(FormatDecimal(format, value.AsDecimal()));
}

QString NumericEdit::EditText(const Variant &value) const
{
    if (value.IsNull())
        return {};
    // There is no grouping mark in this picture, so 1234.5 with two places is edited as "1234,50"
    // in Portuguese.
    const QString places = decimals_ > 0 ? QStringLiteral(".") + QString(decimals_, u'0') : "";
    return InLanguage(FormatDecimal(QStringLiteral("0") + places, value.AsDecimal()));
}

std::optional<Decimal> NumericEdit::TypedNumber() const
{
    return ReadUserNumber(text(), DecimalPoint(), GroupSeparator());
}

Variant NumericEdit::ParseText() const
{
    // Checked first because TypedNumber gives nullopt both for an empty text and for a wrong one,
    // and only the wrong one may raise.
    if (text().trimmed().isEmpty())
        return {};
    const auto typed = TypedNumber();
    if (!typed)
        throw ConvertError(QStringLiteral("'%1' is not a valid decimal value").arg(text()));
    return Variant(typed->Round(decimals_));
}

void NumericEdit::ShowValue()
{
    // A read-only edit keeps the display text even with the focus, since nothing can be typed in
    // it.
    setText(hasFocus() && !isReadOnly() ? EditText(value_) : DisplayText(value_));
}

void NumericEdit::Leaving()
{
    try {
        value_ = ParseText();
    } catch (const ConvertError &) {
        // Not a number: the last value stays.
    }
    // Runs in both cases: an accepted "1,5" is rewritten in full, and a refused text is replaced
    // by the last value.
    ShowValue();
}

void NumericEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // This test must match the one in focusOutEvent: where leaving did not take the typed text,
    // writing the old value here on return would lose it.
    if (!WindowSwitch(event) && !HoldsTypedText())
        ShowValue();
}

void NumericEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (!WindowSwitch(event))
        Leaving();
}

void NumericEdit::changeEvent(QEvent *event)
{
    QLineEdit::changeEvent(event);
    // The form took the locale of another language: its separators with it.
    if (event->type() == QEvent::LocaleChange) {
        UpdateValidator();
        // The text is rebuilt from value_, so typing that has not been taken yet is replaced.
        ShowValue();
    }
}

CurrencyEdit::CurrencyEdit(QWidget *parent) : NumericEdit(parent)
{
    // The picture below has its two places written in, so a later SetDecimals changes the rounding
    // and the edit text but not the display text.
    SetDecimals(2);
    SetDisplayFormat(QStringLiteral(",0.00;-,0.00"));
}

} // namespace vex::platform
