#pragma once
// One value of any field type, or Null. Conversions follow the process's formats (decimal comma,
// "dd/mm/yyyy") and fail with a ConvertError that names the text and the type asked for.
#include "platform/db/datetime.h"
#include "platform/db/decimal.h"

#include <QByteArray>
#include <QString>

#include <utility>
#include <variant>

namespace vex::platform {

class Variant {
public:
    enum class Type { Null, Boolean, Integer, Decimal, Float, Text, DateTime, Blob };

    Variant() = default; // Null
    Variant(bool value) : v_(value) {}
    Variant(int value) : v_(static_cast<long long>(value)) {}
    Variant(long value) : v_(static_cast<long long>(value)) {}
    Variant(long long value) : v_(value) {}
    Variant(unsigned value) : v_(static_cast<long long>(value)) {}
    Variant(double value) : v_(value) {}
    Variant(const vex::platform::Decimal &value) : v_(value) {}
    Variant(const QString &value) : v_(value) {}
    Variant(QString &&value) : v_(std::move(value)) {}
    Variant(const char *utf8) : v_(QString::fromUtf8(utf8)) {}
    Variant(const vex::platform::DateTime &value) : v_(value) {}
    Variant(const QByteArray &blob) : v_(blob) {}
    Variant(QByteArray &&blob) : v_(std::move(blob)) {}

    static Variant Null() { return {}; }
    static Variant Blob(const QByteArray &bytes) { return Variant(bytes); }
    static Variant Blob(QByteArray &&bytes) { return Variant(std::move(bytes)); }

    Type GetType() const { return static_cast<Type>(v_.index()); }
    bool IsNull() const { return v_.index() == 0; }
    bool IsNumeric() const; // Integer, Decimal or Float
    // Null, or a text that is empty: what Oracle stored as NULL.
    bool IsNullOrEmpty() const;

    // Conversions. Null gives 0, 0.0, "", false or day 0, as the desktop toolkit's fields do;
    // a text that does not read as the type asked for throws ConvertError.
    long long AsInteger() const;
    double AsFloat() const;
    vex::platform::Decimal AsDecimal() const;
    QString AsString() const;
    vex::platform::DateTime AsDateTime() const;
    bool AsBoolean() const;
    QByteArray AsBlob() const;

    // Direct access when the type is known (undefined for another type).
    long long IntegerValue() const { return std::get<long long>(v_); }
    double FloatValue() const { return std::get<double>(v_); }
    const vex::platform::Decimal &DecimalValue() const
    {
        return std::get<vex::platform::Decimal>(v_);
    }
    const QString &TextValue() const { return std::get<QString>(v_); }
    vex::platform::DateTime DateTimeValue() const { return std::get<vex::platform::DateTime>(v_); }
    bool BooleanValue() const { return std::get<bool>(v_); }
    const QByteArray &BlobValue() const { return std::get<QByteArray>(v_); }

    // Equality as the desktop toolkit compares variants: Null equals only Null; numbers compare by
    // value across Integer/Decimal/Float; otherwise same type and same value.
    bool operator==(const Variant &other) const;
    bool operator!=(const Variant &other) const { return !(*this == other); }

    static const char *TypeName(Type type);

private:
    std::variant<std::monostate, bool, long long, vex::platform::Decimal, double, QString,
                 vex::platform::DateTime, QByteArray>
        v_;
};

// Two values of one column are the same row content: both Null, equal numbers whatever their kind
// or scale, or the same text (a value read back from the database against the one read before).
bool MesmoValor(const Variant &A, const Variant &B);

} // namespace vex::platform
