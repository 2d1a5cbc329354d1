// The main window's logic against the fake view: start-up, layout, slots, shut-down.
#include <gtest/gtest.h>

#include "fakes/FakeMainView.h"
#include "fakes/Fakes.h"
#include "runtime/ConfigStore.h"
#include "shell/Main.h"
#include "support/Cp1252.h"

namespace zettlix {
namespace {

using namespace zettlix::literals;
using test::FakeMainView;
using test::TestContext;

std::string setting(const Context& ctx, std::string_view key) {
    return Z_Alles::IniRead(ctx, {}, {}, key, "<none>");
}

// Tests call this before Form_Load or RestoreLastState so Main finds the value when it reads its
// settings.
void put(const Context& ctx, std::string_view key, std::string_view value) {
    Z_Alles::IniWrite(ctx, {}, {}, key, value);
}

// main is declared last, so it is destroyed first, while the context and the fake view it was
// built on still exist.
struct MainFixture {
    TestContext t;
    FakeMainView view;
    std::unique_ptr<Main> main;

    // The change hook is set only after Main exists because it calls into main; from then on every
    // edit through editorWidget reaches Text_Change.
    explicit MainFixture(std::vector<std::string> args = {}) {
        view.frame = Rect{120, 480, 2000, 5000};
        main = std::make_unique<Main>(t.ctx, view, std::move(args));
        view.editorWidget.onChange = [this] { main->Text_Change(); };
    }
    // Notebook files such as Zettlix.inf and the note files Zettlix.t01 and up live in this
    // folder, as the tests below use them.
    std::filesystem::path programFile(const std::string& name) const {
        return t.ctx.dirs.programDir / name;
    }
};

// With no arguments and no settings, loading opens the notebook named Zettlix on note 1.
TEST(MainStartup, OpensTheDefaultNotebookReadyWithTheFirstNote) {
    MainFixture f;

    f.main->Form_Load();

    EXPECT_EQ(f.main->state().notebookName, "Zettlix");
    EXPECT_EQ(f.view.caption, "Zettlix Zettlix");
    EXPECT_EQ(f.main->state().currentNote, 1);
    EXPECT_EQ(f.view.selectedSlot, 1);
    EXPECT_EQ(f.view.statusHistory.front(), "Bereit");
    EXPECT_EQ(f.view.scroll, 1);
    EXPECT_EQ(f.main->state().versionText, "8.020000");
    EXPECT_EQ(f.main->helpFile(), f.t.ctx.dirs.programDir / "Zettlix.hlp");
    EXPECT_FALSE(f.main->state().modified);
    ASSERT_FALSE(f.t.pointer.history.empty());
    // The load starts with the hourglass pointer and ends with the default one, so the first and
    // last pointers are checked, not the whole history.
    EXPECT_EQ(f.t.pointer.history.front(), Pointer::Hourglass);
    EXPECT_EQ(f.t.pointer.pointer, Pointer::Default);
}

// The cases show that zero, an absent setting and non-numeric text choose editor 0, while 1, 1
// with a leading space and -1 choose editor 1.
TEST(MainStartup, ChoosesTheEditorByWordWrap) {
    const std::pair<const char*, int> cases[] = {
        {nullptr, 0}, {"0", 0}, {"1", 1}, {" 1", 1}, {"-1", 1}, {"nein", 0}};
    for (const auto& [value, editor] : cases) {
        MainFixture f;
        if (value) put(f.t.ctx, "WordWrap", value);

        f.main->Form_Load();

        EXPECT_EQ(f.view.chosenEditor, editor) << (value ? value : "absent");
        EXPECT_EQ(f.main->state().activeEditor, editor);
    }
}

// The cases show the Datei= token matched in any letter case and in any argument position, with
// the folder and the .inf extension taken off, Cp1252 bytes kept, and an empty value giving the
// name 1.
TEST(MainStartup, NotebookNameComesFromTheDateiToken) {
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{}, "Zettlix"},
        {{"Datei=Projekt"}, "Projekt"},
        {{"DATEI=/home/anna/Notizen/Projekt.inf"}, "Projekt"},
        {{"--x", "datei=Büro"_cp}, "Büro"_cp},
        {{"Datei="}, "1"},
    };
    for (const auto& [args, name] : cases) {
        MainFixture f(args);

        f.main->Form_Load();

        EXPECT_EQ(f.main->state().notebookName, name);
    }
}

