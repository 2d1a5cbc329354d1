// The main window's key bindings.
#include "shell/KeyRouting.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace zettlix {
namespace {

std::string lowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

} // namespace

// Each part between '+' signs is read in turn. Modifier names set a flag wherever they stand, and
// any other part becomes the key, so the last one wins. The output then lists the modifiers in the
// fixed order. For example, "shift+ctrl+F5" gives "Ctrl+Shift+F5", and "Ctrl++" gives key "+",
// leaves "Ctrl" and returns "Ctrl++".
std::string KeyRouting::normalized(std::string_view keys) {
    static constexpr std::array<const char*, 4> kModifiers = {"Ctrl", "Alt", "Shift", "Meta"};
    std::array<bool, 4> held{};
    std::string key;
    // The plus key itself ends the text with "++" ("Ctrl++"), or is the whole text.
    if (keys == "+" || keys.ends_with("++")) {
        key = "+";
        keys.remove_suffix(std::min<std::size_t>(keys.size(), 2));
    }
    while (!keys.empty()) {
        // Without another '+', find gives npos, which is clamped to the size: the rest is taken
        // whole and the view ends up empty.
        const std::size_t end = std::min(keys.find('+'), keys.size());
        const std::string_view part = keys.substr(0, end);
        keys.remove_prefix(std::min(end + 1, keys.size()));
        const std::string lower = lowerAscii(part);
        bool modifier = false;
        for (std::size_t i = 0; i < kModifiers.size(); ++i) {
            // "Control" is a second spelling for Ctrl only; the other modifiers have one name
            // each.
            if (lower == lowerAscii(kModifiers[i]) || (i == 0 && lower == "control")) {
                held[i] = true;
                modifier = true;
            }
        }
        if (!modifier && lower != "num" && !part.empty()) key = std::string(part);
    }
    // Text of modifiers alone, such as "Ctrl+Shift", names no key and binds nothing.
    if (key.empty()) return {};
    std::string out;
    for (std::size_t i = 0; i < kModifiers.size(); ++i) {
        if (held[i]) out += std::string(kModifiers[i]) + "+";
    }
    return out + key;
}

// The window keys come after every menu shortcut, so `find`, which returns the first match,
// prefers a menu entry with the same keys.
KeyRouting::KeyRouting(const std::vector<MenuEntry>& tree) {
    std::vector<std::string> menus;
    collect(tree, menus);
    m_bindings.push_back({normalized("Ctrl+PgUp"), kPreviousNoteCommand, {}});
    m_bindings.push_back({normalized("Ctrl+PgDown"), kNextNoteCommand, {}});
}

// The menus vector is a stack of the names above the current entry: pushed before the recursion
// and popped after it. Entries with children are menus and never bindings, and leaves without a
// shortcut are skipped.
void KeyRouting::collect(const std::vector<MenuEntry>& entries, std::vector<std::string>& menus) {
    for (const MenuEntry& e : entries) {
        if (!e.children.empty()) {
            menus.push_back(e.name);
            collect(e.children, menus);
            menus.pop_back();
        } else if (!e.shortcut.empty()) {
            m_bindings.push_back({normalized(e.shortcut), e.name, menus});
        }
    }
}

// Both sides are normalized and lowercased, so "ctrl+pgup" finds "Ctrl+PgUp". Text that names no
// key finds nothing.
const KeyBinding* KeyRouting::find(std::string_view keys) const {
    const std::string wanted = lowerAscii(normalized(keys));
    if (wanted.empty()) return nullptr;
    const auto it = std::find_if(m_bindings.begin(), m_bindings.end(), [&](const KeyBinding& b) {
        return lowerAscii(b.keys) == wanted;
    });
    return it == m_bindings.end() ? nullptr : &*it;
}

const KeyRouting& mainWindowKeys() {
    // Built from the menu tree on the first call only; later calls return the same object.
    static const KeyRouting keys(mainMenuTree());
    return keys;
}

} // namespace zettlix
