// The main window's toolbar buttons and status bar panels, with their keys, design-time texts
// and tooltips. The Qt layer builds both from these tables.
#pragma once

#include <string>
#include <vector>

namespace zettlix {

struct ToolbarButton {
    std::string key;     // Windows-1252 ("Einfügen"); empty for a separator
    std::string tooltip; // Windows-1252
    std::string command; // the menu entry whose handler it runs ("PulEnde")
    std::string icon;    // ASCII name of its picture ("Einfuegen")

    bool isSeparator() const { return key.empty(); }
};

struct StatusPanel {
    std::string key;
    std::string text;    // at design time
    std::string tooltip;
};

// From left to right.
const std::vector<ToolbarButton>& toolbarButtons();
const std::vector<StatusPanel>& statusPanels();

// The commands of every button whose key equals the given one (exact, case-sensitive), in the
// order of the toolbar.
std::vector<std::string> toolbarCommands(const std::string& key);

} // namespace zettlix
