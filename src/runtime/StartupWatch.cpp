// Start-up watch: second copy, read-only mode, other users of a shared installation, and the
// counters of starts and running time with their report.
#include "runtime/StartupWatch.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <pwd.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "runtime/ConfigStore.h"
#include "runtime/ErrorReport.h"
#include "runtime/FileSystem.h"
#include "runtime/Utilities.h"
#include "runtime/WindowPlacement.h"
#include "support/Cp1252.h"

namespace zettlix::Z_Alles {
namespace {

using namespace zettlix::literals;

constexpr std::size_t kMaxUserName = 7;
constexpr std::size_t kMaxMarkerText = 600;
// A registration older than this (in either direction) belongs to a run that has long ended.
constexpr double kRegistrationHours = 5;

std::filesystem::path netWatchFile(const Context& ctx) {
    return ProgramDir(ctx) / "NetWatch.Ini";
}

// Reads a key of the Allgemein section of NetWatch.Ini and writes it back, so that the key
// always exists for the administrator to find.
std::string netWatchSwitch(const Context& ctx, std::string_view key) {
    std::string value = "0";
    runSkippingFailures({
        [&] { value = IniRead(ctx, netWatchFile(ctx), "Allgemein", key, "0"); },
        [&] { IniWrite(ctx, netWatchFile(ctx), "Allgemein", key, value); },
    });
    return value;
}

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// Minute boundaries passed from one time to the other (negative when going back).
std::int64_t minuteBoundaries(const DateTime& from, const DateTime& to) {
    return floorDiv(to.secondsSinceEpoch(), 60) - floorDiv(from.secondsSinceEpoch(), 60);
}

std::string trimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

// Trimmed and cut to seven characters.
std::string cutName(std::string_view raw) {
    std::string name = trimBlanks(raw);
    if (name.size() > kMaxUserName) name = trimBlanks(name.substr(0, kMaxUserName));
    return name;
}

// A name taken from the environment, also in proper case. A name the user typed, or stored
// once, keeps its case, so it reads back from the INI files exactly as it was written.
std::string normalizedName(std::string_view raw) {
    std::string name = cutName(raw);
    if (!name.empty()) name = ProperCase(name);
    return name;
}

// The login name of this account, offered in the name question; the user id when the account
// has no name.
std::string accountNameProposal() {
    std::string name;
    const uid_t uid = ::geteuid();
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::string buffer(static_cast<std::size_t>(size > 0 ? size : 16384), '\0');
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_name)
        name = normalizedName(cp1252::fromUtf8(found->pw_name));
    if (name.empty()) name = std::to_string(uid);
    return name;
}

// Basic's Str: a blank in place of the plus sign.
std::string basicStr(std::int64_t value) {
    return value < 0 ? std::to_string(value) : " " + std::to_string(value);
}

// The whole part of a stored counter; anything unreadable counts as 0.
std::int64_t counterValue(std::string_view text) {
    const double value = std::trunc(Val(text));
    if (!std::isfinite(value) || std::fabs(value) > 9.0e15) return 0;
    return static_cast<std::int64_t>(value);
}

// "#,##0": rounded to a whole number, thousands grouped by the regional separator.
std::string groupedWhole(const RegionalFormat& regional, double value) {
    const double rounded = std::isfinite(value) ? std::round(value) : 0;
    std::string digits = formatFixed(regional, std::fabs(rounded), 0);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += regional.groupSeparator;
        out += digits[i];
    }
    return rounded < 0 ? "-" + out : out;
}

// "~" as a line break of a message (CR LF).
std::string tildeBreaks(std::string_view text) { return ReplaceAll(text, "~", "\r\n"); }

// Lines joined by lone carriage returns become CR LF line breaks for the message box.
std::string crLfBreaks(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        out += text[i];
        if (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n')) out += '\n';
    }
    return out;
}

// The file's lines, each followed by a carriage return. CR LF, a lone CR and a lone LF all
// end a line, so a marker written on Linux reads like one written on Windows.
std::string linesWithCarriageReturns(std::string_view bytes) {
    std::string text;
    std::string line;
    bool open = false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
            text += line + '\r';
            line.clear();
            open = false;
        } else {
            line += c;
            open = true;
        }
    }
    if (open) text += line + '\r';
    return text;
}

