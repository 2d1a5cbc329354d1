// The editing commands of the menu "&Bearbeiten".
#include "editing/EditCommands.h"

#include <algorithm>
#include <array>
#include <utility>

#include "editing/InsertAtCaret.h"
#include "support/Cp1252.h"
#include "support/LineEnds.h"

namespace zettlix {
namespace {

using namespace zettlix::literals;

std::string toLower(std::string_view text) { return cp1252::lower(text); }
std::string toUpper(std::string_view text) { return cp1252::upper(text); }

// The separator of the regional long time pattern ("HH:mm:ss" gives ":").
char timeSeparator(const RegionalFormat& regional) {
    // This skips the leading hour letters and one quote after them; the next character is the
    // separator. "HH.mm" gives '.'. A pattern that does not start with H or h, ends after the
    // hours, or has a letter there gives ':'.
    const std::string& pattern = regional.longTimePattern;
    std::size_t i = 0;
    while (i < pattern.size() && (pattern[i] == 'H' || pattern[i] == 'h')) ++i;
    if (i < pattern.size() && pattern[i] == '\'') ++i;
    if (i == 0 || i >= pattern.size()) return ':';
    const char c = pattern[i];
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    return letter ? ':' : c;
}

} // namespace

// The seven listed DOS bytes are replaced by their Windows-1252 letters and every other byte
// stays, so the result is as long as the input.
std::string DosToWin(std::string_view text) {
    static constexpr std::array<std::pair<unsigned char, unsigned char>, 7> kCodes = {{
        {132, 0xE4}, // ä
        {148, 0xF6}, // ö
        {129, 0xFC}, // ü
        {225, 0xDF}, // ß
        {142, 0xC4}, // Ä
        {153, 0xD6}, // Ö
        {154, 0xDC}, // Ü
    }};
    std::string out(text);
    for (char& c : out) {
        for (const auto& [dos, win] : kCodes) {
            if (static_cast<unsigned char>(c) == dos) {
                c = static_cast<char>(win);
                break;
            }
        }
    }
    return out;
}

// Example: in "ab\r\ncd" with selStart 1, a walks back to 0. b stops at 4, where text[3] is '\n',
// giving {0, 4}: the line together with its line end. A selStart outside the text is clamped
// first.
LineMark markLine(std::string_view text, int selStart) {
    const int length = static_cast<int>(text.size());
    const int caret = std::clamp(selStart, 0, length);
    // Positions below are 1-based like the Windows program's: text[a - 1] is the character
    // left of position a.
    int a = caret;
    while (a > 0 && text[static_cast<std::size_t>(a - 1)] != '\n' &&
           text[static_cast<std::size_t>(a - 1)] != '\r')
        --a;
    // b starts right of the caret and moves on until the character left of it is a line feed. On
    // the last line, b runs to length.
    int b = caret + 1;
    while (b < length && text[static_cast<std::size_t>(b - 1)] != '\n') ++b;
    return LineMark{a, std::max(0, std::min(b, length) - a)};
}

// Example: a note of 100 characters with 10 marked and a limit of 95 keeps 90, leaving room for 5,
// so an 8-character insert is cut to 5 and cut is true. Once the kept text reaches the limit, room
// is 0.
NoteFit fitIntoNote(std::string insert, std::size_t length, std::size_t marked,
                    std::size_t limit) {
    // If marked is larger than length, it counts as the whole text.
    const std::size_t kept = length - std::min(marked, length);
    const std::size_t room = kept >= limit ? 0 : limit - kept;
    if (insert.size() <= room) return {std::move(insert), false};
    insert.resize(room);
    // Half a line end would come back as a whole one.
    if (!insert.empty() && insert.back() == '\r') insert.pop_back();
    return {std::move(insert), true};
}

std::string passwordEntryCaption(const MainState& state) {
    return state.notePassword.empty() ? "Notiz mit Kenn&wort schützen..."_cp
                                      : "Kenn&wort ändern..."_cp;
}

EditCommands::EditCommands(Context& ctx, MainState& state, MainView& view, EditingHost& host,
                           EditingDialogs& dialogs)
    : m_ctx(ctx), m_state(state), m_view(view), m_host(host), m_dialogs(dialogs) {}

// The editor's values are clamped into the text: with 10 characters, selStart 12 and selLength 5
// give start 10, length 0 and empty text.
EditCommands::Selection EditCommands::selection() const {
    const NoteEditor& editor = m_view.editor();
    Selection s;
    const std::string text = editor.text();
    s.start = std::min<std::size_t>(std::max(editor.selStart(), 0), text.size());
    s.length = std::min<std::size_t>(std::max(editor.selLength(), 0), text.size() - s.start);
    s.text = text.substr(s.start, s.length);
    return s;
}

bool EditCommands::insertIntoNote(std::string insert) {
    // A note that could not be loaded is shown read-only; nothing may change it.
    if (!m_state.noteLoaded) return false;
    NoteEditor& editor = m_view.editor();
    const std::size_t marked = selection().length;
    // A negative limit from the host counts as 0.
    const auto limit = static_cast<std::size_t>(std::max(m_host.noteTextLimit(), 0));
    NoteFit fit = fitIntoNote(std::move(insert), editor.text().size(), marked, limit);
    if (fit.cut) {
        // Text_Overflow tells the host the insert was cut. If nothing is left to insert and
        // nothing is marked, the note stays as it is and false is returned.
        m_host.Text_Overflow();
        if (fit.text.empty() && marked == 0) return false;
    }
    // When text is marked, this call is made even if fit.text is empty.
    InsertAtCaret(editor, fit.text);
    return true;
}

void EditCommands::mnuUndo_Click() {
    // Undo swaps the shown text with loadedText, so a second undo brings the edit back. The note
    // stays marked as modified either way.
    if (!m_state.modified || !m_state.noteLoaded) return;
    NoteEditor& editor = m_view.editor();
    std::string shown = editor.text();
    editor.setText(m_state.loadedText);
    m_state.loadedText = std::move(shown);
    m_state.modified = true;
}

void EditCommands::PulAusschneiden_Click() {
    const Selection s = selection();
    // The text is copied even for a note that was not loaded; only removing it needs a loaded
    // note.
    m_ctx.clipboard.setText(s.text);
    if (!m_state.noteLoaded) return;
    NoteEditor& editor = m_view.editor();
    const std::string text = editor.text();
    editor.setText(text.substr(0, s.start) + text.substr(s.start + s.length));
    // The caret lands where the cut text began.
    editor.setSelStart(static_cast<int>(s.start));
    m_state.modified = true;
}

void EditCommands::PulKopieren_Click() { m_ctx.clipboard.setText(selection().text); }

void EditCommands::PulEinfuegen_Click() {
    const std::string text = m_ctx.clipboard.text();
    if (text.empty()) return;
    // modified is set only when something was actually inserted.
    if (insertIntoNote(toCrLf(text))) m_state.modified = true;
}

void EditCommands::PulDatum_Click() {
    if (insertIntoNote(m_ctx.clock.now().formatDate() + " ")) m_state.modified = true;
}

std::string EditCommands::timeText(const RegionalFormat& regional, const DateTime& now) {
    std::string minutes = std::to_string(now.minute);
    // The minutes are padded to two digits but the hour is not: 9:05 with ":" as separator.
    if (minutes.size() < 2) minutes.insert(0, 1, '0');
    return std::to_string(now.hour) + timeSeparator(regional) + minutes;
}

void EditCommands::mnuInstZeit_Click() {
    if (insertIntoNote(timeText(m_ctx.regional, m_ctx.clock.now()) + " "))
        m_state.modified = true;
}

void EditCommands::PulSonderzeichenEinfg_Click() {
    const std::string chosen = m_dialogs.runSonderzeichen();
    // After "&Abbrechen" nothing was collected: the note, and any text marked in it, stay.
    if (chosen.empty()) return;
    if (insertIntoNote(toCrLf(chosen))) m_state.modified = true;
}

void EditCommands::PulLineMark_Click() {
    NoteEditor& editor = m_view.editor();
    const LineMark mark = markLine(editor.text(), editor.selStart());
    editor.setSelStart(mark.start);
    editor.setSelLength(mark.length);
}

void EditCommands::PulMarkAll_Click() {
    NoteEditor& editor = m_view.editor();
    editor.setSelStart(0);
    // The whole text is marked and then copied, so this entry also fills the clipboard;
    // PulKopieren reads the selection just set.
    editor.setSelLength(static_cast<int>(editor.text().size()));
    editor.setFocus();
    PulKopieren_Click();
}

void EditCommands::replaceSelection(std::string (*convert)(std::string_view)) {
    if (!m_state.noteLoaded) return;
    const Selection s = selection();
    // With nothing marked there is nothing to convert, and modified stays as it was.
    if (s.length == 0) return;
    // The same length: case and DOS letters map one character to one.
    InsertAtCaret(m_view.editor(), convert(s.text));
    m_state.modified = true;
}

void EditCommands::mnuMarkLcase_Click() { replaceSelection(&toLower); }
void EditCommands::mnuMarkUcase_Click() { replaceSelection(&toUpper); }
void EditCommands::mnuMarkDOS2WIN_Click() { replaceSelection(&DosToWin); }

void EditCommands::PulBearbeiten_Click() {
    const bool marked = m_view.editor().selLength() > 0;
    // These entries need marked text, PulEinfuegen needs text on the clipboard, and the password
    // entry's caption comes from passwordEntryCaption.
    for (const char* name : {"PulAusschneiden", "PulKopieren", "PulOrdne0", "PulOrdne1",
                             "mnuMarkLcase", "mnuMarkUcase"})
        m_view.setMenuEnabled(name, marked);
    m_view.setMenuEnabled("PulEinfuegen", !m_ctx.clipboard.text().empty());
    m_view.setMenuCaption("PulKennwortEingeben", passwordEntryCaption(m_state));
}

// A double click marks the caret's line, as PulLineMark does.
void EditCommands::Text_DblClick() { PulLineMark_Click(); }

} // namespace zettlix
