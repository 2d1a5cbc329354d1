// A main window held in memory for core tests.
#include "fakes/FakeMainView.h"

namespace zettlix::test {

// onChange fires only when the text actually differs, so setting the same text again raises no
// change event.
void FakeNoteEditor::setText(const std::string& text) {
    const bool changed = text != field.text();
    field.setText(text);
    if (changed && onChange) onChange();
}

// Every call is appended, even with an unchanged value, so tests can see how often the logic
// switched read-only.
void FakeNoteEditor::setReadOnly(bool readOnly) {
    m_readOnly = readOnly;
    readOnlyHistory.push_back(readOnly);
}

void FakeNoteEditor::setMaxLength(int characters) {
    m_maxLength = characters;
    maxLengthHistory.push_back(characters);
}

// rest is the text that stays once the marked part goes, and the limit leaves room for limit -
// rest characters. With a limit of 10, 8 characters and 2 marked, rest is 6 and 4 typed characters
// get in.
std::string FakeNoteEditor::userTypes(const std::string& input) {
    if (m_readOnly) return {};
    const std::string& current = field.m_text;
    const auto start = static_cast<std::size_t>(field.m_selStart);
    const auto marked = static_cast<std::size_t>(field.m_selLength);
    std::string accepted = input;
    if (m_maxLength > 0) {
        const std::size_t rest = current.size() - marked;
        const auto limit = static_cast<std::size_t>(m_maxLength);
        accepted = rest >= limit ? std::string() : input.substr(0, limit - rest);
    }
    // Nothing accepted and nothing marked means no change and no event; with a marked part, an
    // empty input still deletes it.
    if (accepted.empty() && marked == 0) return {};
    // The caret lands behind the inserted text with no selection, as after typing.
    std::string next = current.substr(0, start) + accepted + current.substr(start + marked);
    field.m_text = next;
    field.m_selStart = static_cast<int>(start + accepted.size());
    field.m_selLength = 0;
    if (onChange) onChange();
    return accepted;
}

void FakeMainView::setStatus(const std::string& text) {
    status = text;
    statusHistory.push_back(text);
}

// Status also goes through setStatus, so status and statusHistory see it, and panelText reads
// Status back from status. sets counts every call, including ones that change nothing.
void FakeMainView::setPanel(const std::string& key, const std::string& text,
                            const std::string& tooltip) {
    if (key == "Status") setStatus(text);
    Panel& panel = panels[key];
    panel.text = text;
    panel.tooltip = tooltip;
    ++panel.sets;
}

std::string FakeMainView::panelText(const std::string& key) const {
    if (key == "Status") return status;
    const auto it = panels.find(key);
    return it == panels.end() ? std::string() : it->second.text;
}

// Indices outside 1..50 read as empty text and are ignored by the setters below; element 0 of the
// array is never used.
std::string FakeMainView::slotCaption(int index) const {
    if (index < 1 || index > 50) return {};
    return slotStates[static_cast<std::size_t>(index)].caption;
}

void FakeMainView::setSlotCaption(int index, const std::string& text) {
    if (index < 1 || index > 50) return;
    slotStates[static_cast<std::size_t>(index)].caption = text;
}

void FakeMainView::setSlotColors(int index, std::int32_t fore, std::int32_t back) {
    if (index < 1 || index > 50) return;
    slotStates[static_cast<std::size_t>(index)].foreColor = fore;
    slotStates[static_cast<std::size_t>(index)].backColor = back;
}

void FakeMainView::placeSlot(int index, bool visible, double top) {
    if (index < 1 || index > 50) return;
    slotStates[static_cast<std::size_t>(index)].visible = visible;
    slotStates[static_cast<std::size_t>(index)].top = top;
}

} // namespace zettlix::test
