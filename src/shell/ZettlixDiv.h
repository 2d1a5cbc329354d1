// Module ZettlixDiv: placing, scrolling and labelling the note slots of the main window.
#pragma once

#include <string>
#include <string_view>

#include "runtime/MainState.h"
#include "runtime/MainView.h"

namespace zettlix::ZettlixDiv {

// Top of the first visible slot inside the slot frame, in twips.
inline constexpr double kFirstSlotTop = 120;
// Range of the scroll bar `LaufNotizAtTop`: the number of the first visible slot.
inline constexpr int kFirstScrollValue = 1;
inline constexpr int kLastScrollValue = 50;

// Shows the slots from the scroll bar's value on, as many as are visible, one slot height
// apart; hides the others.
void LayoutSlots(MainView& view, const MainState& state);

// The scroll value that brings slot `index` into view with the least movement from `top`.
int scrollValueShowing(int index, int top, int visibleSlots);
// The scroll value `slots` further on (negative: back), kept within the scroll bar's range.
int scrolledValue(int top, int slots);

// A slot's caption as the slot shows it: the header without its "&", which on Windows only
// marked an access key (the line above the note drops it the same way).
std::string shownCaption(std::string_view caption);
// The slot's tooltip: its note number and the header as shown.
std::string slotToolTip(int index, std::string_view caption);

} // namespace zettlix::ZettlixDiv
