// Slot layout, scrolling and captions.
#include "shell/ZettlixDiv.h"

#include <algorithm>

namespace zettlix::ZettlixDiv {

void LayoutSlots(MainView& view, const MainState& state) {
    const int top = view.scrollValue();
    const double height = view.slotHeight();
    // Slot i is visible when it lies between top and top + visibleSlots - 1; with top 3 and 10
    // visible slots, slots 3 to 12 show, and slot 3 sits at kFirstSlotTop. Hidden slots are placed
    // too, those above top at negative offsets.
    for (int i = 1; i <= 50; ++i) {
        const bool visible = i >= top && i <= top + state.visibleSlots - 1;
        view.placeSlot(i, visible, (i - top) * height + kFirstSlotTop);
    }
}

int scrollValueShowing(int index, int top, int visibleSlots) {
    // A visible count of 0 is treated as 1. For index 15, top 3 and 10 visible slots, 15 > 12
    // moves top to 6; the result is then clamped to the scroll range.
    const int shown = std::max(visibleSlots, 1);
    if (index < top) top = index;
    if (index > top + shown - 1) top = index - shown + 1;
    return std::clamp(top, kFirstScrollValue, kLastScrollValue);
}

int scrolledValue(int top, int slots) {
    // Scrolling past either end stops at the first or last scroll value.
    return std::clamp(top + slots, kFirstScrollValue, kLastScrollValue);
}

std::string shownCaption(std::string_view caption) {
    std::string out;
    out.reserve(caption.size());
    for (const char c : caption) {
        // Every '&' is dropped, so a doubled "&&" vanishes entirely rather than leaving one.
        if (c != '&') out += c;
    }
    return out;
}

std::string slotToolTip(int index, std::string_view caption) {
    std::string tip = "Notiz Nr. " + std::to_string(index);
    const std::string shown = shownCaption(caption);
    // An empty caption leaves only the number, "Notiz Nr. 4"; otherwise it reads "Notiz Nr. 4: "
    // followed by the caption.
    if (!shown.empty()) tip += ": " + shown;
    return tip;
}

} // namespace zettlix::ZettlixDiv