// The write protection of a notebook file: this user may not write it, or it carries no write
// permission at all (the Windows read-only attribute, which holds even for root).
bool isWriteProtected(const std::filesystem::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return false;
    if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return true;
    return ::access(file.c_str(), W_OK) != 0;
}

// The first "*.inf" of the directory as a listing sorted without regard to case gives it.
std::optional<std::filesystem::path> firstNotebookFile(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> files = fs_util::listMatching(dir, "*.inf");
    if (files.empty()) return std::nullopt;
    auto key = [](const std::filesystem::path& p) {
        return cp1252::lower(fs_util::nameFromFile(p.filename()));
    };
    return *std::min_element(files.begin(), files.end(), [&](const auto& a, const auto& b) {
        const std::string ka = key(a);
        const std::string kb = key(b);
        return ka != kb ? ka < kb : a.filename() < b.filename();
    });
}

void showMarkerText(const Context& ctx, std::string text) {
    text = tildeBreaks(text);
    while (!text.empty() && text.back() == '\r') text.pop_back();
    if (text.empty()) return;
    PlaySystemSound(ctx, "#SystemExclamation");
    if (text.size() > kMaxMarkerText) text = text.substr(0, kMaxMarkerText) + "...";
    MessageRequest request;
    request.title = "Zettlix, nur Leserechte";
    request.text = crLfBreaks(text);
    request.buttons = Buttons::Ok;
    request.icon = Icon::Information;
    ctx.prompts.message(request);
}

std::string otherUserQuestion(const Context& ctx, const std::string& user, double seconds) {
    return tildeBreaks("Das Programm wird seit " + FormatDuration(ctx.regional, seconds) +
                       " von " + user + " benutzt." + "~~Wählen Sie, ob Sie"_cp +
                       "~~* Ja, das Programm nur mit Leserechten" +
                       "~~* Nein, das Programm mit allen Rechten (evtl. Datenverlust)" +
                       "~~* Abbrechen, das Programm nicht" +
                       "~~starten wollen. Wenn Sie unschlüssig sind, drücken Sie nur Enter."_cp);
}

} // namespace

StartDecision SingleInstanceGuard(const Context& ctx, InstanceLink& link) {
    if (Val(netWatchSwitch(ctx, "NoInstanceWatch")) == 1) return StartDecision::Continue;
    bool reached = false;
    runSkippingFailures({[&] { reached = link.activateRunningCopy(); }});
    if (reached) return StartDecision::EndNow;
    runSkippingFailures({[&] { link.listen(); }});
    return StartDecision::Continue;
}

void DetectReadOnlyMode(const Context& ctx, MainState& state,
                        const std::vector<std::string>& arguments) {
    std::error_code ec;
    const std::filesystem::path current = std::filesystem::current_path(ec);
    DetectReadOnlyMode(ctx, state, arguments, ec ? std::filesystem::path() : current);
}

void DetectReadOnlyMode(const Context& ctx, MainState& state,
                        const std::vector<std::string>& arguments,
                        const std::filesystem::path& currentDir) {
    runSkippingFailures({
        [&] {
            std::string commandLine;
            for (const std::string& arg : arguments) {
                if (!commandLine.empty()) commandLine += ' ';
                commandLine += arg;
            }
            if (cp1252::lower(commandLine).find("readonly") != std::string::npos)
                state.readOnly = true;
        },
        [&] {
            const auto first = firstNotebookFile(ProgramDir(ctx));
            if (first && isWriteProtected(*first)) state.readOnly = true;
        },
        [&] {
            if (currentDir.empty()) return;
            std::filesystem::path marker;
            for (const auto& candidate : {currentDir / ".." / "READONLY.TXT",
                                          currentDir / "READONLY.TXT"}) {
                const auto found = fs_util::resolveIgnoringCase(candidate);
                if (FileExists(found)) marker = found;
            }
            if (marker.empty()) return;
            state.readOnly = true;
            const fs_util::FileBytes content = fs_util::readWholeFile(marker);
            if (!content.ok()) return;
            showMarkerText(ctx, linesWithCarriageReturns(content.bytes));
        },
    });
}

