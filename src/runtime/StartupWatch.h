// Start-up watch and usage statistics of Z_Alles: the checks that decide how a run may behave
// and the counters of starts and running time. Only the parts the main window relies on so far.
#pragma once

#include <string>
#include <vector>

#include "runtime/Context.h"
#include "runtime/MainState.h"

namespace zettlix::Z_Alles {

// Hands a second start over to the running copy. Not guarded yet: every start runs.
void SingleInstanceGuard(const Context& ctx);

// Sets state.readOnly when the command line, in lower case, holds "readonly" anywhere.
void DetectReadOnlyMode(const Context& ctx, MainState& state,
                        const std::vector<std::string>& arguments);

// Registration of this user in the shared installation (mode 1 at start, 0 at shut-down).
void WatchOtherUsers(const Context& ctx, MainState& state, int mode);

// Counts the start; computes the program's version text into state.versionText.
void CountStart(const Context& ctx, MainState& state);

// Adds the running time of this run to the statistics.
void AddRunTime(const Context& ctx);

// The statistics as a sentence (mode 2 per day for the splash, mode 0 the long form); empty
// while no statistics are kept.
std::string StatisticsReport(const Context& ctx, int mode);

// The name under which this user is registered in the shared installation (Windows-1252).
std::string UserName(const Context& ctx);

} // namespace zettlix::Z_Alles
