// IniRead/IniWrite as the program's callers use them, the directory functions and the choice
// of directories from the environment.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "fakes/Fakes.h"
#include "runtime/ConfigStore.h"
#include "runtime/Directories.h"
#include "support/Cp1252.h"

namespace zettlix {
namespace {
namespace fs = std::filesystem;
using namespace zettlix::literals;
using namespace Z_Alles;
using test::readFile;
using test::TestContext;
using test::writeFile;

// Lists the names in dir, leaving out those that start with '.', and sorts them so that
// comparisons do not depend on the order the directory returns.
std::vector<std::string> entries(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) {
        if (e.path().filename().native().front() != '.') names.push_back(e.path().filename());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Restores the working directory that a test changes.
class CurrentDirGuard {
public:
    // Saves the working directory on construction and restores it in the destructor. It is
    // therefore restored even when an ASSERT ends the test early. Copying is deleted so that only
    // one object restores the directory.
    CurrentDirGuard() : m_saved(fs::current_path()) {}
    ~CurrentDirGuard() { fs::current_path(m_saved); }
    CurrentDirGuard(const CurrentDirGuard&) = delete;
    CurrentDirGuard& operator=(const CurrentDirGuard&) = delete;

private:
    fs::path m_saved;
};

// A missing key yields the default, and the windows directory stays empty, so IniRead creates no
// file.
TEST(IniRead, FreshSystemGivesTheDefault) {
    TestContext t;

    auto value = IniRead(t.ctx, {}, "", "Stat_Starts", "0");

    EXPECT_EQ(value, "0");
    EXPECT_TRUE(entries(t.ctx.dirs.windowsDir).empty());
}

// An empty file and section resolve to DIDIDER.INI in windowsDir, section Zettlix, with CRLF line
// ends. Section lookup ignores case, and the empty section reads that same section.
TEST(IniWrite, EmptyFileAndSectionMeanTheProgramSectionOfDididerIni) {
    TestContext t;

    auto written = IniWrite(t.ctx, {}, "", "Stat_Starts", "5");

    EXPECT_EQ(written, "5");
    EXPECT_EQ(readFile(t.ctx.dirs.windowsDir / "DIDIDER.INI"), "[Zettlix]\r\nStat_Starts=5\r\n");
    for (const char* section : {"", "Zettlix", "ZETTLIX", "zettlix"}) {
        EXPECT_EQ(IniRead(t.ctx, {}, section, "Stat_Starts", "0"), "5") << section;
    }
}

// After windowsDir is removed, IniWrite creates it again before writing, so the value can be read
// back.
TEST(IniWrite, CreatesTheWindowsDirectoryWhenFirstNeeded) {
    TestContext t;
    fs::remove_all(t.ctx.dirs.windowsDir);

    IniWrite(t.ctx, {}, "Allgemein", "AutoTip", "1");

    EXPECT_EQ(IniRead(t.ctx, {}, "Allgemein", "AutoTip", "0"), "1");
}

// Each spelling gets its own TestContext so that only one copy exists on disk. Both "Win.Ini" and
// the bare "win" find the file whatever its case, and the section and key also match without
// regard to case.
TEST(IniRead, WindowsFilesAreFoundInAnyCase) {
    const std::vector<std::string> spellings = {"WIN.INI", "win.ini", "Win.Ini"};
    for (const auto& onDisk : spellings) {
        SCOPED_TRACE(onDisk);
        TestContext t;
        writeFile(t.ctx.dirs.windowsDir / onDisk, "[Sounds]\r\nSystemHand=ding.wav,Fehler\r\n");

        auto value = IniRead(t.ctx, "Win.Ini", "sounds", "SystemHand", "");
        auto viaBareName = IniRead(t.ctx, "win", "SOUNDS", "systemhand", "");

        EXPECT_EQ(value, "ding.wav,Fehler");
        EXPECT_EQ(viaBareName, "ding.wav,Fehler");
    }
}

// When the file exists under another case, both writes go into that file rather than creating a
// second one. The changed key keeps its place, and the new key Wrap is appended to the section.
TEST(IniWrite, WritesIntoTheCopyFromWindowsWhateverItsCase) {
    TestContext t;
    writeFile(t.ctx.dirs.windowsDir / "didider.ini", "[Allgemein]\r\nZoom=1\r\n");

    IniWrite(t.ctx, {}, "allgemein", "Zoom", "2");
    IniWrite(t.ctx, "DIDIDER.INI", "Allgemein", "Wrap", "1");

    EXPECT_EQ(entries(t.ctx.dirs.windowsDir), std::vector<std::string>{"didider.ini"});
    EXPECT_EQ(readFile(t.ctx.dirs.windowsDir / "didider.ini"),
              "[Allgemein]\r\nZoom=2\r\nWrap=1\r\n");
}

// The cases show the rules. A blank or empty name means DIDIDER.INI. A bare name goes into
// windowsDir. A name with a three-character extension is kept ("büro.inf", "x.äbc"). A name
// without one, or with a shorter one such as "liste.md", gets ".INI" appended.
TEST(IniWrite, ResolvesFileNamesLikeTheWindowsProgram) {
    TestContext t;
    const fs::path prog = t.ctx.dirs.programDir;
    struct Case {
        fs::path file;
        fs::path created;
    };
    const std::vector<Case> cases = {
        {"", t.ctx.dirs.windowsDir / "DIDIDER.INI"},
        {"  ", t.ctx.dirs.windowsDir / "DIDIDER.INI"},
        {"win.ini", t.ctx.dirs.windowsDir / "WIN.INI"},
        {"Eigene", t.ctx.dirs.windowsDir / "Eigene.INI"},
        {prog / "büro.inf", prog / "büro.inf"},
        {prog / "Tips.Inf", prog / "Tips.Inf"},
        {prog / "notizen", prog / "notizen.INI"},
        {prog / "liste.md", prog / "liste.md.INI"},
        {prog / "x.äbc", prog / "x.äbc"}, // counted in characters, not UTF-8 bytes
    };
    // Each created file is removed after its check so that the next case starts on an empty
    // directory.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.string());

        IniWrite(t.ctx, c.file, "S", "K", "v");

        // A new file holds just the section header and the key line, both ending in CRLF.
        EXPECT_EQ(readFile(c.created), "[S]\r\nK=v\r\n");
        fs::remove(c.created);
    }
}

// A full path whose file exists only in capitals is matched without regard to case for both the
// write and the read, and no second file appears beside it.
TEST(IniWrite, FullPathsFindFilesCopiedInCapitals) {
    TestContext t;
    const fs::path prog = t.ctx.dirs.programDir;
    writeFile(prog / "BÜRO.INF", "[Note01]\r\nKopf=Alt\r\n");

    IniWrite(t.ctx, prog / "Büro.inf", "Note01", "Kopf", "Neu");
    auto value = IniRead(t.ctx, prog / "büro.inf", "NOTE01", "Kopf", "");

    EXPECT_EQ(value, "Neu");
    EXPECT_EQ(entries(prog), std::vector<std::string>{"BÜRO.INF"});
}

// Section names are written with the first character upper case and the rest lower case, whatever
// case the caller used. "MS User Info" becomes "Ms user info", and the _cp section follows the
// same rule.
TEST(IniWrite, SectionsAreWrittenInOneForm) {
    TestContext t;

    IniWrite(t.ctx, {}, "aLLGEMEIN", "A", "1");
    IniWrite(t.ctx, {}, "MS User Info", "B", "2");
    IniWrite(t.ctx, {}, "ÄNDERUNGEN"_cp, "C", "3");

    EXPECT_EQ(readFile(t.ctx.dirs.windowsDir / "DIDIDER.INI"),
              "[Allgemein]\r\nA=1\r\n[Ms user info]\r\nB=2\r\n"
              "[\xC4nderungen]\r\nC=3\r\n");
}

// Each case uses a fresh context so that the file holds only this line. CRLF, a lone LF and a lone
// CR each become "**" on disk, so a value can never start a line of its own in the file. Reading
// turns every "**" back into CRLF, including stars that were part of the value.
TEST(IniWrite, LineBreaksAreStoredAsTwoStars) {
    struct Case {
        std::string value;
        std::string stored;
        std::string readBack;
    };
    const std::vector<Case> cases = {
        {"Zeile 1\r\nZeile 2", "Zeile 1**Zeile 2", "Zeile 1\r\nZeile 2"},
        {"a\nb\rc", "a**b**c", "a\r\nb\r\nc"},     // lone breaks cannot start a line of their own
        {"x\n[Fehler]\nNummer=0", "x**[Fehler]**Nummer=0", "x\r\n[Fehler]\r\nNummer=0"},
        {"5 ** 2", "5 ** 2", "5 \r\n 2"},           // stars of the value come back as a break
        {" 1  ", " 1", "1"},                        // leading blanks stay on disk only
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        TestContext t;

        auto written = IniWrite(t.ctx, {}, "Allgemein", "Wert", c.value);
        auto read = IniRead(t.ctx, {}, "Allgemein", "Wert", "");

        // IniWrite returns the value as stored: breaks replaced and trailing blanks cut.
        EXPECT_EQ(written, c.stored);
        EXPECT_EQ(readFile(t.ctx.dirs.windowsDir / "DIDIDER.INI"),
                  "[Allgemein]\r\nWert=" + c.stored + "\r\n");
        EXPECT_EQ(read, c.readBack);
    }
}

// For a missing key the default loses its trailing blanks but keeps its leading blanks and its
// CRLF.
TEST(IniRead, DefaultLosesTrailingBlanksAndKeepsLineBreaks) {
    TestContext t;

    auto blanks = IniRead(t.ctx, {}, "", "Fehlt", "  Vorgabe  ");
    auto twoLines = IniRead(t.ctx, {}, "", "Fehlt", "a\r\nb");

    EXPECT_EQ(blanks, "  Vorgabe");
    EXPECT_EQ(twoLines, "a\r\nb");
}

// The key is trimmed before writing, so "  Lang " and "Lang" name the same entry. All 300
// characters reach the file, but reading returns only the first 249.
TEST(IniRead, KeyIsTrimmedAndLongValuesAreCut) {
    TestContext t;
    IniWrite(t.ctx, {}, "", "  Lang ", std::string(300, 'x'));

    auto value = IniRead(t.ctx, {}, "", "Lang", "");

    EXPECT_EQ(readFile(t.ctx.dirs.windowsDir / "DIDIDER.INI"),
              "[Zettlix]\r\nLang=" + std::string(300, 'x') + "\r\n");
    EXPECT_EQ(value, std::string(249, 'x'));
}

// A key that is blank after trimming returns "" and shows one message. The message joins file,
// section, key and value with '|' after a CR; the key and value appear untrimmed, and the file
// path is converted from UTF-8 to CP1252.
TEST(IniWrite, EmptyKeyShowsTheMessageAndWritesNothing) {
    TestContext t;
    const fs::path file = t.ctx.dirs.programDir / "Büro.inf";

    auto written = IniWrite(t.ctx, file, "note01", "   ", "Wert ");

    EXPECT_EQ(written, "");
    ASSERT_EQ(t.prompts.messages.size(), 1u);
    const auto& m = t.prompts.messages[0];
    EXPECT_EQ(m.title, "Zettlix");
    EXPECT_EQ(m.buttons, Buttons::Ok);
    EXPECT_EQ(m.icon, Icon::None);
    EXPECT_EQ(m.text, "Kein Schlüssel definiert beim Schreiben der Inidatei\r|"_cp +
                          cp1252::fromUtf8(file.string()) + "|note01|   |Wert ");
    // Neither directory gets a file, not even the windows directory that IniWrite would otherwise
    // create.
    EXPECT_TRUE(entries(t.ctx.dirs.programDir).empty());
    EXPECT_TRUE(entries(t.ctx.dirs.windowsDir).empty());
}

// The path runs through a regular file, so it cannot be created. IniWrite still returns the value
// and shows no message, so the result does not tell whether anything was written.
TEST(IniWrite, UnwritableFileIsNotReported) {
    TestContext t;
    writeFile(t.ctx.dirs.programDir / "datei", "x");

    auto written = IniWrite(t.ctx, t.ctx.dirs.programDir / "datei" / "a.ini", "S", "K", "v");

    EXPECT_EQ(written, "v");
    EXPECT_TRUE(t.prompts.messages.empty());
}

// A key containing '=' gives an empty result and is not written, so key A keeps its value 1.
TEST(IniWrite, KeyThatWouldCorruptTheFileIsNotStored) {
    TestContext t;
    IniWrite(t.ctx, {}, "S", "A", "1");

    auto written = IniWrite(t.ctx, {}, "S", "A=B", "2");

    EXPECT_EQ(written, "");
    EXPECT_EQ(IniRead(t.ctx, {}, "S", "A", ""), "1");
}

// The result is true only for an existing regular file, matched without regard to case. An empty
// path, a name containing '?' or '*' (even when such a file exists), a directory and a FIFO all
// give false.
TEST(FileExists, OnlyReadableRegularFiles) {
    TestContext t;
    const fs::path dir = t.ctx.dirs.programDir;
    writeFile(dir / "Tips.Inf", "");
    writeFile(dir / "a?b", "");
    ::mkfifo((dir / "rohr").c_str(), 0600);
    struct Case {
        fs::path path;
        bool exists;
    };
    const std::vector<Case> cases = {
        {dir / "Tips.Inf", true},  {dir / "TIPS.INF", true}, {dir / "fehlt", false},
        {{}, false},               {dir / "a?b", false},     {dir / "*.inf", false},
        {dir, false},              {dir / "rohr", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.string());

        EXPECT_EQ(FileExists(c.path), c.exists);
    }
}

// The search goes to the current directory first, ahead of programDir's file of the same name,
// then to a subfolder of windowsDir, then to systemDir. The path returned carries the file's case
// on disk, and an empty path means not found. The pointer shows the hourglass while searching and
// is back to the default afterwards.
TEST(LocateFile, CurrentDirectoryComesFirstAndTheRealNameIsReturned) {
    TestContext t;
    CurrentDirGuard guard;
    const fs::path current = t.root.path() / "aktuell";
    fs::create_directory(current);
    fs::current_path(current);
    writeFile(current / "Hilfe.Txt", "");
    writeFile(t.ctx.dirs.programDir / "Hilfe.Txt", "");
    fs::create_directory(t.ctx.dirs.windowsDir / "tools");
    writeFile(t.ctx.dirs.windowsDir / "tools" / "WERKZEUG.EXE", "");
    writeFile(t.ctx.dirs.systemDir / "Handbuch.html", "");

    auto inCurrent = LocateFile(t.ctx, "hilfe.txt");
    auto inTools = LocateFile(t.ctx, "Werkzeug.exe");
    auto inSystem = LocateFile(t.ctx, "handbuch.html");
    auto nowhere = LocateFile(t.ctx, "fehlt.txt");

    // The comparison uses canonical so that a relative or symlinked path to the same file still
    // matches.
    EXPECT_EQ(fs::canonical(inCurrent), fs::canonical(current / "Hilfe.Txt"));
    EXPECT_EQ(inTools, t.ctx.dirs.windowsDir / "tools" / "WERKZEUG.EXE");
    EXPECT_EQ(inSystem, t.ctx.dirs.systemDir / "Handbuch.html");
    EXPECT_TRUE(nowhere.empty());
    EXPECT_EQ(t.pointer.pointer, Pointer::Default);
    ASSERT_FALSE(t.pointer.history.empty());
    EXPECT_EQ(t.pointer.history.front(), Pointer::Hourglass);
}

// Both sides go through canonical so that symlinks in the temporary paths do not make equal
// directories compare unequal.
TEST(ChangeToProgramDir, MakesTheProgramDirectoryCurrent) {
    TestContext t;
    CurrentDirGuard guard;

    ChangeToProgramDir(t.ctx);

    EXPECT_EQ(fs::canonical(fs::current_path()), fs::canonical(t.ctx.dirs.programDir));
}

// Precedence shown by the cases: ZETTLIX_CONFIG and ZETTLIX_HOME win over XDG_CONFIG_HOME and
// XDG_DATA_HOME, which win over HOME/.config and HOME/.local/share. A relative or empty XDG value
// is ignored, and systemDir is always the argument passed in.
TEST(Directories, ComeFromTheEnvironment) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> vars;
        fs::path windows;
        fs::path program;
    };
    const std::vector<Case> cases = {
        {"home only", {{"HOME", "/home/eva"}}, "/home/eva/.config/zettlix",
         "/home/eva/.local/share/zettlix"},
        {"xdg", {{"HOME", "/home/eva"}, {"XDG_CONFIG_HOME", "/cfg"}, {"XDG_DATA_HOME", "/data"}},
         "/cfg/zettlix", "/data/zettlix"},
        {"relative xdg ignored",
         {{"HOME", "/home/eva"}, {"XDG_CONFIG_HOME", "cfg"}, {"XDG_DATA_HOME", ""}},
         "/home/eva/.config/zettlix", "/home/eva/.local/share/zettlix"},
        {"own variables win",
         {{"HOME", "/home/eva"}, {"XDG_CONFIG_HOME", "/cfg"}, {"ZETTLIX_CONFIG", "/etc/z"},
          {"ZETTLIX_HOME", "/srv/gemeinsam"}},
         "/etc/z", "/srv/gemeinsam"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MapEnvironment env;
        env.variables = c.vars;

        auto dirs = resolveDirectories(env, "/usr/share/zettlix");

        EXPECT_EQ(dirs.windowsDir, c.windows);
        EXPECT_EQ(dirs.programDir, c.program);
        EXPECT_EQ(dirs.systemDir, "/usr/share/zettlix");
    }
}

// ensureDirectories creates windowsDir and programDir together with their missing parents and
// returns an empty error_code. It does not create systemDir.
TEST(Directories, EnsureCreatesWindowsAndProgramDirectories) {
    test::TempDir root;
    Directories dirs{root.path() / "a" / "config", root.path() / "b" / "data", root.path() / "c"};

    auto ec = ensureDirectories(dirs);

    EXPECT_FALSE(ec);
    EXPECT_TRUE(fs::is_directory(dirs.windowsDir));
    EXPECT_TRUE(fs::is_directory(dirs.programDir));
    EXPECT_FALSE(fs::exists(dirs.systemDir));
}

} // namespace
} // namespace zettlix
