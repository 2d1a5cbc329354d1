// The commands of the submenu "&Schrift": font dialog, background colour, darker and lighter,
// and copying font and colours from one note to another through `FontMemo`.
#pragma once

#include <cstdint>
#include <optional>

#include "editing/EditingHost.h"
#include "runtime/Context.h"
#include "runtime/MainState.h"
#include "runtime/MainView.h"

namespace zettlix {

// One step darker (-1) or lighter (+1) on every channel of a 0x00BBGGRR colour; nothing when
// a channel would leave 0..255.
std::optional<std::int32_t> shiftedColor(std::int32_t color, int step);

// The colour a note keeps after a dialog returned `picked` for `preset`, which stood for
// `presetShown`: confirming the colour as shown keeps the preset's value, so a system colour
// stays one and keeps following the desktop's palette.
std::int32_t keptColor(std::int32_t preset, std::int32_t presetShown, std::int32_t picked);

class FontsAndColours {
public:
    static constexpr float kMinFontSize = 4.0f;
    static constexpr float kMaxFontSize = 25.0f;

    FontsAndColours(MainState& state, MainView& view, EditingHost& host,
                    EditingDialogs& dialogs);

    void PulSchriftWaehlen_Click();
    void mnuBackCol_Click();
    void mnuBackColDif_Click(int index); // 0 darker, 1 lighter
    void PulFontKopieren_Click();
    void PulFontEinfuegen_Click();

private:
    void changedColours();

    MainState& m_state;
    MainView& m_view;
    EditingHost& m_host;
    EditingDialogs& m_dialogs;
};

} // namespace zettlix
