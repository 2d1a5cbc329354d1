// Start-up watch and statistics: second copy, read-only mode, other users of a shared
// installation, start and running-time counters, the report and the user name.
#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "fakes/Fakes.h"
#include "runtime/ConfigStore.h"
#include "runtime/StartupWatch.h"
#include "support/Cp1252.h"

namespace zettlix {
namespace {

namespace fs = std::filesystem;
using namespace zettlix::literals;
using test::TestContext;
using test::writeFile;
using Z_Alles::StartDecision;

// Marks a table entry whose file or setting is not written at all.
constexpr const char* kAbsent = nullptr;

// The NetWatch file in the program directory is shared by everyone who starts this installation.
fs::path netWatch(const Context& ctx) { return ctx.dirs.programDir / "NetWatch.Ini"; }

std::string netWatchValue(const Context& ctx, std::string_view section, std::string_view key) {
    return Z_Alles::IniRead(ctx, netWatch(ctx), section, key, "<none>");
}

void setNetWatch(const Context& ctx, std::string_view section, std::string_view key,
                 std::string_view value) {
    Z_Alles::IniWrite(ctx, netWatch(ctx), section, key, value);
}

// The file as written: counters keep the leading blank of Basic's Str, which a read trims.
std::string dididerIni(const Context& ctx) {
    return test::readFile(ctx.dirs.windowsDir / "DIDIDER.INI");
}

// The path and section are left empty, so the default settings file and section are used. The
// tests expect counters read this way to match what dididerIni shows.
std::string setting(const Context& ctx, std::string_view key) {
    return Z_Alles::IniRead(ctx, {}, {}, key, "<none>");
}

// A test context whose user is already known by the environment.
struct UserContext : TestContext {
    // Puts the user into the fake environment, so UserName finds it without asking.
    explicit UserContext(const char* user = "anna") { env.variables["USER"] = user; }
};

// Counts how often the guard tries to activate a running copy, reports whether one runs, and
// records whether the guard started listening for later copies.
class FakeLink final : public Z_Alles::InstanceLink {
public:
    bool copyRunning = false;
    int activations = 0;
    bool listening = false;

    bool activateRunningCopy() override {
        ++activations;
        return copyRunning;
    }
    void listen() override { listening = true; }
};

// --- SingleInstanceGuard ---

TEST(SingleInstanceGuard, HandsOverToARunningCopyUnlessSwitchedOff) {
    // The first field is the stored NoInstanceWatch value. The last is the value expected in the
    // file afterwards: "0" for an absent one, otherwise the stored value with its blanks trimmed.
    struct Case {
        const char* stored;
        bool copyRunning;
        StartDecision decision;
        bool asked;
        bool listening;
        const char* writtenBack;
    };
    // Only "1", with or without the leading blank, turns the watch off. "2" behaves like "0". The
    // guard listens only after it has asked and found no copy running.
    const Case cases[] = {
        {kAbsent, false, StartDecision::Continue, true, true, "0"},
        {kAbsent, true, StartDecision::EndNow, true, false, "0"},
        {"0", true, StartDecision::EndNow, true, false, "0"},
        {"1", true, StartDecision::Continue, false, false, "1"},
        {" 1", true, StartDecision::Continue, false, false, "1"},
        {"2", true, StartDecision::EndNow, true, false, "2"},
    };
    for (const Case& c : cases) {
        TestContext t;
        if (c.stored) setNetWatch(t.ctx, "Allgemein", "NoInstanceWatch", c.stored);
        FakeLink link;
        link.copyRunning = c.copyRunning;

        const StartDecision decision = Z_Alles::SingleInstanceGuard(t.ctx, link);

        const std::string what = c.stored ? c.stored : "absent";
        EXPECT_EQ(decision, c.decision) << what;
        EXPECT_EQ(link.activations > 0, c.asked) << what;
        EXPECT_EQ(link.listening, c.listening) << what;
        EXPECT_EQ(netWatchValue(t.ctx, "Allgemein", "NoInstanceWatch"), c.writtenBack) << what;
    }
}

// --- DetectReadOnlyMode ---

TEST(DetectReadOnlyMode, FindsTheWordReadonlyAnywhereOnTheCommandLine) {
    // "readonly" is found in any argument, in any case and inside longer text. The word split
    // across two arguments does not count, and no message is ever shown.
    const std::pair<std::vector<std::string>, bool> cases[] = {
        {{"readonly"}, true},
        {{"Datei=Projekt", "--READONLY"}, true},
        {{"/ReadOnly=1"}, true},
        {{"read", "only"}, false},
        {{"Datei=Projekt"}, false},
        {{}, false},
    };
    for (const auto& [arguments, readOnly] : cases) {
        TestContext t;
        MainState state;

        Z_Alles::DetectReadOnlyMode(t.ctx, state, arguments, t.ctx.dirs.programDir);

        EXPECT_EQ(state.readOnly, readOnly) << (arguments.empty() ? "" : arguments.front());
        EXPECT_TRUE(t.prompts.messages.empty());
    }
}

// Only the first .inf file in the program directory, sorted without regard to case, decides. Write
// protection on a later file does not matter.
TEST(DetectReadOnlyMode, AWriteProtectedFirstNotebookFileMeansReadOnly) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, bool>> files; // name, write-protected
        bool readOnly;
    };
    const Case cases[] = {
        {"no notebook file", {}, false},
        {"the only one protected", {{"Zettlix.inf", true}}, true},
        {"in capitals, protected", {{"ZETTLIX.INF", true}}, true},
        {"first without regard to case is writable", {{"a.inf", false}, {"B.inf", true}}, false},
        {"first without regard to case is protected", {{"A.inf", true}, {"b.inf", false}}, true},
        {"a later one protected", {{"Alpha.inf", false}, {"Zettlix.inf", true}}, false},
    };
    for (const Case& c : cases) {
        TestContext t;
        for (const auto& [name, protectedFile] : c.files) {
            const fs::path file = t.ctx.dirs.programDir / name;
            writeFile(file, "[Allgemein]\r\n");
            // Taking away every write bit makes the file write-protected.
            if (protectedFile)
                fs::permissions(file, fs::perms::owner_read | fs::perms::group_read |
                                          fs::perms::others_read);
        }
        MainState state;

        Z_Alles::DetectReadOnlyMode(t.ctx, state, {}, t.ctx.dirs.programDir);

        EXPECT_EQ(state.readOnly, c.readOnly) << c.what;
    }
}

