// Start-up watch and usage statistics of Z_Alles: the checks that decide how a run may behave
// (second copy, read-only mode, other users of a shared installation) and the usage counters.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "runtime/Context.h"
#include "runtime/MainState.h"

namespace zettlix::Z_Alles {

// Whether the run goes on after a check, or ends at once without the normal shut-down.
enum class StartDecision { Continue, EndNow };

// What the single-instance hand-over needs of the platform (a local socket per user in Qt).
class InstanceLink {
public:
    virtual ~InstanceLink() = default;
    // Asks a running copy of this user to bring its window to the front; true when one was
    // reached.
    virtual bool activateRunningCopy() = 0;
    // From now on, later starts reach this copy.
    virtual void listen() = 0;
};

// "NoInstanceWatch" of NetWatch.Ini (written back): 1 lets every start run. Otherwise a start
// that reaches a running copy hands over to it and ends; the first one listens.
StartDecision SingleInstanceGuard(const Context& ctx, InstanceLink& link);

// Sets state.readOnly for "readonly" on the command line, a write-protected first "*.inf" of
// the program directory, or a "READONLY.TXT" in the parent of the current directory or in the
// current directory itself, whose text is shown.
void DetectReadOnlyMode(const Context& ctx, MainState& state,
                        const std::vector<std::string>& arguments);
void DetectReadOnlyMode(const Context& ctx, MainState& state,
                        const std::vector<std::string>& arguments,
                        const std::filesystem::path& currentDir);

// Registration of this user in NetWatch.Ini: mode 1 at start (may ask about another user,
// which can set read-only mode or end the run), mode 0 at shut-down. Does nothing in
// read-only mode.
StartDecision WatchOtherUsers(const Context& ctx, MainState& state, int mode);

// Counts the start and remembers its time; computes the version text into state.versionText.
void CountStart(const Context& ctx, MainState& state);

// Adds the minutes since the start to the running time; records directory and version.
void AddRunTime(const Context& ctx);

// The statistics as text: mode 2 per day (the splash), any other mode the long form (the
// about box).
std::string StatisticsReport(const Context& ctx, int mode);

// The name under which this user is registered in the shared installation (1 to 7 characters,
// Windows-1252); asks for one while none is known.
std::string UserName(const Context& ctx);

} // namespace zettlix::Z_Alles
