// A note save and a settings write under injected faults, driven through the fault shim in a
// child process: SIGKILL at every step, and every step failing with the errors a disk gives.
// After each run every file must be a version it really had, and the next start must open
// the notebook with the old or the new text.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "faults/SaveScenario.h"
#include "runtime/ConfigStore.h"
#include "runtime/FileSystem.h"
#include "runtime/RunError.h"
#include "support/Cp1252.h"

namespace zettlix::faults {
namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status = -1; // as from waitpid
    std::string out;
    bool killed() const { return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL; }
    bool exited() const { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }
    bool has(const std::string& line) const {
        return ("\n" + out).find("\n" + line + "\n") != std::string::npos;
    }
    std::vector<std::string> shown() const {
        std::vector<std::string> texts;
        std::istringstream lines(out);
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("message ", 0) == 0 || line.rfind("status ", 0) == 0) {
                texts.push_back(line.substr(line.find(' ') + 1));
            }
        }
        return texts;
    }
};

std::map<std::string, std::string> snapshot(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& sub : {"windows", "program"}) {
        if (!fs::exists(dir / sub)) continue;
        for (const auto& e : fs::directory_iterator(dir / sub)) {
            if (e.is_regular_file()) {
                files[std::string(sub) + "/" + e.path().filename().string()] =
                    test::readFile(e.path());
            }
        }
    }
    return files;
}

class SaveFaults : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_pristine = new test::TempDir;
        const fs::path root = s_pristine->path();
        fs::create_directories(root / "windows");
        fs::create_directories(root / "program");
        NoteRun run(root / "windows", root / "program");
        run.open();
        run.select(2);
        run.retype(cp1252::fromUtf8(kOldTwo));
        run.select(3);
        run.retype(cp1252::fromUtf8(kOldThree));
        run.protect();
        run.select(1);
        Z_Alles::IniWrite(run.ctx, {}, "Zettlix", "Schluessel", "alt");
        ASSERT_TRUE(run.prompts.messages.empty());
        ASSERT_EQ(test::readFile(root / "program" / "Zettlix.t02"), cp1252::fromUtf8(kOldTwo));
        ASSERT_TRUE(fs::exists(root / "program" / "Zettlix.t03"));
    }
    static void TearDownTestSuite() {
        delete s_pristine;
        s_pristine = nullptr;
    }

    // A fresh copy of the pristine folders for one run.
    fs::path freshCase() {
        m_cases.push_back(std::make_unique<test::TempDir>());
        const fs::path dir = m_cases.back()->path();
        fs::copy(s_pristine->path(), dir, fs::copy_options::recursive);
        fs::create_directory(dir / "versions");
        return dir;
    }

    Outcome drive(const fs::path& dir, int note, long at, const std::string& action,
                  const fs::path& log = {}, long slowFolderFlushMs = 0) {
        int pipeFds[2];
        EXPECT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            ::dup2(pipeFds[1], 1);
            ::close(pipeFds[0]);
            const std::string dirs = (dir / "windows").string() + ":" + (dir / "program").string();
            ::setenv("LD_PRELOAD", ZETTLIX_FAULT_SHIM, 1);
            ::setenv("FAULT_DIRS", dirs.c_str(), 1);
            ::setenv("FAULT_AT", std::to_string(at).c_str(), 1);
            ::setenv("FAULT_ACTION", action.c_str(), 1);
            ::setenv("FAULT_VERSIONS", (dir / "versions").c_str(), 1);
            if (!log.empty()) ::setenv("FAULT_LOG", log.c_str(), 1);
            if (slowFolderFlushMs > 0) {
                ::setenv("FAULT_SLOW_FOLDER_FLUSH_MS", std::to_string(slowFolderFlushMs).c_str(),
                         1);
            }
            const std::string noteText = std::to_string(note);
            const std::string windows = (dir / "windows").string();
            const std::string program = (dir / "program").string();
            ::execl(ZETTLIX_SAVE_DRIVER, ZETTLIX_SAVE_DRIVER, windows.c_str(), program.c_str(),
                    noteText.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(pipeFds[1]);
        Outcome outcome;
        char buffer[4096];
        for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) {
            outcome.out.append(buffer, static_cast<std::size_t>(n));
        }
        ::close(pipeFds[0]);
        ::waitpid(child, &outcome.status, 0);
        return outcome;
    }

    // The steps of a save, as the shim counts them: "operation path" per step.
    std::vector<std::string> steps(int note) {
        const fs::path dir = freshCase();
        const fs::path log = dir / "steps.log";
        const Outcome outcome = drive(dir, note, 0, "", log);
        EXPECT_TRUE(outcome.exited()) << outcome.out;
        std::vector<std::string> lines;
        std::istringstream in(test::readFile(log));
        for (std::string line; std::getline(in, line);) {
            if (line.starts_with("- ")) continue; // a mark, not a step
            lines.push_back(line.substr(line.find(' ') + 1));
        }
        return lines;
    }

    // Every file is one it really had: its pristine bytes or a version a rename put in place;
    // leftovers of the killed write are allowed, for the next start removes them.
    void expectOnlyRealVersions(const fs::path& dir, const std::string& label) {
        std::map<std::string, std::set<std::string>> known;
        for (const auto& [name, bytes] : snapshot(s_pristine->path())) {
            known[fs::path(name).filename().string()].insert(bytes);
        }
        for (const auto& e : fs::directory_iterator(dir / "versions")) {
            const std::string name = e.path().filename().string();
            known[name.substr(name.find('-') + 1)].insert(test::readFile(e.path()));
        }
        for (const auto& [name, bytes] : snapshot(dir)) {
            const fs::path file(name);
            if (fs_util::isWriteLeftoverName(file.filename())) continue;
            EXPECT_EQ(known[file.filename().string()].count(bytes), 1u)
                << label << ": " << name << " is neither its old nor a new version";
        }
    }

    // What the next start finds: no leftovers once it has cleaned up, note 2 and 3 with the
    // old or the new text, the setting old or new, and no message.
    void expectNextStartOpens(const fs::path& dir, const std::string& label,
                              bool protectedToo = true) {
        fs_util::removeWriteLeftovers(dir / "windows");
        fs_util::removeWriteLeftovers(dir / "program");
        NoteRun run(dir / "windows", dir / "program");
        run.open();
        run.select(2);
        const std::string two = run.editorText();
        std::string three = cp1252::fromUtf8(kOldThree + "\r\n");
        if (protectedToo) {
            run.select(3);
            three = run.editorText();
        }

        const std::set<std::string> twos = {cp1252::fromUtf8(kOldTwo + "\r\n"),
                                            cp1252::fromUtf8(kNewTwo + "\r\n")};
        const std::set<std::string> threes = {cp1252::fromUtf8(kOldThree + "\r\n"),
                                              cp1252::fromUtf8(kNewThree + "\r\n")};
        EXPECT_EQ(twos.count(two), 1u) << label << ": note 2 reads \"" << two << "\"";
        EXPECT_EQ(threes.count(three), 1u) << label << ": note 3 reads \"" << three << "\"";
        const std::string value = Z_Alles::IniRead(run.ctx, {}, "Zettlix", "Schluessel", "");
        EXPECT_TRUE(value == "alt" || value == "neu") << label << ": setting " << value;
        EXPECT_TRUE(run.prompts.messages.empty()) << label << ": " << run.prompts.messages[0].text;
        for (const auto& [name, bytes] : snapshot(dir)) {
            EXPECT_FALSE(fs_util::isWriteLeftoverName(fs::path(name).filename())) << name;
        }
    }

    static test::TempDir* s_pristine;
    std::vector<std::unique_ptr<test::TempDir>> m_cases;
};

