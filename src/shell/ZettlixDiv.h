// Module ZettlixDiv: placing the visible note slots of the main window.
#pragma once

#include "runtime/MainState.h"
#include "runtime/MainView.h"

namespace zettlix::ZettlixDiv {

// Top of the first visible slot inside the slot frame, in twips.
inline constexpr double kFirstSlotTop = 120;

// Shows the slots from the scroll bar's value on, as many as are visible, one slot height
// apart; hides the others.
void LayoutSlots(MainView& view, const MainState& state);

} // namespace zettlix::ZettlixDiv
