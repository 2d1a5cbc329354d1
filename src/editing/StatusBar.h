// The status bar's timer (date, time, caret position, unsaved mark) and the periodic save.
#pragma once

#include <string>
#include <string_view>

#include "editing/EditingHost.h"
#include "runtime/Context.h"
#include "runtime/MainState.h"
#include "runtime/MainView.h"

namespace zettlix {

// Text and tooltip of the panel "Position" for the editor's text and caret.
struct PositionPanel {
    std::string text;
    std::string tooltip;
};
PositionPanel positionPanel(std::string_view text, int selStart);

class StatusBar {
public:
    static constexpr int kInfoIntervalMs = 750;   // ZeitInfo
    static constexpr int kSaveIntervalMs = 30000; // Zeit

    StatusBar(Context& ctx, MainState& state, MainView& view, EditingHost& host);

    void ZeitInfo_Timer();
    void Zeit_Timer();

private:
    Context& m_ctx;
    MainState& m_state;
    MainView& m_view;
    EditingHost& m_host;
};

} // namespace zettlix