test::TempDir* SaveFaults::s_pristine = nullptr;

// The steps of a note save: backup copy, temporary file written, flushed, closed, renamed over
// the note, the folder flushed; then the notebook and settings files the same way.
TEST_F(SaveFaults, ShimSeesEveryStepOfTheSave) {
    const auto plain = steps(2);
    std::map<std::string, int> kinds;
    for (const auto& s : plain) ++kinds[s.substr(0, s.find(' '))];

    for (const char* kind : {"open", "write", "fsync", "close", "rename", "copy"}) {
        EXPECT_GT(kinds[kind], 0) << kind;
    }
    const auto noteRename = std::find_if(plain.begin(), plain.end(), [](const std::string& s) {
        return s.starts_with("rename") && s.ends_with("/Zettlix.t02");
    });
    ASSERT_NE(noteRename, plain.end());
    EXPECT_TRUE(std::any_of(noteRename, plain.end(), [](const std::string& s) {
        return s.starts_with("fsync") && s.ends_with("/program");
    })) << "the folder is flushed after it";
}

// On a slow disk the notes folder's flush runs while the notebook file is stored, so a slot
// click waits for the two flushes side by side rather than one after the other; it is over
// before the click returns.
TEST_F(SaveFaults, TheFolderFlushOverlapsTheNotebookFileAndEndsBeforeTheClickReturns) {
    const fs::path dir = freshCase();
    const fs::path log = dir / "steps.log";
    const Outcome outcome = drive(dir, 2, 0, "", log, 400);
    ASSERT_TRUE(outcome.exited()) << outcome.out;
    ASSERT_TRUE(outcome.has("note 1")) << outcome.out;

    std::vector<std::string> lines;
    std::istringstream in(test::readFile(log));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    const auto at = [&](const std::function<bool(const std::string&)>& match) {
        return std::find_if(lines.begin(), lines.end(), match) - lines.begin();
    };
    const std::string program = (dir / "program").string();
    const auto noteRenamed = at([](const std::string& l) {
        return l.find(" rename ") != std::string::npos && l.ends_with("/Zettlix.t02");
    });
    const auto notebookFlush = at([](const std::string& l) {
        return l.find(" fsync ") != std::string::npos &&
               l.find("/.Zettlix.inf.~") != std::string::npos;
    });
    const auto folderFlushed = at([&](const std::string& l) { return l == "- flushed " + program; });
    const auto returned = at([](const std::string& l) { return l == "- mark switched"; });
    const std::string all = test::readFile(log);
    ASSERT_LT(returned, static_cast<long>(lines.size())) << all;
    EXPECT_LT(noteRenamed, notebookFlush) << all;
    EXPECT_LT(notebookFlush, folderFlushed) << "the flushes ran one after the other:\n" << all;
    EXPECT_LT(folderFlushed, returned) << "the click returned before the flush:\n" << all;
}

