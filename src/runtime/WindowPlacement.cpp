// Window placement: restoring and saving the main window's rectangle in the program section.
#include "runtime/WindowPlacement.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

#include "runtime/ConfigStore.h"
#include "support/Cp1252.h"

namespace zettlix::Z_Alles {
namespace {

using namespace zettlix::literals;

// Rounds to the nearest whole twip, halves away from zero: 1499.5 gives "1500".
std::string twipsText(double value) { return std::to_string(std::llround(value)); }

double readKey(const Context& ctx, const std::string& key, double fallback) {
    // The fallback goes to IniRead as the default text, so a missing key reads back as the
    // fallback through Val.
    std::string fallbackText = twipsText(fallback);
    return Val(IniRead(ctx, {}, {}, key, fallbackText));
}

} // namespace

double Val(std::string_view text) {
    // Basic ignores blanks and tabs anywhere in the number.
    std::string compact;
    for (char c : text) {
        // Whitespace is dropped anywhere, so "1 500" reads as 1500.
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') compact += c;
    }
    std::size_t end = 0;
    if (end < compact.size() && (compact[end] == '+' || compact[end] == '-')) ++end;
    const std::size_t digitsStart = end;
    while (end < compact.size() && std::isdigit(static_cast<unsigned char>(compact[end]))) ++end;
    if (end < compact.size() && compact[end] == '.') {
        ++end;
        while (end < compact.size() && std::isdigit(static_cast<unsigned char>(compact[end])))
            ++end;
    }
    // No digit, or only a '.', gives 0: "abc", "-" and "." are 0, while "5." and ".5" are numbers.
    if (end == digitsStart || (end == digitsStart + 1 && compact[digitsStart] == '.')) return 0;
    std::size_t exponent = end;
    if (exponent < compact.size() && (compact[exponent] == 'e' || compact[exponent] == 'E' ||
                                      compact[exponent] == 'd' || compact[exponent] == 'D')) {
        std::size_t e = exponent + 1;
        if (e < compact.size() && (compact[e] == '+' || compact[e] == '-')) ++e;
        const std::size_t expDigits = e;
        while (e < compact.size() && std::isdigit(static_cast<unsigned char>(compact[e]))) ++e;
        // An exponent letter without digits is not part of the number ("12e" gives 12); 'd' and
        // 'D' become 'e' for from_chars, so "1.5D3" gives 1500.
        if (e > expDigits) {
            compact[exponent] = 'e';
            end = e;
        }
    }
    std::size_t begin = 0;
    // compact holds a digit here, so index 0 exists; a leading '+' is skipped because from_chars
    // rejects it.
    if (compact[0] == '+') begin = 1;
    double value = 0;
    const auto result = std::from_chars(compact.data() + begin, compact.data() + end, value);
    // An out-of-range text such as "1e999" gives 0.
    if (result.ec != std::errc()) return 0;
    return value;
}

namespace {

// A frame counts as missing only when both extents are zero or below.
bool isNoFrame(PixelSize frame) { return frame.width <= 0 && frame.height <= 0; }

PixelSize clientOf(PixelSize outer, PixelSize frame) {
    // Outer 800x600 with frame 10x30 gives client 790x570; negative extents count as 0 and neither
    // side drops below 1.
    return PixelSize{std::max(1, outer.width - std::max(0, frame.width)),
                     std::max(1, outer.height - std::max(0, frame.height))};
}

} // namespace

PixelSize OuterSizeRequest::request(PixelSize outer, PixelSize frame) {
    // No frame yet: the outer size is remembered and set as the client size for now.
    if (isNoFrame(frame)) {
        m_outer = outer;
        return outer;
    }
    // The frame is already known, so any earlier pending request is dropped.
    m_outer.reset();
    return clientOf(outer, frame);
}

std::optional<PixelSize> OuterSizeRequest::frameKnown(PixelSize frame, bool normalState) {
    // Nothing pending, or still no frame: the pending size stays for a later event.
    if (!m_outer || isNoFrame(frame)) return std::nullopt;
    const PixelSize outer = *m_outer;
    // Cleared before the state check, so the shrink happens at most once and a maximized window is
    // never shrunk later.
    m_outer.reset();
    if (!normalState) return std::nullopt;
    return clientOf(outer, frame);
}

void RestoreWindowPlacement(const Context& ctx, MainView& view, std::string_view suffix) {
    const std::string s(suffix);
    const Rect current = view.windowRect();
    // Sizes fall back to the current window; left and top fall back to -1, which forces centering
    // below.
    double h = readKey(ctx, "Form_Höhe"_cp + s, current.height);
    double w = readKey(ctx, "Form_Weite"_cp + s, current.width);
    double l = readKey(ctx, "Form_Links"_cp + s, -1);
    double t = readKey(ctx, "Form_Oben"_cp + s, -1);
    const double screenW = view.screenWidth();
    const double screenH = view.screenHeight();

    if (h > screenH || h < kMinimumWindowSize) h = screenH;
    if (w > screenW || w < kMinimumWindowSize) w = screenW;
    // On a 28800x16200 screen a stored 28000x15000 lies within 1500 in both directions, so it
    // becomes the full screen and the window is maximized.
    if (h >= screenH - kMaximizedTolerance && w >= screenW - kMaximizedTolerance) {
        h = screenH;
        w = screenW;
    }
    // A missing or off-screen position centres the window on that axis.
    if (l + w > screenW || l < 0) l = (screenW - w) / 2;
    if (t + h > screenH || t < 0) t = (screenH - h) / 2;
    if (h == screenH && w == screenW) view.setWindowState(WindowState::Maximized);
    // The rectangle is applied only while the window is still normal; a maximized window keeps the
    // size it was given.
    if (view.windowState() == WindowState::Normal) view.setWindowRect(Rect{l, t, w, h});
    view.processEvents();
}

void SaveWindowPlacement(const Context& ctx, const MainState& state, MainView& view) {
    if (state.readOnly) return;
    const WindowState windowState = view.windowState();
    if (windowState == WindowState::Minimized) return;
    Rect r = view.windowRect();
    if (windowState == WindowState::Maximized) {
        // Windows stores a maximized window larger than the screen; Qt reports it smaller.
        r.height = std::max(r.height, view.screenHeight());
        r.width = std::max(r.width, view.screenWidth());
    }
    // Each value is rounded to whole twips before it is written.
    IniWrite(ctx, {}, {}, "Form_Höhe"_cp, twipsText(r.height));
    IniWrite(ctx, {}, {}, "Form_Weite"_cp, twipsText(r.width));
    IniWrite(ctx, {}, {}, "Form_Links"_cp, twipsText(r.left));
    IniWrite(ctx, {}, {}, "Form_Oben"_cp, twipsText(r.top));
}

} // namespace zettlix::Z_Alles
