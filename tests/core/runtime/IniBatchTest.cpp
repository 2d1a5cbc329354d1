// The INI writes of one command kept in a batch: the files end byte-identical to separate
// writes, each file is replaced at most once, unchanged bytes are not rewritten, and failures
// end as separate failing writes end.
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <optional>

#include "fakes/Fakes.h"
#include "fakes/RenameCounter.h"
#include "runtime/ConfigStore.h"
#include "runtime/ErrorReport.h"
#include "runtime/RunError.h"
#include "runtime/PrivateProfile.h"

namespace zettlix {
namespace {
namespace fs = std::filesystem;
using namespace Z_Alles;
using test::readFile;
using test::TestContext;
using test::writeFile;

using test::RenameCounter;

// One step of a command: a write, or a read whose answer is compared.
struct Step {
    // Any other letter gives an empty path in run, which is what the DIDIDER.INI steps pass.
    char file; // 'N' the notebook file, 'D' DIDIDER.INI
    std::string section;
    std::string key;
    std::string value; // the value written, or the default of a read
    bool read = false;
};

// Builds a write step.
Step w(char file, std::string section, std::string key, std::string value) {
    return {file, std::move(section), std::move(key), std::move(value), false};
}
// Builds a read step; the default ? makes a missing key visible among the answers.
Step r(char file, std::string section, std::string key, std::string fallback = "?") {
    return {file, std::move(section), std::move(key), std::move(fallback), true};
}

struct Case {
    const char* name;
    // An absent value means the file does not exist before the command.
    std::optional<std::string> notebook; // the notebook file before the command; none: missing
    std::optional<std::string> settings; // DIDIDER.INI before
    std::vector<Step> steps;
};

// Lets the test framework print a case by its name instead of its bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// Stores the note being left, reads the one entered, then reads the left note's CrsrPos again, so
// a read must see a write pending in the same batch.
std::vector<Step> slotSwitch(const std::string& from, const std::string& to) {
    const std::string left = "Note" + from;
    const std::string entered = "Note" + to;
    return {w('N', left, "Header", "Einkauf"),     w('N', left, "FontName", "Courier New"),
            w('N', left, "FontSize", "12"),        w('N', left, "FontBold", "False"),
            w('N', left, "ForeColor", "-2147483640"), w('N', left, "BackColor", "-2147483643"),
            w('N', left, "CrsrPos", "17"),         w('N', left, "Save", "13.12.2026 09:00:01"),
            w('N', left, "Vers", "8.010086"),      r('N', entered, "Header"),
            r('N', entered, "FontName", "Courier New"), r('N', entered, "CrsrPos", "0"),
            w('N', entered, "Load", "13.12.2026 09:00:01"), r('N', left, "CrsrPos")};
}

// Fifty sections, each read once and written once: i = 7 gives Note07, and its Load time ends in
// 7.
std::vector<Step> findAgainWalk() {
    std::vector<Step> steps;
    for (int i = 1; i <= 50; ++i) {
        const std::string sec = "Note" + std::string(i < 10 ? "0" : "") + std::to_string(i);
        steps.push_back(r('N', sec, "Header", ""));
        steps.push_back(w('N', sec, "Load", "13.12.2026 09:00:" + std::to_string(i % 60)));
    }
    return steps;
}

// Holds a lowercase key with blanks around =, a comment, a line without =, a blank line and a
// quoted value, which batched and separate writes must treat alike.
const std::string kNotebook = "[Allgemein]\r\nInfo=Volles Notizbuch\r\n"
                              "[Note01]\r\nHeader=Erste\r\nLoad=01.01.2026 08:00:00\r\n"
                              "[Note02]\r\nheader = Zweite \r\n; Kommentar\r\nkein Schlüssel\r\n"
                              "\r\n[Note03]\r\nHeader=\"In Anführung\"\r\n";

// The cases cover a missing notebook, lone CR and LF line ends, values written and set back,
// values written unchanged, duplicate sections differing in case, and writes to both files.
const Case kCases[] = {
    {"SlotSwitchWithModifiedNote", kNotebook, std::nullopt, slotSwitch("02", "03")},
    {"SlotSwitchIntoNewNotebook", std::nullopt, std::nullopt, slotSwitch("01", "02")},
    {"FindAgainWalkOverFiftyNotes", kNotebook, std::nullopt, findAgainWalk()},
    {"LastLineWithoutLineEnd", std::string("[Note01]\nHeader=a\rLoad=x"), std::nullopt,
     {w('N', "Note01", "Load", "y"), w('N', "Note01", "Neu", "z"), w('N', "Note04", "A", "")}},
    {"SameKeyWrittenTwiceAndBack", kNotebook, std::nullopt,
     {w('N', "Note01", "Header", "Anders"), r('N', "Note01", "Header"),
      w('N', "Note01", "Header", "Erste"), r('N', "Note01", "Header")}},
    {"UnchangedValues", kNotebook, std::nullopt,
     {w('N', "Note01", "Header", "Erste"), w('N', "allgemein", "info", "Volles Notizbuch")}},
    {"DuplicateSectionsAndCase", std::string("[A]\r\nk=1\r\n[a]\r\nk=2\r\n[B]\r\n"), std::nullopt,
     {w('N', "a", "K", "3"), r('N', "A", "k"), w('N', "b", "neu", "4"), r('N', "B", "NEU")}},
    {"ShutDownWritesTwoFiles", kNotebook, std::string("[Zettlix]\r\nStat_Starts=4\r\n"),
     {w('N', "Note01", "Header", "Erste!"), w('D', "", "Form_Höhe", "6000"),
      w('N', "Note01", "Save", "13.12.2026 10:00:00"), w('D', "", "Form_Weite", "9000"),
      w('D', "", "Last_Zettlix", "1"), w('D', "", "Suche", "m?ier"), r('D', "", "Suche"),
      w('D', "", "Stat_RunMinutes", "12"), r('D', "", "Stat_Starts")}},
    {"ValuesWithLineBreaksAndBlanks", kNotebook, std::nullopt,
     {w('N', "Note01", "Header", "zwei\r\nZeilen  "), r('N', "Note01", "Header"),
      w('N', "Note01", "Leer", ""), r('N', "Note01", "Leer", "x")}},
};

// One set of folders per run, so separate and batched runs of the same case never share files.
class CommandRun {
public:
    explicit CommandRun(const Case& c) {
        fs::create_directories(m_t.ctx.dirs.programDir);
        fs::create_directories(m_t.ctx.dirs.windowsDir);
        if (c.notebook) writeFile(notebook(), *c.notebook);
        if (c.settings) writeFile(settings(), *c.settings);
    }
    fs::path notebook() const { return m_t.ctx.dirs.programDir / "Zettlix.inf"; }
    fs::path settings() const { return m_t.ctx.dirs.windowsDir / "DIDIDER.INI"; }
    std::vector<std::string> run(const std::vector<Step>& steps) {
        std::vector<std::string> answers;
        for (const Step& step : steps) {
            // An empty path is passed for DIDIDER.INI; the comparison of the file in the Windows
            // folder relies on it reaching that file.
            const fs::path file = step.file == 'N' ? notebook() : fs::path();
            if (step.read) {
                answers.push_back(IniRead(m_t.ctx, file, step.section, step.key, step.value));
            } else {
                IniWrite(m_t.ctx, file, step.section, step.key, step.value);
            }
        }
        return answers;
    }
    // A missing file gives no value, so a file never created differs from an empty one.
    std::optional<std::string> bytes(const fs::path& file) const {
        if (!fs::exists(file)) return std::nullopt;
        return readFile(file);
    }
    TestContext m_t;
};

class IniBatchCommands : public ::testing::TestWithParam<Case> {};

TEST_P(IniBatchCommands, EndByteIdenticalToSeparateWritesWithOneReplacePerFile) {
    const Case& c = GetParam();
    CommandRun separate(c);
    CommandRun batched(c);
    // Renames are counted only for the batched run, in both folders.
    RenameCounter renames(batched.m_t.ctx.dirs.programDir);
    RenameCounter settingsRenames(batched.m_t.ctx.dirs.windowsDir);

    const auto separateAnswers = separate.run(c.steps);
    std::vector<std::string> batchedAnswers;
    std::optional<std::string> notebookDuringBatch;
    {
        IniBatch batch(batched.m_t.ctx);
        batchedAnswers = batched.run(c.steps);
        // Taken inside the scope, so it shows the notebook before the batch ends.
        notebookDuringBatch = batched.bytes(batched.notebook());
    }

    EXPECT_EQ(batchedAnswers, separateAnswers);
    EXPECT_EQ(batched.bytes(batched.notebook()), separate.bytes(separate.notebook()));
    EXPECT_EQ(batched.bytes(batched.settings()), separate.bytes(separate.settings()));
    EXPECT_EQ(notebookDuringBatch, c.notebook) << "written before the command ended";
    // A file whose bytes end unchanged must get no rename; a changed one gets exactly one, however
    // many writes the command made, 50 in the walk over fifty notes.
    const bool notebookChanged = separate.bytes(separate.notebook()) != c.notebook;
    const bool settingsChanged = separate.bytes(separate.settings()) != c.settings;
    EXPECT_EQ(renames.renamesOnto("Zettlix.inf"), notebookChanged ? 1 : 0);
    EXPECT_EQ(settingsRenames.renamesOnto("DIDIDER.INI"), settingsChanged ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Sequences, IniBatchCommands, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IniBatch, UnchangedBytesLeaveTheFileAlone) {
    CommandRun run(kCases[0]);
    struct stat before {};
    // The inode is taken before, as a replaced file would get a new one.
    ASSERT_EQ(::stat(run.notebook().c_str(), &before), 0);
    RenameCounter renames(run.m_t.ctx.dirs.programDir);

    {
        IniBatch batch(run.m_t.ctx);
        // The second write restores the first value, so the batch ends with the original bytes.
        IniWrite(run.m_t.ctx, run.notebook(), "Note01", "Header", "Neu");
        IniWrite(run.m_t.ctx, run.notebook(), "Note01", "Header", "Erste");
    }

    struct stat after {};
    ASSERT_EQ(::stat(run.notebook().c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(renames.renamesOnto("Zettlix.inf"), 0);
    EXPECT_EQ(readFile(run.notebook()), kNotebook);
}

TEST(IniBatch, NestedBatchesStoreWhenTheOutermostEnds) {
    CommandRun run(kCases[0]);

    // The outer batch stays open to the end of the test, so the inner one's end must not store
    // anything.
    IniBatch outer(run.m_t.ctx);
    {
        IniBatch inner(run.m_t.ctx);
        IniWrite(run.m_t.ctx, run.notebook(), "Note01", "Header", "Neu");
    }

    EXPECT_EQ(readFile(run.notebook()), kNotebook);
    // IniCommit stores the named file although a batch is still open.
    IniCommit(run.m_t.ctx, run.notebook());
    EXPECT_EQ(IniRead(run.m_t.ctx, run.notebook(), "Note01", "Header", ""), "Neu");
    EXPECT_NE(readFile(run.notebook()), kNotebook) << "IniCommit stores at once";
}

TEST(IniBatch, AnotherCopysWriteDuringTheCommandIsSeenAndKept) {
    CommandRun run(kCases[0]);

    {
        IniBatch batch(run.m_t.ctx);
        IniWrite(run.m_t.ctx, run.notebook(), "Note01", "Load", "heute");
        // Another copy of the program stores a key of its own meanwhile.
        ASSERT_FALSE(private_profile::writeProfileString(run.notebook(), "Note02", "Fremd", "1"));
        // Reads in the batch see the other copy's key and still the batch's own pending value.
        EXPECT_EQ(IniRead(run.m_t.ctx, run.notebook(), "Note02", "Fremd", ""), "1");
        EXPECT_EQ(IniRead(run.m_t.ctx, run.notebook(), "Note01", "Load", ""), "heute");
    }

    // After storing, both survive: the batch's store did not overwrite the other copy's key.
    EXPECT_EQ(IniRead(run.m_t.ctx, run.notebook(), "Note02", "Fremd", ""), "1");
    EXPECT_EQ(IniRead(run.m_t.ctx, run.notebook(), "Note01", "Load", ""), "heute");
}

TEST(IniBatch, ReadOnlyFileRefusesTheWritesAsSeparateWritesDo) {
    CommandRun separate(kCases[0]);
    CommandRun batched(kCases[0]);
    ::chmod(separate.notebook().c_str(), 0444);
    ::chmod(batched.notebook().c_str(), 0444);
    const auto steps = slotSwitch("02", "03");

    const auto separateAnswers = separate.run(steps);
    std::vector<std::string> batchedAnswers;
    {
        IniBatch batch(batched.m_t.ctx);
        batchedAnswers = batched.run(steps);
    }

    // The answers match and neither notebook changes, batched or not.
    EXPECT_EQ(batchedAnswers, separateAnswers);
    EXPECT_EQ(readFile(batched.notebook()), kNotebook);
    EXPECT_EQ(readFile(separate.notebook()), kNotebook);
}

// A size limit that lets the first few separate writes through and stops the later ones: the
// batch, whose one replace is too large, ends where the separate writes end.
TEST(IniBatch, FailingReplaceEndsWhereSeparateWritesEnd) {
    const auto steps = slotSwitch("02", "03");
    // Sixty bytes above the notebook's size let the first separate writes grow the file and stop
    // later ones.
    const std::size_t limit = kNotebook.size() + 60;
    auto underLimit = [&](CommandRun& run, bool batch) {
        // The limit and the handler are restored after each run, because this test runs in the
        // test process itself.
        rlimit saved {};
        ::getrlimit(RLIMIT_FSIZE, &saved);
        auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        small.rlim_cur = limit;
        ::setrlimit(RLIMIT_FSIZE, &small);
        std::vector<std::string> answers;
        {
            // An empty optional runs the same steps without a batch; emplaced, the batch stores
            // when the scope ends, still under the limit.
            std::optional<IniBatch> scope;
            if (batch) scope.emplace(run.m_t.ctx);
            answers = run.run(steps);
        }
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);
        return answers;
    };
    CommandRun separate(kCases[0]);
    CommandRun batched(kCases[0]);

    underLimit(separate, false);
    underLimit(batched, true);

    const std::string result = readFile(separate.notebook());
    EXPECT_NE(result, kNotebook) << "the limit should let some writes through";
    EXPECT_LE(result.size(), limit);
    // The batched notebook ends with the same bytes as the separate writes, and no temporary file
    // is left.
    EXPECT_EQ(readFile(batched.notebook()), result);
    for (const auto& e : fs::directory_iterator(batched.m_t.ctx.dirs.programDir)) {
        EXPECT_EQ(e.path().filename(), "Zettlix.inf") << "left behind";
    }
}

// Looks at the settings file at the moment a box is shown.
class PeekingPrompts final : public Prompts {
public:
    fs::path file;
    std::string seen;
    Answer message(const MessageRequest&) override {
        // Records the settings file as it is when a box is shown; missing gives an empty string.
        seen = fs::exists(file) ? readFile(file) : std::string();
        return Answer::Ignore;
    }
    std::optional<std::string> input(const InputRequest&) override { return std::nullopt; }
};

TEST(IniBatch, AnErrorBoxWaitsWithNothingKept) {
    CommandRun run(kCases[0]);
    PeekingPrompts prompts;
    prompts.file = run.settings();
    TestContext& t = run.m_t;
    // The test's fakes are reused with only the prompts replaced.
    Context ctx{t.clock, prompts, t.sound, t.clipboard, t.pointer, t.env, t.ctx.dirs};

    {
        IniBatch batch(ctx);
        IniWrite(ctx, run.notebook(), "Note01", "Load", "heute");
        // ReportError shows a box through the prompts, so the file is peeked at while the box is
        // up.
        Z_Alles::ReportError(ctx, RunError(61), "Es ist ein Fehler aufgetreten.");
        EXPECT_EQ(IniRead(ctx, run.notebook(), "Note01", "Load", ""), "heute");
        // The pending notebook write was already stored before the box, and reads still return it.
        EXPECT_NE(readFile(run.notebook()), kNotebook) << "stored before the box";
    }

    // The settings file already held a Fehler section when the box appeared.
    EXPECT_NE(prompts.seen.find("[Fehler]"), std::string::npos) << prompts.seen;
}

} // namespace
} // namespace zettlix