// The upper-case /ReadOnly form is tested here; other tests use plain readonly.
TEST(MainStartup, ReadOnlyRunLocksMenusAndToolbarBeforeTheNotebookOpens) {
    MainFixture f({"/ReadOnly"});

    f.main->Form_Load();

    EXPECT_TRUE(f.main->state().readOnly);
    EXPECT_EQ(f.view.caption, "Zettlix Zettlix - nur Leserechte");
    for (const char* menu : {"PulLoeschen", "PulKennwortEingeben", "PulUmbennen",
                             "mnuSpeichernAls", "mnuNBanlegen", "mnuNBbeschreiben"})
        EXPECT_FALSE(f.view.menuEnabled.at(menu)) << menu;
    EXPECT_FALSE(f.view.menuVisible.at("PulBearbeiten"));
    for (const std::string& key : {"Ausschneiden"_cp, "Kopieren"_cp, "Einfügen"_cp, "Datum"_cp,
                                   "OrdnenAZ"_cp, "Schrift"_cp, "Umbenennen"_cp})
        EXPECT_FALSE(f.view.toolbarEnabled.at(key)) << key;
    // A count of zero means the end button is never touched, neither enabled nor disabled, so it
    // stays usable.
    EXPECT_EQ(f.view.toolbarEnabled.count("Ende"), 0u);
    // No notebook file appears in the program folder, so a read-only start writes nothing there.
    EXPECT_FALSE(std::filesystem::exists(f.programFile("Zettlix.inf")));
}

// 300 characters exceed the 255-byte name limit of common file systems; one message is expected,
// and the default notebook opens with its normal caption.
TEST(MainStartup, NotebookNameTooLongForTheFileSystemOpensZettlixInstead) {
    MainFixture f({"Datei=" + std::string(300, 'n')});

    f.main->Form_Load();

    EXPECT_EQ(f.main->state().notebookName, "Zettlix");
    ASSERT_EQ(f.t.prompts.messages.size(), 1u);
    EXPECT_NE(f.t.prompts.messages[0].text.find("zu lang"), std::string::npos);
    EXPECT_EQ(f.view.caption, "Zettlix Zettlix");
}

// A notebook file on a share that is not mounted: shown read-only instead of being replaced.
TEST(MainStartup, NotebookFileAsDanglingLinkOpensReadOnly) {
    MainFixture f;
    // std::filesystem::exists follows the link and reports false here, so only a look at the link
    // itself tells this case apart from a notebook that does not exist yet.
    std::filesystem::create_symlink("/nicht/eingehaengt/Zettlix.inf",
                                    f.programFile("Zettlix.inf"));

    f.main->Form_Load();

    EXPECT_TRUE(f.main->state().readOnly);
    EXPECT_FALSE(f.view.menuEnabled.at("PulLoeschen"));
    EXPECT_EQ(f.view.caption, "Zettlix Zettlix - nur Leserechte");
    // The link is still a link afterwards, so the notebook file was not replaced.
    EXPECT_TRUE(std::filesystem::is_symlink(f.programFile("Zettlix.inf")));
    EXPECT_EQ(f.t.prompts.messages.size(), 1u);
}

TEST(MainStartup, FirstPaintShowsTipsOnceUnlessAutoTipIsOff) {
    // The empty entry stands for no AutoTip setting at all, since only a non-empty value is
    // written.
    for (const char* autoTip : {"", "0"}) {
        MainFixture f;
        if (*autoTip) put(f.t.ctx, "AutoTip", autoTip);
        int tips = 0;
        // setCommand swaps the tips command for a counter, so the test sees how often the first
        // paint runs it.
        f.main->setCommand("mnuTips", [&] { ++tips; });

        f.main->Form_Paint();
        f.main->Form_Paint();

        EXPECT_EQ(tips, *autoTip ? 0 : 1) << autoTip;
    }
}

