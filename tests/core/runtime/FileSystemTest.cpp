// Atomic replacement, whole-file reads, case-insensitive look-ups and notebook file names.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <csignal>
#include <unistd.h>

#include "fakes/Fakes.h"
#include "runtime/FileSystem.h"

namespace zettlix {
namespace {
namespace fs = std::filesystem;
using namespace fs_util;
using test::readFile;
using test::TempDir;
using test::writeFile;

// Sorted so that comparisons do not depend on directory order; any temporary file left by a write
// shows up as an extra name.
std::vector<std::string> entries(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(AtomicReplace, WritesNewFileWithoutLeftovers) {
    TempDir dir;
    // The content holds a NUL, CR LF and 0xFF to show it is stored byte for byte; the length 6 is
    // given because the embedded NUL would end a plain C string.
    const std::string bytes("a\0b\r\n\xFF", 6);

    auto ec = atomicReplace(dir.path() / "neu.ini", bytes);

    EXPECT_FALSE(ec);
    EXPECT_EQ(readFile(dir.path() / "neu.ini"), bytes);
    // Only the target remains, so no temporary file is left beside it.
    EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"neu.ini"});
}

TEST(AtomicReplace, KeepsPermissionBitsOfExistingFile) {
    // Each mode, including ones with group, other and execute bits, gets a fresh folder, and the
    // replaced file must end with exactly that mode.
    for (auto mode : {fs::perms(0600), fs::perms(0640), fs::perms(0664), fs::perms(0755)}) {
        TempDir dir;
        const fs::path file = dir.path() / "a.inf";
        writeFile(file, "alt");
        fs::permissions(file, mode);

        auto ec = atomicReplace(file, "neu");

        EXPECT_FALSE(ec);
        EXPECT_EQ(readFile(file), "neu");
        EXPECT_EQ(fs::status(file).permissions(), mode);
    }
}

TEST(AtomicReplace, ReplacesTheTargetOfASymbolicLink) {
    TempDir dir;
    writeFile(dir.path() / "echt.ini", "alt");
    // The link target is relative, so it resolves against the link's own folder.
    fs::create_symlink("echt.ini", dir.path() / "link.ini");

    auto ec = atomicReplace(dir.path() / "link.ini", "neu");

    EXPECT_FALSE(ec);
    // The link is not replaced by a plain file; the new bytes reach the file it points to.
    EXPECT_TRUE(fs::is_symlink(dir.path() / "link.ini"));
    EXPECT_EQ(readFile(dir.path() / "echt.ini"), "neu");
}

// A link to a share that is not mounted stays a link: no new file in its place or at the
// mount point.
TEST(LinkPolicy, DanglingLinkIsNotWrittenThrough) {
    TempDir dir;
    const fs::path link = dir.path() / "DIDIDER.INI";
    // The link is made before its share folder exists; afterwards the folder is there but the file
    // is not, so the link dangles.
    fs::create_symlink(dir.path() / "share" / "DIDIDER.INI", link);
    fs::create_directory(dir.path() / "share");

    auto ec = atomicReplace(link, "neu");

    EXPECT_EQ(ec, Refused::DanglingLink);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_FALSE(fs::exists(dir.path() / "share" / "DIDIDER.INI"));
    // Nothing was created beside the link either, neither a new file nor a temporary one.
    EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"DIDIDER.INI", "share"}));
}

