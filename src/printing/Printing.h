// The print commands of the main window: the current note or its marked part to the printer,
// page by page with a header line, and the printer set-up.
#pragma once

#include <filesystem>
#include <string>

#include "printing/PrinterSurface.h"
#include "runtime/Context.h"
#include "runtime/MainState.h"
#include "runtime/MainView.h"

namespace zettlix {

class Printing {
public:
    Printing(Context& ctx, MainState& state, MainView& view, PrinterSystem& printers);

    void PulDrucken_Click();
    void PulDruckerEinrichten_Click();

private:
    std::string noteHeader() const;
    // Where this print command goes, nothing when it must not go anywhere: a file chosen in
    // the set-up is replaced only when the user says so, and without a printer each command
    // gets a new file.
    std::optional<PrintTarget> target(const std::string& document);

    Context& m_ctx;
    MainState& m_state;
    MainView& m_view;
    PrinterSystem& m_printers;
    PrintTarget m_chosen; // what the printer set-up chose, the printer until it is used
};

// A file in the folder for the pages of one print command that does not exist yet: the name
// (Windows-1252) + ".pdf", else with " (2)", " (3)", ... before the extension.
std::filesystem::path pdfFileFor(const std::filesystem::path& folder, const std::string& name);

} // namespace zettlix
