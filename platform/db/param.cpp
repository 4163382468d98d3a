/*
 * Keeps a statement's parameters and their values. The typed setters fix the data type and then go
 * through SetValue, which marks the parameter as bound; the list owns its entries, finds them by
 * name and carries values over when the statement's names change or another list supplies them.
 */
#include "platform/db/param.h"

#include "platform/db/errors.h"

namespace vex::platform {

void Param::SetValue(const Variant &value)
{
    value_ = value;
    bound_ = true;
}

// Leaves the parameter bound to null, not unbound, and keeps its data type.
void Param::Clear()
{
    value_ = Variant();
    bound_ = true;
}

void Param::SetAsString(const QString &value)
{
    dataType_ = FieldType::String;
    SetValue(value);
}

void Param::SetAsInteger(long long value)
{
    dataType_ = FieldType::Largeint;
    SetValue(value);
}

void Param::SetAsFloat(double value)
{
    dataType_ = FieldType::Float;
    SetValue(value);
}

void Param::SetAsDecimal(const Decimal &value)
{
    dataType_ = FieldType::FMTBcd;
    SetValue(value);
}

void Param::SetAsDateTime(const DateTime &value)
{
    dataType_ = FieldType::DateTime;
    SetValue(value);
}

void Param::SetAsDate(const DateTime &value)
{
    dataType_ = FieldType::Date;
    SetValue(value.DatePart());
}

void Param::SetAsBoolean(bool value)
{
    dataType_ = FieldType::Boolean;
    SetValue(value);
}

void Param::SetAsBlob(const QByteArray &value)
{
    dataType_ = FieldType::Blob;
    SetValue(Variant::Blob(value));
}

Params::Params(const Params &other)
{
    *this = other;
}

Params &Params::operator=(const Params &other)
{
    // Clearing first would empty the source if a list were assigned to itself. The entries are
    // copied, so the two lists share no Param.
    if (this != &other) {
        items_.clear();
        for (const auto &p : other.items_)
            items_.push_back(std::make_unique<Param>(*p));
    }
    return *this;
}

Param *Params::FindParam(const QString &name)
{
    for (auto &p : items_)
        if (p->Name().compare(name, Qt::CaseInsensitive) == 0)
            return p.get();
    return nullptr;
}

const Param *Params::FindParam(const QString &name) const
{
    return const_cast<Params *>(this)->FindParam(name);
}

Param &Params::ParamByName(const QString &name)
{
    if (Param *p = FindParam(name))
        return *p;
    throw DatasetError(QStringLiteral("Parameter '%1' not found").arg(name));
}

const Param &Params::ParamByName(const QString &name) const
{
    return const_cast<Params *>(this)->ParamByName(name);
}

// Does not look for an existing entry: with a repeated name, FindParam returns the first. The
// reference stays valid as the list grows, because each Param has its own allocation.
Param &Params::Add(const QString &name)
{
    items_.push_back(std::make_unique<Param>(name));
    return *items_.back();
}

void Params::Rebuild(const std::vector<QString> &names)
{
    std::vector<std::unique_ptr<Param>> old = std::move(items_);
    items_.clear();
    for (const QString &name : names) {
        std::unique_ptr<Param> kept;
        // A kept parameter leaves an empty pointer behind, so for the names A, A the second gets a
        // fresh, unbound Param.
        for (auto &p : old)
            if (p && p->Name().compare(name, Qt::CaseInsensitive) == 0) {
                kept = std::move(p);
                break;
            }
        items_.push_back(kept ? std::move(kept) : std::make_unique<Param>(name));
    }
}

void Params::AssignValues(const Params &other)
{
    for (auto &p : items_)
        if (const Param *o = other.FindParam(p->Name())) {
            p->SetDataType(o->DataType());
            p->SetValue(o->Value());
            // Comes last, because SetValue has just set the flag to true even where the source is
            // unbound.
            p->SetBound(o->Bound());
        }
}

} // namespace vex::platform
