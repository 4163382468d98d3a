/*
 * Unpacks colour numbers into QColor and replaces lightness through HSL.
 */
#include "platform/ui/tcolor.h"

namespace vex::platform {

QColor ColorFromTColor(unsigned value)
{
    // 8454143 is 0x80FFFF: red 255, green 255, blue 128.
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

QColor WithLightness(const QColor &color, double lightness)
{
    const QColor hsl = color.toHsl();
    return QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(), float(qBound(0.0, lightness, 1.0)))
        .toRgb();
}

} // namespace vex::platform
