#pragma once
// Data types of fields and parameters.
namespace vex::platform {

enum class FieldType {
    Unknown,
    String,   // text, varchar, varchar2
    Memo,     // long text
    Integer,  // int2, int4
    Largeint, // int8
    Float,    // float4, float8
    FMTBcd,   // numeric: an exact Decimal
    Boolean,
    Date, // date without time
    Time,
    DateTime, // oracle.date, timestamp
    Blob,     // bytea
};

bool IsBlobType(FieldType type);    // Blob and Memo
bool IsNumericType(FieldType type); // Integer, Largeint, Float, FMTBcd
const char *FieldTypeName(FieldType type);

} // namespace vex::platform
