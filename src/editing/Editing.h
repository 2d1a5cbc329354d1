// All editing commands of the main window in one object that `Main` composes: the handlers,
// and the table of menu entry names through which menus, shortcuts and toolbar reach them.
#pragma once

#include <functional>
#include <string>

#include "editing/EditCommands.h"
#include "editing/EditingHost.h"
#include "editing/FontsAndColours.h"
#include "editing/Search.h"
#include "editing/Sorting.h"
#include "editing/StatusBar.h"

namespace zettlix {

class Editing {
public:
    Editing(Context& ctx, MainState& state, MainView& view, EditingHost& host,
            EditingDialogs& dialogs, const LineCollation& collation);

    EditCommands& edit() { return m_edit; }
    Search& search() { return m_search; }
    Sorting& sorting() { return m_sorting; }
    FontsAndColours& fonts() { return m_fonts; }
    StatusBar& statusBar() { return m_statusBar; }

    using Install = std::function<void(const std::string& name, std::function<void()> command)>;
    // Hands every command to `install` under the control name of its menu entry
    // ("PulOrdne0", "mnuBackColDif1", ...); the toolbar buttons name the same entries.
    void registerCommands(const Install& install);

private:
    EditCommands m_edit;
    Search m_search;
    Sorting m_sorting;
    FontsAndColours m_fonts;
    StatusBar m_statusBar;
};

} // namespace zettlix