// Worked numbers: frame height 6300 - 480 - 350 = 5470, frame width 9480 / 4.2 ≈ 2257.14, editor
// left 240 + 2257.14 = 2497.14 and editor width 9480 - 2497.14 - 120 ≈ 6862.86.
TEST(MainLayout, FitsFrameEditorAndInfoToTheInnerArea) {
    MainFixture f;
    f.view.window = Rect{0, 0, 9600, 7200};
    f.view.innerW = 9480;
    f.view.innerH = 6300;

    f.main->Form_Resize();

    const double frameWidth = 9480 / 4.2;
    EXPECT_DOUBLE_EQ(f.view.frame.height, 6300 - 480 - 350);
    EXPECT_DOUBLE_EQ(f.view.frame.width, frameWidth);
    EXPECT_DOUBLE_EQ(f.view.scrollBarWidth, frameWidth);
    EXPECT_DOUBLE_EQ(f.view.editorRect.left, 240 + frameWidth);
    EXPECT_DOUBLE_EQ(f.view.editorRect.top, 480);
    EXPECT_DOUBLE_EQ(f.view.editorRect.width, 9480 - (240 + frameWidth) - 120);
    EXPECT_DOUBLE_EQ(f.view.editorRect.height, 5470);
    EXPECT_DOUBLE_EQ(f.view.infoLeft, f.view.editorRect.left);
    EXPECT_DOUBLE_EQ(f.view.infoWidth, f.view.editorRect.width);
    EXPECT_EQ(f.main->state().visibleSlots, 17); // 5470 / 300 - 1 = 17.2
}

// One window too low and one too narrow: in both, Resize leaves the frame as it was and counts
// slots from its 1950 height.
TEST(MainLayout, SmallWindowKeepsGeometryAndOnlyRecountsSlots) {
    const Rect sizes[] = {{0, 0, 9600, 3000}, {0, 0, 3950, 7200}};
    for (const Rect& window : sizes) {
        MainFixture f;
        f.view.window = window;
        f.view.frame = Rect{120, 480, 2000, 1950};

        f.main->Form_Resize();

        EXPECT_DOUBLE_EQ(f.view.frame.width, 2000);
        EXPECT_DOUBLE_EQ(f.view.frame.height, 1950);
        // An editor width of zero shows the editor rectangle was not laid out at all.
        EXPECT_DOUBLE_EQ(f.view.editorRect.width, 0);
        EXPECT_EQ(f.main->state().visibleSlots, 6); // 1950 / 300 - 1 = 5.5, to even
    }
}

// With the scroll at 45 and 10 visible slots only 45 to 50 are shown, because there are 50 slots;
// each top is (slot - scroll) * 300 + 120, so slot 50 sits at 1620.
TEST(MainLayout, LayoutSlotsShowsOnlyTheSlotsFromTheScrollPosition) {
    MainFixture f;
    f.main->state().visibleSlots = 10;
    f.view.scroll = 45;

    f.main->LaufNotizAtTop_Change();

    for (int i = 1; i <= 50; ++i)
        EXPECT_EQ(f.view.slotStates[static_cast<std::size_t>(i)].visible, i >= 45) << i;
    EXPECT_DOUBLE_EQ(f.view.slotStates[45].top, 120);
    EXPECT_DOUBLE_EQ(f.view.slotStates[50].top, 5 * 300 + 120);
}

// A 2-byte file counts as empty and a 3-byte one as text; the upper-case ZETTLIX.T03 still counts,
// so the lookup ignores case, and the missing t04 is marked empty.
TEST(MainSlots, MarkSlotsColoursBySizeOfTheNoteFile) {
    MainFixture f;
    test::writeFile(f.programFile("Zettlix.t01"), "ab");
    test::writeFile(f.programFile("Zettlix.t02"), "abc");
    test::writeFile(f.programFile("ZETTLIX.T03"), "Text aus Windows");

    f.main->MarkSlots();

    EXPECT_EQ(f.view.slotStates[1].foreColor, Main::kSlotEmptyColor);
    EXPECT_EQ(f.view.slotStates[2].foreColor, Main::kSlotTextColor);
    EXPECT_EQ(f.view.slotStates[3].foreColor, Main::kSlotTextColor);
    EXPECT_EQ(f.view.slotStates[4].foreColor, Main::kSlotEmptyColor);
    EXPECT_EQ(f.view.slotStates[4].backColor, kSystemButtonFace);
}

