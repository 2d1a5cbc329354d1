// The load/save file dialog's logic on a fake window: the listing, the information shown for a
// file, both modes, the name field's rules and the overwrite question.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <sys/stat.h>
#include <utime.h>

#include "dialogs/File.h"
#include "fakes/Fakes.h"
#include "runtime/Utilities.h"
#include "support/Cp1252.h"

namespace zettlix::test {
namespace {

namespace fs = std::filesystem;

// Turns a UTF-8 literal into the CP1252 bytes that the dialog's texts and names are compared in.
std::string cp(const char* utf8) {
    return cp1252::fromUtf8(utf8);
}

// Records what the dialog sets on its window. It answers name() and highlighted() from fields that
// a test can also set directly.
class FakeFileView final : public FileView {
public:
    std::string caption;
    std::string nameText;
    bool nameEditable = true;
    int maxLength = 0;
    bool okVisible = true;
    bool okEnabled = true;
    bool selectVisible = true;
    bool selectEnabled = true;
    std::vector<std::string> entries;
    int current = -1;
    int listFocus = 0;
    std::string hinweise;
    std::string info;
    int menus = 0;
    int hides = 0;

    void setCaption(const std::string& text) override { caption = text; }
    std::string name() const override { return nameText; }
    void setName(const std::string& text) override { nameText = text; }
    void setNameEditable(bool editable) override { nameEditable = editable; }
    void setNameMaxLength(int characters) override { maxLength = characters; }
    void setOkVisible(bool visible) override { okVisible = visible; }
    void setOkEnabled(bool enabled) override { okEnabled = enabled; }
    void setSelectVisible(bool visible) override { selectVisible = visible; }
    void setSelectEnabled(bool enabled) override { selectEnabled = enabled; }
    void setEntries(const std::vector<std::string>& names) override { entries = names; }
    int highlighted() const override { return current; }
    void highlight(int index) override { current = index; }
    void focusList() override { ++listFocus; }
    void setHinweise(const std::string& text) override { hinweise = text; }
    void setInfo(const std::string& text) override { info = text; }
    void showMenu() override { ++menus; }
    void hideDialog() override { ++hides; }
    void processEvents() override {}
};

class FileDialog : public ::testing::Test {
protected:
    // Set up as the notebook commands set it up.
    void open(File::Mode mode, const std::string& name, bool readOnly = false) {
        // Each call builds a fresh dialog, so one test can open it several times. "Tips.Inf" is
        // the excluded name in every test.
        dialog = std::make_unique<File>(t.ctx, view, readOnly);
        dialog->Form_Load();
        dialog->setBezeichnung(name);
        dialog->setKuerzel("Inf");
        dialog->setMode(mode);
        dialog->setDirectory(t.ctx.dirs.programDir);
        dialog->setAusschluss("Tips.Inf");
        dialog->Form_Paint();
    }
    // Paths are always under the fake program directory, which the dialog lists.
    fs::path at(const std::string& utf8Name) const { return t.ctx.dirs.programDir / utf8Name; }
    void put(const std::string& utf8Name, const std::string& bytes = "[Allgemein]\r\n") {
        writeFile(at(utf8Name), bytes);
    }
    // Highlights the last entry equal to the given name, or keeps the old highlight if none
    // matches, then fires the list's click handler.
    void pick(const std::string& entry) {
        for (std::size_t i = 0; i < view.entries.size(); ++i) {
            if (view.entries[i] == entry) view.current = static_cast<int>(i);
        }
        dialog->Datei1_Click();
    }
    // Writing the field and then firing Bezeichnung_Change makes the dialog react as it would to
    // typing.
    void typeName(const std::string& text) {
        view.nameText = text;
        dialog->Bezeichnung_Change();
    }

