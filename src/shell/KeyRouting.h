// Where a key pressed in the main window goes: to the menu entry whose shortcut it is (after the
// opening handler of the entry's menu, as Windows runs it before an accelerator), to one of the
// window's own keys, or, when none claims it, to the widget that has the focus.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shell/MenuTree.h"

namespace zettlix {

struct KeyBinding {
    std::string keys;               // normalized key text ("Ctrl+Shift+F5")
    std::string command;            // the menu entry's control name, or a window command
    std::vector<std::string> menus; // the menus above the entry, top-level first; empty for a
                                    // window key
};

// Window keys that belong to no menu entry: the previous and the next note.
inline constexpr const char* kPreviousNoteCommand = "previousNote";
inline constexpr const char* kNextNoteCommand = "nextNote";

class KeyRouting {
public:
    explicit KeyRouting(const std::vector<MenuEntry>& tree);

    // The binding of a key, or nullptr when the key stays with the focused widget.
    const KeyBinding* find(std::string_view keys) const;
    const std::vector<KeyBinding>& bindings() const { return m_bindings; }

    // Modifiers in the order Ctrl, Alt, Shift, Meta, the key's name as written; the keypad
    // flag ("Num") is dropped. Empty when no key is named. `find` ignores case.
    static std::string normalized(std::string_view keys);

private:
    void collect(const std::vector<MenuEntry>& entries, std::vector<std::string>& menus);

    std::vector<KeyBinding> m_bindings;
};

// The main window's keys: every shortcut of its menu tree, Ctrl+PgUp and Ctrl+PgDown.
const KeyRouting& mainWindowKeys();

} // namespace zettlix
