// Colours of the program (0x00BBGGRR or a system colour 0x800000nn) as Qt colours.
#pragma once

#include <QColor>
#include <QPalette>

#include <cstdint>

namespace zettlix {

// A system colour takes the palette's colour of its index (5 window, 8 window text, 15 button
// face, 18 button text, others as close as the palette allows).
QColor toQColor(std::int32_t color, const QPalette& palette);

// The 0x00BBGGRR value of a Qt colour.
std::int32_t fromQColor(const QColor& color);

} // namespace zettlix
