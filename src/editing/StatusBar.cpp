// Status bar refresh and periodic save.
#include "editing/StatusBar.h"

#include <algorithm>
#include <cstdio>

#include "support/Cp1252.h"
#include "support/Zivi.h"

namespace zettlix {
namespace {

using namespace zettlix::literals;

std::string twoDigits(int n) {
    char buf[8];
    // Pads to two digits: 7 becomes "07".
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

} // namespace

// The caret is 1-based; a negative selStart counts as 0. Zivi::InCount runs on the text up to and
// including the character at the caret, and the paragraph number is one more than its result. With
// the caret at the end, pos is length+1, shown for example as "9 / 8 Zeichen", while the substring
// stops at the text's end.
PositionPanel positionPanel(std::string_view text, int selStart) {
    const auto length = static_cast<std::int64_t>(text.size());
    // An empty note shows the same words in the panel and its tooltip.
    if (length == 0) return {"keine Eingaben", "keine Eingaben"};
    const std::int64_t pos = static_cast<std::int64_t>(std::max(selStart, 0)) + 1;
    const std::string_view upToCaret =
        text.substr(0, static_cast<std::size_t>(std::min<std::int64_t>(pos, length)));
    const std::string para = std::to_string(Zivi::InCount(upToCaret, "\r\n\r\n") + 1);
    const std::string at = std::to_string(pos) + " / " + std::to_string(length) + " Zeichen";
    return {" " + para + " Ab " + " " + at + " ", para + ". Absatz   " + at};
}

StatusBar::StatusBar(Context& ctx, MainState& state, MainView& view, EditingHost& host)
    : m_ctx(ctx), m_state(state), m_view(view), m_host(host) {}

// Date and time are rewritten on every tick. " * " in the Unsaved panel follows the modified flag.
void StatusBar::ZeitInfo_Timer() {
    const DateTime now = m_ctx.clock.now();
    m_view.setPanel("Datum", " " + now.formatDate() + " ", "Aktuelles Datum");
    m_view.setPanel("Zeit", " " + twoDigits(now.hour) + ":" + twoDigits(now.minute) + " ",
                    "Aktuelle Uhrzeit");
    const NoteEditor& editor = m_view.editor();
    const PositionPanel position = positionPanel(editor.text(), editor.selStart());
    // Only the panel text is compared. The tooltip is rewritten together with the text whenever
    // the text differs.
    if (m_view.panelText("Position") != position.text)
        m_view.setPanel("Position", position.text, position.tooltip);
    m_view.setPanel("Unsaved", m_state.modified ? " * " : "", "* für nicht gespeichert"_cp);
}

// The periodic save goes through the host's SaveNote.
void StatusBar::Zeit_Timer() { m_host.SaveNote(); }

} // namespace zettlix
