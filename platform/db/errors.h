#pragma once
// Errors of the dataset layer. Every error the layer raises derives from Exception; a silent
// Abort is its own type, which the forms' handler wrapper drops without a message.
#include <QObject>
#include <QPointer>
#include <QString>

#include <exception>
#include <stdexcept>
#include <string>

namespace vex::platform {

// Raised by Abort(): ends an operation without a message (a refused validation, a cancelled step).
class EAbort : public std::exception {
public:
    const char *what() const noexcept override { return "Operation aborted"; }
};

// Ends the current operation silently. A Before… event that calls it leaves the dataset as it was.
[[noreturn]] void Abort();

// Base of the layer's errors, with the message as the user sees it.
class Exception : public std::runtime_error {
public:
    explicit Exception(const QString &message);
    const QString &Message() const { return message_; }

private:
    QString message_;
};

// A value that cannot be converted to the type asked for ("'abc' is not a valid integer value
// for field 'QUANTIDADE'").
class ConvertError : public Exception {
public:
    using Exception::Exception;
};

// Misuse of a dataset: a field that does not exist, a post outside edit state, a required field
// without a value, a write to a read-only field, an operation on a closed dataset.
class DatasetError : public Exception {
public:
    using Exception::Exception;
};

// An error reported by the server or by the connection: the server's message and SQLSTATE.
class DatabaseError : public Exception {
public:
    DatabaseError(const QString &message, const QString &sqlState, const QString &detail = {},
                  const QString &hint = {}, const QString &table = {});
    // The five-character SQLSTATE ("23505", "P0001"...); "08006" for a lost connection.
    const QString &SqlState() const { return sqlState_; }
    const QString &Detail() const { return detail_; }
    const QString &Hint() const { return hint_; }
    // The table the error is about, schema-qualified ("orbeq_mat.item_compra"), when the server
    // names one: for a key that refuses a delete, the table whose rows still refer to the row.
    const QString &Table() const { return table_; }
    // The column and the constraint the server names (a NOT NULL column, a refusing key or check).
    const QString &Column() const { return column_; }
    const QString &Constraint() const { return constraint_; }
    void SetColumn(const QString &column) { column_ = column; }
    void SetConstraint(const QString &constraint) { constraint_ = constraint; }

    // The dataset and row whose write failed, when the error came from writing a dataset's row;
    // the message a user reads names the field from them.
    QObject *OriginDataSet() const { return originDataSet_; }
    int OriginRow() const { return originRow_; }
    void SetOrigin(QObject *dataset, int row)
    {
        originDataSet_ = dataset;
        originRow_ = row;
    }

private:
    QString sqlState_;
    QString detail_;
    QString hint_;
    QString table_;
    QString column_;
    QString constraint_;
    QPointer<QObject> originDataSet_;
    int originRow_ = -1;
};

// SQLSTATE the layer uses for its own database-side checks.
namespace sqlstate {
inline constexpr const char *RowNotFound = "VX001";    // a modify or delete found no row
inline constexpr const char *RowsAmbiguous = "VX002";  // a modify or delete hit several rows
inline constexpr const char *ConnectionLost = "08006"; // no usable connection
inline constexpr const char *NotConnected = "08003";   // the database is not open
inline constexpr const char *TransactionRolledBack = "25P02";
inline constexpr const char *ActiveTransaction = "25001";
inline constexpr const char *NumericOverflow = "22003";
inline constexpr const char *StringTooLong = "22001";
inline constexpr const char *NotNull = "23502";
inline constexpr const char *ForeignKey = "23503";
inline constexpr const char *Unique = "23505";
inline constexpr const char *Check = "23514";
} // namespace sqlstate

// A write of the change log that affected no row, or more than one ("one affected row" check).
class UpdateError : public DatabaseError {
public:
    UpdateError(const QString &message, const QString &sqlState, long long rowsAffected);
    long long RowsAffected() const { return rowsAffected_; }

private:
    long long rowsAffected_;
};

} // namespace vex::platform
