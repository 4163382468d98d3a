#pragma once
// One column of a dataset, read and written on the dataset's current record.
#include "platform/db/field_type.h"
#include "platform/db/variant.h"

#include <QString>

#include <functional>

namespace vex::platform {

class Dataset;

enum class FieldKind { Data, Calculated, Lookup };

// The roles of a field in generated writes.
enum ProviderFlag : unsigned {
    pfInUpdate = 1, // written in inserts and updates
    pfInWhere = 2,  // compared in the WHERE of updates that compare all columns
    pfInKey = 4,    // part of the key that locates the row
    pfHidden = 8,
};
using ProviderFlags = unsigned;

enum class Alignment { Left, Right, Center };

class Field {
public:
    Field(Dataset *dataset, const QString &name, FieldType type, FieldKind kind);
    Field(const Field &) = delete;
    Field &operator=(const Field &) = delete;

    Dataset *DataSet() const { return dataset_; }
    // The name in upper case, as Oracle reported it.
    const QString &FieldName() const { return name_; }
    FieldType DataType() const { return type_; }
    FieldKind Kind() const { return kind_; }
    bool IsBlob() const { return IsBlobType(type_); }
    // Position among the dataset's fields (0-based).
    int Index() const;
    int Size() const { return size_; }
    int Precision() const { return precision_; }
    int Scale() const { return scale_; }

    // Values of the current record. In edit or insert state, Value is the value being typed.
    Variant Value() const;
    void SetValue(const Variant &value);
    // The value as the database holds it (before this edit and before pending cached changes).
    Variant OldValue() const;
    // The value as it is now in the current record (the same as Value).
    Variant NewValue() const { return Value(); }
    bool IsNull() const;
    void Clear() { SetValue(Variant()); }
    // True when the current record's value differs from OldValue.
    bool IsChanged() const;

    QString AsString() const;
    long long AsInteger() const;
    double AsFloat() const;
    Decimal AsDecimal() const;
    DateTime AsDateTime() const;
    bool AsBoolean() const;
    QByteArray AsBlob() const;
    Variant AsVariant() const { return Value(); }
    void SetAsString(const QString &value);
    void SetAsInteger(long long value) { SetValue(Variant(value)); }
    void SetAsFloat(double value) { SetValue(Variant(value)); }
    void SetAsDecimal(const Decimal &value) { SetValue(Variant(value)); }
    void SetAsDateTime(const DateTime &value) { SetValue(Variant(value)); }
    void SetAsBoolean(bool value) { SetValue(Variant(value)); }
    void SetAsBlob(const QByteArray &value) { SetValue(Variant::Blob(value)); }

    // Text shown in a grid or a label (display format, OnGetText) and text for editing
    // (edit format, OnGetText); SetText reads text a user typed back (OnSetText, else as
    // UserValue reads it: a value the column cannot hold is refused with FieldValueError).
    QString DisplayText() const;
    QString Text() const;
    void SetText(const QString &text);
    // The same texts for any row of the dataset without moving to it (for grids).
    QString DisplayTextAt(int row) const;
    Variant ValueAt(int row) const;

    QString DisplayLabel() const { return displayLabel_.isEmpty() ? name_ : displayLabel_; }
    // True when a label was given; DisplayLabel is the field's name otherwise.
    bool HasDisplayLabel() const { return !displayLabel_.isEmpty(); }
    void SetDisplayLabel(const QString &label) { displayLabel_ = label; }
    int DisplayWidth() const { return displayWidth_; }
    void SetDisplayWidth(int width) { displayWidth_ = width; }
    // Number picture (",0.00", "#,##0.00") or date picture ("dd/mm/yyyy") for display and edit.
    // Changing a format or the mask tells the controls showing the field (fieldFormatChanged).
    const QString &DisplayFormat() const { return displayFormat_; }
    void SetDisplayFormat(const QString &format);
    const QString &EditFormat() const { return editFormat_; }
    void SetEditFormat(const QString &format);
    // Input mask for editors ("99:99", "!99/99/9999;1;_"); kept for the controls.
    const QString &EditMask() const { return editMask_; }
    void SetEditMask(const QString &mask);
    Alignment GetAlignment() const;
    void SetAlignment(Alignment alignment) { alignment_ = alignment, alignmentSet_ = true; }

    // A read-only field refuses writes from code and from controls; switchable at run time.
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool value) { readOnly_ = value; }
    // A required field without a value refuses the post.
    bool Required() const { return required_; }
    void SetRequired(bool value) { required_ = value; }
    bool Visible() const { return visible_; }
    void SetVisible(bool value) { visible_ = value; }
    ProviderFlags GetProviderFlags() const { return providerFlags_; }
    void SetProviderFlags(ProviderFlags flags) { providerFlags_ = flags; }
    // Set when the field's value was written since the record was last posted or cancelled.
    bool Modified() const;

    // Lookup fields: the value of LookupResultField of the row of LookupDataSet whose
    // LookupKeyFields equal this dataset's KeyFields (names separated by ';').
    QString KeyFields;
    Dataset *LookupDataSet = nullptr;
    QString LookupKeyFields;
    QString LookupResultField;

    // Field events. OnValidate runs before a written value is stored (it may throw or Abort);
    // OnChange after. OnGetText gives the text for display (displayText true) or editing;
    // OnSetText turns edited text into the value.
    std::function<void(Field &)> OnChange;
    std::function<void(Field &)> OnValidate;
    std::function<void(Field &, QString &text, bool displayText)> OnGetText;
    std::function<void(Field &, const QString &text)> OnSetText;

    // Used by the dataset.
    void SetStorage(int column) { column_ = column; }
    int Storage() const { return column_; }
    void Redefine(FieldType type, int size, int precision, int scale);
    QString FormatValue(const Variant &value, bool display) const;
    // A value converted to this field's type (ConvertError names the field); an empty text is Null.
    Variant Converted(const Variant &value) const;

private:
    friend class Dataset;
    Dataset *dataset_;
    QString name_;
    FieldType type_;
    FieldKind kind_;
    int size_ = 0, precision_ = 0, scale_ = 0;
    int column_ = -1;
    int index_ = -1; // position among the dataset's fields
    QString displayLabel_;
    int displayWidth_ = 0;
    QString displayFormat_, editFormat_, editMask_;
    Alignment alignment_ = Alignment::Left;
    bool alignmentSet_ = false;
    bool readOnly_ = false;
    bool required_ = false;
    bool visible_ = true;
    ProviderFlags providerFlags_ = pfInUpdate | pfInWhere;
};

} // namespace vex::platform
