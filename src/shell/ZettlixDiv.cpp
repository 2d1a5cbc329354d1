// Slot layout.
#include "shell/ZettlixDiv.h"

namespace zettlix::ZettlixDiv {

void LayoutSlots(MainView& view, const MainState& state) {
    const int top = view.scrollValue();
    const double height = view.slotHeight();
    for (int i = 1; i <= 50; ++i) {
        const bool visible = i >= top && i <= top + state.visibleSlots - 1;
        view.placeSlot(i, visible, (i - top) * height + kFirstSlotTop);
    }
}

} // namespace zettlix::ZettlixDiv
