// Window placement of Z_Alles: the main window reopens where it was left, in the same size or
// maximized, and never off the screen. Geometry is in twips, as the settings keep it.
#pragma once

#include <optional>
#include <string_view>

#include "runtime/Context.h"
#include "runtime/MainState.h"
#include "runtime/MainView.h"

namespace zettlix::Z_Alles {

// A stored size at most this much below the screen's in both directions counts as the
// screen's size: Qt reports a maximized window without the panels and frame, a little smaller
// than the screen (1500 twips are 100 pixels at 96 dpi).
inline constexpr double kMaximizedTolerance = 1500;

// Sizes below this are too small to be a deliberate window.
inline constexpr double kMinimumWindowSize = 2000;

// Reads "Form_Höhe", "Form_Weite", "Form_Links", "Form_Oben" (each + suffix) of the program
// section, keeps the window on the screen, and maximizes it when it fills the screen.
void RestoreWindowPlacement(const Context& ctx, MainView& view, std::string_view suffix);

// Writes the four keys from the window's outer rectangle; nothing in read-only mode or while
// the window is minimized. A maximized window stores at least the screen's size.
void SaveWindowPlacement(const Context& ctx, const MainState& state, MainView& view);

// A size in the platform's whole units (pixels).
struct PixelSize {
    int width = 0;
    int height = 0;
    bool operator==(const PixelSize&) const = default;
};

// The platform sizes a window's client area, while the settings keep its outer size, frame
// included. A window manager frames the window only after it is mapped, so an outer size asked
// for before that is kept until the frame's extents are known, and the client area is then
// made smaller by the frame, once. Without a window manager no frame comes and the client
// area is the outer size.
class OuterSizeRequest {
public:
    // The client size to set now for this outer size; `frame` is what the frame adds now.
    PixelSize request(PixelSize outer, PixelSize frame);
    // Called whenever the window may have been framed (configure events after mapping). Gives
    // the client size to set when the frame has just become known and the window is still in
    // its normal state; a maximized window keeps what the window manager gave it.
    std::optional<PixelSize> frameKnown(PixelSize frame, bool normalState);
    bool pending() const { return m_outer.has_value(); }

private:
    std::optional<PixelSize> m_outer;
};

// The numeric value at the start of a setting as Basic's Val reads it: blanks are skipped, a
// text that does not start with a number is 0.
double Val(std::string_view text);

} // namespace zettlix::Z_Alles