// OptMarkLeere 0 stops marking empty slots, and OptBackcolor 1 lets per-note back colours show.
TEST(MainSlots, MarkSlotsWithoutMarkingAndWithBackColours) {
    MainFixture f;
    put(f.t.ctx, "OptMarkLeere", "0");
    put(f.t.ctx, "OptBackcolor", "1");
    // Unlike put(), this writes into the notebook file itself, under the section of note 5.
    Z_Alles::IniWrite(f.t.ctx, f.programFile("Zettlix.inf"), "Note05", "BackColor", "65535");

    f.main->MarkSlots();

    for (int i = 1; i <= 50; ++i)
        EXPECT_EQ(f.view.slotStates[static_cast<std::size_t>(i)].foreColor, Main::kSlotTextColor);
    EXPECT_EQ(f.view.slotStates[5].backColor, 65535);
    EXPECT_EQ(f.view.slotStates[6].backColor, kSystemButtonFace);
}

// The typed text goes to t01 exactly as typed, before the chosen note is loaded and the modified
// flag is cleared.
TEST(MainSlots, ClickSavesTheNoteLeftAndLoadsTheChosenOne) {
    MainFixture f;
    f.main->Form_Load();
    f.view.editorWidget.userTypes("Einkauf: Käse"_cp);
    test::writeFile(f.programFile("Zettlix.t02"), "Zweite\r\n");

    f.main->OptNotiz_Click(2);

    EXPECT_EQ(test::readFile(f.programFile("Zettlix.t01")), "Einkauf: Käse"_cp);
    EXPECT_EQ(f.main->state().currentNote, 2);
    EXPECT_EQ(f.view.selectedSlot, 2);
    EXPECT_EQ(f.view.editorWidget.text(), "Zweite\r\n");
    EXPECT_FALSE(f.main->state().modified);
    // At least one start of the mark timer is required, so slot colours are refreshed after the
    // save; starts during loading are not counted exactly.
    EXPECT_GE(f.view.slotMarkTimerStarts, 1);
}

// The file holds neu without a line break while the editor shows neu followed by CRLF, so loading
// adds a final line break only when the text lacks one, as Zweite followed by CRLF stays
// unchanged.
TEST(MainSlots, ClickOnTheCurrentSlotReloadsItFromDisk) {
    MainFixture f;
    f.main->Form_Load();
    f.view.editorWidget.userTypes("neu");

    f.main->OptNotiz_Click(1);

    EXPECT_EQ(test::readFile(f.programFile("Zettlix.t01")), "neu");
    EXPECT_EQ(f.view.editorWidget.text(), "neu\r\n");
}

TEST(MainSlots, RightClickSelectsAndRenamesUnlessReadOnly) {
    for (bool readOnly : {false, true}) {
        // The lower-case readonly argument without a slash switches read-only on too.
        MainFixture f(readOnly ? std::vector<std::string>{"readonly"} : std::vector<std::string>{});
        f.main->Form_Load();
        int renames = 0;
        f.main->setCommand("PulUmbennen", [&] { ++renames; });

        // Button 2 on slot 7 selects it and starts renaming; button 1 on slot 8 does neither, so
        // the current note stays 7.
        f.main->OptNotiz_MouseDown(7, 2);
        f.main->OptNotiz_MouseDown(8, 1);

        EXPECT_EQ(f.main->state().currentNote, readOnly ? 1 : 7);
        EXPECT_EQ(renames, readOnly ? 0 : 1);
    }
}

// PulNotiz_Click recomputes the note menu, so each state is read just after it; setting readOnly
// directly shows the check is made at each click.
TEST(MainSlots, PasswordEntryOnlyFromNoteTwoAndNeverReadOnly) {
    MainFixture f;
    f.main->Form_Load();

    f.main->PulNotiz_Click();
    const bool onNoteOne = f.view.menuEnabled.at("PulKennwortEingeben");
    f.main->OptNotiz_Click(2);
    f.main->PulNotiz_Click();
    const bool onNoteTwo = f.view.menuEnabled.at("PulKennwortEingeben");
    f.main->state().readOnly = true;
    f.main->PulNotiz_Click();

    EXPECT_FALSE(onNoteOne);
    EXPECT_TRUE(onNoteTwo);
    EXPECT_FALSE(f.view.menuEnabled.at("PulKennwortEingeben"));
}