// In a folder others can write, a planted link may aim at any file of this user.
TEST(LinkPolicy, LinkInASharedFolderIsNeitherReadNorWrittenThrough) {
    struct Case {
        const char* name;
        fs::perms folder;
        bool refused;
    };
    // 0755 is writable only by the owner; 02775 adds group write, 01777 lets everyone write, so
    // only the first counts as private.
    const Case cases[] = {{"private", fs::perms(0755), false},
                          {"group may write", fs::perms(02775), true},
                          {"everyone may write", fs::perms(01777), true}};
    for (const Case& c : cases) {
        TempDir outside;
        TempDir shared;
        const fs::path target = outside.path() / "geheim.txt";
        writeFile(target, "Privates");
        const fs::path link = shared.path() / "Zettlix.t05";
        fs::create_symlink(target, link);
        // The folder mode is set after the link is made, so creating the link does not depend on
        // it.
        fs::permissions(shared.path(), c.folder);

        // Both the read and the write go through the same link, and both must be refused or both
        // allowed.
        const FileBytes read = readWholeFile(link);
        const auto written = atomicReplace(link, "x\r\n");

        EXPECT_EQ(read.error == Refused::SharedLink, c.refused) << c.name;
        EXPECT_EQ(written == Refused::SharedLink, c.refused) << c.name;
        EXPECT_TRUE(fs::is_symlink(link)) << c.name;
        // When refused, the target keeps its content; when allowed, the write lands in the target
        // and the link stays.
        EXPECT_EQ(readFile(target), c.refused ? "Privates" : "x\r\n") << c.name;
        // privateFolder gives the opposite of the refusal in each case.
        EXPECT_EQ(privateFolder(shared.path()), !c.refused) << c.name;
    }
}

TEST(LinkPolicy, LinkOfAnotherUserIsRefusedEvenInAPrivateFolder) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to give the link another owner";
    TempDir dir;
    writeFile(dir.path() / "ziel", "alt");
    const fs::path link = dir.path() / "a.inf";
    fs::create_symlink("ziel", link);
    // lchown changes the owner of the link itself, not of its target, so only the link belongs to
    // another user.
    ASSERT_EQ(::lchown(link.c_str(), 65534, 65534), 0);

    EXPECT_EQ(readWholeFile(link).error, Refused::SharedLink);
    EXPECT_EQ(atomicReplace(link, "neu"), Refused::SharedLink);
    // The target's content is untouched by the refused write.
    EXPECT_EQ(readFile(dir.path() / "ziel"), "alt");
}

// Failures that root cannot override either.
TEST(AtomicReplace, ReportsFailureAndLeavesNothingBehind) {
    TempDir dir;
    writeFile(dir.path() / "datei", "x");
    fs::create_directory(dir.path() / "ordner.ini");
    writeFile(dir.path() / "ordner.ini" / "inhalt", "bleibt");

    // Three failures: a path component that is a regular file, a target that is a directory, and a
    // missing parent folder.
    auto underFile = atomicReplace(dir.path() / "datei" / "a.ini", "neu");
    auto overDirectory = atomicReplace(dir.path() / "ordner.ini", "neu");
    auto missingDir = atomicReplace(dir.path() / "fehlt" / "a.ini", "neu");

    EXPECT_EQ(underFile, std::errc::not_a_directory);
    EXPECT_EQ(overDirectory, std::errc::is_a_directory);
    EXPECT_EQ(missingDir, std::errc::no_such_file_or_directory);
    // The directory keeps its content and no temporary file is left in the test folder.
    EXPECT_EQ(readFile(dir.path() / "ordner.ini" / "inhalt"), "bleibt");
    EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"datei", "ordner.ini"}));
}

// A short write (the disk full) is simulated with a file size limit in a child process, so
// that the limit never touches the test process.
TEST(AtomicReplace, FailedWriteKeepsTheOldFile) {
    TempDir dir;
    const fs::path file = dir.path() / "a.ini";
    writeFile(file, "[S]\r\nK=alt\r\n");

    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // 100000 bytes far exceed the 4096-byte limit, so the write stops short; exit code 0 only
        // if that is reported as file_too_large.
        auto ec = atomicReplace(file, std::string(100000, 'x'));
        ::_exit(ec == std::errc::file_too_large ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);

    // The old content survives the failed write and no temporary file remains.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "failure not reported";
    EXPECT_EQ(readFile(file), "[S]\r\nK=alt\r\n");
    EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"a.ini"});
}

