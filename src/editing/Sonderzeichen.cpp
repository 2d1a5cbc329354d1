// The special-characters dialog's logic and its character sets.
#include "editing/Sonderzeichen.h"

#include "support/Cp1252.h"

namespace zettlix {
namespace {

using namespace zettlix::literals;

// Entry layout: the name is cut or padded to 12 characters, then 29 blanks, ";" and the set's
// characters. For example, "Alle" gets 8 blanks of padding plus the 29. The blanks before ";"
// guarantee the " ;" that setCharacters looks for.
std::string entry(const std::string& name, const std::string& characters) {
    std::string padded = name;
    padded.resize(12, ' ');
    return padded + std::string(29, ' ') + ";" + characters;
}

std::vector<std::string> buildEntries() {
    std::string all;
    // All 224 byte values from 32 through 255.
    for (int code = 32; code <= 255; ++code) all += static_cast<char>(code);
    return {
        entry("Alle", all),
        entry("Deutsch", "äÄöÖüÜß"_cp),
        entry("Dänisch"_cp, "æÆåÅøØ"_cp),
        entry("Zeichen", "©®™¶£$@"_cp),
        entry("Zahlen", "+-±×·•÷<«=»>¼½¾¹²³%‰øØ°~"_cp),
        entry("Klammern", "«»{}[]“”"_cp),
    };
}

// Undoes the padding of entry: the first 12 characters, with trailing blanks removed.
std::string setName(const std::string& entry) {
    std::string name = entry.substr(0, 12);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return name;
}

} // namespace

Sonderzeichen::Sonderzeichen(SonderzeichenView& view) : m_view(view) {}

std::string Sonderzeichen::caption() { return "Sonderzeichen einfügen"_cp; }

const std::vector<std::string>& Sonderzeichen::setEntries() {
    // Built once on first use and shared by every dialog.
    static const std::vector<std::string> entries = buildEntries();
    return entries;
}

std::string Sonderzeichen::setCharacters(const std::string& entry) {
    const auto mark = entry.find(" ;");
    // The first " ;" is the separator. An entry without one is returned whole.
    return mark == std::string::npos ? entry : entry.substr(mark + 2);
}

void Sonderzeichen::Form_Load() {
    m_view.setCollected({});
    std::vector<std::string> names;
    for (const std::string& e : setEntries()) names.push_back(setName(e));
    m_view.setSetNames(names);
    // Selecting by code does not run ComboSatz_Click, so it is called explicitly to fill the list
    // for set 0.
    m_view.selectSet(0);
    ComboSatz_Click();
}

void Sonderzeichen::ComboSatz_Click() {
    const int index = m_view.selectedSet();
    const auto& entries = setEntries();
    // With no set selected (-1) or an index past the entries, the list keeps its current lines.
    if (index < 0 || index >= static_cast<int>(entries.size())) return;
    m_lines.clear();
    for (char c : setCharacters(entries[static_cast<std::size_t>(index)]))
        m_lines.push_back(std::string(" ") + c);
    m_view.setLines(m_lines);
    m_view.selectLine(0);
    m_view.focusList();
}

void Sonderzeichen::befKopieren_Click() {
    const int index = m_view.selectedLine();
    if (index < 0 || index >= static_cast<int>(m_lines.size())) return;
    const std::string& line = m_lines[static_cast<std::size_t>(index)];
    // Appends one character. setCollected puts the caret at the end of the collected text.
    m_view.setCollected(m_view.collected() + line.substr(1, 1));
}

void Sonderzeichen::befLoeschen_Click() { m_view.setCollected({}); }

void Sonderzeichen::BefOk_Click() { m_view.hideDialog(); }

void Sonderzeichen::befAbbruch_Click() {
    // Clearing the collected text makes result() empty, which the caller reads as cancelled.
    m_view.setCollected({});
    m_view.hideDialog();
}

void Sonderzeichen::Liste_DblClick() { befKopieren_Click(); }

int Sonderzeichen::Liste_KeyPress(int keyAscii) {
    // 13 is Enter and 32 is Space. They collect the marked character, and returning 0 keeps them
    // from the list.
    if (keyAscii != 13 && keyAscii != 32) return keyAscii;
    befKopieren_Click();
    return 0;
}

bool Sonderzeichen::Form_QueryUnload() {
    befAbbruch_Click();
    return true;
}

} // namespace zettlix