// After PulEnde_Click ends the program, later typing, the unload query and the end button add
// nothing: t03 keeps only the text typed before the end.
TEST(MainShutdown, RunsOnceSavingTheNoteAndTheLastState) {
    MainFixture f;
    f.main->Form_Load();
    f.main->OptNotiz_Click(3);
    f.view.editorWidget.userTypes("ungespeichert");
    f.main->state().searchText = "Suchwort";

    f.main->PulEnde_Click();
    f.view.editorWidget.userTypes("danach ");
    f.main->Form_QueryUnload();
    f.main->Toolbar_ButtonClick("Ende");

    EXPECT_TRUE(f.view.ended);
    EXPECT_TRUE(f.main->ended());
    EXPECT_EQ(test::readFile(f.programFile("Zettlix.t03")), "ungespeichert");
    EXPECT_EQ(setting(f.t.ctx, "Last_Zettlix"), "3");
    EXPECT_EQ(setting(f.t.ctx, "Suche"), "Suchwort");
    EXPECT_EQ(setting(f.t.ctx, "Form_Weite"), "9600");
}

// Way 0 goes through menuClick, way 1 through the toolbar and way 2 through the window's unload
// query; each must save and end.
TEST(MainShutdown, SavesTheTypedTextWhicheverWayItEnds) {
    for (int way = 0; way < 3; ++way) {
        MainFixture f;
        f.main->Form_Load();
        f.view.editorWidget.userTypes("getippt");

        if (way == 0) f.main->menuClick("PulEnde");
        if (way == 1) f.main->Toolbar_ButtonClick("Ende");
        if (way == 2) f.main->Form_QueryUnload();

        EXPECT_EQ(test::readFile(f.programFile("Zettlix.t01")), "getippt") << way;
        EXPECT_TRUE(f.view.ended);
    }
}

// Answers are taken in order: the first end attempt uses Ignore and No, the second Ignore and Yes,
// which makes four messages.
TEST(MainShutdown, ANoteThatCannotBeSavedIsNotLostWithoutAsking) {
    MainFixture f;
    f.main->Form_Load();
    // A directory where the note file belongs: every write of the note fails.
    std::filesystem::create_directory(f.programFile("Zettlix.t01"));
    f.view.editorWidget.userTypes("wichtig");
    // Ignore in the error report, then "Nein" (stay), then Ignore again and "Ja" (end anyway).
    f.t.prompts.answers = {Answer::Ignore, Answer::No, Answer::Ignore, Answer::Yes};

    // A true result means the unload is cancelled, so the window stays open after No.
    const bool cancelled = f.main->Form_QueryUnload();
    const bool endedAfterNo = f.view.ended;
    f.main->PulEnde_Click();

    EXPECT_TRUE(cancelled);
    EXPECT_FALSE(endedAfterNo);
    EXPECT_TRUE(f.view.ended);
    ASSERT_EQ(f.t.prompts.messages.size(), 4u);
    EXPECT_EQ(f.t.prompts.messages[1].text,
              "Die Notiz konnte nicht gespeichert werden: Fehler beim Zugriff auf Pfad/Datei."
              "\r\n\r\nTrotzdem beenden? Die Änderungen kommen dann in eine Rettungsdatei; beim "
              "nächsten Start sagt Zettlix, wo sie liegt."_cp);
    EXPECT_EQ(f.t.prompts.messages[1].buttons, Buttons::YesNo);
}

