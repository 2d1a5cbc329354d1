// The main window's menu tree: captions, access keys, shortcuts and the handler each entry runs.
// The Qt layer builds its menus from this table.
#pragma once

#include <string>
#include <vector>

namespace zettlix {

struct MenuEntry {
    std::string name;     // control name, also the Qt object name ("PulEnde")
    std::string caption;  // Windows-1252, "&" marks the access key; empty for a separator
    std::string shortcut; // portable key text ("Ctrl+N", "Shift+Ctrl+F5"), empty when none
    bool visible = true;
    std::vector<MenuEntry> children; // a submenu when not empty

    bool isSeparator() const { return caption.empty() && children.empty(); }
};

// The top-level menus of the main window, in their order.
const std::vector<MenuEntry>& mainMenuTree();

} // namespace zettlix