// What a killed write leaves: only those files go, and never through a link or another user's.
TEST(WriteLeftovers, RemovesOnlyOwnLeftoverFiles) {
    TempDir dir;
    const fs::path d = dir.path();
    // Removed are a dot, a name, .~ and twelve lowercase hex digits, or Zettlix.BAK~; the kept
    // names each break that: a non-hex suffix, no leading dot, uppercase digits, or no name before
    // BAK~.
    for (const char* name : {".Zettlix.t02.~0123456789ab", ".DIDIDER.INI.~fedcba987654",
                             "Zettlix.BAK~", "Zettlix.BAK", "Zettlix.t02", ".Zettlix.t02.~xyz",
                             "Zettlix.t02.~0123456789ab", ".x.~0123456789AB", ".BAK~"}) {
        writeFile(d / name, "x");
    }
    writeFile(dir.path() / "ziel", "bleibt");
    // A link and a directory that carry a leftover name are kept, and the link's target too.
    fs::create_symlink("ziel", d / ".link.~0123456789ab");
    fs::create_directory(d / ".ordner.~0123456789ab");
    const bool root = ::geteuid() == 0;
    // As root, a file with a leftover name owned by another user is created and must be kept.
    if (root) {
        writeFile(d / ".fremd.~0123456789ab", "x");
        ASSERT_EQ(::chown((d / ".fremd.~0123456789ab").c_str(), 65534, 65534), 0);
    }

    const auto removed = removeWriteLeftovers(d);

    // The result lists the removed names relative to the folder, in this order.
    EXPECT_EQ(removed, (std::vector<fs::path>{".DIDIDER.INI.~fedcba987654",
                                              ".Zettlix.t02.~0123456789ab", "Zettlix.BAK~"}));
    std::vector<std::string> kept = {".BAK~", ".link.~0123456789ab", ".ordner.~0123456789ab",
                                     ".x.~0123456789AB",    ".Zettlix.t02.~xyz",
                                     "Zettlix.BAK",         "Zettlix.t02",
                                     "Zettlix.t02.~0123456789ab", "ziel"};
    if (root) kept.push_back(".fremd.~0123456789ab");
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(entries(d), kept);
    EXPECT_EQ(readFile(d / "ziel"), "bleibt");
}

TEST(ReadWholeFile, ReturnsBytesOrTheError) {
    TempDir dir;
    // The content starts with NUL and CR LF and holds 40003 bytes, so a read that stopped at a NUL
    // or returned only part would not match.
    const std::string bytes = std::string("\0\r\n", 3) + std::string(40000, '\xE4');
    writeFile(dir.path() / "a", bytes);

    auto ok = readWholeFile(dir.path() / "a");
    auto missing = readWholeFile(dir.path() / "b");
    auto directory = readWholeFile(dir.path());

    EXPECT_TRUE(ok.ok());
    EXPECT_EQ(ok.bytes, bytes);
    EXPECT_EQ(missing.error, std::errc::no_such_file_or_directory);
    // A missing file and a directory give their own errors rather than empty bytes.
    EXPECT_EQ(directory.error, std::errc::is_a_directory);
}

TEST(FindIgnoringCase, FindsTheRealSpelling) {
    TempDir dir;
    // Two spellings of TIPS.INF exist side by side; names are UTF-8 on disk.
    for (const char* name : {"didider.ini", "BÜRO.INF", "Tips.Inf", "TIPS.INF", "straße.inf"}) {
        writeFile(dir.path() / name, "");
    }
    struct Case {
        const char* wanted;
        const char* found; // nullptr: none
    };
    const Case cases[] = {
        {"DIDIDER.INI", "didider.ini"},
        {"büro.inf", "BÜRO.INF"},
        {"TIPS.INF", "TIPS.INF"}, // an exact match wins
        {"tips.inf", "TIPS.INF"}, // otherwise one spelling, always the same
        {"STRAßE.INF", "straße.inf"},
        {"STRASSE.INF", nullptr}, // one character never becomes two
        {"buro.inf", nullptr},
        {"*.inf", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wanted);

        auto found = findIgnoringCase(dir.path(), c.wanted);

        if (c.found) {
            ASSERT_TRUE(found.has_value());
            EXPECT_EQ(*found, dir.path() / c.found);
        } else {
            EXPECT_FALSE(found.has_value());
        }
    }
}

