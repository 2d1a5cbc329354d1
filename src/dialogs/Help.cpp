// The help logic: looking up the manual and opening or closing its window.
#include "dialogs/Help.h"

#include "runtime/ConfigStore.h"
#include "support/Cp1252.h"

namespace zettlix {
namespace help {

using namespace zettlix::literals;

// The bare name is tried first and the name under kManualFolder only after it, so a copy found by
// the first lookup wins; if both fail, the path stays empty.
std::filesystem::path findManual(const Context& ctx) {
    std::filesystem::path found = Z_Alles::LocateFile(ctx, kManualName);
    if (found.empty())
        found = Z_Alles::LocateFile(ctx, std::string(kManualFolder) + "/" +
                                             std::string(kManualName));
    return found;
}

std::string missingText() {
    return "Die Anleitung »"_cp + std::string(kManualName) + "« wurde nicht gefunden."_cp;
}

} // namespace help

Help::Help(const Context& ctx, HelpView& view) : m_ctx(ctx), m_view(view) {}

// An empty path means neither lookup succeeded, and a note is shown in place of the manual.
void Help::mnuAnleitung_Click() {
    const std::filesystem::path manual = help::findManual(m_ctx);
    if (manual.empty()) {
        m_view.showMessage(help::missingText());
        return;
    }
    m_view.showContents(manual);
}

// closeHelp is called whether or not the window was opened; coping with a closed window is left to
// HelpView.
void Help::closeAtShutdown() { m_view.closeHelp(); }

} // namespace zettlix
