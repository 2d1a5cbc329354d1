// Tests of the error report, the program's sounds and the step runners of Z_Alles.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "fakes/Fakes.h"
#include "runtime/ConfigStore.h"
#include "runtime/ErrorReport.h"
#include "support/Cp1252.h"

namespace zettlix {
namespace {

using namespace zettlix::literals;
using namespace zettlix::Z_Alles;
namespace fs = std::filesystem;

// Reads a key of section Fehler from the default file. The default "<fehlt>" keeps a missing key
// apart from an empty value.
std::string fehler(const Context& ctx, std::string_view key) {
    return IniRead(ctx, {}, "Fehler", key, "<fehlt>");
}

// One row per case: the run-error number, the context passed to ReportError, and the expected box
// text. The strings are converted to CP1252 before use.
struct MessageCase {
    int number;
    const char* context; // UTF-8
    const char* text;    // UTF-8
};

// The box text is the context, with each '~' turned into CRLF, then a blank line, then the
// description with the number in parentheses. Some numbers add a blank line and a "Tip:" line. An
// empty context leaves no leading blank lines. With no answer queued, the prompt yields Ignore.
TEST(ReportError, BuildsMessageFromContextDescriptionAndHint) {
    const MessageCase cases[] = {
        {53, "Es ist ein Fehler aufgetreten.",
         "Es ist ein Fehler aufgetreten.\r\n\r\nDatei nicht gefunden (53).\r\n\r\n"
         "Tip: Ist der Dateiname in Ordnung?"},
        {62, "Es ist ein Fehler beim Laden der Notiz aufgetreten.",
         "Es ist ein Fehler beim Laden der Notiz aufgetreten.\r\n\r\n"
         "Einlesen hinter Dateiende (62)."},
        {76, "", "Pfad nicht gefunden (76).\r\n\r\nTip: Ist der Dateiname in Ordnung?"},
        {11, "Erste Zeile~zweite Zeile",
         "Erste Zeile\r\nzweite Zeile\r\n\r\nDivision durch Null (11)."},
        {70, "", "Zugriff verweigert (70).\r\n\r\nTip: Ist der Schreibschutz entfernt?"},
        {71, "", "Datenträger nicht bereit (71).\r\n\r\nTip: Ist eine Diskette eingelegt?"},
        {482, "", "Druckerfehler (482).\r\n\r\nTip: Ist der Drucker angeschaltet?"},
        {380, "", "Unzulässiger Eigenschaftswert (380).\r\n\r\n"
                  "Tip: Evtl. andere Schriftart wählen."},
    };

    for (const auto& c : cases) {
        test::TestContext t;

        ErrorChoice choice = ReportError(t.ctx, RunError(c.number), cp1252::fromUtf8(c.context));

        ASSERT_EQ(t.prompts.messages.size(), 1u) << c.number;
        EXPECT_EQ(t.prompts.messages[0].text, cp1252::fromUtf8(c.text)) << c.number;
        EXPECT_EQ(choice, ErrorChoice::Ignore); // the default button
    }
}

// defaultButton 3 is the third of Abort, Retry and Ignore.
TEST(ReportError, ShowsSystemModalAbortRetryIgnoreBox) {
    test::TestContext t;
    t.ctx.programName = "Zettlix";

    ReportError(t.ctx, RunError(53), "Es ist ein Fehler aufgetreten.");

    const MessageRequest& box = t.prompts.messages.at(0);
    EXPECT_EQ(box.title, "Fehler in Zettlix");
    EXPECT_EQ(box.buttons, Buttons::AbortRetryIgnore);
    EXPECT_EQ(box.icon, Icon::Exclamation);
    EXPECT_EQ(box.defaultButton, 3);
    EXPECT_TRUE(box.systemModal);
}

// Cancel, like Abort, ends as ErrorChoice::Abort.
TEST(ReportError, ReturnsTheUsersChoice) {
    const std::pair<Answer, ErrorChoice> cases[] = {
        {Answer::Abort, ErrorChoice::Abort},
        {Answer::Retry, ErrorChoice::Retry},
        {Answer::Ignore, ErrorChoice::Ignore},
        {Answer::Cancel, ErrorChoice::Abort},
    };

    for (const auto& [answer, expected] : cases) {
        test::TestContext t;
        t.prompts.answers = {answer};

        EXPECT_EQ(ReportError(t.ctx, RunError(57), "x"), expected);
    }
}

// One Hand beep sounds, and the pointer goes back to the default even when it showed the
// hourglass.
TEST(ReportError, SoundsErrorSignalAndRestoresArrowPointer) {
    test::TestContext t;
    t.pointer.pointer = Pointer::Hourglass;

    ReportError(t.ctx, RunError(53), "");

    EXPECT_EQ(t.sound.beeps, std::vector<Beep>{Beep::Hand});
    EXPECT_EQ(t.pointer.pointer, Pointer::Default);
}

// The second report overwrites all six keys, so only the latest error is kept. Wann takes the
// clock in formatStamp form, Txt1 is the context, and Txt2 is the description line.
TEST(ReportError, RecordsTheSixKeysOfTheLatestError) {
    test::TestContext t;
    t.clock.current = DateTime{2026, 12, 13, 9, 5, 7};
    ReportError(t.ctx, RunError(70), "Erster Fehler~mit zwei Zeilen");
    t.clock.current = DateTime{2026, 12, 14, 10, 30, 15};

    ReportError(t.ctx, RunError(53), "Es ist ein Fehler aufgetreten.");

    EXPECT_EQ(fehler(t.ctx, "Programm"), "Zettlix");
    EXPECT_EQ(fehler(t.ctx, "Wann"), "14.12.2026 10:30:15");
    EXPECT_EQ(fehler(t.ctx, "Nummer"), "53, Datei nicht gefunden");
    EXPECT_EQ(fehler(t.ctx, "Pos"), "0");
    EXPECT_EQ(fehler(t.ctx, "Txt1"), "Es ist ein Fehler aufgetreten.");
    EXPECT_EQ(fehler(t.ctx, "Txt2"), "Datei nicht gefunden (53).");
}

// A file-size limit is no full disk: the user would look for space that is there.
TEST(ReportError, AFileSizeLimitHasItsOwnText) {
    // runErrorFromErrno maps ENOSPC and EDQUOT to 61 with the full-disk text, and EFBIG to 61 with
    // its own text.
    struct Case {
        int err;
        const char* number; // as recorded, UTF-8
    };
    const Case cases[] = {
        {ENOSPC, "61, Datenträger voll"},
        {EDQUOT, "61, Datenträger voll"},
        {EFBIG, "61, Datei zu groß (Größengrenze für Dateien erreicht)"},
    };
    for (const Case& c : cases) {
        test::TestContext t;

        ReportError(t.ctx, runErrorFromErrno(c.err, "/tmp/Zettlix.t01"), "Speichern");

        EXPECT_EQ(fehler(t.ctx, "Nummer"), cp1252::fromUtf8(c.number)) << c.err;
        ASSERT_EQ(t.prompts.messages.size(), 1u);
        // c.number + 4 skips the "61, " prefix, leaving the description that must appear in the
        // box.
        EXPECT_NE(t.prompts.messages[0].text.find(cp1252::fromUtf8(c.number + 4)),
                  std::string::npos)
            << c.err;
    }
}

// Each key is searched from the section header on and must come after the previous one, which
// fixes their order in the file.
TEST(ReportError, WritesKeysInDocumentedOrder) {
    test::TestContext t;

    ReportError(t.ctx, RunError(61), "Speichern");

    std::string ini = test::readFile(t.ctx.dirs.windowsDir / "DIDIDER.INI");
    std::size_t section = ini.find("[Fehler]");
    ASSERT_NE(section, std::string::npos);
    std::size_t last = section;
    for (const char* key : {"Programm=", "Wann=", "Nummer=", "Pos=", "Txt1=", "Txt2="}) {
        std::size_t at = ini.find(key, section);
        ASSERT_NE(at, std::string::npos) << key;
        EXPECT_GT(at, last) << key;
        last = at;
    }
}

// With a negative number the box shows the context and a blank line but no description. Nummer
// takes the text given to RunError, and Txt2 stays empty.
TEST(ReportError, NegativeNumberHasNoDescriptionLine) {
    test::TestContext t;

    ReportError(t.ctx, RunError(-5, "Eigener Fehler"), "Kontext");

    EXPECT_EQ(t.prompts.messages.at(0).text, "Kontext\r\n\r\n");
    EXPECT_EQ(fehler(t.ctx, "Nummer"), "-5, Eigener Fehler");
    EXPECT_EQ(fehler(t.ctx, "Txt2"), "");
}

// Number 0 counts as no error: None is returned, no box or sound follows, and windowsDir stays
// empty because nothing is written.
TEST(ReportError, NumberZeroShowsAndWritesNothing) {
    test::TestContext t;

    ErrorChoice choice = ReportError(t.ctx, RunError(0, ""), "Es ist ein Fehler aufgetreten.");

    EXPECT_EQ(choice, ErrorChoice::None);
    EXPECT_TRUE(t.prompts.messages.empty());
    EXPECT_TRUE(t.sound.beeps.empty());
    EXPECT_TRUE(fs::is_empty(t.ctx.dirs.windowsDir));
}

TEST(PlaySystemSound, PseudoNamesSoundTheirSignal) {
    const std::pair<const char*, Beep> cases[] = {
        {"#RingOut", Beep::Exclamation},        {"#RingIn", Beep::Question},
        {"#SystemExclamation", Beep::Exclamation}, {"#SystemQuestion", Beep::Question},
        {"#SystemHand", Beep::Hand},            {"#SystemAsterisk", Beep::Asterisk},
    };
    test::TestContext t;
    test::writeFile(t.ctx.dirs.programDir / "hand.wav", "RIFF");
    IniWrite(t.ctx, "Win.Ini", "Sounds", "SystemHand",
             (t.ctx.dirs.programDir / "hand.wav").string() + ",Stopp");

    for (const auto& [name, beep] : cases) {
        t.sound.beeps.clear();

        PlaySystemSound(t.ctx, name);

        EXPECT_EQ(t.sound.beeps, std::vector<Beep>{beep}) << name;
    }
    EXPECT_TRUE(t.sound.played.empty());
}

// Any other "#" name is looked up as a key in the Sounds section of Win.Ini, and the file named
// before the comma is played.
TEST(PlaySystemSound, OtherNamesPlayTheFileAssignedInWinIni) {
    test::TestContext t;
    fs::path wave = t.ctx.dirs.programDir / "Glocke.wav";
    test::writeFile(wave, "RIFF");
    IniWrite(t.ctx, "Win.Ini", "Sounds", "MailBeep", wave.string() + ",Neue Post");

    PlaySystemSound(t.ctx, "#MailBeep");

    EXPECT_EQ(t.sound.played, std::vector<fs::path>{wave});
    EXPECT_TRUE(t.sound.beeps.empty());
}

// For each of these names the result is a single Default beep and no message.
TEST(PlaySystemSound, FallsBackToDefaultBeepWithoutMessage) {
    test::TestContext t;
    fs::path wave = t.ctx.dirs.programDir / "da.wav";
    test::writeFile(wave, "RIFF");
    IniWrite(t.ctx, "Win.Ini", "Sounds", "Fehlt", "C:\\WINDOWS\\MEDIA\\fehlt.wav,Fehlt");
    const char* names[] = {
        "#Fehlt",          // the file of the entry is missing
        "#Unbekannt",      // no entry
        "#",               // no key at all
        "/nirgends/x.wav", // a file name that does not exist
        "",
    };

    for (const char* name : names) {
        t.sound.beeps.clear();

        PlaySystemSound(t.ctx, name);

        EXPECT_EQ(t.sound.beeps, std::vector<Beep>{Beep::Default}) << name;
    }
    t.sound.beeps.clear();
    t.sound.filesPlayable = false;
    // The file exists, but with filesPlayable false the platform refuses it, and the fallback is
    // again the Default beep.
    PlaySystemSound(t.ctx, wave.string()); // exists but the platform cannot play it
    EXPECT_EQ(t.sound.beeps, std::vector<Beep>{Beep::Default});
    EXPECT_TRUE(t.sound.played.empty());
    EXPECT_TRUE(t.prompts.messages.empty());
}

TEST(PlaySystemSound, PlainFileNameIsPlayedDirectly) {
    test::TestContext t;
    fs::path wave = t.ctx.dirs.programDir / "Töne.wav"; // UTF-8 on disk
    test::writeFile(wave, "RIFF");

    // The CP1252 name is converted back, so the UTF-8 file on disk is found and played.
    PlaySystemSound(t.ctx, cp1252::fromUtf8(wave.string()));

    EXPECT_EQ(t.sound.played, std::vector<fs::path>{wave});
}

// A step that fails the first `failures` times it runs.
struct FlakyStep {
    int failures;
    int runs = 0;
    // runs is counted before the throw, so tests see every attempt, including the ones that
    // failed.
    void operator()() {
        ++runs;
        if (runs <= failures) throw RunError(53);
    }
};

// Two Retry answers let the step fail twice and succeed on its third run, while the steps around
// it run once each. Each failure shows one box, and rfind(..., 0) checks that the text starts with
// the context.
TEST(RunWithReport, RetryRunsTheFailingStepAgain) {
    test::TestContext t;
    t.prompts.answers = {Answer::Retry, Answer::Retry};
    FlakyStep flaky{2};
    std::vector<std::string> done;

    RunResult result = runWithReport(t.ctx, "Es ist ein Fehler beim Speichern aufgetreten.",
                                     {[&] { done.push_back("eins"); }, [&] { flaky(); },
                                      [&] { done.push_back("drei"); }});

    EXPECT_EQ(result, RunResult::Succeeded);
    EXPECT_EQ(flaky.runs, 3);
    EXPECT_EQ(done, (std::vector<std::string>{"eins", "drei"}));
    ASSERT_EQ(t.prompts.messages.size(), 2u);
    EXPECT_EQ(t.prompts.messages[0].text.rfind("Es ist ein Fehler beim Speichern aufgetreten.\r\n"
                                               "\r\nDatei nicht gefunden (53).",
                                               0),
              0u);
}

// Ignore skips the failing step and runs the next one, but the sequence's result is Failed rather
// than Succeeded.
TEST(RunWithReport, IgnoreContinuesWithTheNextStep) {
    test::TestContext t;
    t.prompts.answers = {Answer::Ignore};
    FlakyStep flaky{1};
    std::vector<std::string> done;

    RunResult result = runWithReport(t.ctx, "Kontext", {[&] { flaky(); }, [&] {
                                                           done.push_back("zwei");
                                                       }});

    EXPECT_EQ(result, RunResult::Failed);
    EXPECT_EQ(flaky.runs, 1);
    EXPECT_EQ(done, std::vector<std::string>{"zwei"});
}

// Abort stops at the failing step, so "drei" never runs, and the error is still recorded in the
// Fehler section.
TEST(RunWithReport, AbortLeavesTheSequence) {
    test::TestContext t;
    t.prompts.answers = {Answer::Abort};
    std::vector<std::string> done;

    RunResult result = runWithReport(t.ctx, "Kontext",
                                     {[&] { done.push_back("eins"); },
                                      [] { throw RunError(61); },
                                      [&] { done.push_back("drei"); }});

    EXPECT_EQ(result, RunResult::Aborted);
    EXPECT_EQ(done, std::vector<std::string>{"eins"});
    EXPECT_EQ(fehler(t.ctx, "Nummer"), "61, Datenträger voll"_cp);
}

// A std::filesystem exception thrown by a step is reported under a run-error number: here 76 for a
// file inside a missing folder.
TEST(RunWithReport, ReportsFileSystemErrorsByTheirNumber) {
    test::TestContext t;
    t.prompts.answers = {Answer::Ignore};
    fs::path missing = t.ctx.dirs.programDir / "weg" / "Notiz.t01";

    runWithReport(t.ctx, "Kontext", {[&] { (void)fs::file_size(missing); }});

    EXPECT_EQ(fehler(t.ctx, "Nummer"), "76, Pfad nicht gefunden");
}

TEST(RunWithReport, AllStepsSucceedingShowNothing) {
    test::TestContext t;
    int runs = 0;
    // The vector holds three copies of one lambda, all sharing runs by reference, so runs counts
    // every step.
    std::vector<Step> steps(3, [&] { ++runs; });

    RunResult result = runWithReport(t.ctx, "Kontext", steps);

    EXPECT_EQ(result, RunResult::Succeeded);
    EXPECT_EQ(runs, 3);
    EXPECT_TRUE(t.prompts.messages.empty());
}

// runSkippingFailures shows no box and takes no context. A failing step is skipped, later steps
// still run, and the result is Failed.
TEST(RunSkippingFailures, SkipsFailingStepsSilently) {
    std::vector<std::string> done;

    RunResult failed = runSkippingFailures({[&] { done.push_back("eins"); },
                                            [] { throw RunError(70); },
                                            [&] { done.push_back("drei"); }});
    RunResult succeeded = runSkippingFailures({[&] { done.push_back("vier"); }});

    EXPECT_EQ(failed, RunResult::Failed);
    EXPECT_EQ(succeeded, RunResult::Succeeded);
    EXPECT_EQ(done, (std::vector<std::string>{"eins", "drei", "vier"}));
}

} // namespace
} // namespace zettlix
