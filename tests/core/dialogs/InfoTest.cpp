// Tests of the about box: version line with the program file's date, the lines of SysInfo with
// pinned directories and drive types, the title's size rule, closing keys and the statistics.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "dialogs/Info.h"
#include "fakes/Fakes.h"
#include "runtime/ConfigStore.h"
#include "support/Cp1252.h"

namespace zettlix {
namespace {

using namespace zettlix::literals;
namespace fs = std::filesystem;

// Keeps the last text given to each field and counts closeDialog calls, so a test can tell a
// single close from none.
class FakeInfoView final : public InfoView {
public:
    std::string caption;
    std::string makerNote;
    std::string secondNote;
    std::string sysInfo;
    int closed = 0;

    void setCaption(const std::string& text) override { caption = text; }
    void setMakerNote(const std::string& text) override { makerNote = text; }
    void setSecondNote(const std::string& text) override { secondNote = text; }
    void setSysInfo(const std::string& text) override { sysInfo = text; }
    void closeDialog() override { ++closed; }
};

// 24.06.2026 12:00 UTC: the same calendar day in every time zone from -11 to +11 hours.
constexpr time_t kProgramFileTime = 1782302400;

// Sets both access and modification time to the same second; flag 0 follows a symbolic link to its
// target.
void setModificationTime(const fs::path& file, time_t when) {
    const struct timespec times[2] = {{when, 0}, {when, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
}

// A context with a stored user name (UserName would otherwise ask) and a program file.
struct InfoFixture {
    test::TestContext t;
    FakeInfoView view;
    fs::path programFile = t.root.path() / "bin" / "zettlix";
    fs::path currentDir = t.root.path() / "Büro Ordner";
    std::vector<fs::path> asked;

    InfoFixture() {
        // Stores a user name up front, so building the SysInfo lines needs no prompt.
        Z_Alles::IniWrite(t.ctx, {}, "Allgemein", "User", "Anna");
        fs::create_directories(programFile.parent_path());
        test::writeFile(programFile, "ELF");
        // A fixed modification time makes the caption's date independent of when the test runs.
        setModificationTime(programFile, kProgramFileTime);
    }

    Info info(DriveType currentType = DriveType::Fixed) {
        // The callback records each directory it is asked about. Only currentDir gets the chosen
        // type; every other directory reports Fixed.
        InfoSources sources{programFile, currentDir, [this, currentType](const fs::path& dir) {
                                asked.push_back(dir);
                                return dir == currentDir ? currentType : DriveType::Fixed;
                            }};
        return Info(t.ctx, view, sources);
    }
};

TEST(Info, CaptionIsTheVersionLineWithTheProgramFilesDate) {
    InfoFixture f;
    Info info = f.info();

    info.Form_Load();

    // The date is the program file's modification day, written as day.month.year after " vom ".
    EXPECT_EQ(f.view.caption, "Zettlix, Version 32-Bit 8.02.0000 vom 24.06.2026");
}

TEST(Info, MissingProgramFileLeavesOutTheDate) {
    InfoFixture f;
    // Without the program file there is no date, and the " vom" part is left out too.
    fs::remove(f.programFile);
    Info info = f.info();

    info.Form_Load();

    EXPECT_EQ(f.view.caption, "Zettlix, Version 32-Bit 8.02.0000");
}

TEST(Info, VersionPadsMinorToTwoAndRevisionToFourDigits) {
    InfoFixture f;
    // Version{8, 1, 86} becomes "8.01.0086": the minor number is padded to two digits and the
    // revision to four.
    f.t.ctx.version = Version{8, 1, 86};
    fs::remove(f.programFile);

    EXPECT_EQ(f.info().versionLine(), "Zettlix, Version 32-Bit 8.01.0086");
}

TEST(Info, SysInfoNamesUserDirectoriesDriveTypesAndVersion) {
    InfoFixture f;
    f.t.ctx.dirs.programDir = f.t.root.path() / "Programm";
    // Remote for the current directory yields "Netzwerk-Ordner". The program directory falls back
    // to Fixed and yields "Festplatten-Ordner".
    Info info = f.info(DriveType::Remote);

    info.Form_Load();

    // Directories are shown in lower case in Windows-1252, so the expected text lowers the root
    // the same way, and "Büro Ordner" appears as "büro ordner".
    const std::string root = cp1252::lower(cp1252::fromUtf8(f.t.root.path().string()));
    EXPECT_EQ(f.view.sysInfo, "Benutzername oder Rechnerstation: Anna\r\n"
                              "Aktueller Netzwerk-Ordner: " + root + "/büro ordner\r\n"_cp +
                              "Programm Festplatten-Ordner: " + root + "/programm\r\n"
                              "\r\n"
                              "Version 32-Bit\r\n"
                              "8.02.0000\r\n");
    // The current directory's drive type is asked first, then the program directory's.
    EXPECT_EQ(f.asked, (std::vector<fs::path>{f.currentDir, f.t.ctx.dirs.programDir}));
}

TEST(Info, DirectoryWithATildeIsShownAsItIs) {
    InfoFixture f;
    // Changed after the fixture is built; this still works because info() reads currentDir only
    // when it is called.
    f.currentDir = "/srv/~notizen";

    const std::string text = f.info().sysInfo();

    EXPECT_NE(text.find("Aktueller Festplatten-Ordner: /srv/~notizen\r\n"), std::string::npos)
        << text;
}

TEST(Info, UnknownDriveShowsAQuestionMark) {
    InfoFixture f;

    // A drive type with no caption of its own is shown as "?" in place of the drive word.
    const std::string text = f.info(DriveType::NoRootDir).sysInfo();

    EXPECT_NE(text.find("Aktueller ?-Ordner: "), std::string::npos) << text;
}

TEST(Info, NotesAreFilledAndTheMakersNoteBreaksAtTilde) {
    InfoFixture f;
    Info info = f.info();

    info.Form_Load();

    EXPECT_EQ(f.view.makerNote, Info::makerNote());
    // Each "~" in the maker's note becomes a CR LF line break, so no tilde remains.
    EXPECT_EQ(f.view.makerNote.find('~'), std::string::npos);
    EXPECT_NE(f.view.makerNote.find("\r\n"), std::string::npos);
    EXPECT_FALSE(f.view.secondNote.empty());
}

TEST(Info, SpaceEscapeAndEnterCloseOtherKeysDoNot) {
    const struct {
        int key;
        bool closes;
    } cases[] = {{32, true}, {27, true}, {13, true}, {65, false}, {9, false}, {0, false}};
    for (const auto& c : cases) {
        InfoFixture f;
        Info info = f.info();

        // The return value says whether the key was used; it is true exactly when the dialog
        // closes.
        const bool used = info.Form_KeyDown(c.key);

        EXPECT_EQ(used, c.closes) << c.key;
        EXPECT_EQ(f.view.closed, c.closes ? 1 : 0) << c.key;
    }
}

TEST(Info, DoubleClickShowsTheStatisticsWithoutASound) {
    InfoFixture f;
    Info info = f.info();

    // Shows the statistics message box; the sound fake records neither a beep nor a played sound.
    info.bezHinweis2_DblClick();

    ASSERT_EQ(f.t.prompts.messages.size(), 1u);
    const MessageRequest& box = f.t.prompts.messages[0];
    EXPECT_EQ(box.title, "Zettlix, Anwender-Statistik");
    EXPECT_EQ(box.text, "Sorry, aber keine Datengrundlage vorhanden.");
    EXPECT_EQ(box.buttons, Buttons::Ok);
    EXPECT_EQ(box.icon, Icon::Information);
    EXPECT_TRUE(f.t.sound.beeps.empty());
    EXPECT_TRUE(f.t.sound.played.empty());
}

// Text that is 100 twips wide per point and character, 20 twips high per point.
std::function<TextExtent(double)> measureName(int characters) {
    // Example: measureName(20) at 24 points is 24 * 100 * 20 = 48000 twips wide and 480 high.
    return [characters](double size) {
        return TextExtent{size * 100 * characters, size * 20};
    };
}

TEST(InfoTitle, ShortNameIsDrawnAtFortyFivePoints) {
    // At 45 points one character is 4500 wide and fits within 7200 less the 1800 margin. It is
    // centred at x = (7200 - 4500) / 2 = 1350.
    const TitlePlacement p = Info::placeTitle(7200, 24, measureName(1));

    EXPECT_DOUBLE_EQ(p.size, 45);
    EXPECT_DOUBLE_EQ(p.x, (7200 - 4500) / 2.0);
    EXPECT_DOUBLE_EQ(p.y, (1200 - 900) / 2.0);
}

TEST(InfoTitle, LongNameShrinksToTheWindowLessItsMargin) {
    const TitlePlacement p = Info::placeTitle(7200, 24, measureName(20));

    // Twenty characters are 48000 wide at 24 points; scaling to the 5400 available gives 24 * 5400
    // / 48000 = 2.7 points, starting at half the margin, x = 900.
    EXPECT_DOUBLE_EQ(p.size, 24 * (7200 - 1800) / (24 * 2000.0));
    EXPECT_DOUBLE_EQ(p.x, 900);
}

TEST(InfoTitle, WindowTooNarrowOrNameUnmeasurableKeepsTheCurrentSize) {
    // A width of 1500 is less than the 1800 margin, and a zero-width name gives no scale, so both
    // keep the current 24 points.
    EXPECT_DOUBLE_EQ(Info::placeTitle(1500, 24, measureName(7)).size, 24);
    EXPECT_DOUBLE_EQ(Info::placeTitle(7200, 24, measureName(0)).size, 24);
}

} // namespace
} // namespace zettlix