// Unlike the unload query, this ending asks nothing after the error report and ends anyway.
TEST(MainShutdown, ASignalEndsEvenWhenTheNoteCannotBeSaved) {
    MainFixture f;
    f.main->Form_Load();
    std::filesystem::create_directory(f.programFile("Zettlix.t01"));
    f.view.editorWidget.userTypes("wichtig");
    f.t.prompts.answers = {Answer::Ignore};

    const bool ended = f.main->endProgram(false);

    EXPECT_TRUE(ended);
    EXPECT_TRUE(f.view.ended);
    EXPECT_EQ(f.t.prompts.messages.size(), 1u); // the error report, no question
}

// The stored 4 survives although note 9 was chosen, and no window width is written.
TEST(MainShutdown, ReadOnlyRunWritesNoLastState) {
    MainFixture f({"readonly"});
    put(f.t.ctx, "Last_Zettlix", "4");
    f.main->Form_Load();
    f.main->OptNotiz_Click(9);

    f.main->PulEnde_Click();

    EXPECT_EQ(setting(f.t.ctx, "Last_Zettlix"), "4");
    EXPECT_EQ(setting(f.t.ctx, "Form_Weite"), "<none>");
}

// Notes 1 to 50 are taken as stored; 0, 51 and non-numeric text fall back to 1, and 12.8 gives 12,
// cut off rather than rounded as the slot count is.
TEST(MainState, RestoreLastStateTakesTheNoteInRangeAndTheSearchText) {
    const std::pair<const char*, int> cases[] = {
        {nullptr, 1}, {"7", 7}, {"50", 50}, {"0", 1}, {"51", 1}, {"x", 1}, {"12.8", 12}};
    for (const auto& [stored, note] : cases) {
        MainFixture f;
        if (stored) put(f.t.ctx, "Last_Zettlix", stored);
        put(f.t.ctx, "Suche", "Käse"_cp);

        f.main->RestoreLastState();

        EXPECT_EQ(f.main->state().currentNote, note) << (stored ? stored : "absent");
        EXPECT_EQ(f.main->state().searchText, "Käse"_cp);
    }
}

// Toolbar keys map to menu names: OrdnenAZ to PulOrdne0, Einfügen to PulEinfuegen, Laden to
// mnuNBoeffnen and Rechner to PulRechner.
TEST(MainCommands, ToolbarKeysRunTheirMenuCommands) {
    MainFixture f;
    std::vector<std::string> ran;
    for (const char* name : {"PulOrdne0", "PulEinfuegen", "mnuNBoeffnen", "PulRechner"})
        f.main->setCommand(name, [&ran, name] { ran.emplace_back(name); });

    f.main->Toolbar_ButtonClick("OrdnenAZ");
    f.main->Toolbar_ButtonClick("Einfügen"_cp);
    f.main->Toolbar_ButtonClick("Laden");
    f.main->Toolbar_ButtonClick("Rechner");
    // The lower-case ordnenaz runs nothing, so keys are matched case-sensitively; an unknown menu
    // name runs nothing and does not end the program.
    f.main->Toolbar_ButtonClick("ordnenaz");
    f.main->menuClick("mnuUnbekannt");

    EXPECT_EQ(ran, (std::vector<std::string>{"PulOrdne0", "PulEinfuegen", "mnuNBoeffnen",
                                             "PulRechner"}));
    EXPECT_FALSE(f.view.ended);
}

TEST(MainEditor, ChangesSetTheModifiedFlagExceptWhileLoading) {
    MainFixture f;
    f.main->Form_Load();

    {
        // The guard lives only inside this block, so the loading state is over before the user
        // types.
        LoadingGuard loading(f.main->state());
        f.view.editorWidget.setText("vom Programm");
    }
    const bool afterLoad = f.main->state().modified;
    f.view.editorWidget.userTypes("x");

    EXPECT_FALSE(afterLoad);
    EXPECT_TRUE(f.main->state().modified);
}

TEST(MainEditor, OverflowWarnsWithSoundAndStatus) {
    MainFixture f;

    f.main->Text_Overflow();

    // One exclamation beep is expected, not one per call of any other kind.
    ASSERT_EQ(f.t.sound.beeps.size(), 1u);
    EXPECT_EQ(f.t.sound.beeps[0], Beep::Exclamation);
    EXPECT_EQ(f.view.status, "Die Notiz ist voll: mehr Text passt nicht hinein.");
}

} // namespace
} // namespace zettlix
