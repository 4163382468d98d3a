#pragma once
// Colours written as the desktop toolkit's colour numbers: blue, green and red in the low three
// bytes (16777175 is a light cyan, 8454143 a light yellow), and the named ones the grids use.
#include <QColor>

namespace vex::platform {

QColor ColorFromTColor(unsigned value);
// The colour with its lightness (HSL) set to `lightness`, from 0 (black) to 1 (white): the
// same hue, lighter or darker.
QColor WithLightness(const QColor &color, double lightness);

constexpr unsigned clAqua = 0xFFFF00;
constexpr unsigned clBlue = 0xFF0000;
constexpr unsigned clWhite = 0xFFFFFF;

} // namespace vex::platform
