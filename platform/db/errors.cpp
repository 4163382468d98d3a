/*
 * Builds the error objects of the dataset layer, each constructor passing its message up to
 * Exception.
 */
#include "platform/db/errors.h"

namespace vex::platform {

void Abort()
{
    throw EAbort();
}

// The text is kept twice: as UTF-8 for what(), and as a QString for Message().
Exception::Exception(const QString &message)
    : std::runtime_error(message.toStdString()), message_(message)
{
}

DatabaseError::DatabaseError(const QString &message, const QString &sqlState, const QString &detail,
                             const QString &hint, const QString &table)
    : Exception(message), sqlState_(sqlState), detail_(detail), hint_(hint), table_(table)
{
}

UpdateError::UpdateError(const QString &message, const QString &sqlState, long long rowsAffected)
    : DatabaseError(message, sqlState), rowsAffected_(rowsAffected)
{
}

} // namespace vex::platform
