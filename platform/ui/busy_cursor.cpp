/*
 * The constructor pushes a wait cursor on Qt's override stack and the destructor pops one entry,
 * so nested objects work.
 */
#include "platform/ui/busy_cursor.h"

#include <QApplication>
#include <QCursor>

namespace vex::platform {

BusyCursor::BusyCursor()
{
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

BusyCursor::~BusyCursor()
{
    QApplication::restoreOverrideCursor();
}

bool BusyCursor::Active()
{
    const QCursor *cursor = QApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::WaitCursor;
}

} // namespace vex::platform
