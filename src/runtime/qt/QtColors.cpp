// Colour mapping between the program's values and Qt.
#include "runtime/qt/QtColors.h"

namespace zettlix {
namespace {

QPalette::ColorRole roleOf(unsigned index) {
    switch (index) {
    case 5: return QPalette::Base;           // window
    case 8: return QPalette::Text;           // window text
    case 15: return QPalette::Button;        // button face
    case 18: return QPalette::ButtonText;    // button text
    case 1: return QPalette::Window;         // desktop
    case 4: return QPalette::Window;         // menu
    case 7: return QPalette::WindowText;     // menu text
    case 9: return QPalette::WindowText;     // caption text
    case 13: return QPalette::Highlight;
    case 14: return QPalette::HighlightedText;
    case 16: return QPalette::Mid;           // button shadow
    case 17: return QPalette::PlaceholderText; // grey text
    case 20: return QPalette::Light;         // button highlight
    case 21: return QPalette::Dark;          // 3D dark shadow
    case 22: return QPalette::Midlight;      // 3D light
    case 23: return QPalette::ToolTipText;
    case 24: return QPalette::ToolTipBase;
    default: return QPalette::Window;
    }
}

} // namespace

QColor toQColor(std::int32_t color, const QPalette& palette) {
    const auto value = static_cast<std::uint32_t>(color);
    if ((value & 0xFF000000u) == 0x80000000u) return palette.color(roleOf(value & 0xFFu));
    return QColor(static_cast<int>(value & 0xFFu), static_cast<int>((value >> 8) & 0xFFu),
                  static_cast<int>((value >> 16) & 0xFFu));
}

std::int32_t fromQColor(const QColor& color) {
    const QColor rgb = color.toRgb();
    return static_cast<std::int32_t>(rgb.red() | (rgb.green() << 8) | (rgb.blue() << 16));
}

} // namespace zettlix