TEST(FindIgnoringCase, ResolvesOnlyTheLastComponent) {
    TempDir dir;
    fs::create_directory(dir.path() / "Daten");
    writeFile(dir.path() / "Daten" / "NETWATCH.INI", "");

    // Only the file name is looked up without regard to case; the folder is used as spelled.
    auto found = resolveIgnoringCase(dir.path() / "Daten" / "NetWatch.Ini");
    auto otherDir = resolveIgnoringCase(dir.path() / "daten" / "NetWatch.Ini");
    auto missing = resolveIgnoringCase(dir.path() / "Daten" / "Neu.ini");

    EXPECT_EQ(found, dir.path() / "Daten" / "NETWATCH.INI");
    // If the folder spelling differs or no file matches, the path comes back unchanged, so a
    // caller can still create the file under it.
    EXPECT_EQ(otherDir, dir.path() / "daten" / "NetWatch.Ini");
    EXPECT_EQ(missing, dir.path() / "Daten" / "Neu.ini");
}

TEST(ListMatching, MatchesWindowsPatternsWithoutRegardToCase) {
    TempDir dir;
    for (const char* name : {"Zettlix.inf", "BÜRO.INF", "alt.info", "x.t01", "x.T50", "x.t1",
                             "x.t001", "A*.t01", "AB.t01", "A?.t02"}) {
        writeFile(dir.path() / name, "");
    }
    fs::create_directory(dir.path() / "ordner.inf");
    auto names = [](const std::vector<fs::path>& paths) {
        std::vector<std::string> out;
        for (const auto& p : paths) out.push_back(p.filename());
        return out;
    };

    // With one argument the whole name is a pattern; with two, the name part is compared
    // literally, ignoring case, and only the extension is a pattern.
    auto notebooks = listMatching(dir.path(), "*.inf");
    auto notes = listMatching(dir.path(), "X", ".t??");
    auto star = listMatching(dir.path(), "a*", ".t??");
    auto question = listMatching(dir.path(), "A?", "*");

    // *.inf skips alt.info and the folder ordner.inf; results are sorted by bytes, so BÜRO.INF
    // comes before Zettlix.inf and x.T50 before x.t01.
    EXPECT_EQ(names(notebooks), (std::vector<std::string>{"BÜRO.INF", "Zettlix.inf"}));
    // ? stands for exactly one character, so x.t1 and x.t001 are left out.
    EXPECT_EQ(names(notes), (std::vector<std::string>{"x.T50", "x.t01"}));
    // a* matches A*.t01 but not AB.t01, and A? matches only A?.t02, because here the name is not a
    // pattern.
    EXPECT_EQ(names(star), std::vector<std::string>{"A*.t01"});
    EXPECT_EQ(names(question), std::vector<std::string>{"A?.t02"});
    // A missing folder gives an empty list, not an error.
    EXPECT_TRUE(listMatching(dir.path() / "fehlt", "*").empty());
}

TEST(NotebookFileName, MapsBetweenWindows1252AndUtf8) {
    struct Case {
        std::string name;
        std::string file;
    };
    // 0xFC and 0x80 become their UTF-8 characters, slash and NUL become underscores, . and ..
    // become all underscores while ... stays, and wildcard characters stay.
    const Case cases[] = {
        {"B\xFCro", "Büro"},
        {"\x80 Kosten", "€ Kosten"},
        {"a/b", "a_b"},
        {std::string("a\0b", 3), "a_b"},
        {"..", "__"},
        {".", "_"},
        {"...", "..."},
        {"a*b?[c]", "a*b?[c]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);

        auto file = fileNameFor(c.name);

        EXPECT_EQ(file.native(), c.file);
    }
    // The reverse turns UTF-8 names into Windows-1252, with ? for characters it lacks; the
    // literals are split so that the hex escape does not swallow the following letter.
    EXPECT_EQ(nameFromFile("Büro.inf"), "B\xFC" "ro.inf");
    EXPECT_EQ(nameFromFile("Łódź.inf"), "?\xF3" "d?.inf");
}

} // namespace
} // namespace zettlix
