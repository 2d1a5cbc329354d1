// Sorting the marked lines.
#include "editing/Sorting.h"

#include <algorithm>
#include <cstddef>

#include "support/Cp1252.h"

namespace zettlix {

void LineCollation::sortLines(std::vector<std::string>& lines) const {
    std::stable_sort(lines.begin(), lines.end(),
                     [this](const std::string& a, const std::string& b) {
                         // std::stable_sort keeps lines that compare equal in their original
                         // order.
                         return compare(a, b) < 0;
                     });
}

// Bytes are lower-cased and compared as unsigned, so bytes 128..255 sort after ASCII. When one
// line is a prefix of the other, the shorter comes first: "ab" sorts before "abc". For example,
// "B" against "a" compares 'b' with 'a' and returns 1.
int CaseFoldCollation::compare(std::string_view a, std::string_view b) const {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto x = static_cast<unsigned char>(cp1252::lower(a[i]));
        const auto y = static_cast<unsigned char>(cp1252::lower(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return 0;
}

void CaseFoldCollation::sortLines(std::vector<std::string>& lines) const {
    // Folded once per line rather than once per comparison.
    std::vector<std::pair<std::string, std::size_t>> keys;
    keys.reserve(lines.size());
    // The index only records where the line came from. The comparator looks at the folded key
    // alone, and std::string's operator< compares characters as unsigned, giving the same order as
    // compare.
    for (std::size_t i = 0; i < lines.size(); ++i) keys.emplace_back(cp1252::lower(lines[i]), i);
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> sorted;
    sorted.reserve(lines.size());
    // The unfolded originals are moved into their sorted places, so the lines keep their case.
    for (const auto& key : keys) sorted.push_back(std::move(lines[key.second]));
    lines = std::move(sorted);
}

namespace sorting {

std::vector<std::string> splitLines(std::string_view selText) {
    std::vector<std::string> lines;
    std::string work(selText);
    // The appended CR LF closes the last line. For example, "a\r\nb" gives ["a","b"], "a\r\n"
    // gives ["a",""], an empty text gives [""], and "a\rb" gives ["a","b"].
    work += "\r\n";
    std::string_view rest(work);
    while (!rest.empty()) {
        const std::size_t cr = rest.find('\r');
        if (cr == std::string_view::npos) {
            // Only reached when the text holds a lone LF after its last CR; the appended
            // CR LF makes this impossible, but the rest must not be lost either way.
            lines.emplace_back(rest);
            break;
        }
        lines.emplace_back(rest.substr(0, cr));
        rest.remove_prefix(cr + 1);
        // One LF after a CR is skipped, so CR LF counts as a single line end.
        if (!rest.empty() && rest.front() == '\n') rest.remove_prefix(1);
    }
    return lines;
}

namespace {

// Only spaces are trimmed. A line of blanks becomes empty.
std::string trimBlanks(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(' ');
    return s.substr(first, last - first + 1);
}

} // namespace

void removeDuplicates(std::vector<std::string>& lines) {
    // Every line is trimmed, even when no duplicate is removed.
    for (std::string& line : lines) line = trimBlanks(line);
    std::vector<std::string> kept;
    kept.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // A line is dropped when its next neighbour equals it ignoring case, so the last of each
        // run survives. For example, ["a","A","b"] becomes ["A","b"].
        if (i + 1 < lines.size() && cp1252::iequals(lines[i], lines[i + 1])) continue;
        kept.push_back(std::move(lines[i]));
    }
    lines = std::move(kept);
}

std::string joinLines(const std::vector<std::string>& lines) {
    std::size_t size = 0;
    for (const std::string& line : lines) size += line.size() + 2;
    std::string block;
    block.reserve(size);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) block += "\r\n";
        block += lines[i];
    }
    return block;
}

std::string sortBlock(std::string_view selText, bool dropDuplicates,
                      const LineCollation& collation) {
    std::vector<std::string> lines = splitLines(selText);
    collation.sortLines(lines);
    // Duplicates are removed only after sorting, because removeDuplicates compares neighbours
    // alone.
    if (dropDuplicates) removeDuplicates(lines);
    return joinLines(lines);
}

} // namespace sorting

Sorting::Sorting(Context& ctx, MainState& state, MainView& view, const LineCollation& collation)
    : m_ctx(ctx), m_state(state), m_view(view), m_collation(collation) {}

void Sorting::PulOrdne_Click(int index) {
    // A note that could not be loaded is shown read-only; nothing may change it.
    if (!m_state.noteLoaded) return;
    // The guard shows the hourglass until the function returns.
    HourglassGuard hourglass(m_ctx.pointer);
    NoteEditor& editor = m_view.editor();
    const std::string text = editor.text();
    // The selection is clamped to the text, as in InsertAtCaret. With nothing marked the block is
    // empty and the text stays the same, but the note is still marked modified.
    const std::size_t start = std::min<std::size_t>(std::max(editor.selStart(), 0), text.size());
    const std::size_t length =
        std::min<std::size_t>(std::max(editor.selLength(), 0), text.size() - start);
    const std::string block =
        sorting::sortBlock(std::string_view(text).substr(start, length), index == 1, m_collation);
    editor.setText(text.substr(0, start) + block + text.substr(start + length));
    // The caret goes back to the start of the sorted block.
    editor.setSelStart(static_cast<int>(start));
    m_state.modified = true;
}

} // namespace zettlix
