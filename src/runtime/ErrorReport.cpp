// The error report, the program's sounds and the step runners of Z_Alles.
#include "runtime/ErrorReport.h"

#include <array>
#include <exception>
#include <string>

#include "runtime/ConfigStore.h"
#include "runtime/Utilities.h"
#include "support/Cp1252.h"

namespace zettlix::Z_Alles {

using namespace zettlix::literals;

namespace {

// Error numbers not listed give an empty hint, and then the report adds no hint block at all.
std::string hintFor(int number) {
    switch (number) {
    case 482: return "Tip: Ist der Drucker angeschaltet?";
    case 52:
    case 53:
    case 64:
    case 75:
    case 76:
        return "Tip: Ist der Dateiname in Ordnung?";
    case 70: return "Tip: Ist der Schreibschutz entfernt?";
    case 71: return "Tip: Ist eine Diskette eingelegt?";
    case 380: return "Tip: Evtl. andere Schriftart wählen."_cp;
    default: return {};
    }
}

struct PseudoSound {
    std::string_view name;
    Beep beep;
};

// These names are compared exactly, with case, before the name is looked up as a Win.Ini entry.
constexpr std::array<PseudoSound, 6> kPseudoSounds = {{
    {"#RingOut", Beep::Exclamation},
    {"#RingIn", Beep::Question},
    {"#SystemExclamation", Beep::Exclamation},
    {"#SystemQuestion", Beep::Question},
    {"#SystemHand", Beep::Hand},
    {"#SystemAsterisk", Beep::Asterisk},
}};

template <typename Steps>
RunResult runReported(const Context& ctx, std::string_view context, const Steps& steps) {
    bool skipped = false;
    for (const Step& step : steps) {
        for (;;) {
            try {
                step();
                break;
            } catch (const std::exception& e) {
                ErrorChoice choice = ReportError(ctx, runErrorFromException(e), context);
                if (choice == ErrorChoice::Abort) return RunResult::Aborted;
                if (choice == ErrorChoice::Retry) continue;
                skipped = true;
                break;
            }
        }
    }
    return skipped ? RunResult::Failed : RunResult::Succeeded;
}

template <typename Steps>
RunResult runSkipping(const Steps& steps) {
    bool skipped = false;
    for (const Step& step : steps) {
        try {
            step();
        } catch (const std::exception&) {
            skipped = true;
        }
    }
    return skipped ? RunResult::Failed : RunResult::Succeeded;
}

} // namespace

ErrorChoice ReportError(const Context& ctx, const RunError& error, std::string_view context) {
    const int number = error.number();
    // Number 0 stands for no error, so nothing is recorded, sounded or shown.
    if (number == 0) return ErrorChoice::None;
    ctx.pointer.set(Pointer::Default);
    std::string line;
    // A negative number leaves the line empty. The box then shows only the context and the hint,
    // while the record still holds the number and the description.
    if (number > 0) line = error.description() + " (" + std::to_string(number) + ").";

    PlaySystemSound(ctx, "#SystemHand");

    IniWrite(ctx, {}, "Fehler", "Programm", ctx.programName);
    IniWrite(ctx, {}, "Fehler", "Wann", formatRegionalDateTime(ctx.regional, ctx.clock.now()));
    IniWrite(ctx, {}, "Fehler", "Nummer", std::to_string(number) + ", " + error.description());
    IniWrite(ctx, {}, "Fehler", "Pos", "0");
    IniWrite(ctx, {}, "Fehler", "Txt1", context);
    IniWrite(ctx, {}, "Fehler", "Txt2", line);
    // The record, and whatever the command under way has written, is on disk before the box
    // waits for the user: the program may well not survive what went wrong.
    IniCommitAll(ctx);

    std::string hint = hintFor(number);
    std::string text;
    // Each "~" later becomes CR LF, so "~~" leaves a blank line between the parts. Context
    // "Speichern" with line "X (70)." gives "Speichern\r\n\r\nX (70).\r\n\r\nTip: ...".
    if (!context.empty()) text = std::string(context) + "~~";
    text += line;
    if (!hint.empty()) text += "~~" + hint;

    MessageRequest request;
    request.title = "Fehler in " + ctx.programName;
    request.text = ReplaceAll(text, "~", "\r\n");
    request.buttons = Buttons::AbortRetryIgnore;
    request.icon = Icon::Exclamation;
    request.defaultButton = 3;
    request.systemModal = true;
    switch (ctx.prompts.message(request)) {
    case Answer::Retry: return ErrorChoice::Retry;
    case Answer::Ignore: return ErrorChoice::Ignore;
    default: return ErrorChoice::Abort; // Abort, and a dismissal reported as Cancel
    }
}

void PlaySystemSound(const Context& ctx, std::string_view name) {
    // Nothing here can fail in a way worth a message: a sound that cannot be played falls back
    // to the default beep, and a failing platform stays silent.
    try {
        std::string file(name);
        if (!file.empty() && file.front() == '#') {
            for (const auto& pseudo : kPseudoSounds) {
                if (pseudo.name == file) {
                    ctx.sound.beep(pseudo.beep);
                    return;
                }
            }
            // The key is the name after "#". A bare "#" gives no file and so the default beep. The
            // Win.Ini value is cut at its first comma: "ding.wav,Ding" becomes "ding.wav".
            std::string key = file.substr(1);
            file = key.empty() ? std::string() : IniRead(ctx, "Win.Ini", "Sounds", key, "");
            file = file.substr(0, file.find(','));
        }
        if (!file.empty()) {
            // Converted to UTF-8 for the file system. If the file is missing or playFile returns
            // false, control falls through to the default beep.
            std::filesystem::path path(cp1252::toUtf8(file));
            if (FileExists(path) && ctx.sound.playFile(path)) return;
        }
        ctx.sound.beep(Beep::Default);
    } catch (const std::exception&) {
    }
}

RunResult runWithReport(const Context& ctx, std::string_view context,
                        std::initializer_list<Step> steps) {
    return runReported(ctx, context, steps);
}

RunResult runWithReport(const Context& ctx, std::string_view context,
                        const std::vector<Step>& steps) {
    return runReported(ctx, context, steps);
}

RunResult runSkippingFailures(std::initializer_list<Step> steps) {
    return runSkipping(steps);
}

RunResult runSkippingFailures(const std::vector<Step>& steps) {
    return runSkipping(steps);
}

} // namespace zettlix::Z_Alles
