// A read-only run through the real main window: nothing typed or changed can be lost, because
// nothing can be typed or changed.
#include "MainWindowLogic.h"
#include "shell/Toolbar.h"
#include "support/Cp1252.h"

namespace zettlix {
namespace {

using namespace zettlix::literals;
using test::MainWindowLogic;

// The prepare step writes both note files before the window starts, so Form_Load opens note 1
// already holding its text.
MainWindowLogic readOnlyRun() {
    return MainWindowLogic({"readonly"}, [](MainWindowLogic& f) {
        test::writeFile(f.file("Zettlix.t01"), "abc def\r\nabc\r\n");
        test::writeFile(f.file("Zettlix.t02"), "zwei\r\n");
    });
}

TEST(ReadOnly, TheEditorTakesNoTypingInAnyNote) {
    MainWindowLogic f = readOnlyRun();
    // userTypes returns what the editor took in; an empty result means the keystrokes were
    // refused.
    const std::string atStart = f.view.editorWidget.userTypes("x");
    f.main->OptNotiz_Click(2);

    const std::string afterSwitch = f.view.editorWidget.userTypes("y");

    EXPECT_EQ(atStart, "");
    EXPECT_EQ(afterSwitch, "");
    EXPECT_TRUE(f.view.editorWidget.m_readOnly);
    // Note 2 still shows its file's text after the switch, so nothing typed reached it.
    EXPECT_EQ(f.view.editorWidget.text(), "zwei\r\n");
    EXPECT_FALSE(f.state().modified);
}

// Menu entries, their shortcuts and the toolbar all end in menuClick; none of these may change
// the note, whether or not its entry is hidden or disabled.
TEST(ReadOnly, NoCommandChangesTheNote) {
    // Hidden and disabled entries are listed too, because menuClick runs a command whatever the
    // state of its entry.
    const char* commands[] = {
        "mnuUndo",        "PulAusschneiden",   "PulEinfuegen",   "PulDatum",
        "mnuInstZeit",    "PulOrdne0",         "PulOrdne1",      "mnuMarkLcase",
        "mnuMarkUcase",   "mnuMarkDOS2WIN",    "PulSchriftWaehlen", "mnuBackCol",
        "mnuBackColDif0", "mnuBackColDif1",    "PulFontEinfuegen", "PulLoeschen",
        "PulUmbennen",    "PulKennwortEingeben",
    };
    for (const char* command : commands) {
        // Each command runs in a fresh window, so one command's effect cannot hide another's.
        MainWindowLogic f = readOnlyRun();
        f.t.clipboard.content = "eingefügt"_cp;
        f.view.editorWidget.setSelStart(0);
        // 14 bytes cover the whole text, 3 + 1 + 3 + 2 + 3 + 2, so cutting, sorting or case
        // changes would have something to act on.
        f.view.editorWidget.setSelLength(14);
        const std::int32_t back = f.view.editorWidget.backColor();

        f.main->menuClick(command);

        EXPECT_EQ(f.view.editorWidget.text(), "abc def\r\nabc\r\n") << command;
        EXPECT_EQ(f.view.editorWidget.backColor(), back) << command;
        EXPECT_FALSE(f.state().modified) << command;
        // No input request means not even a password or rename prompt was opened.
        EXPECT_TRUE(f.t.prompts.inputRequests.empty()) << command;
    }
}

TEST(ReadOnly, EveryButtonOfACommandThatChangesTheNoteIsDisabled) {
    MainWindowLogic f = readOnlyRun();

    for (const std::string& key : {"Ausschneiden"_cp, "Kopieren"_cp, "Einfügen"_cp, "Datum"_cp,
                                   "OrdnenAZ"_cp, "Schrift"_cp, "Farbe"_cp, "Umbenennen"_cp})
        EXPECT_FALSE(f.view.toolbarEnabled.at(key)) << key;
    // These keys are never disabled, so ending, loading, printing, searching and the calculator
    // stay usable.
    for (const char* key : {"Ende", "Laden", "Drucken", "Suchen", "Rechner"})
        EXPECT_EQ(f.view.toolbarEnabled.count(key), 0u) << key;
}

// Repeating the search finds zwei in note 2, switches to it and selects its 4 bytes.
TEST(ReadOnly, ReadingCommandsStillWork) {
    MainWindowLogic f = readOnlyRun();
    f.state().searchText = "zwei";

    f.main->menuClick("mnuSucheWdhg");

    EXPECT_EQ(f.state().currentNote, 2);
    EXPECT_EQ(f.view.editorWidget.selLength(), 4);
}

} // namespace
} // namespace zettlix
