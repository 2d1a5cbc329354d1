// The main window's keys: which entry a key belongs to, the menu opening that runs before it,
// and whether the window or the focused editor gets the key; the note keys and the wheel.
#include <gtest/gtest.h>


#include "fakes/FakeMainView.h"
#include "fakes/Fakes.h"
#include "runtime/ConfigStore.h"
#include "shell/KeyRouting.h"
#include "MainWindowLogic.h"
#include "shell/Main.h"
#include "shell/ZettlixDiv.h"
#include "support/Cp1252.h"

namespace zettlix {
namespace {

using namespace zettlix::literals;
using test::FakeMainView;
using test::TestContext;

// Modifiers come out in the order Ctrl, Alt, Shift, Meta with fixed spelling, while the key itself
// keeps its case ("f5"). "Num+" is dropped, so keypad keys match their main keys. A trailing plus
// is the key itself, and a modifier alone gives an empty string.
TEST(KeyRouting, NormalizesModifierOrderCaseAndKeypad) {
    const std::pair<const char*, const char*> cases[] = {
        {"Ctrl+C", "Ctrl+C"},
        {"Shift+Ctrl+F5", "Ctrl+Shift+F5"},
        {"ctrl+shift+f5", "Ctrl+Shift+f5"},
        {"Control+PgUp", "Ctrl+PgUp"},
        {"Ctrl+Num+PgDown", "Ctrl+PgDown"},
        {"Meta+Alt+Shift+Ctrl+X", "Ctrl+Alt+Shift+Meta+X"},
        {"F12", "F12"},
        {"Ctrl++", "Ctrl++"},
        {"+", "+"},
        {"Ctrl", ""},
        {"", ""},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(KeyRouting::normalized(text), expected) << text;
}

// menus is the chain of menus to open, outermost first, before the entry is decided; the note keys
// need none.
TEST(KeyRouting, FindsEachShortcutWithTheMenusAboveItsEntry) {
    struct Case {
        const char* keys;
        const char* command;
        std::vector<std::string> menus;
    };
    const Case cases[] = {
        {"Ctrl+F4", "PulOrdne0", {"PulBearbeiten", "PulMarkierung"}},
        {"Ctrl+C", "PulKopieren", {"PulBearbeiten"}},
        {"ctrl+x", "PulAusschneiden", {"PulBearbeiten"}},
        {"Ctrl+Shift+F5", "PulFontKopieren", {"PulBearbeiten", "mnuFormat"}},
        {"Shift+F5", "PulFontEinfuegen", {"PulBearbeiten", "mnuFormat"}},
        {"Ctrl+V", "PulEinfuegen", {"PulBearbeiten", "PulEinfuegenMenu"}},
        {"Ctrl+P", "PulDrucken", {"PulNotiz"}},
        {"F12", "PulEnde", {"mnuNotizblock"}},
        {"F3", "mnuSucheWdhg", {"mnuSuchen"}},
        {"Ctrl+PgUp", kPreviousNoteCommand, {}},
        {"Ctrl+Num+PgDown", kNextNoteCommand, {}},
    };
    for (const Case& c : cases) {
        const KeyBinding* binding = mainWindowKeys().find(c.keys);

        ASSERT_NE(binding, nullptr) << c.keys;
        EXPECT_EQ(binding->command, c.command) << c.keys;
        EXPECT_EQ(binding->menus, c.menus) << c.keys;
    }
    // Keys that are not bound at all find nothing, the plain PgUp without Ctrl among them.
    for (const char* other : {"Ctrl+Q", "Ctrl+Shift+C", "F4", "Ctrl+Home", "PgUp", ""})
        EXPECT_EQ(mainWindowKeys().find(other), nullptr) << other;
}

TEST(KeyRouting, EveryShortcutOfTheMenuTreeIsBoundOnce) {
    std::vector<std::string> keys;
    for (const KeyBinding& b : mainWindowKeys().bindings()) keys.push_back(b.keys);
    std::sort(keys.begin(), keys.end());

    // After sorting, two bindings with the same keys would be neighbours, and adjacent_find would
    // stop at them.
    EXPECT_EQ(std::adjacent_find(keys.begin(), keys.end()), keys.end());
    EXPECT_EQ(mainWindowKeys().find("Ctrl+F1")->command, "PulRechner");
}

// Main with every command installed, on a fake window.
struct MainKeys : test::MainWindowLogic {
    using MainWindowLogic::MainWindowLogic;

    // The text is set first, so the selection is placed in the new text.
    void mark(const std::string& text, int start, int length) {
        view.editorWidget.setText(text);
        view.editorWidget.setSelStart(start);
        view.editorWidget.setSelLength(length);
    }
};

TEST(MainKeys, TheEditMenuOpensBeforeItsShortcutIsDecided) {
    struct Case {
        const char* keys;
        int marked;         // characters marked before the key
        const char* clipboard;
        bool windowTakes;
    };
    const Case cases[] = {
        {"Ctrl+C", 3, "", true},    {"Ctrl+C", 0, "", false},
        {"Ctrl+X", 3, "", true},    {"Ctrl+X", 0, "", false},
        {"Ctrl+F4", 3, "", true},   {"Ctrl+F4", 0, "", false},
        {"Ctrl+V", 0, "x", true},   {"Ctrl+V", 0, "", false},
        {"Ctrl+Z", 0, "", true},    {"Ctrl+A", 0, "", true},
        {"Ctrl+Y", 0, "", true},    {"Ctrl+F5", 0, "", true},
    };
    for (const Case& c : cases) {
        // Each case first opens the edit menu in the opposite state. windowTakesKey must open it
        // again for the key, because the enabled state left from that opening would give the other
        // answer.
        MainKeys f;
        // The menu was last opened in the opposite state.
        f.mark("abc", 0, c.marked == 0 ? 3 : 0);
        // The clipboard gets "x" when the case's clipboard is empty and nothing when it holds
        // text.
        f.t.clipboard.content = *c.clipboard ? "" : "x";
        f.main->menuOpening("PulBearbeiten");
        f.mark("abc", 0, c.marked);
        f.t.clipboard.content = c.clipboard;

        const bool takes = f.main->windowTakesKey(c.keys);

        // With "abc" fully marked, Ctrl+C goes to the window; with nothing marked the editor keeps
        // it. Ctrl+V depends on the clipboard in the same way.
        EXPECT_EQ(takes, c.windowTakes) << c.keys << " marked " << c.marked;
    }
}

TEST(MainKeys, TheNotizMenuOpensBeforeItsShortcutAndSetsThePasswordCaption) {
    MainKeys f;
    f.view.menuCaptions.clear();
    f.main->state().notePassword = "geheim";

    // Ctrl+P sits in PulNotiz, so that menu opens first and sets its password entry from the note
    // password.
    const bool takes = f.main->windowTakesKey("Ctrl+P");

    EXPECT_TRUE(takes);
    EXPECT_EQ(f.view.menuCaptions["PulKennwortEingeben"], "Kenn&wort ändern..."_cp);
    EXPECT_FALSE(f.view.menuEnabled["PulKennwortEingeben"]); // note 1
}

TEST(MainKeys, KeysOfAHiddenMenuStayWithTheEditor) {
    // Read-only hides the edit menu, so its keys stay with the editor even with text marked. F12
    // and Ctrl+F belong to other menus and still go to the window.
    MainKeys f({"readonly"});
    f.mark("abc", 0, 3);

    EXPECT_FALSE(f.main->windowTakesKey("Ctrl+C"));
    EXPECT_FALSE(f.main->windowTakesKey("Ctrl+F4"));
    EXPECT_TRUE(f.main->windowTakesKey("F12"));
    EXPECT_TRUE(f.main->windowTakesKey("Ctrl+F"));
}

TEST(MainKeys, NoteKeysAndUnknownKeys) {
    MainKeys f;

    EXPECT_TRUE(f.main->windowTakesKey("Ctrl+PgUp"));
    EXPECT_TRUE(f.main->windowTakesKey("Ctrl+PgDown"));
    // Ctrl+Home is not bound, so the editor handles it.
    EXPECT_FALSE(f.main->windowTakesKey("Ctrl+Home"));
    EXPECT_FALSE(f.main->windowTakesKey("Ctrl+Q"));
    EXPECT_FALSE(f.main->windowTakesKey("a"));
}

TEST(MainKeys, NextAndPreviousNoteWorkLikeASlotClick) {
    MainKeys byKey;
    MainKeys byClick;
    // Both fixtures are prepared alike, so any difference below comes from key against click.
    for (MainKeys* f : {&byKey, &byClick}) {
        test::writeFile(f->t.ctx.dirs.programDir / "Zettlix.t02", "zwei\r\n");
        f->view.editorWidget.userTypes("eins");
        f->view.statusHistory.clear();
    }

    byKey.main->menuClick(kNextNoteCommand);
    byClick.main->OptNotiz_Click(2);

    EXPECT_EQ(byKey.main->state().currentNote, 2);
    EXPECT_EQ(byKey.view.selectedSlot, 2);
    EXPECT_EQ(byKey.view.editorWidget.text(), byClick.view.editorWidget.text());
    EXPECT_EQ(byKey.view.statusHistory, byClick.view.statusHistory);
    EXPECT_EQ(test::readFile(byKey.t.ctx.dirs.programDir / "Zettlix.t01"), "eins");
    // Even the mark timer of the slot is started as often by the key as by the click.
    EXPECT_EQ(byKey.view.slotMarkTimerStarts, byClick.view.slotMarkTimerStarts);

    byKey.main->menuClick(kPreviousNoteCommand);

    EXPECT_EQ(byKey.main->state().currentNote, 1);
}

TEST(MainKeys, NoteKeysStopAtTheEndsAndScrollTheSlotIntoView) {
    MainKeys f;
    // With 10 visible slots, stepping from note 10 to 11 scrolls by one to top 2. Stepping back
    // from note 1 or forward from note 50 stays put.
    f.main->state().visibleSlots = 10;

    f.main->stepNote(-1);
    const int atFirst = f.main->state().currentNote;
    f.main->OptNotiz_Click(10);
    f.main->stepNote(1);
    const int scrollAfter11 = f.view.scroll;
    f.main->OptNotiz_Click(50);
    f.main->stepNote(1);

    EXPECT_EQ(atFirst, 1);
    EXPECT_EQ(scrollAfter11, 2);
    EXPECT_EQ(f.main->state().currentNote, 50);
}

TEST(SlotColumn, ScrollValueShowingASlotMovesAsLittleAsNeeded) {
    struct Case {
        int index, top, visible, expected;
    };
    // A slot above the top becomes the top (1 from 2 gives 1). A slot below the view becomes the
    // last visible one: 50 from 1 with 10 visible gives 50 - 10 + 1 = 41. A slot already in view
    // keeps the top (30 within 25 to 34). With 0 visible, the slot itself is the top.
    const Case cases[] = {
        {5, 1, 10, 1},   {11, 1, 10, 2},  {1, 2, 10, 1},   {50, 1, 10, 41},
        {20, 25, 10, 20}, {30, 25, 10, 25}, {3, 1, 0, 3},   {7, 45, 1, 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZettlixDiv::scrollValueShowing(c.index, c.top, c.visible), c.expected)
            << c.index << " from " << c.top;
}

TEST(SlotColumn, WheelScrollsWithinTheScrollBarsRange) {
    MainKeys f;
    // The wheel adds its steps to the scroll value: 10 + 3 = 13. It is then clamped to 1 through
    // 50, so -30 gives 1 and 99 gives 50.
    f.view.scroll = 10;

    f.main->LaufNotizAtTop_Wheel(3);
    const int down = f.view.scroll;
    f.main->LaufNotizAtTop_Wheel(-30);
    const int top = f.view.scroll;
    f.main->LaufNotizAtTop_Wheel(99);

    EXPECT_EQ(down, 13);
    EXPECT_EQ(top, 1);
    EXPECT_EQ(f.view.scroll, 50);
}

TEST(SlotColumn, CaptionsAndTooltipsShowTheHeaderWithoutAccessKeys) {
    // Every ampersand is removed and nothing more. So "Bücher & Co" keeps both spaces, and "A&&B"
    // becomes "AB", not "A&B".
    const std::pair<std::string, std::string> captions[] = {
        {"Bücher & Co"_cp, "Bücher  Co"_cp},
        {"&Einkauf", "Einkauf"},
        {"A&&B", "AB"},
        {"", ""},
    };
    for (const auto& [caption, shown] : captions)
        EXPECT_EQ(ZettlixDiv::shownCaption(caption), shown) << caption;

    EXPECT_EQ(ZettlixDiv::slotToolTip(7, "&Einkauf"), "Notiz Nr. 7: Einkauf");
    // Without a caption, the tooltip has no colon.
    EXPECT_EQ(ZettlixDiv::slotToolTip(12, ""), "Notiz Nr. 12");
}

} // namespace
} // namespace zettlix