// The current directory is the program directory, as at start-up; its parent is the root.
struct MarkerCase {
    const char* what;
    const char* inParent;  // contents of ..\READONLY.TXT, or absent
    const char* inCurrent; // contents of READONLY.TXT, or absent
    const char* shown;     // the message text, or nullptr for no message
};

TEST(DetectReadOnlyMode, AMarkerFileSwitchesReadOnlyAndShowsItsText) {
    // The text shown has its lines joined with CRLF, a "~" becomes a line break, LF-only ends
    // become CRLF, and trailing empty lines go. A marker with no text sets read-only silently,
    // with no box and no beep.
    const MarkerCase cases[] = {
        {"in the current directory", kAbsent, "Nur lesen, bitte.\r\n", "Nur lesen, bitte."},
        {"in the parent directory", "Von oben.\r\n", kAbsent, "Von oben."},
        {"both: the current one wins", "Von oben.", "Von hier.", "Von hier."},
        {"lines, tilde and trailing empty lines", kAbsent, "Zeile 1\r\nZeile 2~Zeile 3\r\n\r\n",
         "Zeile 1\r\nZeile 2\r\nZeile 3"},
        {"Linux line ends", kAbsent, "Zeile 1\nZeile 2\n", "Zeile 1\r\nZeile 2"},
        {"empty: read-only without a word", kAbsent, "", nullptr},
        {"only line ends: read-only without a word", kAbsent, "\r\n\r\n", nullptr},
    };
    for (const MarkerCase& c : cases) {
        TestContext t;
        if (c.inParent) writeFile(t.root.path() / "READONLY.TXT", c.inParent);
        if (c.inCurrent) writeFile(t.ctx.dirs.programDir / "READONLY.TXT", c.inCurrent);
        MainState state;

        // READONLY.TXT in the current directory wins over the parent's, and either one alone is
        // enough.
        Z_Alles::DetectReadOnlyMode(t.ctx, state, {}, t.ctx.dirs.programDir);

        EXPECT_TRUE(state.readOnly) << c.what;
        if (!c.shown) {
            EXPECT_TRUE(t.prompts.messages.empty()) << c.what;
            EXPECT_TRUE(t.sound.beeps.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(t.prompts.messages.size(), 1u) << c.what;
        const MessageRequest& shown = t.prompts.messages.front();
        EXPECT_EQ(shown.text, c.shown) << c.what;
        EXPECT_EQ(shown.title, "Zettlix, nur Leserechte");
        EXPECT_EQ(shown.buttons, Buttons::Ok);
        EXPECT_EQ(shown.icon, Icon::Information);
        EXPECT_EQ(t.sound.beeps, std::vector<Beep>{Beep::Exclamation});
    }
}

// The marker is found although its name is in lower case.
TEST(DetectReadOnlyMode, ALongMarkerTextIsCutTo600Characters) {
    TestContext t;
    writeFile(t.ctx.dirs.programDir / "readonly.txt", std::string(700, 'x'));
    MainState state;

    Z_Alles::DetectReadOnlyMode(t.ctx, state, {}, t.ctx.dirs.programDir);

    EXPECT_TRUE(state.readOnly);
    ASSERT_EQ(t.prompts.messages.size(), 1u);
    // The first 600 of the 700 characters are kept, and "..." marks the cut.
    EXPECT_EQ(t.prompts.messages.front().text, std::string(600, 'x') + "...");
}

// A plain argument, with no marker and a writable notebook file, gives full rights.
TEST(DetectReadOnlyMode, NoMarkerAndWritableFilesLeaveFullRights) {
    TestContext t;
    writeFile(t.ctx.dirs.programDir / "Zettlix.inf", "[Allgemein]\r\n");
    MainState state;

    Z_Alles::DetectReadOnlyMode(t.ctx, state, {"Datei=Zettlix"}, t.ctx.dirs.programDir);

    EXPECT_FALSE(state.readOnly);
    EXPECT_TRUE(t.prompts.messages.empty());
}

// --- WatchOtherUsers ---

void registerUser(const Context& ctx, const char* user, const DateTime& since) {
    setNetWatch(ctx, "UserJetzt", "User", user);
    setNetWatch(ctx, "UserJetzt", "Seit", since.formatStamp());
}

// A time the given number of hours before now; negative hours give a time after it. Fractions are
// kept to the second: 5 + 1/60 hours becomes 18060 seconds.
DateTime hoursBefore(const DateTime& now, double hours) {
    return DateTime::fromSecondsSinceEpoch(now.secondsSinceEpoch() -
                                           static_cast<std::int64_t>(hours * 3600));
}

// Mode 1 is the start. The user is stored capitalised, stamped with the fake clock's current time,
// and NoNetWatch is written as "0".
TEST(WatchOtherUsers, AFreshInstallationRegistersThisUser) {
    UserContext t("anna");
    MainState state;

    const StartDecision decision = Z_Alles::WatchOtherUsers(t.ctx, state, 1);

    EXPECT_EQ(decision, StartDecision::Continue);
    EXPECT_FALSE(state.readOnly);
    EXPECT_TRUE(t.prompts.messages.empty());
    EXPECT_EQ(netWatchValue(t.ctx, "UserJetzt", "User"), "Anna");
    EXPECT_EQ(netWatchValue(t.ctx, "UserJetzt", "Seit"), "13.12.2026 10:30:15");
    EXPECT_EQ(netWatchValue(t.ctx, "Allgemein", "NoNetWatch"), "0");
}

// The hours are shown with one decimal and a comma. The box has Yes, No and Cancel, with the first
// button as default, a critical icon and the Hand beep.
TEST(WatchOtherUsers, AsksAboutAnotherUserWithTheDocumentedBox) {
    UserContext t("anna");
    registerUser(t.ctx, "Bernd", hoursBefore(t.clock.current, 4));
    MainState state;

    Z_Alles::WatchOtherUsers(t.ctx, state, 1);

    ASSERT_EQ(t.prompts.messages.size(), 1u);
    const MessageRequest& box = t.prompts.messages.front();
    EXPECT_EQ(box.title, "Zettlix meldet anderen Benutzer.");
    EXPECT_EQ(box.text,
              "Das Programm wird seit 4,0 Stunden von Bernd benutzt.\r\n\r\n"
              "Wählen Sie, ob Sie\r\n\r\n"
              "* Ja, das Programm nur mit Leserechten\r\n\r\n"
              "* Nein, das Programm mit allen Rechten (evtl. Datenverlust)\r\n\r\n"
              "* Abbrechen, das Programm nicht\r\n\r\n"
              "starten wollen. Wenn Sie unschlüssig sind, drücken Sie nur Enter."_cp);
    EXPECT_EQ(box.buttons, Buttons::YesNoCancel);
    EXPECT_EQ(box.icon, Icon::Critical);
    EXPECT_EQ(box.defaultButton, 1);
    EXPECT_EQ(t.sound.beeps, std::vector<Beep>{Beep::Hand});
}

// A registration counts for five hours either way, with the five hours themselves included. When
// it no longer counts, this user takes the registration over with the current time.
TEST(WatchOtherUsers, ARegistrationCountsForFiveHoursInEitherDirection) {
    struct Case {
        const char* what;
        double hoursAgo;
        bool asks;
    };
    // Negative hours put the other start in the future, as a clock ahead on another machine would.
    const Case cases[] = {
        {"4 hours ago", 4, true},
        {"exactly 5 hours ago", 5, true},
        {"5 hours and a minute ago", 5 + 1.0 / 60, false},
        {"6 hours ago", 6, false},
        {"4 hours ahead (another machine's clock)", -4, true},
        {"6 hours ahead", -6, false},
    };
    for (const Case& c : cases) {
        UserContext t("anna");
        registerUser(t.ctx, "Bernd", hoursBefore(t.clock.current, c.hoursAgo));
        MainState state;

        Z_Alles::WatchOtherUsers(t.ctx, state, 1);

        EXPECT_EQ(t.prompts.messages.size(), c.asks ? 1u : 0u) << c.what;
        if (!c.asks) {
            EXPECT_EQ(netWatchValue(t.ctx, "UserJetzt", "User"), "Anna") << c.what;
            EXPECT_EQ(netWatchValue(t.ctx, "UserJetzt", "Seit"), "13.12.2026 10:30:15");
        }
    }
}

// A start time that does not parse is treated as expired, so this user registers without being
// asked.
TEST(WatchOtherUsers, AnUnreadableStartTimeCountsAsLongGone) {
    UserContext t("anna");
    setNetWatch(t.ctx, "UserJetzt", "User", "Bernd");
    setNetWatch(t.ctx, "UserJetzt", "Seit", "gestern");
    MainState state;

    Z_Alles::WatchOtherUsers(t.ctx, state, 1);

    EXPECT_TRUE(t.prompts.messages.empty());
    EXPECT_EQ(netWatchValue(t.ctx, "UserJetzt", "User"), "Anna");
}

// Finding one's own name, as left by a crash, asks nothing and renews the start time.
TEST(WatchOtherUsers, OnesOwnRegistrationFromACrashAsksNothing) {
    UserContext t("anna");
    registerUser(t.ctx, "Anna", hoursBefore(t.clock.current, 1));
    MainState state;

    Z_Alles::WatchOtherUsers(t.ctx, state, 1);

    EXPECT_TRUE(t.prompts.messages.empty());
    EXPECT_EQ(netWatchValue(t.ctx, "UserJetzt", "Seit"), "13.12.2026 10:30:15");
}

// Yes gives read-only and leaves the other user's registration and time. No takes the registration
// over with full rights. Cancel ends the start and changes nothing.
TEST(WatchOtherUsers, TheAnswerDecidesRightsAndRegistration) {
    struct Case {
        Answer answer;
        StartDecision decision;
        bool readOnly;
        const char* registered;
    };
    const Case cases[] = {
        {Answer::Yes, StartDecision::Continue, true, "Bernd"},
        {Answer::No, StartDecision::Continue, false, "Anna"},
        {Answer::Cancel, StartDecision::EndNow, false, "Bernd"},
    };
    for (const Case& c : cases) {
        UserContext t("anna");
        const DateTime since = hoursBefore(t.clock.current, 2);
        registerUser(t.ctx, "Bernd", since);
        t.prompts.answers.push_back(c.answer);
        MainState state;

        const StartDecision decision = Z_Alles::WatchOtherUsers(t.ctx, state, 1);

        const int answer = static_cast<int>(c.answer);
        EXPECT_EQ(decision, c.decision) << answer;
        EXPECT_EQ(state.readOnly, c.readOnly) << answer;
        EXPECT_EQ(netWatchValue(t.ctx, "UserJetzt", "User"), c.registered) << answer;
        // After No the start time is this run's own, so it is only compared for the other answers.
        if (c.answer != Answer::No)
            EXPECT_EQ(netWatchValue(t.ctx, "UserJetzt", "Seit"), since.formatStamp()) << answer;
    }
}

// The shutdown call, mode 0, of a run that went read-only must not touch the file. Moving the
// clock on by an hour means a rewritten stamp would show up.
TEST(WatchOtherUsers, AReadOnlyRunLeavesTheOtherRegistrationAtShutDown) {
    UserContext t("anna");
    registerUser(t.ctx, "Bernd", hoursBefore(t.clock.current, 2));
    t.prompts.answers.push_back(Answer::Yes);
    MainState state;
    Z_Alles::WatchOtherUsers(t.ctx, state, 1);
    const std::string atStart = test::readFile(netWatch(t.ctx));
    t.clock.current.hour += 1;

    Z_Alles::WatchOtherUsers(t.ctx, state, 0);

    EXPECT_TRUE(state.readOnly);
    EXPECT_EQ(test::readFile(netWatch(t.ctx)), atStart);
    EXPECT_EQ(netWatchValue(t.ctx, "UserJetzt", "User"), "Bernd");
    EXPECT_EQ(netWatchValue(t.ctx, "UserLetzt", "User"), "<none>");
}

// Shutdown clears the current user to an empty value and records who left last and when.
TEST(WatchOtherUsers, ShutDownEndsTheRegistrationAndRecordsTheLastUser) {
    UserContext t("anna");
    MainState state;
    Z_Alles::WatchOtherUsers(t.ctx, state, 1);
    t.clock.current = DateTime{2026, 12, 13, 17, 5, 0};

    Z_Alles::WatchOtherUsers(t.ctx, state, 0);

    EXPECT_EQ(netWatchValue(t.ctx, "UserJetzt", "User"), "");
    EXPECT_EQ(netWatchValue(t.ctx, "UserLetzt", "User"), "Anna");
    EXPECT_EQ(netWatchValue(t.ctx, "UserLetzt", "Raus"), "13.12.2026 17:05:00");
}

// Another user now holds the registration, so shutdown must not clear it, but it still records
// this user as the last one.
TEST(WatchOtherUsers, ShutDownLeavesARegistrationThatReplacedOurs) {
    UserContext t("anna");
    MainState state;
    Z_Alles::WatchOtherUsers(t.ctx, state, 1);
    // Bernd started meanwhile and chose full rights: his run is still going.
    registerUser(t.ctx, "Bernd", t.clock.current);

    Z_Alles::WatchOtherUsers(t.ctx, state, 0);

    EXPECT_EQ(netWatchValue(t.ctx, "UserJetzt", "User"), "Bernd");
    EXPECT_EQ(netWatchValue(t.ctx, "UserLetzt", "User"), "Anna");
}

// With NoNetWatch set to "1", neither the start nor the shutdown asks, changes the rights or
// writes anything. The file stays byte-identical.
TEST(WatchOtherUsers, NoNetWatchSwitchesEveryQuestionAndWriteOff) {
    for (int mode : {1, 0}) {
        UserContext t("anna");
        setNetWatch(t.ctx, "Allgemein", "NoNetWatch", "1");
        registerUser(t.ctx, "Bernd", hoursBefore(t.clock.current, 1));
        const std::string before = test::readFile(netWatch(t.ctx));
        MainState state;

        const StartDecision decision = Z_Alles::WatchOtherUsers(t.ctx, state, mode);

        EXPECT_EQ(decision, StartDecision::Continue);
        EXPECT_TRUE(t.prompts.messages.empty());
        EXPECT_FALSE(state.readOnly);
        EXPECT_EQ(test::readFile(netWatch(t.ctx)), before) << mode;
    }
}

// In read-only mode both calls leave the shared file uncreated.
TEST(WatchOtherUsers, DoesNothingAtAllInReadOnlyMode) {
    UserContext t("anna");
    MainState state;
    state.readOnly = true;

    Z_Alles::WatchOtherUsers(t.ctx, state, 1);
    Z_Alles::WatchOtherUsers(t.ctx, state, 0);

    EXPECT_FALSE(fs::exists(netWatch(t.ctx)));
    EXPECT_TRUE(t.prompts.messages.empty());
}

// Another process registers and is killed, as a crash would end it; its registration is left
// in the shared file and counts for five hours.
TEST(WatchOtherUsers, ACrashedRunOfAnotherProcessCountsForFiveHours) {
    // A shared folder with the program directory in it, and a separate directory for the other
    // user.
    test::TempDir shared;
    const fs::path program = shared.path() / "program";
    fs::create_directories(program);
    fs::create_directories(shared.path() / "bernd");
    // The child builds its own context with user "bernd" and the shared program directory,
    // registers, and then kills itself with SIGKILL. This leaves its registration in the file as a
    // crash would. _exit only runs if the kill somehow returns.
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        test::FakeClock clock;
        test::ScriptedPrompts prompts;
        test::FakeSound sound;
        test::FakeClipboard clipboard;
        test::FakePointer pointer;
        MapEnvironment env;
        env.variables["USER"] = "bernd";
        const Context other{clock, prompts, sound, clipboard, pointer, env,
                            Directories{shared.path() / "bernd", program, shared.path()}};
        MainState state;
        Z_Alles::WatchOtherUsers(other, state, 1);
        ::kill(::getpid(), SIGKILL);
        ::_exit(3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The parent only goes on if the child really died from a signal.
    ASSERT_TRUE(WIFSIGNALED(status));

    // Each start comes the given number of hours after the crashed run. Answering Yes keeps Bernd
    // registered, so the next row still finds him. The 6-hour row, where Anna takes over, comes
    // last.
    const std::pair<double, bool> laterStarts[] = {{4, true}, {5, true}, {6, false}};
    for (const auto& [hours, asks] : laterStarts) {
        UserContext t("anna");
        t.ctx.dirs.programDir = program;
        t.clock.current = DateTime::fromSecondsSinceEpoch(
            t.clock.current.secondsSinceEpoch() + static_cast<std::int64_t>(hours * 3600));
        t.prompts.answers.push_back(Answer::Yes);
        MainState state;

        Z_Alles::WatchOtherUsers(t.ctx, state, 1);

        ASSERT_EQ(t.prompts.messages.size(), asks ? 1u : 0u) << hours;
        if (asks) {
            EXPECT_NE(t.prompts.messages.front().text.find("von Bernd benutzt."),
                      std::string::npos);
            EXPECT_TRUE(state.readOnly);
        } else {
            EXPECT_EQ(netWatchValue(t.ctx, "UserJetzt", "User"), "Anna");
        }
    }
}

// --- CountStart, AddRunTime ---

TEST(CountStart, TheFirstStartOfAFreshInstallation) {
    // A first start writes the counter as " 1" with its blank, the first date, the last start
    // stamp, and fills versionText.
    TestContext t;
    MainState state;

    Z_Alles::CountStart(t.ctx, state);

    EXPECT_EQ(setting(t.ctx, "Stat_Starts"), "1");
    EXPECT_NE(dididerIni(t.ctx).find("Stat_Starts= 1\r\n"), std::string::npos);
    EXPECT_EQ(setting(t.ctx, "Stat_StartFirst"), "13.12.2026");
    EXPECT_EQ(setting(t.ctx, "Stat_StartLast"), "13.12.2026 10:30:15");
    EXPECT_EQ(state.versionText, "8.020000");
}

TEST(CountStart, LaterStartsCountOnAndKeepAValidFirstDate) {
    // A valid first date stays. Text that does not parse, or an impossible day of a month, is
    // replaced with today's date.
    const std::pair<const char*, const char*> firstDates[] = {
        {"01.02.2020", "01.02.2020"},
        {"gestern", "13.12.2026"},
        {"31.02.2020", "13.12.2026"},
    };
    for (const auto& [stored, expected] : firstDates) {
        TestContext t;
        Z_Alles::IniWrite(t.ctx, {}, {}, "Stat_Starts", " 41");
        Z_Alles::IniWrite(t.ctx, {}, {}, "Stat_StartFirst", stored);
        MainState state;

        Z_Alles::CountStart(t.ctx, state);

        // The stored " 41" is read trimmed and counted on to 42.
        EXPECT_EQ(setting(t.ctx, "Stat_Starts"), "42");
        EXPECT_EQ(setting(t.ctx, "Stat_StartFirst"), expected) << stored;
    }
}

// Minute boundaries are counted between the last start and now, not elapsed time. 10:59:50 to
// 11:00:10 crosses one and adds 1 to 100. 50 seconds inside one minute add nothing, 10:00 to 12:30
// adds 150, and 23:50 to 00:10 adds 20.
TEST(AddRunTime, AddsTheMinuteBoundariesSinceTheStart) {
    struct Case {
        const char* what;
        const char* startLast; // or absent
        DateTime now;
        double uptime;
        const char* total;
    };
    // With no start, an unreadable start, or a start after now, nothing is added. A start far in
    // the past is bounded by the 600 s uptime, which here adds 11.
    const Case cases[] = {
        {"across one boundary", "13.12.2026 10:59:50", {2026, 12, 13, 11, 0, 10}, 3600, "101"},
        {"50 seconds within a minute", "13.12.2026 10:30:05", {2026, 12, 13, 10, 30, 55}, 3600,
         "100"},
        {"two and a half hours", "13.12.2026 10:00:00", {2026, 12, 13, 12, 30, 0}, 20000,
         "250"},
        {"over midnight", "13.12.2026 23:50:00", {2026, 12, 14, 0, 10, 0}, 3600, "120"},
        {"no start recorded", kAbsent, {2026, 12, 13, 12, 0, 0}, 3600, "100"},
        {"unreadable start", "bald", {2026, 12, 13, 12, 0, 0}, 3600, "100"},
        {"clock set back", "13.12.2026 12:00:00", {2026, 12, 13, 11, 0, 0}, 3600, "100"},
        {"clock set forward after the start: no more than the uptime",
         "01.01.1970 00:01:00", {2026, 12, 13, 12, 0, 0}, 600, "111"},
    };
    for (const Case& c : cases) {
        TestContext t;
        Z_Alles::IniWrite(t.ctx, {}, {}, "Stat_RunMinutes", " 100");
        if (c.startLast) Z_Alles::IniWrite(t.ctx, {}, {}, "Stat_StartLast", c.startLast);
        t.clock.current = c.now;
        t.clock.uptime = c.uptime;

        Z_Alles::AddRunTime(t.ctx);

        EXPECT_EQ(setting(t.ctx, "Stat_RunMinutes"), c.total) << c.what;
        // The counter is written with the leading blank of Basic's Str, as in CountStart.
        EXPECT_NE(dididerIni(t.ctx).find("Stat_RunMinutes= "), std::string::npos) << c.what;
    }
}

// Without a stored total, the total becomes "0". Dir is the program directory, and both version
// values are written too.
TEST(AddRunTime, RecordsDirectoryAndVersion) {
    TestContext t;

    Z_Alles::AddRunTime(t.ctx);

    EXPECT_EQ(setting(t.ctx, "Stat_RunMinutes"), "0");
    EXPECT_EQ(setting(t.ctx, "Dir"), t.ctx.dirs.programDir.string());
    EXPECT_EQ(setting(t.ctx, "Ver"), "8.020000");
    EXPECT_EQ(setting(t.ctx, "VerBit"), "328.020000");
}

// --- StatisticsReport ---

TEST(StatisticsReport, WithoutDataThereIsNoBasis) {
    // A first date that is absent, empty or unreadable gives the same refusal in mode 0 and in
    // mode 2.
    for (const char* first : {kAbsent, "", "irgendwann"}) {
        TestContext t;
        if (first) Z_Alles::IniWrite(t.ctx, {}, {}, "Stat_StartFirst", first);

        for (int mode : {0, 2})
            EXPECT_EQ(Z_Alles::StatisticsReport(t.ctx, mode),
                      "Sorry, aber keine Datengrundlage vorhanden.");
    }
}

// On the first day no whole day has passed, so every average shows zero.
TEST(StatisticsReport, TheFirstDayShowsZeroPerDay) {
    TestContext t;
    MainState state;
    Z_Alles::CountStart(t.ctx, state);

    // Mode 2 gives only the per-day sentence. Mode 0 gives the full text, which ends with that
    // same sentence.
    EXPECT_EQ(Z_Alles::StatisticsReport(t.ctx, 2),
              "0,000 Starts pro Tag und 0 Sekunden pro Tag.");
    EXPECT_EQ(Z_Alles::StatisticsReport(t.ctx, 0),
              "Seit dem 13.12.2026 wurde das Programm auf diesem Rechner 1 mal gestartet und "
              "lief dabei 0 Sekunden.\r\n\r\nDas entspricht durchschnittlich "
              "0,000 Starts pro Tag und 0 Sekunden pro Tag.");
}

// 30 days since the first start: 1234 / 30 ≈ 41.1 starts is shown as "41". 4500 / 30 = 150 minutes
// is "2,5 Stunden". The total of 4500 minutes = 75 hours is "3,1 Tage". The count gets a dot as
// thousands separator: "1.234".
TEST(StatisticsReport, AveragesOverTheDaysSinceTheFirstStart) {
    TestContext t;
    Z_Alles::IniWrite(t.ctx, {}, {}, "Stat_StartFirst", "13.11.2026"); // 30 days ago
    Z_Alles::IniWrite(t.ctx, {}, {}, "Stat_Starts", " 1234");
    Z_Alles::IniWrite(t.ctx, {}, {}, "Stat_RunMinutes", " 4500");

    const std::string perDay = Z_Alles::StatisticsReport(t.ctx, 2);
    const std::string full = Z_Alles::StatisticsReport(t.ctx, 0);

    EXPECT_EQ(perDay, "41 Starts pro Tag und 2,5 Stunden pro Tag.");
    EXPECT_EQ(full,
              "Seit dem 13.11.2026 wurde das Programm auf diesem Rechner 1.234 mal gestartet "
              "und lief dabei 3,1 Tage.\r\n\r\nDas entspricht durchschnittlich " +
                  perDay);
}

// --- UserName ---

TEST(UserName, TakesTheFirstSourceTrimsCutsAndCapitalises) {
    // The first non-blank source wins: USER first, then other environment variables, STATION
    // before USERNAME, and DefName in Win.Ini last. The name is trimmed, cut to seven characters
    // with blanks at the cut dropped, and capitalised. "  anna-maria schmidt " becomes "Anna-Ma",
    // and "hans   peter" becomes "Hans". The result is stored under Allgemein/User and nobody is
    // asked.
    struct Case {
        const char* what;
        std::map<std::string, std::string> env;
        const char* winIni; // DefName of "MS User Info", or absent
        const char* name;
    };
    const Case cases[] = {
        {"USER found as User", {{"USER", "anna"}}, kAbsent, "Anna"},
        {"blanks trimmed, cut to seven", {{"USER", "  anna-maria schmidt "}}, kAbsent,
         "Anna-Ma"},
        {"no blank left at the cut", {{"USER", "hans   peter"}}, kAbsent, "Hans"},
        {"USERID next", {{"USERID", "k123"}}, kAbsent, "K123"},
        {"Station before Username", {{"STATION", "pc7"}, {"USERNAME", "otto"}}, kAbsent, "Pc7"},
        {"a blank variable does not count", {{"USER", "  "}, {"USERNAME", "otto"}}, kAbsent,
         "Otto"},
        {"UTF-8 environment", {{"USER", "jürgen"}}, kAbsent, "Jürgen"},
        {"Win.Ini last", {}, "Erika Muster", "Erika M"},
    };
    for (const Case& c : cases) {
        TestContext t;
        t.env.variables = c.env;
        if (c.winIni) Z_Alles::IniWrite(t.ctx, "Win.Ini", "MS User Info", "DefName", c.winIni);

        const std::string name = Z_Alles::UserName(t.ctx);

        // A UTF-8 variable is converted, so the expectation is converted the same way.
        EXPECT_EQ(name, cp1252::fromUtf8(c.name)) << c.what;
        EXPECT_EQ(Z_Alles::IniRead(t.ctx, {}, "Allgemein", "User", ""), name) << c.what;
        EXPECT_TRUE(t.prompts.inputRequests.empty()) << c.what;
    }
}

// A stored name is returned as it is, without being capitalised.
TEST(UserName, AStoredNameWinsOverTheEnvironmentAndKeepsItsCase) {
    UserContext t("anna");
    Z_Alles::IniWrite(t.ctx, {}, "Allgemein", "User", "mcKay");

    EXPECT_EQ(Z_Alles::UserName(t.ctx), "mcKay");
}

// Empty and blank answers ask again, each time with a Question beep. The third answer is cut to
// seven characters but keeps its case, and it is stored for later calls.
TEST(UserName, AsksUntilANameIsGivenAndKeepsItAsTyped) {
    TestContext t;
    t.prompts.inputs = {std::string(), std::string("   "), "berNHardine"};

    const std::string name = Z_Alles::UserName(t.ctx);

    EXPECT_EQ(name, "berNHar");
    ASSERT_EQ(t.prompts.inputRequests.size(), 3u);
    EXPECT_EQ(t.prompts.inputRequests.front().title, "Benutzername");
    EXPECT_EQ(t.prompts.inputRequests.front().prompt,
              "Wählen Sie bitte einen Benutzernamen aus. Dieser darf bis zu 7 Zeichen lang "
              "sein."_cp);
    EXPECT_EQ(t.sound.beeps, std::vector<Beep>(3, Beep::Question));
    EXPECT_EQ(Z_Alles::IniRead(t.ctx, {}, "Allgemein", "User", ""), "berNHar");
    EXPECT_EQ(Z_Alles::UserName(t.ctx), "berNHar"); // and so at the next start
}

// Cancelling is scripted as a missing input; the name offered in that question is then taken.
TEST(UserName, CancellingTakesTheOfferedAccountName) {
    TestContext t;
    t.prompts.inputs = {std::string(), std::nullopt};

    const std::string name = Z_Alles::UserName(t.ctx);

    ASSERT_EQ(t.prompts.inputRequests.size(), 2u);
    EXPECT_EQ(name, t.prompts.inputRequests.back().defaultText);
}

// With no variables set and nothing scripted, the name asked once is the offered default.
TEST(UserName, TheQuestionOffersTheAccountName) {
    TestContext t;

    const std::string name = Z_Alles::UserName(t.ctx);

    ASSERT_EQ(t.prompts.inputRequests.size(), 1u);
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(name, t.prompts.inputRequests.front().defaultText);
}

} // namespace
} // namespace zettlix
