#include "platform/ui/numeric_edit.h"

#include "platform/db/errors.h"
#include "platform/db/format.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QRegularExpressionValidator>

namespace vex::platform {

NumericEdit::NumericEdit(QWidget *parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    UpdateValidator();
}

void NumericEdit::UpdateValidator()
{
    const QString pattern =
        decimals_ > 0 ? QStringLiteral("-?[0-9.]*,?[0-9]*") : QStringLiteral("-?[0-9.]*");
    setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), this));
}

void NumericEdit::SetDecimals(int decimals)
{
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
    const QString places = decimals_ > 0 ? QStringLiteral(".") + QString(decimals_, u'0') : "";
    const QString format =
        displayFormat_.isEmpty() ? QStringLiteral(",0") + places : displayFormat_;
    return FormatDecimal(format, value.AsDecimal());
}

QString NumericEdit::EditText(const Variant &value) const
{
    if (value.IsNull())
        return {};
    const QString places = decimals_ > 0 ? QStringLiteral(".") + QString(decimals_, u'0') : "";
    return FormatDecimal(QStringLiteral("0") + places, value.AsDecimal());
}

Variant NumericEdit::ParseText() const
{
    QString typed = text().trimmed();
    if (typed.isEmpty())
        return {};
    typed.remove(ProcessFormat().ThousandSeparator);
    return Variant(StrToDecimal(typed).Round(decimals_));
}

void NumericEdit::ShowValue()
{
    setText(hasFocus() && !isReadOnly() ? EditText(value_) : DisplayText(value_));
}

void NumericEdit::Leaving()
{
    try {
        value_ = ParseText();
    } catch (const ConvertError &) {
        // Not a number: the last value stays.
    }
    ShowValue();
}

void NumericEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        ShowValue();
}

void NumericEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        Leaving();
}

void NumericEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->text() == QStringLiteral(".") && decimals_ > 0) {
        QKeyEvent comma(event->type(), Qt::Key_Comma, event->modifiers(), QStringLiteral(","));
        QLineEdit::keyPressEvent(&comma);
        event->setAccepted(comma.isAccepted());
        return;
    }
    QLineEdit::keyPressEvent(event);
}

CurrencyEdit::CurrencyEdit(QWidget *parent) : NumericEdit(parent)
{
    SetDecimals(2);
    SetDisplayFormat(QStringLiteral(",0.00;-,0.00"));
}

} // namespace vex::platform
