#include "platform/ui/tcolor.h"

namespace vex::platform {

QColor ColorFromTColor(unsigned value)
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

} // namespace vex::platform
