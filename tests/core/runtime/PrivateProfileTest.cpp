// Windows-compatible INI reading and writing, the locked atomic round trip, and what a killed
// or concurrent writer leaves behind.
#include <gtest/gtest.h>

#include <csignal>
#include <random>
#include <regex>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "fakes/Fakes.h"
#include "runtime/FileSystem.h"
#include "runtime/PrivateProfile.h"
#include "support/Cp1252.h"

namespace zettlix {
namespace {
namespace fs = std::filesystem;
using namespace zettlix::literals;
using private_profile::findValue;
using private_profile::getProfileString;
using private_profile::withValue;
using private_profile::writeProfileString;
using test::readFile;
using test::TempDir;
using test::writeFile;

// Data files for the byte-exact test live in an "ini" subfolder of the test data directory that
// the build passes in.
const fs::path kData = fs::path(ZETTLIX_TEST_DATA_DIR) / "ini";

struct ReadCase {
    const char* name;
    std::string contents;
    std::string section;
    std::string key;
    std::optional<std::string> expected;
};

// findValue works on the text in memory, with no file involved. Any of CRLF, LF or a lone CR ends
// a line. Blanks, tabs and vertical tabs are trimmed around names and values. Names match without
// regard to case. Only the first matching section and the first matching key count.
TEST(PrivateProfile, ReadsAsWindowsDoes) {
    // A BOM is not skipped, so its bytes hide the header on the first line but not a comment
    // there. A header without "]" still opens a section. A line without "=" never gives a value
    // and never hides a later key.
    const std::vector<ReadCase> cases = {
        {"crlf", "[S]\r\nK=v\r\n", "S", "K", "v"},
        {"lf only", "[S]\nA=1\nK=v\n", "S", "K", "v"},
        {"cr only", "[S]\rA=1\rK=v\r", "S", "K", "v"},
        {"mixed", "[S]\nA=1\r\nK=v\rB=2", "S", "K", "v"},
        {"no final line end", "[S]\r\nK=v", "S", "K", "v"},
        {"blanks and tabs", " \t[ S ]\t\r\n\t K \t= \tv w \t\r\n", "S", "K", "v w"},
        {"split at first =", "[S]\r\nK=a=b\r\n", "S", "K", "a=b"},
        {"comment line", "[S]\r\n;K=c\r\n", "S", "K", std::nullopt},
        {"indented comment", "[S]\r\n  ;K=c\r\nK=v\r\n", "S", "K", "v"},
        {"semicolon in value", "[S]\r\nK=a;b\r\n", "S", "K", "a;b"},
        {"double quotes", "[S]\r\nK=\" a \"\r\n", "S", "K", " a "},
        {"single quotes", "[S]\r\nK='a'\r\n", "S", "K", "a"},
        {"quotes not matching", "[S]\r\nK=\"a'\r\n", "S", "K", "\"a'"},
        {"one quote", "[S]\r\nK=\"\r\n", "S", "K", "\""},
        {"inner quotes", "[S]\r\nK=a\"b\"\r\n", "S", "K", "a\"b\""},
        {"only one pair", "[S]\r\nK=\"\"a\"\"\r\n", "S", "K", "\"a\""},
        {"section case", "[sEcTiOn]\r\nK=v\r\n", "Section", "K", "v"},
        {"key case", "[S]\r\nsChRiFt=v\r\n", "S", "SCHRIFT", "v"},
        {"umlaut case", "[\xC4nderung]\r\n\xDC=v\r\n", "\xE4NDERUNG", "\xFC", "v"},
        {"first key wins", "[S]\r\nK=1\r\nK=2\r\n", "S", "K", "1"},
        {"first section wins", "[S]\r\nA=1\r\n[S]\r\nK=2\r\n", "S", "K", std::nullopt},
        {"other section", "[T]\r\nK=1\r\n[S]\r\nK=2\r\n", "S", "K", "2"},
        {"before any section", "K=0\r\n[S]\r\nA=1\r\n", "S", "K", std::nullopt},
        {"name ends at first ]", "[S]x]\r\nK=v\r\n", "S", "K", "v"},
        {"text after header", "[S] ; note\r\nK=v\r\n", "S", "K", "v"},
        {"no closing bracket names a section", "[S]\r\n[T\r\nK=v\r\n", "S", "K", std::nullopt},
        {"header without ] runs to line end", "[S]\r\nK=1\r\n[ T x \r\nK=v\r\n", "T x", "K",
         "v"},
        {"header without ] trims blanks", "[\t\vT \r\nK=v", "T", "K", "v"},
        {"empty value", "[S]\r\nK=\r\n", "S", "K", ""},
        {"bare key has no value", "[S]\r\nK\r\n", "S", "K", std::nullopt},
        {"bare key hides no later key", "[S]\r\nK\r\nK=v\r\n", "S", "K", "v"},
        {"bare key with blanks hides nothing", "[S]\r\n K \r\nK=v\r\n", "S", "K", "v"},
        {"vertical tab trimmed", "\v[\vS\v]\r\n\vK\v=\vv\v\r\n", "S", "K", "v"},
        {"vertical tab ends trimmed, inner kept", "[S]\r\nK=a\vb\v\r\n", "S", "K", "a\vb"},
        {"bom is just bytes", "\xEF\xBB\xBF[S]\r\nK=v\r\n", "S", "K", std::nullopt},
        {"bom before comment", "\xEF\xBB\xBF;x\r\n[S]\r\nK=v\r\n", "S", "K", "v"},
        {"non-ascii value", "[S]\r\nK=\x80\xFF\x81\r\n", "S", "K", "\x80\xFF\x81"},
        {"blank key", "[S]\r\n=v\r\n", "S", " ", std::nullopt},
        {"missing section", "[S]\r\nK=v\r\n", "T", "K", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);

        // The section and key are passed with a spelling other than the file's in several cases,
        // so each of them checks case-insensitive matching as well.
        auto value = findValue(c.contents, c.section, c.key);

        EXPECT_EQ(value, c.expected);
    }
}

struct WriteCase {
    const char* name;
    std::string before;
    std::string section;
    std::string key;
    std::string value;
    std::string after;
};

// withValue returns the whole new text. On every row below it is expected to succeed; the names it
// refuses are tested separately.
TEST(PrivateProfile, EditsInPlaceAsWindowsDoes) {
    // A replaced line is written as key=value, keeping the file's spelling of the key and the line
    // end it had. A last line without a line end gets CRLF. A new key goes straight after the last
    // key line of the first matching section, before blank and comment lines. A new section is
    // appended, after adding a CRLF if the file lacks a final line end. CR, LF or CRLF in a value
    // become one blank each, and a NUL cuts the value.
    const std::vector<WriteCase> cases = {
        {"new file", "", "S", "K", "v", "[S]\r\nK=v\r\n"},
        {"replace keeps line end", "[S]\nK=old\nA=1\n", "S", "K", "new", "[S]\nK=new\nA=1\n"},
        {"replace keeps spelling", "[sEc]\r\n  kEy = old \r\n", "SEC", "KEY", "x",
         "[sEc]\r\nkEy=x\r\n"},
        {"bare key line stays", "[S]\r\nK\r\n", "S", "K", "v", "[S]\r\nK\r\nK=v\r\n"},
        {"bare key line before key stays", "[S]\r\nK\r\nK=1\r\n", "S", "K", "2",
         "[S]\r\nK\r\nK=2\r\n"},
        {"replace last line without line end", "[S]\r\nA=1\r\nK=old", "S", "K", "new",
         "[S]\r\nA=1\r\nK=new\r\n"},
        {"replace last line after lf", "[S]\nK=old", "S", "K", "new", "[S]\nK=new\r\n"},
        {"replace inner line keeps its lf", "[S]\nK=old\nA=1", "S", "K", "new",
         "[S]\nK=new\nA=1"},
        {"section without ]", "[S\r\nA=1\r\n[T]\r\n", "S", "K", "v",
         "[S\r\nA=1\r\nK=v\r\n[T]\r\n"},
        {"key of section without ]", "[S]\r\nK=1\r\n[T\r\nK=2\r\n", "T", "K", "3",
         "[S]\r\nK=1\r\n[T\r\nK=3\r\n"},
        {"vertical tabs around key", "[S]\r\n\vK\v=1\r\n", "S", "K", "2", "[S]\r\nK=2\r\n"},
        {"replace first duplicate", "[S]\r\nK=1\r\nK=2\r\n", "S", "K", "3",
         "[S]\r\nK=3\r\nK=2\r\n"},
        {"new key after last key line", "[S]\r\nA=1\r\n\r\n; c\r\n[T]\r\n", "S", "K", "v",
         "[S]\r\nA=1\r\nK=v\r\n\r\n; c\r\n[T]\r\n"},
        {"new key in empty section", "[S]\r\n\r\n[T]\r\n", "S", "K", "v",
         "[S]\r\nK=v\r\n\r\n[T]\r\n"},
        {"new key after unterminated line", "[S]\r\nA=1", "S", "K", "v", "[S]\r\nA=1\r\nK=v\r\n"},
        {"new key after unterminated header", "[S]", "S", "K", "v", "[S]\r\nK=v\r\n"},
        {"new key after lf line", "[S]\nA=1\n[T]\n", "S", "K", "v", "[S]\nA=1\nK=v\r\n[T]\n"},
        {"new key only in first section", "[S]\r\nA=1\r\n[S]\r\nB=2\r\n", "S", "B", "v",
         "[S]\r\nA=1\r\nB=v\r\n[S]\r\nB=2\r\n"},
        {"new section after crlf", "[T]\r\nA=1\r\n", "S", "K", "v",
         "[T]\r\nA=1\r\n[S]\r\nK=v\r\n"},
        {"new section adds crlf", "[T]\r\nA=1", "S", "K", "v", "[T]\r\nA=1\r\n[S]\r\nK=v\r\n"},
        {"new section after lf", "[T]\nA=1\n", "S", "K", "v", "[T]\nA=1\n[S]\r\nK=v\r\n"},
        {"keys before sections ignored", "K=0\r\n", "S", "K", "v", "K=0\r\n[S]\r\nK=v\r\n"},
        {"bom untouched", "\xEF\xBB\xBF[S]\r\nK=1\r\n", "S", "K", "2",
         "\xEF\xBB\xBF[S]\r\nK=1\r\n[S]\r\nK=2\r\n"},
        {"non-ascii untouched", "[\xC4]\r\nA=\x80\x81\xFF\r\n", "\xE4", "K", "\x9F",
         "[\xC4]\r\nA=\x80\x81\xFF\r\nK=\x9F\r\n"},
        {"empty value is a key", "[S]\r\nK=1\r\n", "S", "K", "", "[S]\r\nK=\r\n"},
        {"leading blanks stay", "", "S", "K", " 1", "[S]\r\nK= 1\r\n"},
        {"names trimmed", "", " S ", "\tK ", "v", "[S]\r\nK=v\r\n"},
        {"lone lf is a blank", "[S]\r\nA=1\r\n", "S", "A", "x\n[T]\nB=2",
         "[S]\r\nA=x [T] B=2\r\n"},
        {"lone cr and crlf", "", "S", "K", "a\rb\r\nc", "[S]\r\nK=a b c\r\n"},
        {"nul ends value", "", "S", "K", std::string("ab\0cd", 5), "[S]\r\nK=ab\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);

        auto after = withValue(c.before, c.section, c.key, c.value);

        // ASSERT rather than EXPECT, so that a refused write stops this case before the nullopt is
        // dereferenced.
        ASSERT_TRUE(after.has_value());
        EXPECT_EQ(*after, c.after);
    }
}

// A round trip through the two functions, five writes in a row on the same text.
TEST(PrivateProfile, WrittenValuesReadBack) {
    std::string ini = "; x\r\n[S]\r\nA=1\r\n";
    const std::vector<std::pair<std::string, std::string>> values = {
        {"K", "eins"}, {"k", "zwei"}, {"L", "a=b;c"}, {"M", "\x80\xA0\xFF"}, {"N", ""}};

    // Section "s" finds "[S]". Key "k" then replaces the "K" written just before, so only one K
    // line stays and it holds "zwei". The other keys are appended in order after A=1, and the
    // comment before the section is kept.
    for (const auto& [key, value] : values) ini = *withValue(ini, "s", key, value);

    EXPECT_EQ(findValue(ini, "S", "K"), "zwei");
    EXPECT_EQ(findValue(ini, "S", "L"), "a=b;c");
    EXPECT_EQ(findValue(ini, "S", "M"), "\x80\xA0\xFF");
    EXPECT_EQ(findValue(ini, "S", "N"), "");
    EXPECT_EQ(findValue(ini, "S", "A"), "1");
    EXPECT_EQ(ini, "; x\r\n[S]\r\nA=1\r\nK=zwei\r\nL=a=b;c\r\nM=\x80\xA0\xFF\r\nN=\r\n");
}

// Every pair below holds a section or a key that could not be written and then read back as the
// same name: a "]", a line break or a NUL in a section, or in a key an "=", a leading ";" or "[",
// a line break, an empty or blank-only name, or a NUL.
TEST(PrivateProfile, RefusesNamesThatWouldCorruptTheFile) {
    const std::string before = "[S]\r\nA=1\r\n";
    const std::vector<std::pair<std::string, std::string>> names = {
        {"a]b", "K"}, {"a\r\nb", "K"}, {"a\nb", "K"}, {std::string("a\0b", 3), "K"},
        {"S", "a=b"}, {"S", ";K"},     {"S", "[K]"},   {"S", "K\rL"},
        {"S", "K\nL"}, {"S", ""},      {"S", " \t "}, {"S", std::string("K\0", 2)},
    };
    for (const auto& [section, key] : names) {
        SCOPED_TRACE(section + "|" + key);

        auto after = withValue(before, section, key, "v");

        EXPECT_FALSE(after.has_value());
    }
}

// The file name holds a non-ASCII character, so the path handling is exercised as well. The edits
// are then compared byte for byte with a prepared file.
TEST(PrivateProfile, WindowsFileReadsAndEditsByteExactly) {
    TempDir dir;
    const fs::path file = dir.path() / "Büro.inf";
    fs::copy_file(kData / "windows-notebook.inf", file);

    // Sections and keys are asked for in a case other than the file's, as Windows allows.
    EXPECT_EQ(getProfileString(file, "Notizblock", "Beschreibung", ""), "B\xFCro & Termine");
    EXPECT_EQ(getProfileString(file, "NOTE01", "kopf", ""), "Einkauf");
    EXPECT_EQ(getProfileString(file, "Note01", "Schrift", ""), "Courier New");
    EXPECT_EQ(getProfileString(file, "Note01", "Farbe", ""), "-2147483643");
    EXPECT_EQ(getProfileString(file, "Note02", "Kopf", ""), "  Zitat  ");
    // For a key that is not there, the default comes back.
    EXPECT_EQ(getProfileString(file, "Note01", "Ende", "fehlt"), "fehlt");

    // writeProfileString returns an error value that is false on success, hence ASSERT_FALSE for
    // each write that must get through.
    ASSERT_FALSE(writeProfileString(file, "Note01", "Kopf", "Einkauf Samstag"));
    ASSERT_FALSE(writeProfileString(file, "Note01", "Pos", "17"));
    ASSERT_FALSE(writeProfileString(file, "Note02", "Kopf", "Neu"));
    ASSERT_FALSE(writeProfileString(file, "Note03", "Kopf", "Drei"));
    ASSERT_FALSE(writeProfileString(file, "Notizblock", "beschreibung", "B\xFCro"));

    EXPECT_EQ(readFile(file), readFile(kData / "windows-notebook-edited.inf"));
}

// Both a stored value and the default are cut to the same length, here 249 bytes out of 300 and
// 260.
TEST(PrivateProfile, ReadIsCutToTheBuffer) {
    TempDir dir;
    const fs::path file = dir.path() / "a.ini";
    writeFile(file, "[S]\r\nK=" + std::string(300, 'x') + "\r\n");

    auto value = getProfileString(file, "S", "K", "");
    auto defaulted = getProfileString(file, "S", "L", std::string(260, 'd'));

    EXPECT_EQ(value, std::string(249, 'x'));
    EXPECT_EQ(defaulted, std::string(249, 'd'));
}

// Trailing blanks are dropped from the default, as " a b  " becoming " a b" shows, while the
// leading blank stays. Reading does not create the file.
TEST(PrivateProfile, MissingFileGivesDefaultWithoutTrailingBlanks) {
    TempDir dir;

    auto value = getProfileString(dir.path() / "fehlt.ini", "S", "K", " a b  ");

    EXPECT_EQ(value, " a b");
    EXPECT_FALSE(fs::exists(dir.path() / "fehlt.ini"));
}

// The write goes through a temporary file beside the target. The target must keep mode 0640, and
// no temporary or lock file may be left in the folder.
TEST(PrivateProfile, WriteKeepsPermissionBitsAndLeavesNoOtherFile) {
    TempDir dir;
    const fs::path file = dir.path() / "a.ini";
    writeFile(file, "[S]\r\nK=1\r\n");
    fs::permissions(file, fs::perms(0640));

    auto ec = writeProfileString(file, "S", "K", "2");

    EXPECT_FALSE(ec);
    EXPECT_EQ(readFile(file), "[S]\r\nK=2\r\n");
    EXPECT_EQ(fs::status(file).permissions(), fs::perms(0640));
    // Collects every name in the folder, so that any leftover file shows up in the set comparison.
    std::set<fs::path> names;
    for (const auto& e : fs::directory_iterator(dir.path())) names.insert(e.path().filename());
    EXPECT_EQ(names, (std::set<fs::path>{"a.ini"}));
}

// A new file, a second key, and a write of an unchanged value all succeed.
TEST(PrivateProfile, WritesLeaveNothingButTheFileInTheFolder) {
    TempDir dir;
    const fs::path file = dir.path() / "Neu.inf";

    EXPECT_FALSE(writeProfileString(file, "S", "A", "1"));
    EXPECT_FALSE(writeProfileString(file, "S", "B", "2"));
    EXPECT_FALSE(writeProfileString(file, "S", "B", "2")); // unchanged
    // A missing parent directory makes the write fail, and nothing is created for it.
    EXPECT_TRUE(writeProfileString(dir.path() / "fehlt" / "x.ini", "S", "A", "1"));

    // The empty file made to hold the lock goes again when the write fails: here the name
    // leaves no room for the temporary file beside it.
    EXPECT_TRUE(writeProfileString(dir.path() / (std::string(250, 'n') + ".ini"), "S", "A", "1"));

    // Only the first two writes changed anything, so the file holds just A and B.
    EXPECT_EQ(readFile(file), "[S]\r\nA=1\r\nB=2\r\n");
    std::set<fs::path> names;
    for (const auto& e : fs::directory_iterator(dir.path())) names.insert(e.path().filename());
    EXPECT_EQ(names, (std::set<fs::path>{"Neu.inf"}));
}

// A file with mode 0444 makes the write report an error, and the contents stay as they were.
TEST(PrivateProfile, ReadOnlyFileIsLeftAlone) {
    TempDir dir;
    const fs::path file = dir.path() / "a.ini";
    writeFile(file, "[S]\r\nK=1\r\n");
    fs::permissions(file, fs::perms(0444));

    auto ec = writeProfileString(file, "S", "K", "2");

    EXPECT_TRUE(ec);
    EXPECT_EQ(readFile(file), "[S]\r\nK=1\r\n");
}

// A directory standing where the file should be makes the write fail, and the directory is left in
// place.
TEST(PrivateProfile, UnreadableTargetIsNotOverwritten) {
    TempDir dir;
    fs::create_directory(dir.path() / "a.ini");

    auto ec = writeProfileString(dir.path() / "a.ini", "S", "K", "2");

    EXPECT_TRUE(ec);
    EXPECT_TRUE(fs::is_directory(dir.path() / "a.ini"));
}

// --- writers that are killed or run side by side -----------------------------------------

constexpr int kCrashKeys = 20;

// Two-digit keys from an index below 100: i=7 gives "107", and dropping its first digit leaves
// "K07". Every key is therefore three characters long, which the line check below relies on.
std::string crashKey(int i) {
    return "K" + std::to_string(100 + i).substr(1);
}

// Writes the keys over and over until killed; never returns.
[[noreturn]] void writeForever(const fs::path& file, int generation) {
    // Each value holds the generation and the round, then 120 "x", so any line the check finds can
    // be told apart from the old "alt" lines.
    for (int round = 0;; ++round) {
        for (int i = 0; i < kCrashKeys; ++i) {
            std::string value = "neu" + std::to_string(generation) + "-" +
                                std::to_string(round) + std::string(120, 'x');
            (void)writeProfileString(file, "Daten", crashKey(i), value);
        }
    }
}

// Thirty times a child process is forked and rewrites all 20 keys until it is killed with SIGKILL
// at a random moment. After each kill, the file must still be whole.
TEST(PrivateProfile, KilledWriterLeavesAWholeFile) {
    TempDir dir;
    const fs::path file = dir.path() / "Absturz.ini";
    std::string initial = "[Daten]\r\n";
    for (int i = 0; i < kCrashKeys; ++i) {
        initial += crashKey(i) + "=alt" + std::string(120, 'a') + "\r\n";
    }
    writeFile(file, initial);
    // A line may hold either the initial value or any complete value written by some generation. A
    // torn or mixed line does not match.
    const std::regex lineForm("K[0-9]{2}=(alta{120}|neu[0-9]+-[0-9]+x{120})");
    std::mt19937 random(20261213);
    // Between 0 and 15 ms pass before the kill, so children die at different points in a write.
    std::uniform_int_distribution<int> delayMicros(0, 15000);

    for (int kill = 0; kill < 30; ++kill) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child never returns from writeForever, so it never runs the rest of the test body.
        if (child == 0) writeForever(file, kill);
        ::usleep(static_cast<useconds_t>(delayMicros(random)));
        // On a busy machine no writer might get through in time; the last one surely does.
        const bool last = kill == 29;
        // Only on the last round, waits up to 500 × 10 ms = 5 s until a new value is visible, so
        // that the check after the loop has something to find.
        for (int wait = 0; last && wait < 500 && readFile(file).find("=neu") == std::string::npos;
             ++wait) {
            ::usleep(10000);
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);

        const std::string contents = readFile(file);
        // rfind with position 0 tests that the contents start with the 9-byte header.
        ASSERT_EQ(contents.rfind("[Daten]\r\n", 0), 0u) << "after kill " << kill;
        std::set<std::string> keys;
        // Starts right after the 9-byte "[Daten]\r\n" header.
        std::size_t pos = 9;
        while (pos < contents.size()) {
            auto end = contents.find("\r\n", pos);
            // Every line, the last one included, must end in CRLF. A cut-off tail would fail here.
            ASSERT_NE(end, std::string::npos) << "after kill " << kill;
            std::string line = contents.substr(pos, end - pos);
            EXPECT_TRUE(std::regex_match(line, lineForm)) << line;
            // The first three characters are the key, as crashKey makes it.
            keys.insert(line.substr(0, 3));
            pos = end + 2;
        }
        // No key may be lost or duplicated, so all 20 distinct keys must be present after every
        // kill.
        ASSERT_EQ(keys.size(), static_cast<std::size_t>(kCrashKeys)) << "after kill " << kill;
    }

    EXPECT_NE(readFile(file).find("=neu"), std::string::npos) << "no writer ever got through";
    // The killed writers held the lock; a new write still gets through.
    EXPECT_FALSE(writeProfileString(file, "Daten", "K00", "danach"));
    // Reading back confirms that the write after the kills really landed.
    EXPECT_EQ(getProfileString(file, "Daten", "K00", ""), "danach");
}

// Two processes write 40 keys each into one section of the same file at the same time. Each of the
// 80 keys must survive, so no writer may overwrite a file state that is missing the other writer's
// keys.
TEST(PrivateProfile, ConcurrentWritersKeepEachOthersKeys) {
    TempDir dir;
    const fs::path file = dir.path() / "NetWatch.Ini";
    constexpr int kKeysEach = 40;
    // Keys look like "A0" to "B39", and each value is its key followed by "-Wert", so any lost or
    // mixed-up value shows.
    auto writeKeys = [&](char prefix) {
        for (int i = 0; i < kKeysEach; ++i) {
            std::string key = prefix + std::to_string(i);
            (void)writeProfileString(file, "Benutzer", key, key + "-Wert");
        }
    };

    std::vector<pid_t> children;
    for (char prefix : {'A', 'B'}) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // _exit ends the child right after its writes, so it neither goes on into the rest of the
        // test body nor runs exit handlers or destructors.
        if (child == 0) {
            writeKeys(prefix);
            ::_exit(0);
        }
        children.push_back(child);
    }
    // Both children must have exited normally with status 0 before the file is checked.
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }

    for (char prefix : {'A', 'B'}) {
        for (int i = 0; i < kKeysEach; ++i) {
            std::string key = prefix + std::to_string(i);
            EXPECT_EQ(getProfileString(file, "Benutzer", key, "fehlt"), key + "-Wert");
        }
    }
}

} // namespace
} // namespace zettlix