    TestContext t;
    FakeFileView view;
    std::unique_ptr<File> dialog;
};

// Only regular files with the extension ".inf" in any case are listed, sorted without regard to
// case. "Tips.Inf" is listed although it cannot be chosen, while "alt.Infx" and the directory
// "Ordner.inf" are not.
TEST_F(FileDialog, ListsTheInfFilesOfTheProgramDirectoryWhateverTheirCase) {
    put("Zettlix.inf");
    put("projekt.INF");
    put("Tips.Inf");
    put("notiz.txt");
    put("alt.Infx");
    fs::create_directory(at("Ordner.inf"));

    open(File::Mode::Laden, "");

    EXPECT_EQ(view.entries, (std::vector<std::string>{"projekt.INF", "Tips.Inf", "Zettlix.inf"}));
    EXPECT_EQ(view.caption, "Datei laden");
    EXPECT_FALSE(view.nameEditable);
    EXPECT_EQ(view.maxLength, 255);
    EXPECT_EQ(view.current, -1);
    EXPECT_FALSE(view.okEnabled);
}

TEST_F(FileDialog, OpeningHighlightsTheCurrentNotebookWithItsInformation) {
    // In the legacy layout a first line starting with ".." holds the description, and "~" in it
    // marks a line break, as the expected "Mein\r\nBlock" shows.
    put("ZETTLIX.INF", "..Mein~Block\r\n[Allgemein]\r\n");
    const fs::path file = at("ZETTLIX.INF");
    // resize_file pads the file to 1234567 bytes, so the size line reads "1.234.567" with German
    // grouping.
    fs::resize_file(file, 1234567);
    // Written one hour and a half before the fake clock's 13.12.2026 10:30:15.
    std::tm tm{};
    tm.tm_year = 2026 - 1900;
    tm.tm_mon = 11;
    tm.tm_mday = 13;
    tm.tm_hour = 9;
    tm.tm_min = 0;
    tm.tm_sec = 15;
    tm.tm_isdst = -1;
    // mktime reads tm as local time, so the file is 5400 seconds older than the clock and shows as
    // 09:00.
    const utimbuf times{std::mktime(&tm), std::mktime(&tm)};
    ASSERT_EQ(::utime(file.c_str(), &times), 0);

    // "Zettlix" matches "ZETTLIX.INF" without regard to case, and the name field then takes the
    // spelling from disk.
    open(File::Mode::Laden, "Zettlix");

    EXPECT_EQ(view.current, 0);
    EXPECT_TRUE(view.okEnabled);
    EXPECT_EQ(view.nameText, "ZETTLIX");
    EXPECT_EQ(view.hinweise, cp1252::fromUtf8(file.native()) + "\r\nVom: 13.12.2026 09:00 - " +
                                 Z_Alles::FormatDuration(t.ctx.regional, 5400) + " alt\r\n" +
                                 cp("Größe: 1.234.567 Bytes"));
    EXPECT_EQ(view.info, "Mein\r\nBlock");
}

// The INI layout takes Info from [Allgemein] even after another section, and the 250-character
// legacy line is cut to 199. An empty file gives no description, and since groupedNumber(0) is
// empty, nothing stands between "Größe:" and "Bytes".
TEST_F(FileDialog, DescriptionFromEitherLayoutCutAt199) {
    put("Neu.inf", "[Note01]\r\nHeader=x\r\n[Allgemein]\r\nInfo=Neuer Block\r\n");
    put("Alt.inf", ".." + std::string(250, 'a') + "\r\n");
    put("Leer.inf", "");
    open(File::Mode::Laden, "");

    pick("Neu.inf");
    const std::string iniLayout = view.info;
    pick("Alt.inf");
    const std::string legacy = view.info;
    pick("Leer.inf");

    EXPECT_EQ(iniLayout, "Neuer Block");
    EXPECT_EQ(legacy, std::string(199, 'a'));
    EXPECT_EQ(view.info, "");
    EXPECT_NE(view.hinweise.find(cp("\r\nGröße:  Bytes")), std::string::npos);
}

// "TIPS.INF" is refused like "Tips.Inf": the highlight is dropped, OK stays off and the info label
// says the file is not valid. Each round removes its file, so the next listing holds only one tips
// file.
TEST_F(FileDialog, TheTipsFileCannotBeChosenInAnyCase) {
    for (const char* tips : {"Tips.Inf", "TIPS.INF"}) {
        put(tips);
        open(File::Mode::Laden, "");

        pick(tips);

        EXPECT_EQ(view.current, -1) << tips;
        EXPECT_EQ(view.info, cp("Keine gültige Datei.")) << tips;
        EXPECT_FALSE(view.okEnabled) << tips;
        fs::remove(at(tips));
    }
}

// Picking the tips file after another file also blanks the path, date and size shown for that
// file.
TEST_F(FileDialog, TheTipsFileClearsTheInformationOfTheFileBefore) {
    put("Projekt.inf");
    put("Tips.Inf");
    open(File::Mode::Laden, "");
    pick("Projekt.inf");
    const bool shownBefore = !view.hinweise.empty();

    pick("Tips.Inf");

    EXPECT_TRUE(shownBefore);
    EXPECT_EQ(view.hinweise, "");
    EXPECT_EQ(view.info, cp("Keine gültige Datei."));
}

// Only the whole name counts: "s.inf" ends like "Tips.Inf" and "AlteTips.inf" contains "Tips", yet
// both are chosen normally.
TEST_F(FileDialog, NamesThatOnlyOverlapTheTipsFileStayChoosable) {
    put("s.inf");
    put("AlteTips.inf");
    open(File::Mode::Laden, "");

    pick("s.inf");
    const std::string first = view.nameText;
    pick("AlteTips.inf");

    EXPECT_EQ(first, "s");
    EXPECT_EQ(view.nameText, "AlteTips");
    EXPECT_TRUE(view.okEnabled);
}

// In load mode the name field passes its focus to the list. A double click returns the name
// without extension and the full path, then hides the dialog without asking anything.
TEST_F(FileDialog, LoadModeSendsTheFocusToTheListAndReturnsTheHighlightedFile) {
    put("Projekt.inf");
    open(File::Mode::Laden, "");
    pick("Projekt.inf");

    dialog->Bezeichnung_GotFocus();
    dialog->Datei1_DblClick();

    EXPECT_EQ(view.listFocus, 1);
    ASSERT_TRUE(dialog->result());
    EXPECT_EQ(dialog->result()->name, "Projekt");
    EXPECT_EQ(dialog->result()->path, at("Projekt.inf"));
    EXPECT_EQ(view.hides, 1);
    EXPECT_TRUE(t.prompts.messages.empty());
}

// OK and select are both off while the name is empty and both on once it holds text.
TEST_F(FileDialog, SaveModeWaitsForANameBeforeOk) {
    open(File::Mode::Speichern, "");
    const bool okAtFirst = view.okEnabled || view.selectEnabled;

    typeName("Neu");
    const bool okWithName = view.okEnabled && view.selectEnabled;
    typeName("");

    EXPECT_EQ(view.caption, "Datei speichern unter");
    EXPECT_TRUE(view.nameEditable);
    EXPECT_FALSE(okAtFirst);
    EXPECT_TRUE(okWithName);
    EXPECT_FALSE(view.okEnabled);
    EXPECT_FALSE(view.selectEnabled);
}

TEST_F(FileDialog, TheNameFieldReplacesCharactersThatCannotBeInANotebookName) {
    // Each listed punctuation character, "/", "." and the NUL byte become "_". Umlauts and "-"
    // stay, and a name longer than 255 characters is cut to 255.
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"Mein Block.alt", "Mein_Block_alt"},
        {cp("a*b?c\\d,e;f:g|h^i´j`k"), "a_b_c_d_e_f_g_h_i_j_k"},
        {"a/b", "a_b"},
        {std::string("a\0b", 3), "a_b"},
        {cp("Büro-Ärger_1"), cp("Büro-Ärger_1")},
        {std::string(300, 'x'), std::string(255, 'x')},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(File::cleanName(c.in), c.out) << c.in;
    }
}

