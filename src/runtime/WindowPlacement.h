// Window placement of Z_Alles: the main window reopens where it was left, in the same size or
// maximized, and never off the screen. Geometry is in twips, as the settings keep it.
#pragma once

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

// The numeric value at the start of a setting as Basic's Val reads it: blanks are skipped, a
// text that does not start with a number is 0.
double Val(std::string_view text);

} // namespace zettlix::Z_Alles
