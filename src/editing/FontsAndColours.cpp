// Fonts and colours of the note editor.
#include "editing/FontsAndColours.h"

#include <algorithm>

namespace zettlix {
namespace {

// The cast to unsigned makes the mask work on negative int32 values. For example, 0x80000005 is
// negative as int32 and tests true, while 0x00FFFFFF tests false.
bool isSystemColor(std::int32_t color) {
    return (static_cast<std::uint32_t>(color) & 0xFF000000u) == 0x80000000u;
}

} // namespace

// The channels are taken from the low byte up (R, G, B), and `step` is added to each. If any
// channel leaves 0..255, the whole shift is refused rather than clamped. For example, 0x00FFFFFF
// with +1 gives r=256 and nothing, while with -1 it gives 0x00FEFEFE.
std::optional<std::int32_t> shiftedColor(std::int32_t color, int step) {
    const auto c = static_cast<std::uint32_t>(color);
    const int r = static_cast<int>(c & 0xFFu) + step;
    const int g = static_cast<int>((c & 0xFF00u) / 256u) + step;
    const int b = static_cast<int>((c & 0xFF0000u) / 65536u) + step;
    for (int channel : {r, g, b}) {
        if (channel < 0 || channel > 255) return std::nullopt;
    }
    // The result is rebuilt from the three channels only, so any high byte of the input is
    // dropped.
    return static_cast<std::int32_t>(r + g * 256 + b * 65536);
}

// Example: preset 0x80000005 shown as 0x00FFFFFF. If 0x00FFFFFF is picked back, 0x80000005 is
// kept; any other pick replaces it.
std::int32_t keptColor(std::int32_t preset, std::int32_t presetShown, std::int32_t picked) {
    return picked == presetShown ? preset : picked;
}

FontsAndColours::FontsAndColours(MainState& state, MainView& view, EditingHost& host,
                                 EditingDialogs& dialogs)
    : m_state(state), m_view(view), m_host(host), m_dialogs(dialogs) {}

// Used by the background commands; the font dialog only sets the flag and neither saves nor starts
// the slot mark timer.
void FontsAndColours::changedColours() {
    m_state.modified = true;
    m_host.SaveNote();
    m_view.startSlotMarkTimer();
}

void FontsAndColours::PulSchriftWaehlen_Click() {
    NoteEditor& editor = m_view.editor();
    const FontChoice preset{editor.font(), editor.foreColor()};
    // Cancelling leaves the preset, so the editor keeps its font; the note still counts as
    // changed, as it always did.
    if (const auto chosen = m_dialogs.chooseFont(preset)) {
        FontSpec font = chosen->font;
        // Sizes outside the range are pulled to its edge: 30 becomes 25, 3 becomes 4.
        font.size = std::clamp(font.size, kMinFontSize, kMaxFontSize);
        editor.setFont(font);
        editor.setForeColor(keptColor(preset.color, m_dialogs.resolveColor(preset.color),
                                      chosen->color));
    }
    m_state.modified = true;
}

void FontsAndColours::mnuBackCol_Click() {
    NoteEditor& editor = m_view.editor();
    const std::int32_t preset = editor.backColor();
    // After a cancel the background stays as it was, but changedColours still runs and saves the
    // note.
    if (const auto chosen = m_dialogs.chooseColor(preset))
        editor.setBackColor(keptColor(preset, m_dialogs.resolveColor(preset), *chosen));
    changedColours();
}

void FontsAndColours::mnuBackColDif_Click(int index) {
    NoteEditor& editor = m_view.editor();
    std::int32_t color = editor.backColor();
    // A system colour's low byte is its index, not a colour: stepping it would turn the
    // default white background almost black. Step the colour it stands for instead.
    if (isSystemColor(color)) color = m_dialogs.resolveColor(color);
    // Any index other than 0 steps lighter.
    const auto shifted = shiftedColor(color, index == 0 ? -1 : 1);
    // At the edge of the range nothing happens at all: the note is neither marked changed nor
    // saved. After a system colour was resolved, the stored background becomes a plain 0x00BBGGRR
    // value.
    if (!shifted) return;
    editor.setBackColor(*shifted);
    changedColours();
}

void FontsAndColours::PulFontKopieren_Click() {
    const NoteEditor& editor = m_view.editor();
    const FontSpec font = editor.font();
    // The memo lives in MainState, so it carries font and colours from one note to another. Only
    // the five font fields listed here are copied.
    FontAndColors& memo = m_state.fontMemo;
    memo.font.bold = font.bold;
    memo.font.italic = font.italic;
    memo.font.underline = font.underline;
    memo.font.name = font.name;
    memo.font.size = font.size;
    memo.foreColor = editor.foreColor();
    memo.backColor = editor.backColor();
}

void FontsAndColours::PulFontEinfuegen_Click() {
    NoteEditor& editor = m_view.editor();
    const FontAndColors& memo = m_state.fontMemo;
    FontSpec font = editor.font(); // strikethrough stays the editor's own
    font.bold = memo.font.bold;
    font.italic = memo.font.italic;
    font.underline = memo.font.underline;
    font.name = memo.font.name;
    font.size = memo.font.size;
    editor.setFont(font);
    editor.setForeColor(memo.foreColor);
    editor.setBackColor(memo.backColor);
    changedColours();
}

} // namespace zettlix
