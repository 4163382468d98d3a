#pragma once
// A number typed with the separators of the library's language: in Portuguese and Spanish a
// decimal comma and thousands shown with dots, in English the other way round. With the focus it
// shows the plain number ("1234,50"), without it the display format (",0.00" gives "1.234,50").
// The value is an exact decimal rounded to Decimals places, or Null when empty. The typed text
// may carry the grouping separator ("1.234,56"); where the dot groups thousands, one dot in a
// text without a decimal comma is the decimal point ("0.5" is 0,5).
#include "platform/db/variant.h"

#include <QLineEdit>

#include <optional>

namespace vex::platform {

class NumericEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit NumericEdit(QWidget *parent = nullptr);

    int Decimals() const { return decimals_; }
    void SetDecimals(int decimals);
    // The picture shown without the focus; empty: thousands and Decimals places.
    const QString &DisplayFormat() const { return displayFormat_; }
    void SetDisplayFormat(const QString &format);

    // Null or a Decimal.
    Variant Value() const { return value_; }
    void SetValue(const Variant &value);
    // The typed text as a value: Null when empty; raises ConvertError when it is no number.
    Variant ParseText() const;
    // The typed text as the number it is, not rounded; nullopt when empty or no number.
    std::optional<Decimal> TypedNumber() const;

    QString DisplayText(const Variant &value) const;
    QString EditText(const Variant &value) const;

    // The separators of the language of the form the edit lies on.
    QChar DecimalPoint() const;
    QChar GroupSeparator() const;

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;
    // Leaving takes the typed value (a text that is no number brings the last value back).
    virtual void Leaving();
    // True while a typed text waits to be taken (a refused one): getting the focus keeps it.
    virtual bool HoldsTypedText() const { return false; }
    // Shows the value: edit text while focused, display text otherwise.
    void ShowValue();

private:
    void UpdateValidator();
    // A number formatted in the process's format, written with the language's separators.
    QString InLanguage(const QString &text) const;

    int decimals_ = 2;
    QString displayFormat_;
    Variant value_;
};

// A money value: two places and the picture ",0.00;-,0.00".
class CurrencyEdit : public NumericEdit {
    Q_OBJECT
public:
    explicit CurrencyEdit(QWidget *parent = nullptr);
};

} // namespace vex::platform