StartDecision WatchOtherUsers(const Context& ctx, MainState& state, int mode) {
    if (state.readOnly) return StartDecision::Continue;
    if (Val(netWatchSwitch(ctx, "NoNetWatch")) != 0) return StartDecision::Continue;
    const std::filesystem::path file = netWatchFile(ctx);

    if (mode == 0) {
        runSkippingFailures({
            [&] {
                // Only this user's own registration ends here: one that replaced it (someone
                // who chose full rights meanwhile) belongs to a run that is still going.
                const std::string registered = IniRead(ctx, file, "UserJetzt", "User", "");
                if (registered.empty() || registered == UserName(ctx))
                    IniWrite(ctx, file, "UserJetzt", "User", "");
            },
            [&] { IniWrite(ctx, file, "UserLetzt", "User", UserName(ctx)); },
            [&] { IniWrite(ctx, file, "UserLetzt", "Raus", ctx.clock.now().formatStamp()); },
        });
        return StartDecision::Continue;
    }

    std::string registered;
    DateTime since{1970, 1, 1};
    const DateTime now = ctx.clock.now();
    runSkippingFailures({
        [&] { registered = IniRead(ctx, file, "UserJetzt", "User", ""); },
        [&] {
            if (auto stamp = DateTime::parseStamp(IniRead(ctx, file, "UserJetzt", "Seit", "")))
                since = *stamp;
        },
    });
    const double minutes = static_cast<double>(minuteBoundaries(since, now));
    if (std::fabs(minutes) / 60 > kRegistrationHours) registered.clear();
    const std::string me = UserName(ctx);
    if (registered == me) registered.clear();

    if (!registered.empty()) {
        PlaySystemSound(ctx, "#SystemHand");
        MessageRequest request;
        request.title = "Zettlix meldet anderen Benutzer.";
        const auto seconds =
            static_cast<double>(now.secondsSinceEpoch() - since.secondsSinceEpoch());
        request.text = otherUserQuestion(ctx, registered, seconds);
        request.buttons = Buttons::YesNoCancel;
        request.icon = Icon::Critical;
        request.defaultButton = 1;
        switch (ctx.prompts.message(request)) {
        case Answer::Yes:
            state.readOnly = true;
            return StartDecision::Continue;
        case Answer::No:
            registered.clear();
            break;
        default:
            return StartDecision::EndNow;
        }
    }

    runSkippingFailures({
        [&] { IniWrite(ctx, file, "UserJetzt", "User", me); },
        [&] { IniWrite(ctx, file, "UserJetzt", "Seit", now.formatStamp()); },
    });
    return StartDecision::Continue;
}

void CountStart(const Context& ctx, MainState& state) {
    runSkippingFailures({
        [&] {
            const std::int64_t starts = counterValue(IniRead(ctx, {}, {}, "Stat_Starts", "0"));
            IniWrite(ctx, {}, {}, "Stat_Starts", basicStr(starts + 1));
        },
        [&] {
            if (!DateTime::parseStamp(IniRead(ctx, {}, {}, "Stat_StartFirst", "")))
                IniWrite(ctx, {}, {}, "Stat_StartFirst", ctx.clock.today().formatDate());
        },
        [&] { IniWrite(ctx, {}, {}, "Stat_StartLast", ctx.clock.now().formatStamp()); },
        [&] { state.versionText = ProgramVersion(ctx.version).VersionText; },
    });
}

