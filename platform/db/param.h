#pragma once
// Parameters of a statement (":name" or ":1" in its text). Values are bound typed, never
// formatted into the SQL; an empty text binds as NULL, as Oracle stored it.
#include "platform/db/field_type.h"
#include "platform/db/variant.h"

#include <QString>

#include <memory>
#include <vector>

namespace vex::platform {

enum class ParamType { Unknown, Input, Output, InputOutput, Result };

class Param {
public:
    explicit Param(const QString &name) : name_(name) {}

    const QString &Name() const { return name_; }
    // The type the value is bound with; Unknown lets the value's own type and the server decide.
    FieldType DataType() const { return dataType_; }
    void SetDataType(FieldType type) { dataType_ = type; }
    ParamType GetParamType() const { return paramType_; }
    void SetParamType(ParamType type) { paramType_ = type; }

    const Variant &Value() const { return value_; }
    void SetValue(const Variant &value);
    bool IsNull() const { return value_.IsNull(); }
    // True once a value (Null included) was given by code; a master link fills unbound ones.
    bool Bound() const { return bound_; }
    void SetBound(bool bound) { bound_ = bound; }
    void Clear();

    QString AsString() const { return value_.AsString(); }
    long long AsInteger() const { return value_.AsInteger(); }
    double AsFloat() const { return value_.AsFloat(); }
    Decimal AsDecimal() const { return value_.AsDecimal(); }
    DateTime AsDateTime() const { return value_.AsDateTime(); }
    bool AsBoolean() const { return value_.AsBoolean(); }

    // Typed setters: each also fixes the data type, as the desktop toolkit's As… properties do.
    void SetAsString(const QString &value);
    void SetAsInteger(long long value);
    void SetAsFloat(double value);
    void SetAsDecimal(const Decimal &value);
    void SetAsDateTime(const DateTime &value);
    void SetAsDate(const DateTime &value);
    void SetAsBoolean(bool value);
    void SetAsBlob(const QByteArray &value);

private:
    QString name_;
    FieldType dataType_ = FieldType::Unknown;
    ParamType paramType_ = ParamType::Input;
    Variant value_;
    bool bound_ = false;
};

// The parameters of a statement, in order of first appearance; names compare without regard to
// case.
class Params {
public:
    Params() = default;
    Params(const Params &other);
    Params &operator=(const Params &other);

    int Count() const { return static_cast<int>(items_.size()); }
    Param &operator[](int index) { return *items_.at(index); }
    const Param &operator[](int index) const { return *items_.at(index); }
    Param &Items(int index) { return *items_.at(index); }
    // Throws DatasetError "Parameter 'X' not found".
    Param &ParamByName(const QString &name);
    const Param &ParamByName(const QString &name) const;
    Param *FindParam(const QString &name);
    const Param *FindParam(const QString &name) const;
    Param &Add(const QString &name);
    void Clear() { items_.clear(); }

    // Rebuilds the list for new names, keeping the values of names that stay (by name).
    void Rebuild(const std::vector<QString> &names);
    // Copies the values of the parameters of the same name from `other`.
    void AssignValues(const Params &other);

private:
    std::vector<std::unique_ptr<Param>> items_;
};

} // namespace vex::platform
