// The manual: finding "Zettlix.html" the way the program looks for its help file, opening it at
// its contents from "&Anleitung...", and closing its window when the program ends.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "runtime/Context.h"

namespace zettlix {

// What the help logic needs of the help window.
class HelpView {
public:
    virtual ~HelpView() = default;
    // Shows the manual at its table of contents and brings the window to the front.
    virtual void showContents(const std::filesystem::path& manual) = 0;
    // Shows a short note in place of the manual (Windows-1252).
    virtual void showMessage(const std::string& text) = 0;
    // Closes the window if it is open.
    virtual void closeHelp() = 0;
};

namespace help {

inline constexpr std::string_view kManualName = "Zettlix.html";
// Where the manual lies inside the resource folder.
inline constexpr std::string_view kManualFolder = "manual";
// The anchor of the table of contents at the top of the manual.
inline constexpr std::string_view kContentsAnchor = "inhalt";

// A copy of the manual in the current, program or settings directory wins, as the help file
// of the Windows program did; otherwise the one of the resource folder. Empty when none.
std::filesystem::path findManual(const Context& ctx);

// "Die Anleitung »Zettlix.html« wurde nicht gefunden." (Windows-1252).
std::string missingText();

} // namespace help

class Help {
public:
    Help(const Context& ctx, HelpView& view);

    // "&Anleitung...": the manual at its contents.
    void mnuAnleitung_Click();
    // Shut-down: the help window closes whether or not it was opened.
    void closeAtShutdown();

private:
    const Context& m_ctx;
    HelpView& m_view;
};

} // namespace zettlix
