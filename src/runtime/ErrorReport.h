// The error report of Z_Alles (record, sound, message with Abort/Retry/Ignore), the program's
// sounds, and the two runners through which procedures handle their failing steps.
#pragma once

#include <functional>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "runtime/Context.h"
#include "runtime/RunError.h"

namespace zettlix::Z_Alles {

// The user's choice in the error report; None when there was no error (number 0).
enum class ErrorChoice { None = 0, Abort = 3, Retry = 4, Ignore = 5 };

// Records the error in section "Fehler" of DIDIDER.INI, sounds the error signal and asks the
// user how to go on. The context is the caller's own sentence (Windows-1252, "~" breaks lines).
ErrorChoice ReportError(const Context& ctx, const RunError& error, std::string_view context);

// Plays "#SystemHand" and the other pseudo-names as signal beeps, "#" + another name as the
// sound assigned in section "Sounds" of Win.Ini, anything else as a sound file; the default
// beep when there is nothing to play. Never shows a message.
void PlaySystemSound(const Context& ctx, std::string_view name);

using Step = std::function<void()>;

enum class RunResult {
    Succeeded, // every step ran without failure
    Failed,    // all steps were run, but at least one failed and was skipped
    Aborted,   // the user chose Abort; the steps after the failing one did not run
};

// Runs the steps in order. A failing step (one that throws a RunError or another standard
// exception) is reported with the context: Abort leaves the sequence, Retry runs the step
// again, Ignore goes on with the next step.
RunResult runWithReport(const Context& ctx, std::string_view context,
                        std::initializer_list<Step> steps);
RunResult runWithReport(const Context& ctx, std::string_view context,
                        const std::vector<Step>& steps);

// Runs the steps in order; a failing step is skipped silently.
RunResult runSkippingFailures(std::initializer_list<Step> steps);
RunResult runSkippingFailures(const std::vector<Step>& steps);

} // namespace zettlix::Z_Alles
