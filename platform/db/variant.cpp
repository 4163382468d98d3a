/*
 * Converts the value held in a std::variant to the type a caller asks for, and compares two
 * values. The conversions switch on GetType and read the stored alternative directly; text that
 * must become a number or date goes through the TryStrTo functions, and what cannot be converted
 * ends in CannotConvert. Null converts without an error, so a caller that must tell it from zero
 * or an empty text has to ask IsNull first. GetType is the index of the alternative, so the enum
 * and the std::variant must list their types in the same order.
 */
#include "platform/db/variant.h"

#include "platform/db/errors.h"
#include "platform/db/format.h"

#include <cmath>
#include <limits>

namespace vex::platform {

namespace {

// Being noreturn, it can end a case or a whole method below without a return or a break after it.
[[noreturn]] void CannotConvert(const Variant &value, const char *target)
{
    if (value.GetType() == Variant::Type::Text)
        throw ConvertError(QStringLiteral("'%1' is not a valid %2 value")
                               .arg(value.TextValue(), QString::fromLatin1(target)));
    throw ConvertError(QStringLiteral("A %1 value cannot be read as %2")
                           .arg(QString::fromLatin1(Variant::TypeName(value.GetType())),
                                QString::fromLatin1(target)));
}

// Rounds half to even, as the desktop toolkit's integer conversion of floating values does.
long long RoundToInt64(double value, const Variant &source)
{
    // The bounds are 2^63 and -2^63: the first no longer fits a long long, the second still does.
    // The test comes before the cast because casting NaN or a value out of range is undefined.
    if (!std::isfinite(value) || value >= 9.2233720368547758e18 || value < -9.2233720368547758e18)
        CannotConvert(source, "integer");
    // nearbyint follows the current rounding mode, by default half to even: 2.5 gives 2 and 3.5
    // gives 4.
    return static_cast<long long>(std::nearbyint(value));
}

} // namespace

const char *Variant::TypeName(Type type)
{
    // Without a default label the compiler can warn when a type is added to the enum and not here.
    switch (type) {
    case Type::Null:
        return "null";
    case Type::Boolean:
        return "boolean";
    case Type::Integer:
        return "integer";
    case Type::Decimal:
        return "decimal";
    case Type::Float:
        return "float";
    case Type::Text:
        return "text";
    case Type::DateTime:
        return "date and time";
    case Type::Blob:
        return "binary";
    }
    return "?";
}

bool Variant::IsNumeric() const
{
    Type t = GetType();
    return t == Type::Integer || t == Type::Decimal || t == Type::Float;
}

bool Variant::IsNullOrEmpty() const
{
    return IsNull() || (GetType() == Type::Text && TextValue().isEmpty());
}

long long Variant::AsInteger() const
{
    switch (GetType()) {
    case Type::Null:
        return 0;
    case Type::Boolean:
        return BooleanValue() ? 1 : 0;
    case Type::Integer:
        return IntegerValue();
    case Type::Decimal:
        return DecimalValue().ToInt64();
    case Type::Float:
        return RoundToInt64(FloatValue(), *this);
    case Type::Text:
        if (auto v = TryStrToInt(TextValue()))
            return *v;
        CannotConvert(*this, "integer");
    case Type::DateTime:
        // The day count is rounded, not cut: 10.75, a time in the evening of day 10, gives 11.
        return RoundToInt64(DateTimeValue().Value(), *this);
    case Type::Blob:
        break;
    }
    CannotConvert(*this, "integer");
}

double Variant::AsFloat() const
{
    switch (GetType()) {
    case Type::Null:
        return 0.0;
    case Type::Boolean:
        return BooleanValue() ? 1.0 : 0.0;
    case Type::Integer:
        return double(IntegerValue());
    case Type::Decimal:
        return DecimalValue().ToDouble();
    case Type::Float:
        return FloatValue();
    case Type::Text:
        if (auto v = TryStrToFloat(TextValue()))
            return *v;
        CannotConvert(*this, "floating point");
    case Type::DateTime:
        return DateTimeValue().Value();
    case Type::Blob:
        break;
    }
    CannotConvert(*this, "floating point");
}

Decimal Variant::AsDecimal() const
{
    switch (GetType()) {
    case Type::Null:
        return Decimal();
    case Type::Boolean:
        return Decimal(BooleanValue() ? 1 : 0);
    case Type::Integer:
        return Decimal(IntegerValue());
    case Type::Decimal:
        return DecimalValue();
    case Type::Float:
        // Infinity and NaN have no decimal form, so they are refused before FromDouble sees them.
        if (!std::isfinite(FloatValue()))
            CannotConvert(*this, "decimal");
        return Decimal::FromDouble(FloatValue());
    case Type::Text:
        if (auto v = TryStrToDecimal(TextValue()))
            return *v;
        CannotConvert(*this, "decimal");
    case Type::DateTime:
        return Decimal::FromDouble(DateTimeValue().Value());
    case Type::Blob:
        break;
    }
    CannotConvert(*this, "decimal");
}

QString Variant::AsString() const
{
    switch (GetType()) {
    case Type::Null:
        return QString();
    case Type::Boolean:
        return BooleanValue() ? QStringLiteral("True") : QStringLiteral("False");
    case Type::Integer:
        return IntToStr(IntegerValue());
    case Type::Decimal:
        return DecimalToStr(DecimalValue());
    case Type::Float:
        return FloatToStr(FloatValue());
    case Type::Text:
        return TextValue();
    case Type::DateTime:
        return DateTimeToStr(DateTimeValue());
    case Type::Blob:
        // Bytes that are not valid UTF-8 turn into replacement characters, so binary content may
        // not survive a trip through text.
        return QString::fromUtf8(BlobValue());
    }
    return QString();
}

DateTime Variant::AsDateTime() const
{
    switch (GetType()) {
    case Type::Null:
        return DateTime();
    case Type::Integer:
        return DateTime(double(IntegerValue()));
    case Type::Decimal:
        return DateTime(DecimalValue().ToDouble());
    case Type::Float:
        return DateTime(FloatValue());
    case Type::Text:
        if (auto v = TryStrToDateTime(TextValue()))
            return *v;
        CannotConvert(*this, "date");
    case Type::DateTime:
        return DateTimeValue();
    case Type::Boolean:
    case Type::Blob:
        break;
    }
    CannotConvert(*this, "date");
}

bool Variant::AsBoolean() const
{
    switch (GetType()) {
    case Type::Null:
        return false;
    case Type::Boolean:
        return BooleanValue();
    case Type::Integer:
        return IntegerValue() != 0;
    case Type::Decimal:
        return !DecimalValue().IsZero();
    case Type::Float:
        return FloatValue() != 0.0;
    case Type::Text: {
        // The words are matched without regard to case or outer blanks. Other text is tried as a
        // number, so "2" is true; what is neither breaks out to the error at the end.
        QString t = TextValue().trimmed().toLower();
        if (t == u"true" || t == u"t" || t == u"1")
            return true;
        if (t == u"false" || t == u"f" || t == u"0")
            return false;
        if (auto v = TryStrToFloat(t))
            return *v != 0.0;
        break;
    }
    case Type::DateTime:
    case Type::Blob:
        break;
    }
    CannotConvert(*this, "boolean");
}

QByteArray Variant::AsBlob() const
{
    switch (GetType()) {
    case Type::Null:
        return QByteArray();
    case Type::Blob:
        return BlobValue();
    default:
        // Other types give the UTF-8 bytes of their text, not their memory layout: the integer 12
        // becomes the two characters "12".
        return AsString().toUtf8();
    }
}

bool MesmoValor(const Variant &A, const Variant &B)
{
    // Null is settled before the texts are compared, because its AsString is empty and would match
    // an empty text.
    if (A.IsNull() || B.IsNull())
        return A.IsNull() == B.IsNull();
    // Comparing the texts as well makes this wider than operator==: the integer 5 and the text "5"
    // are the same here.
    return A == B || A.AsString() == B.AsString();
}

bool Variant::operator==(const Variant &other) const
{
    Type a = GetType(), b = other.GetType();
    if (a == Type::Null || b == Type::Null)
        return a == b;
    if (IsNumeric() && other.IsNumeric()) {
        // Integers are compared as they are, since a double cannot hold each long long beyond
        // 2^53.
        if (a == Type::Integer && b == Type::Integer)
            return IntegerValue() == other.IntegerValue();
        if (a == Type::Float || b == Type::Float) {
            if (a == Type::Decimal || b == Type::Decimal) {
                double f = a == Type::Float ? FloatValue() : other.FloatValue();
                // AsDecimal would throw for an infinity or NaN, and no Decimal equals one, so the
                // answer is given here. A finite float goes on to the decimal comparison below.
                if (!std::isfinite(f))
                    return false;
            } else {
                // Float against Float or Integer is compared as doubles, so NaN is not equal even
                // to itself.
                return AsFloat() == other.AsFloat();
            }
        }
        return AsDecimal() == other.AsDecimal();
    }
    // Boolean is not numeric here, so true and the integer 1 differ.
    if (a != b)
        return false;
    return v_ == other.v_;
}

} // namespace vex::platform
