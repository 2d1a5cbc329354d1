// The file checks at start: a program folder this user cannot write, settings and notebook
// files that are links the file layer will not write through, and notebook names the file
// system cannot hold.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "fakes/Fakes.h"
#include "runtime/ConfigStore.h"
#include "runtime/Directories.h"
#include "runtime/MainState.h"
#include "support/Cp1252.h"

namespace zettlix {
namespace {

namespace fs = std::filesystem;
using test::TestContext;

// Each name runs in a fresh context: DIDIDER.INI in the Windows folder, NetWatch.Ini in the
// program folder, each replaced by a link into a share folder that exists but holds no such file.
TEST(StartFolders, DanglingSettingsFilesAreReportedAndStayLinks) {
    for (const char* which : {"DIDIDER.INI", "NetWatch.Ini"}) {
        TestContext t;
        MainState state;
        const fs::path dir = std::string(which) == "DIDIDER.INI" ? t.ctx.dirs.windowsDir
                                                                  : t.ctx.dirs.programDir;
        const fs::path share = t.root.path() / "share";
        fs::create_directories(share);
        fs::create_symlink(share / which, dir / which);

        // The start check runs before a real write through the same link, and after both exactly
        // one message is expected, naming the file.
        Z_Alles::CheckStartFolders(t.ctx, state);
        Z_Alles::IniWrite(t.ctx, dir / which, "Allgemein", "Schluessel", "Wert");

        ASSERT_EQ(t.prompts.messages.size(), 1u) << which;
        EXPECT_NE(t.prompts.messages[0].text.find(which), std::string::npos);
        // Message text is compared in Windows-1252, so the expected words are converted from the
        // UTF-8 source first.
        EXPECT_NE(t.prompts.messages[0].text.find(cp1252::fromUtf8("nicht erreichbar")),
                  std::string::npos);
        // The write neither replaced the link nor created its missing target, and such a settings
        // link alone leaves the run writable.
        EXPECT_TRUE(fs::is_symlink(dir / which)) << which;
        EXPECT_FALSE(fs::exists(share / which)) << which;
        EXPECT_FALSE(state.readOnly);
    }
}

// Root may write anywhere, so the check runs as another user in a child process.
TEST(StartFolders, FolderThisUserCannotWriteMakesTheRunReadOnly) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to run as another user";
    TestContext t;
    // The test root stays traversable but not writable for others, while frei is writable by
    // anyone, so the child sees one folder of each kind.
    fs::permissions(t.root.path(), fs::perms(0755));
    const fs::path own = t.root.path() / "frei";
    fs::create_directory(own);
    fs::permissions(own, fs::perms(0777));
    const fs::path locked = t.ctx.dirs.programDir;
    // The program folder belongs to root with mode 0755, so the switched child cannot write in it.
    fs::permissions(locked, fs::perms(0755));

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group is changed first because once the user id is dropped the process can no longer
        // change it; 9 marks a failed switch and never equals the expected 1.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(9);
        MainState state;
        Z_Alles::CheckStartFolders(t.ctx, state);
        const bool lockedReadOnly = state.readOnly;
        // The three results are packed as bits into one exit code; _exit ends the child without
        // unwinding, so only the parent removes the temporary folders.
        int code = lockedReadOnly ? 1 : 0;
        if (Z_Alles::folderReadOnly(own)) code |= 2;
        if (Z_Alles::folderReadOnly(t.root.path() / "fehlt")) code |= 4;
        ::_exit(code);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);

    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1) << "1: read-only folder seen, 2: writable folder "
                                         "taken as read-only, 4: missing folder read-only";
}

TEST(NotebookFiles, NameTheFileSystemCannotHoldFallsBackToZettlix) {
    struct Case {
        std::string name;
        bool refused;
    };
    // Windows-1252 names, as the program holds them
    const Case cases[] = {{"B\xFCro", false},
                          {std::string(200, 'a'), false},
                          // fits alone, but not with the temporary name written beside it
                          {std::string(245, 'a'), true},
                          {std::string(300, 'b'), true},
                          // two bytes per character on disk
                          {std::string(125, '\xE4'), true}};
    for (const Case& c : cases) {
        TestContext t;
        MainState state;
        // 125 times 0xE4 is 125 bytes as held here but 250 on disk, more than the 245 that already
        // fail.
        state.notebookName = c.name;

        // A name the file system cannot hold does not make the run read-only: it falls back to
        // Zettlix with one message, and names that fit give none.
        const bool readOnly = Z_Alles::CheckNotebookFiles(t.ctx, state);

        EXPECT_FALSE(readOnly);
        EXPECT_EQ(state.notebookName, c.refused ? "Zettlix" : c.name);
        EXPECT_EQ(t.prompts.messages.size(), c.refused ? 1u : 0u) << c.name.size();
        if (c.refused) {
            EXPECT_NE(t.prompts.messages[0].text.find(cp1252::fromUtf8("zu lang")),
                      std::string::npos);
        }
        // The probe leaves nothing behind.
        EXPECT_TRUE(fs::is_empty(t.ctx.dirs.programDir));
    }
}

TEST(NotebookFiles, NotebookFileAsDanglingLinkMakesTheRunReadOnly) {
    TestContext t;
    MainState state;
    state.notebookName = "Zettlix";
    const fs::path link = t.ctx.dirs.programDir / "Zettlix.inf";
    fs::create_symlink("/nicht/eingehaengt/Zettlix.inf", link);

    const bool readOnly = Z_Alles::CheckNotebookFiles(t.ctx, state);

    // Unlike a dangling settings link, a dangling notebook link makes the run read-only, in both
    // the return value and the state.
    EXPECT_TRUE(readOnly);
    EXPECT_TRUE(state.readOnly);
    ASSERT_EQ(t.prompts.messages.size(), 1u);
    EXPECT_NE(t.prompts.messages[0].text.find(cp1252::fromUtf8("nur mit Leserechten")),
              std::string::npos);
    EXPECT_TRUE(fs::is_symlink(link));
}

} // namespace
} // namespace zettlix
