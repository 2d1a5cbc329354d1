// Tests of the shared helpers of Z_Alles: paths, backups, replacing, number texts, names, fonts,
// yes/no values, version, and the run-time error mapping.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "fakes/Fakes.h"
#include "runtime/RunError.h"
#include "runtime/Utilities.h"
#include "support/Cp1252.h"

namespace zettlix {
namespace {

using namespace zettlix::literals;
using namespace zettlix::Z_Alles;
namespace fs = std::filesystem;

// German regional settings shared by the number, font, yes/no and date tests, which is why
// expected texts use a decimal comma.
const RegionalFormat kGerman = RegionalFormat::german();

struct SplitCase {
    const char* path;
    int part;
    const char* expected;
};

TEST(SplitPath, TakesPathsApart) {
    // Part -1 gives the directory without its final separator, 0 the directory with it, 1 the name
    // before the first dot, 2 everything after the first dot, 3 the whole file name, and any other
    // number an empty text. Both slash and backslash count as separators and surrounding spaces
    // are trimmed, so "  /a/b\c.d  " part 0 is "/a/b\". A bare "BLOCK.INF" has an empty directory.
    const SplitCase cases[] = {
        {"C:\\DATEN\\BLOCK.INF", -1, "C:\\DATEN"},
        {"C:\\DATEN\\BLOCK.INF", 0, "C:\\DATEN\\"},
        {"C:\\DATEN\\BLOCK.INF", 1, "BLOCK"},
        {"C:\\DATEN\\BLOCK.INF", 2, "INF"},
        {"C:\\DATEN\\BLOCK.INF", 3, "BLOCK.INF"},
        {"C:\\DATEN\\BLOCK.INF", 4, ""},
        {"C:\\DATEN\\BLOCK.INF", -2, ""},
        {"/home/anna/.local/share/zettlix/Zettlix.t01", -1, "/home/anna/.local/share/zettlix"},
        {"/home/anna/.local/share/zettlix/Zettlix.t01", 0, "/home/anna/.local/share/zettlix/"},
        {"/home/anna/.local/share/zettlix/Zettlix.t01", 1, "Zettlix"},
        {"/home/anna/.local/share/zettlix/Zettlix.t01", 2, "t01"},
        {"  /a/b\\c.d  ", 0, "/a/b\\"},
        {"  /a/b\\c.d  ", 3, "c.d"},
        {"/a b/x", 0, "/a b/"},
        {"BLOCK.INF", -1, ""},
        {"BLOCK.INF", 0, ""},
        {"BLOCK.INF", 3, "BLOCK.INF"},
        {"a.b.c", 1, "a"},
        {"a.b.c", 2, "b.c"},
        {"README", 2, ""},
        {"/tmp/", 3, ""},
        {"", 0, ""},
    };

    for (const auto& c : cases) {
        // Printing path and part makes a failure name the exact case.
        EXPECT_EQ(SplitPath(c.path, c.part), c.expected) << c.path << " part " << c.part;
    }
}

// Each test gets its own context and program directory; note and backup share the base name
// "Zettlix", so the note's backup is "Zettlix.BAK".
class MakeBackupTest : public ::testing::Test {
protected:
    test::TestContext t;
    fs::path dir = t.ctx.dirs.programDir;
    fs::path note = dir / "Zettlix.t01";
    fs::path backup = dir / "Zettlix.BAK";
};

// Mode 1 overwrites an older backup with the current file and leaves no "Zettlix.BAK~" beside it.
TEST_F(MakeBackupTest, ModeOneCopiesFileToBackupReplacingOldOne) {
    test::writeFile(note, "neuer Text\r\n");
    test::writeFile(backup, "alter Rest");

    MakeBackup(t.ctx, note, 1);

    EXPECT_EQ(test::readFile(backup), "neuer Text\r\n");
    EXPECT_EQ(test::readFile(note), "neuer Text\r\n");
    EXPECT_FALSE(fs::exists(dir / "Zettlix.BAK~"));
}

TEST_F(MakeBackupTest, ModeZeroOnlyDeletesBackup) {
    test::writeFile(note, "Text");
    test::writeFile(backup, "Sicherung");

    MakeBackup(t.ctx, note, 0);

    EXPECT_FALSE(fs::exists(backup));
    EXPECT_EQ(test::readFile(note), "Text");
}

TEST_F(MakeBackupTest, ModeZeroWithoutBackupChangesNothing) {
    test::writeFile(note, "Text");

    MakeBackup(t.ctx, note, 0);

    // Exactly one entry, the note itself, proves mode 0 created nothing when no backup existed.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

// Without an original, mode 1 still removes the stale backup instead of keeping old contents.
TEST_F(MakeBackupTest, MissingFileLeavesNoBackup) {
    test::writeFile(backup, "Sicherung");

    MakeBackup(t.ctx, note, 1);

    EXPECT_FALSE(fs::exists(backup));
}

TEST_F(MakeBackupTest, FilesDifferingInExtensionShareOneBackup) {
    // The backup name cuts at the first dot and appends ".BAK", so "Zettlix.t01" and "Zettlix.inf"
    // collide, and "a.b.c" becomes "a.BAK".
    EXPECT_EQ(backupPathFor(dir / "Zettlix.t01"), backupPathFor(dir / "Zettlix.inf"));
    EXPECT_EQ(backupPathFor(dir / "a.b.c"), dir / "a.BAK");
}

// Passing the backup path itself must touch it in neither mode, or mode 0 would delete the
// caller's own file.
TEST_F(MakeBackupTest, FileNamedLikeItsBackupIsNeverDeleted) {
    test::writeFile(backup, "eigene Datei");

    MakeBackup(t.ctx, backup, 1);
    MakeBackup(t.ctx, backup, 0);

    EXPECT_EQ(test::readFile(backup), "eigene Datei");
}

TEST_F(MakeBackupTest, ShowsHourglassAndRestoresPointer) {
    test::writeFile(note, "Text");

    MakeBackup(t.ctx, note, 1);

    // The fake pointer records the hourglass first and the default pointer after the copy, in that
    // order.
    EXPECT_EQ(t.pointer.history, (std::vector<Pointer>{Pointer::Hourglass, Pointer::Default}));
}

TEST_F(MakeBackupTest, UnwritableDirectoryIsIgnored) {
    test::writeFile(note, "Text");
    // Removing owner write permission makes the copy fail inside the directory; MakeBackup must
    // swallow that rather than throw.
    fs::permissions(dir, fs::perms::owner_write, fs::perm_options::remove);

    EXPECT_NO_THROW(MakeBackup(t.ctx, note, 1));

    fs::permissions(dir, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(test::readFile(note), "Text");
}

struct ReplaceCase {
    const char* text;
    const char* find;
    const char* with;
    const char* expected;
};

TEST(ReplaceAll, ReplacesWithoutRegardToCase) {
    // Matching ignores case, also for cp1252 umlauts. Inserted text is never searched again, an
    // empty search text leaves the text unchanged, and an empty replacement deletes the match. The
    // cap of length minus one leaves a lone "~" unchanged.
    const ReplaceCase cases[] = {
        {"a~b~c", "~", "\r\n", "a\r\nb\r\nc"},
        {"~", "~", "\r\n", "~"},
        {"", "~", "x", ""},
        {"Tip: gut", "TIP", "Hinweis", "Hinweis: gut"},
        {"aaa", "a", "aa", "aaaaa"},    // inserted text is not searched again; cap 2
        {"~~", "~", "\r\n", "\r\n~"},   // at most length - 1 replacements
        {"x~~y", "~", "|", "x||y"},
        {"abc", "", "X", "abc"},
        {"ÄRGER ärger", "ärger", "Freude", "Freude Freude"},
        {"Hallo Welt", "o", "", "Hall Welt"},
        {"kein Treffer", "z", "y", "kein Treffer"},
    };

    for (const auto& c : cases) {
        // Cases are written in UTF-8 and converted to cp1252, so ReplaceAll works on single-byte
        // text where "Ä" and "ä" are one byte each.
        EXPECT_EQ(ReplaceAll(cp1252::fromUtf8(c.text), cp1252::fromUtf8(c.find),
                             cp1252::fromUtf8(c.with)),
                  cp1252::fromUtf8(c.expected))
            << c.text;
    }
}

struct NumberCase {
    double value;
    const char* expected;
};

TEST(FormatMagnitude, ChoosesPrecisionOrPrefixBySize) {
    // The sign is dropped, so -2500000 gives "2,5 M". Precision is chosen from the unrounded
    // value: below 0.1 three decimals, below 1 two, below 10 one, below 1000 none. From 1000 up, a
    // prefix k to E with one decimal is used. Thus 0.0996 stays in the three-decimal branch and
    // prints "0,100 ", and 999999 prints "1000,0 k". 5e21 lies past E and gets no prefix.
    const NumberCase cases[] = {
        {-2500000, "2,5 M"},
        {1500, "1,5 k"},
        {0.05, "0,050 "},
        {0, "0,000 "},
        {0.0996, "0,100 "},
        {0.5, "0,50 "},
        {1.25, "1,3 "},   // half away from zero
        {0.15, "0,15 "},
        {9.95, "10,0 "},
        {10, "10 "},
        {999.5, "1000 "},
        {1000, "1,0 k"},
        {999999, "1000,0 k"},
        {1.25e9, "1,3 G"},
        {2e12, "2,0 T"},
        {3e15, "3,0 P"},
        {4e18, "4,0 E"},
        {5e21, "5,0 "},
    };

    for (const auto& c : cases) {
        EXPECT_EQ(FormatMagnitude(kGerman, c.value), c.expected) << c.value;
    }
}

TEST(FormatMagnitude, UsesRegionalDecimalSeparator) {
    // Only the separator changes; everything else is copied from the German settings.
    RegionalFormat english = kGerman;
    english.decimalSeparator = '.';

    EXPECT_EQ(FormatMagnitude(english, 1500), "1.5 k");
}

TEST(FormatFixed, RoundsTheDecimalValueHalfAwayFromZero) {
    // Rounding follows the written decimal value, not the binary one: 0.15 is stored slightly
    // below 0.15 yet gives "0,2". -0.01 rounds to zero and loses its minus sign.
    EXPECT_EQ(formatFixed(kGerman, 2.25, 1), "2,3");
    EXPECT_EQ(formatFixed(kGerman, 0.15, 1), "0,2");
    EXPECT_EQ(formatFixed(kGerman, 2.5, 0), "3");
    EXPECT_EQ(formatFixed(kGerman, 99.96, 1), "100,0");
    EXPECT_EQ(formatFixed(kGerman, -1.05, 1), "-1,1");
    EXPECT_EQ(formatFixed(kGerman, -0.01, 1), "0,0");
    EXPECT_EQ(formatFixed(kGerman, 0.0004, 3), "0,000");
    EXPECT_EQ(formatFixed(kGerman, 0.0005, 3), "0,001");
}

TEST(FormatDuration, NamesTheLargestFittingUnit) {
    // The value is made positive first. Up to 60 seconds whole seconds are shown, and a rounded 1
    // (0.6 included) takes the singular "Sekunde". 61 switches to minutes with one decimal. 100000
    // seconds exceeds a day yet still shows as 27,8 hours, while 129600 shows as 1,5 days.
    // 31557600 is 365.25 days and gives "1,0 Jahre".
    const NumberCase cases[] = {
        {-300, "5,0 Minuten"},
        {90, "1,5 Minuten"},
        {60, "60 Sekunden"},
        {61, "1,0 Minuten"},
        {1, "1 Sekunde"},
        {0.6, "1 Sekunde"},
        {0, "0 Sekunden"},
        {7200, "2,0 Stunden"},
        {100000, "27,8 Stunden"},
        {129600, "1,5 Tage"},
        {31557600, "1,0 Jahre"},
    };

    for (const auto& c : cases) {
        EXPECT_EQ(FormatDuration(kGerman, c.value), c.expected) << c.value;
    }
}

TEST(ProperCase, CapitalisesAfterSeparators) {
    // Everything is lowered, then letters after a start, space, hyphen, opening bracket, quote or
    // line break are raised; an apostrophe does not count. After a dot "text" is raised but the
    // three-letter "txt" is not.
    const std::pair<const char*, const char*> cases[] = {
        {"mEIER-müller", "Meier-Müller"},
        {"a", "A"},
        {"ä", "Ä"},
        {"", ""},
        {"hans peter", "Hans Peter"},
        {"datei.txt", "Datei.txt"},
        {"datei.text", "Datei.Text"},
        {"o'neil (usa)", "O'neil (Usa)"},
        {"«zitat» und \"so\"", "«Zitat» Und \"So\""},
        {"zeile\r\nzwei", "Zeile\r\nZwei"},
        {"10°c", "10°C"},
    };

    for (const auto& [in, expected] : cases) {
        EXPECT_EQ(ProperCase(cp1252::fromUtf8(in)), cp1252::fromUtf8(expected)) << in;
    }
}

TEST(FontDescription, ListsSixItems) {
    // The flags print as -1 for true and 0 for false, in field order, each followed by ";". A
    // missing colour drops its field. The colour is printed as a signed 32-bit decimal, so
    // 0x80000008 gives -2147483640.
    FontInfo arial{"Arial", 10, true, false, false, 0};
    FontInfo courier{"Courier New", 9.75, false, true, true, 0x800008};
    FontInfo noColour{"Arial", 12, false, false, false, std::nullopt};
    FontInfo negative{"Arial", 8.25, false, false, false, static_cast<std::int32_t>(0x80000008)};

    EXPECT_EQ(FontDescription(kGerman, arial), "Arial;10;-1;0;0;0;");
    EXPECT_EQ(FontDescription(kGerman, courier), "Courier New;9,75;0;-1;-1;8388616;");
    EXPECT_EQ(FontDescription(kGerman, noColour), "Arial;12;0;0;0;");
    EXPECT_EQ(FontDescription(kGerman, negative), "Arial;8,25;0;0;0;-2147483640;");
}

TEST(FontDescription, WritesSizeOfSinglePrecisionInShortestForm) {
    // Widened to double, the float 10.1 would be 10.100000381...; the shortest form that reads
    // back as the same float is "10,1".
    FontInfo font{"Arial", static_cast<float>(10.1), false, false, false, 0};

    EXPECT_EQ(FontDescription(kGerman, font), "Arial;10,1;0;0;0;0;");
}

TEST(ParseBoolean, ReadsWordsAndNumbers) {
    // Words are matched without regard to case but not padded with spaces, while numbers may be.
    // Numbers use the regional comma and may carry an exponent. They are rounded to an integer and
    // are true only at 1 or -1. 0,5 and 1,5 are false, consistent with rounding half to even (to 0
    // and 2). "1.0" fails because the dot is not the German separator.
    const std::pair<const char*, bool> cases[] = {
        {"Richtig", true},  {"TRUE", true},   {"true", true},   {"falsch", false},
        {"false", false},   {"1", true},      {" 1", true},     {"1 ", true},
        {"-1", true},       {"+1", true},     {"1,0", true},    {"0,6", true},
        {"1,4", true},      {"1,5", false},   {"0,5", false},   {"-0,5", false},
        {"-1,5", false},    {"1e0", true},    {"10E-1", true},  {"0", false},
        {"2", false},       {"", false},      {" ", false},     {"ja", false},
        {"1.0", false},     {"1x", false},    {"1e", false},    {" richtig", false},
        {"- 1", false},     {",", false},
    };

    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(ParseBoolean(kGerman, text), expected) << '"' << text << '"';
    }
}

TEST(ParseBoolean, ReadsNumbers) {
    // The numeric overload follows the same rule: only 1 and -1 are true, so 0.5 is false.
    EXPECT_TRUE(ParseBoolean(1.0));
    EXPECT_TRUE(ParseBoolean(-1));
    EXPECT_FALSE(ParseBoolean(2));
    EXPECT_FALSE(ParseBoolean(0));
    EXPECT_FALSE(ParseBoolean(0.5));
}

TEST(ProgramVersion, BuildsTextAndNumber) {
    // The text is the major number, a dot, the minor number in two digits and the revision in
    // four: 8, 1, 86 gives "8.010086".
    ProgramVersionInfo v = ProgramVersion(Version{8, 1, 86});

    EXPECT_EQ(v.VersionText, "8.010086");
    EXPECT_FLOAT_EQ(v.VersionNumber, 8.010086f);
    EXPECT_EQ(ProgramVersion(Version{8, 12, 1234}).VersionText, "8.121234");
}

TEST(FormatDatePattern, FollowsRegionalPatterns) {
    // d, M and h leave out leading zeros; dd, MM and yyyy pad. dddd and MMMM give German names in
    // cp1252. h is the 12-hour clock, where midnight shows as 12, and H the 24-hour clock. AP and
    // ap give upper- or lower-case markers, and quoted text is copied literally.
    DateTime when{2026, 3, 5, 14, 7, 9};

    EXPECT_EQ(formatRegionalDateTime(kGerman, when), "05.03.2026 14:07:09");
    EXPECT_EQ(formatDatePattern(when, "M/d/yy h:mm:ss AP"), "3/5/26 2:07:09 PM");
    EXPECT_EQ(formatDatePattern(when, "yyyy-MM-dd"), "2026-03-05");
    EXPECT_EQ(formatDatePattern(when, "dddd, d. MMMM yyyy 'um' H 'Uhr'"),
              "Donnerstag, 5. März 2026 um 14 Uhr"_cp);
    EXPECT_EQ(formatDatePattern(DateTime{2026, 3, 5, 0, 5, 0}, "h:mm ap"), "12:05 am");
}

TEST(RunErrorMapping, MapsErrnoToRunTimeNumbers) {
    // 0 and EPIPE both give 75.
    const std::pair<int, int> cases[] = {
        {EACCES, 70}, {EPERM, 70},        {EROFS, 70}, {ENOSPC, 61}, {EDQUOT, 61},
        {ENOENT, 53}, {ENOTDIR, 76},      {EIO, 57},   {ENOMEM, 7},  {EINVAL, 52},
        {EEXIST, 58}, {ENAMETOOLONG, 64}, {EXDEV, 74}, {0, 75},      {EPIPE, 75},
    };

    for (const auto& [err, number] : cases) {
        EXPECT_EQ(runErrorFromErrno(err).number(), number) << err;
    }
}

TEST(RunErrorMapping, MissingDirectoryIsPathNotFound) {
    test::TempDir dir;

    // ENOENT depends on the path: with an existing parent it gives 53, with a missing parent
    // directory 76.
    EXPECT_EQ(runErrorFromErrno(ENOENT, dir.path() / "fehlt.txt").number(), 53);
    EXPECT_EQ(runErrorFromErrno(ENOENT, dir.path() / "weg" / "fehlt.txt").number(), 76);
}

TEST(RunErrorMapping, CarriesGermanDescriptions) {
    // Descriptions are German cp1252 text. The error-code overload uses the same mapping, so
    // permission_denied reads "Zugriff verweigert".
    EXPECT_EQ(RunError(53).description(), "Datei nicht gefunden");
    EXPECT_EQ(RunError(61).description(), "Datenträger voll"_cp);
    EXPECT_EQ(RunError(380).description(), "Unzulässiger Eigenschaftswert"_cp);
    EXPECT_EQ(RunError(999).description(), "Anwendungs- oder objektdefinierter Fehler");
    EXPECT_EQ(runErrorFromErrorCode(std::make_error_code(std::errc::permission_denied))
                  .description(),
              "Zugriff verweigert");
}

TEST(RunErrorMapping, MapsExceptions) {
    fs::filesystem_error fsError("copy", "/nirgends/da/x",
                                 std::make_error_code(std::errc::no_such_file_or_directory));

    // A RunError keeps its number, and a filesystem_error is mapped by its code and path like the
    // missing-directory case. out_of_range derives from logic_error yet gets 9, so it must be
    // matched before the general 5.
    EXPECT_EQ(runErrorFromException(RunError(482)).number(), 482);
    EXPECT_EQ(runErrorFromException(fsError).number(), 76);
    EXPECT_EQ(runErrorFromException(std::bad_alloc()).number(), 7);
    EXPECT_EQ(runErrorFromException(std::out_of_range("x")).number(), 9);
    EXPECT_EQ(runErrorFromException(std::logic_error("x")).number(), 5);
}

} // namespace
} // namespace zettlix