TEST_F(SaveFaults, KillAtEveryStepLeavesOldOrNewFilesAndTheNotebookOpens) {
    int cases = 0;
    for (int note : {2, 3}) {
        const auto all = steps(note);
        ASSERT_GT(all.size(), 10u);
        std::map<std::string, int> kinds;
        for (const auto& s : all) ++kinds[s.substr(0, s.find(' '))];
        std::cout << "[ faults ] note " << note << ": " << all.size() << " steps:";
        for (const auto& [kind, count] : kinds) std::cout << " " << kind << " " << count;
        std::cout << "\n";
        for (std::size_t k = 1; k <= all.size(); ++k) {
            const std::string label = "note " + std::to_string(note) + ", kill at step " +
                                      std::to_string(k) + " (" + all[k - 1] + ")";
            const fs::path dir = freshCase();

            const Outcome outcome = drive(dir, note, static_cast<long>(k), "kill");

            EXPECT_TRUE(outcome.killed()) << label << ": " << outcome.out;
            expectOnlyRealVersions(dir, label);
            expectNextStartOpens(dir, label);
            ++cases;
            m_cases.clear();
        }
    }
    std::cout << "[ faults ] kill: " << cases << " cases\n";
}

// A step that fails during a slot click: either the save is reported with the error's German
// text and the note stays in the editor, its text and flag kept over the old file, or the save
// is complete and the click goes on to note 1.
TEST_F(SaveFaults, EveryStepFailingKeepsTheTextOrCompletesTheSave) {
    const auto all = steps(2);
    const std::string newBytes = cp1252::fromUtf8(kNewTwo);
    const std::string oldBytes = cp1252::fromUtf8(kOldTwo);
    for (const auto& [name, value] : {std::pair{"ENOSPC", ENOSPC}, std::pair{"EIO", EIO},
                                      std::pair{"EFBIG", EFBIG}, std::pair{"EACCES", EACCES},
                                      std::pair{"EROFS", EROFS}}) {
        const std::string description = cp1252::toUtf8(runErrorFromErrno(value).description());
        int reported = 0;
        int completed = 0;
        for (std::size_t k = 1; k <= all.size(); ++k) {
            const std::string label = std::string(name) + " at step " + std::to_string(k) +
                                      " (" + all[k - 1] + ")";
            const fs::path dir = freshCase();

            const Outcome outcome = drive(dir, 2, static_cast<long>(k), name);

            ASSERT_TRUE(outcome.exited()) << label << ": " << outcome.out;
            const std::string noteFile = test::readFile(dir / "program" / "Zettlix.t02");
            if (outcome.has("modified 1")) {
                ++reported;
                EXPECT_TRUE(outcome.has("note 2")) << label << ": the click left the note";
                EXPECT_TRUE(outcome.has("kept 1")) << label;
                EXPECT_EQ(noteFile, oldBytes) << label;
                const auto shown = outcome.shown();
                EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [&](const std::string& t) {
                    return t.find(description) != std::string::npos;
                })) << label << ": no message with \"" << description << "\":\n" << outcome.out;
            } else {
                ++completed;
                EXPECT_EQ(noteFile, newBytes) << label << ": saved without the new text";
                EXPECT_TRUE(outcome.has("note 1")) << label;
            }
            expectOnlyRealVersions(dir, label);
            // Note 3 is not touched here; opening it only costs the key derivation.
            expectNextStartOpens(dir, label, false);
            m_cases.clear();
        }
        std::cout << "[ faults ] " << name << ": " << all.size() << " cases, " << reported
                  << " reported with the text kept, " << completed << " saved completely\n";
    }
}

} // namespace
} // namespace zettlix::faults
