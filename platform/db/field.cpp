/*
 * Gives typed and textual access to one column while the dataset keeps the values: reads, writes,
 * old values and change flags are all delegated to it. Converted turns an incoming value into the
 * field's type, and the As… getters convert on the way out, with the field named in most
 * conversion errors. Display and edit texts come from the OnGetText handler when there is one,
 * else from FormatValue; typed text goes back through OnSetText or UserValue. Format and mask
 * setters notify the dataset only on a real change.
 */
#include "platform/db/field.h"

#include "platform/db/dataset.h"
#include "platform/db/errors.h"
#include "platform/db/format.h"
#include "platform/db/user_number.h"
#include "platform/db/user_value.h"

namespace vex::platform {

Field::Field(Dataset *dataset, const QString &name, FieldType type, FieldKind kind)
    : dataset_(dataset), name_(name.toUpper()), type_(type), kind_(kind)
{
}

int Field::Index() const
{
    return index_;
}

// Replaces only the column's description; nothing here converts values already stored or announces
// the change.
void Field::Redefine(FieldType type, int size, int precision, int scale)
{
    type_ = type;
    size_ = size;
    precision_ = precision;
    scale_ = scale;
}

void Field::SetDisplayFormat(const QString &format)
{
    if (displayFormat_ == format)
        return;
    displayFormat_ = format;
    dataset_->FieldFormatChanged(this);
}

void Field::SetEditFormat(const QString &format)
{
    if (editFormat_ == format)
        return;
    editFormat_ = format;
    dataset_->FieldFormatChanged(this);
}

void Field::SetEditMask(const QString &mask)
{
    if (editMask_ == mask)
        return;
    editMask_ = mask;
    dataset_->FieldFormatChanged(this);
}

Variant Field::Value() const
{
    return dataset_->CurrentValue(this);
}

void Field::SetValue(const Variant &value)
{
    dataset_->WriteValue(this, value);
}

Variant Field::OldValue() const
{
    return dataset_->OriginalValue(this);
}

bool Field::IsNull() const
{
    return Value().IsNull();
}

bool Field::IsChanged() const
{
    // Compares values, whereas Modified asks the dataset about writes: a value changed and then
    // typed back to the original is no longer changed.
    return Value() != OldValue();
}

bool Field::Modified() const
{
    return dataset_->FieldModified(this);
}

Variant Field::ValueAt(int row) const
{
    return dataset_->ValueAt(row, this);
}

namespace {
// Runs a conversion; its error names this field.
template <typename F> auto Named(const Field &field, F &&convert) -> decltype(convert())
{
    try {
        return convert();
    } catch (const ConvertError &e) {
        // Turns "'abc' is not a valid integer value" into the same text followed by "for field
        // 'QUANTIDADE'". The arg call applies only to the added suffix, so a percent sign in the
        // user's value is left as it is. Exceptions other than ConvertError pass through
        // untouched.
        throw ConvertError(e.Message() + QStringLiteral(" for field '%1'").arg(field.FieldName()));
    }
}
} // namespace

QString Field::AsString() const
{
    Variant v = Value();
    if (v.IsNull())
        return QString();
    // Date and Time fields show only their own part of the stored date and time. The display and
    // edit formats play no role here; FormatValue applies those.
    switch (type_) {
    case FieldType::Date:
        return DateToStr(v.AsDateTime());
    case FieldType::Time:
        return TimeToStr(v.AsDateTime());
    default:
        return v.AsString();
    }
}

long long Field::AsInteger() const
{
    return Named(*this, [&] { return Value().AsInteger(); });
}

double Field::AsFloat() const
{
    return Named(*this, [&] { return Value().AsFloat(); });
}

Decimal Field::AsDecimal() const
{
    return Named(*this, [&] { return Value().AsDecimal(); });
}

DateTime Field::AsDateTime() const
{
    return Named(*this, [&] { return Value().AsDateTime(); });
}

bool Field::AsBoolean() const
{
    return Named(*this, [&] { return Value().AsBoolean(); });
}

QByteArray Field::AsBlob() const
{
    // Not wrapped in Named, so an error from this conversion does not carry the field's name.
    return Value().AsBlob();
}

void Field::SetAsString(const QString &value)
{
    SetValue(Variant(value));
}

Variant Field::Converted(const Variant &value) const
{
    if (value.IsNullOrEmpty())
        return Variant();
    // A number written as text may carry the grouping separator ("1.234,56").
    if (value.GetType() == Variant::Type::Text && IsNumericType(type_)) {
        // "1.234,56" is read as the number 1234.56 and converted again from there; being a number
        // now, it skips this branch the second time. For an integer field, a text that reads as a
        // fraction is not passed on as a number, so it is never cut to a whole one here; the
        // original text goes to the conversion below.
        if (const auto number = ReadUserNumber(value.TextValue())) {
            const bool integral = type_ == FieldType::Integer || type_ == FieldType::Largeint;
            if (!integral || number->IsInteger())
                return Converted(Variant(*number));
        }
    }
    return Named(*this, [&]() -> Variant {
        switch (type_) {
        case FieldType::String:
        case FieldType::Memo:
            return Variant(value.AsString());
        case FieldType::Integer:
        case FieldType::Largeint:
            return Variant(value.AsInteger());
        case FieldType::Float:
            return Variant(value.AsFloat());
        case FieldType::FMTBcd: {
            Decimal d = value.AsDecimal();
            // The column rounds to its scale; the record shows what will be stored.
            return Variant(scale_ > 0 || precision_ > 0 ? d.Round(scale_) : d);
        }
        case FieldType::Boolean:
            return Variant(value.AsBoolean());
        case FieldType::Date:
            return Variant(value.AsDateTime().DatePart());
        case FieldType::Time:
            return Variant(value.AsDateTime().TimePart());
        case FieldType::DateTime:
            return Variant(value.AsDateTime());
        case FieldType::Blob:
            return Variant::Blob(value.AsBlob());
        case FieldType::Unknown:
            return value;
        }
        return value;
    });
}

QString Field::FormatValue(const Variant &value, bool display) const
{
    if (value.IsNull())
        return QString();
    const QString &format = display ? displayFormat_ : editFormat_;
    switch (type_) {
    case FieldType::Integer:
    case FieldType::Largeint:
    case FieldType::Float:
    case FieldType::FMTBcd:
        if (format.isEmpty())
            return value.AsString();
        // The choice follows the type of the value, not of the field: a Float value is formatted
        // as a double, while the others go through Decimal and so avoid binary rounding.
        if (value.GetType() == Variant::Type::Float)
            return FormatFloat(format, value.FloatValue());
        return FormatDecimal(format, value.AsDecimal());
    case FieldType::Date:
        return format.isEmpty() ? DateToStr(value.AsDateTime())
                                : FormatDateTime(format, value.AsDateTime());
    case FieldType::Time:
        return format.isEmpty() ? TimeToStr(value.AsDateTime())
                                : FormatDateTime(format, value.AsDateTime());
    case FieldType::DateTime:
        return format.isEmpty() ? DateTimeToStr(value.AsDateTime())
                                : FormatDateTime(format, value.AsDateTime());
    default:
        return value.AsString();
    }
}

QString Field::DisplayText() const
{
    if (OnGetText) {
        QString text;
        // The handler takes a non-const Field, hence the cast. Its text starts empty and is final:
        // a handler that sets nothing shows nothing, with no return to FormatValue.
        OnGetText(const_cast<Field &>(*this), text, true);
        return text;
    }
    return FormatValue(Value(), true);
}

QString Field::Text() const
{
    if (OnGetText) {
        QString text;
        OnGetText(const_cast<Field &>(*this), text, false);
        return text;
    }
    return FormatValue(Value(), false);
}

void Field::SetText(const QString &text)
{
    // A handler replaces the default completely: nothing is stored unless it writes the value
    // itself.
    if (OnSetText)
        OnSetText(*this, text);
    else
        SetValue(UserValue(*this, text));
}

QString Field::DisplayTextAt(int row) const
{
    // The current row goes through DisplayText so that a grid shows the value being typed.
    if (row == dataset_->CurrentRow())
        return DisplayText();
    if (OnGetText) {
        // The handler reads the current record: show it the row asked for without scrolling.
        QString text;
        dataset_->WithRecord(row, [&] { OnGetText(const_cast<Field &>(*this), text, true); });
        return text;
    }
    return FormatValue(ValueAt(row), true);
}

Alignment Field::GetAlignment() const
{
    // The separate flag lets an explicit Left hold on a numeric field, which would otherwise align
    // right.
    if (alignmentSet_)
        return alignment_;
    return IsNumericType(type_) ? Alignment::Right : Alignment::Left;
}

} // namespace vex::platform