// After OK the name field shows the full path the notebook goes to, with ".Inf" added to the
// cleaned name.
TEST_F(FileDialog, PastedTextIsCleanedAndOkReturnsThatName) {
    open(File::Mode::Speichern, "");

    typeName("Mein Block.alt");
    dialog->befOk_Click();

    EXPECT_EQ(view.nameText, cp1252::fromUtf8(at("Mein_Block_alt.Inf").native()));
    ASSERT_TRUE(dialog->result());
    EXPECT_EQ(dialog->result()->name, "Mein_Block_alt");
    EXPECT_EQ(dialog->result()->path, at("Mein_Block_alt.Inf"));
}

// Answers are used in order: No keeps the dialog open with no result and the typed name, and Yes
// then accepts. The question names the file as it exists on disk, "ZETTLIX.INF", not the typed
// "zettlix", and each question comes with a beep.
TEST_F(FileDialog, OverwriteQuestionIsAboutTheFileTheCallerUses) {
    put("ZETTLIX.INF");
    open(File::Mode::Speichern, "");
    t.prompts.answers = {Answer::No, Answer::Yes};

    typeName("zettlix");
    dialog->befOk_Click();
    const bool keptAfterNo = !dialog->result() && view.hides == 0 && view.nameText == "zettlix";
    dialog->befOk_Click();

    EXPECT_TRUE(keptAfterNo);
    ASSERT_EQ(t.prompts.messages.size(), 2u);
    const MessageRequest& asked = t.prompts.messages[0];
    EXPECT_EQ(asked.title, "Datei speichern unter");
    EXPECT_EQ(asked.text, cp("Datei »") + cp1252::fromUtf8(at("ZETTLIX.INF").native()) +
                              cp("« besteht bereits.\r\n\r\nMöchten Sie, dass diese Datei "
                                 "überschrieben wird?"));
    EXPECT_EQ(asked.buttons, Buttons::YesNo);
    EXPECT_EQ(asked.defaultButton, 2); // Enter alone keeps the existing notebook
    EXPECT_EQ(asked.icon, Icon::Exclamation);
    EXPECT_EQ(t.sound.beeps, (std::vector<Beep>{Beep::Question, Beep::Question}));
    ASSERT_TRUE(dialog->result());
    EXPECT_EQ(dialog->result()->name, "zettlix");
}

