// Start-up watch: read-only switch from the command line and the version text; the other
// checks and counters are still empty.
#include "runtime/StartupWatch.h"

#include "runtime/Utilities.h"
#include "support/Cp1252.h"

namespace zettlix::Z_Alles {

void SingleInstanceGuard(const Context&) {}

void DetectReadOnlyMode(const Context&, MainState& state,
                        const std::vector<std::string>& arguments) {
    std::string commandLine;
    for (const std::string& arg : arguments) {
        if (!commandLine.empty()) commandLine += ' ';
        commandLine += arg;
    }
    if (cp1252::lower(commandLine).find("readonly") != std::string::npos) state.readOnly = true;
}

void WatchOtherUsers(const Context&, MainState&, int) {}

void CountStart(const Context& ctx, MainState& state) {
    state.versionText = ProgramVersion(ctx.version).VersionText;
}

void AddRunTime(const Context&) {}

std::string StatisticsReport(const Context&, int) { return {}; }

std::string UserName(const Context&) { return {}; }

} // namespace zettlix::Z_Alles