void AddRunTime(const Context& ctx) {
    const DateTime now = ctx.clock.now();
    const std::string versionText = ProgramVersion(ctx.version).VersionText;
    runSkippingFailures({
        [&] {
            const std::string nowText = now.formatStamp();
            const DateTime start =
                DateTime::parseStamp(IniRead(ctx, {}, {}, "Stat_StartLast", nowText))
                    .value_or(now);
            std::int64_t minutes = minuteBoundaries(start, now);
            // A clock set back adds nothing, and a clock set forward (the time fetched from the
            // network after start) adds no more than the system has been running.
            if (minutes < 0) minutes = 0;
            const double uptime = ctx.clock.secondsSinceSystemStart();
            if (uptime > 0) {
                const auto limit = static_cast<std::int64_t>(std::floor(uptime / 60)) + 1;
                minutes = std::min(minutes, limit);
            }
            const std::int64_t total =
                counterValue(IniRead(ctx, {}, {}, "Stat_RunMinutes", "0")) + minutes;
            IniWrite(ctx, {}, {}, "Stat_RunMinutes", basicStr(total));
        },
        [&] { IniWrite(ctx, {}, {}, "Dir", cp1252::fromUtf8(ProgramDir(ctx).string())); },
        [&] { IniWrite(ctx, {}, {}, "Ver", versionText); },
        [&] { IniWrite(ctx, {}, {}, "VerBit", "32" + versionText); },
    });
}

std::string StatisticsReport(const Context& ctx, int mode) {
    const std::string first = IniRead(ctx, {}, {}, "Stat_StartFirst", "");
    const auto firstDate = DateTime::parseStamp(first);
    // A first start that is no date gives no basis either (the report never fails).
    if (first.empty() || !firstDate) return "Sorry, aber keine Datengrundlage vorhanden.";

    const double starts = Val(IniRead(ctx, {}, {}, "Stat_Starts", "0"));
    const double minutes = Val(IniRead(ctx, {}, {}, "Stat_RunMinutes", "0"));
    const auto days =
        static_cast<double>(ctx.clock.today().daysSinceEpoch() - firstDate->daysSinceEpoch());
    // The first start today, or a first start "in the future" after the clock went back.
    const double startsPerDay = days > 0 ? starts / days : 0;
    const double secondsPerDay = days > 0 ? minutes * 60 / days : 0;
    const std::string perDay = FormatMagnitude(ctx.regional, startsPerDay) +
                               "Starts pro Tag und " +
                               FormatDuration(ctx.regional, secondsPerDay) + " pro Tag.";
    if (mode == 2) return tildeBreaks(perDay);
    return tildeBreaks("Seit dem " + first + " wurde das Programm auf diesem Rechner " +
                       groupedWhole(ctx.regional, starts) + " mal gestartet und " +
                       "lief dabei " + FormatDuration(ctx.regional, minutes * 60) + "." +
                       "\r\n" + "~Das entspricht durchschnittlich " + perDay);
}

std::string UserName(const Context& ctx) {
    std::string name;
    bool stored = false;
    runSkippingFailures({[&] {
        name = IniRead(ctx, {}, "Allgemein", "User", "");
        stored = !name.empty();
    }});
    if (!stored) {
        for (const char* variable : {"User", "USERID", "Station", "Username"}) {
            const auto value = ctx.env.get(variable);
            if (value && !trimBlanks(*value).empty()) {
                name = cp1252::fromUtf8(*value);
                break;
            }
        }
    }
    if (trimBlanks(name).empty()) {
        runSkippingFailures(
            {[&] { name = IniRead(ctx, "Win.Ini", "MS User Info", "DefName", ""); }});
    }
    name = stored ? cutName(name) : normalizedName(name);

    if (name.empty()) {
        InputRequest request;
        request.title = "Benutzername";
        request.prompt = "Wählen Sie bitte einen Benutzernamen aus. "_cp +
                         "Dieser darf bis zu 7 Zeichen lang sein.";
        request.defaultText = accountNameProposal();
        while (name.empty()) {
            PlaySystemSound(ctx, "#SystemQuestion");
            const auto answer = ctx.prompts.input(request);
            // A question that cannot be cancelled would trap the user (and a program asked to
            // end while it is open): cancelling takes the offered account name.
            name = cutName(answer ? *answer : request.defaultText);
        }
    }
    if (!stored) runSkippingFailures({[&] { IniWrite(ctx, {}, "Allgemein", "User", name); }});
    return name;
}

} // namespace zettlix::Z_Alles