// Even here the question names the existing "Zettlix.Inf", and No leaves no result.
TEST_F(FileDialog, ANameWithADotCannotSlipPastTheQuestion) {
    put("Zettlix.Inf");
    open(File::Mode::Speichern, "");
    t.prompts.answers = {Answer::No};

    // Set without the field's change event, as a caller's preset would be.
    view.nameText = "Zettlix.alt";
    dialog->befOk_Click();

    ASSERT_EQ(t.prompts.messages.size(), 1u);
    EXPECT_NE(t.prompts.messages[0].text.find("Zettlix.Inf"), std::string::npos);
    EXPECT_FALSE(dialog->result());
}

// hinweise is preset so the test can see it cleared. The excluded name is refused in any case,
// with no question and without hiding the dialog.
TEST_F(FileDialog, SaveModeRefusesTheExcludedName) {
    put("Tips.Inf");
    open(File::Mode::Speichern, "");

    view.hinweise = "vorher";
    typeName("tips");
    dialog->befOk_Click();

    EXPECT_FALSE(dialog->result());
    EXPECT_EQ(view.hides, 0);
    EXPECT_EQ(view.info, cp("Keine gültige Datei."));
    EXPECT_EQ(view.hinweise, "");
    EXPECT_TRUE(t.prompts.messages.empty());
}

// In read-only save mode OK and select are hidden and a double click returns nothing. Cancel
// clears the name field and hides the dialog.
TEST_F(FileDialog, ReadOnlySaveModeOffersOnlyCancel) {
    put("Projekt.inf");
    open(File::Mode::Speichern, "Projekt", true);

    dialog->Datei1_DblClick();
    dialog->befAbbruch_Click();

    EXPECT_FALSE(view.okVisible);
    EXPECT_FALSE(view.selectVisible);
    EXPECT_FALSE(dialog->result());
    EXPECT_EQ(view.nameText, "");
    EXPECT_EQ(view.hides, 1);
}

// Read-only load mode disables only select, and a double click still returns the notebook.
TEST_F(FileDialog, ReadOnlyLoadModeStillOpensThroughOk) {
    put("Projekt.inf");
    open(File::Mode::Laden, "Projekt", true);

    dialog->Datei1_DblClick();

    EXPECT_FALSE(view.selectEnabled);
    ASSERT_TRUE(dialog->result());
    EXPECT_EQ(dialog->result()->name, "Projekt");
}

// Mouse button 2 opens the menu and button 1 does not. Leaving the list empties both labels, and
// the close box hides the dialog with no result.
TEST_F(FileDialog, MenuLeavingTheListAndTheCloseBox) {
    put("Projekt.inf");
    open(File::Mode::Laden, "Projekt");

    dialog->Datei1_MouseUp(1);
    dialog->Datei1_MouseUp(2);
    dialog->Datei1_LostFocus();
    const bool labelsEmpty = view.hinweise.empty() && view.info.empty();
    dialog->Form_QueryUnload();

    EXPECT_EQ(view.menus, 1);
    EXPECT_TRUE(labelsEmpty);
    EXPECT_FALSE(dialog->result());
    EXPECT_EQ(view.hides, 1);
}

// Zero gives an empty text rather than "0", which is why an empty file shows no size.
TEST(GroupedNumber, ThousandsSeparatedAndNothingForZero) {
    const RegionalFormat german = RegionalFormat::german();
    EXPECT_EQ(groupedNumber(german, 0), "");
    EXPECT_EQ(groupedNumber(german, 999), "999");
    EXPECT_EQ(groupedNumber(german, 1000), "1.000");
    EXPECT_EQ(groupedNumber(german, 1234567), "1.234.567");
}

} // namespace
} // namespace zettlix::test
