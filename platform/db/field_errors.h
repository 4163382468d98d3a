#pragma once
// A value a user gave a field that the field does not take, with what was wrong and the field's
// limits, so that the forms layer can word it in the user's language and name the field as the
// screen shows it. Its own message (for support) is plain English naming the column.
#include "platform/db/decimal.h"
#include "platform/db/errors.h"

#include <QObject>
#include <QPointer>

namespace vex::platform {

class Field;

class FieldValueError : public ConvertError {
public:
    enum class Reason {
        NotANumber,      // letters, misplaced separators
        NotAnInteger,    // decimals in a column without any
        TooManyDecimals, // more decimals than the column holds
        OutOfRange,      // larger (or smaller) than the column holds
        NotADate,
        NotATime,
        Incomplete, // an input mask not filled in
        Required,   // no value where the row needs one
    };

    FieldValueError(Reason reason, const Field &field, const QString &text);

    Reason GetReason() const { return reason_; }
    // The field, while its dataset exists.
    Field *GetField() const;
    const QString &FieldName() const { return fieldName_; }
    // What the user typed.
    const QString &Text() const { return text_; }
    // The column's decimals (TooManyDecimals) and its largest value (OutOfRange).
    int Decimals() const { return decimals_; }
    const Decimal &Largest() const { return largest_; }

    FieldValueError &WithDecimals(int decimals);
    FieldValueError &WithLargest(const Decimal &largest);

private:
    static QString Technical(Reason reason, const QString &fieldName, const QString &text);

    Reason reason_;
    QPointer<QObject> dataset_;
    QString fieldName_;
    QString text_;
    int decimals_ = 0;
    Decimal largest_;
};

} // namespace vex::platform
