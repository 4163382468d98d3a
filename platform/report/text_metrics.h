#pragma once
// Text measured in report units (96 to the inch), the same on every machine and device.
#include <QFont>
#include <QString>

namespace vex::platform {

qreal TextWidth(const QFont &font, const QString &text);
// The height of the text wrapped at words into `width`.
qreal WrappedTextHeight(const QFont &font, const QString &text, qreal width);

} // namespace vex::platform
