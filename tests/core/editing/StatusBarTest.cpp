// The status bar refresh and the periodic save.
#include "EditingFixture.h"

namespace zettlix::test {
namespace {

// Expected panel text and tooltip for a text with the caret at a given offset.
struct PositionCase {
    const char* name;
    std::string text;
    int caret;
    std::string panel;
    std::string tooltip;
};

class PositionPanelTest : public ::testing::TestWithParam<PositionCase> {};

// The shown position is the caret plus one, so a caret at the end of an 8-character text shows "9
// / 8". Paragraphs are counted by non-overlapping CR LF CR LF pairs before the caret.
TEST_P(PositionPanelTest, ShowsParagraphPositionAndLength) {
    const PositionCase& c = GetParam();

    const PositionPanel panel = positionPanel(c.text, c.caret);

    EXPECT_EQ(panel.text, c.panel);
    EXPECT_EQ(panel.tooltip, c.tooltip);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PositionPanelTest,
    ::testing::Values(
        PositionCase{"Empty", "", 0, "keine Eingaben", "keine Eingaben"},
        PositionCase{"OneCharacter", "x", 0, " 1 Ab  1 / 1 Zeichen ",
                     "1. Absatz   1 / 1 Zeichen"},
        // The empty line between two paragraphs still counts to the one before it.
        PositionCase{"OnTheEmptyLine", "ab\r\n\r\ncd", 4, " 1 Ab  5 / 8 Zeichen ",
                     "1. Absatz   5 / 8 Zeichen"},
        PositionCase{"FirstCharacterAfterIt", "ab\r\n\r\ncd", 6, " 2 Ab  7 / 8 Zeichen ",
                     "2. Absatz   7 / 8 Zeichen"},
        PositionCase{"CaretAtTheEnd", "ab\r\n\r\ncd", 8, " 2 Ab  9 / 8 Zeichen ",
                     "2. Absatz   9 / 8 Zeichen"},
        // Three line ends in a row hold CR LF CR LF once: occurrences do not overlap.
        PositionCase{"NoOverlap", "a\r\n\r\n\r\nb", 7, " 2 Ab  8 / 8 Zeichen ",
                     "2. Absatz   8 / 8 Zeichen"}),
    [](const auto& info) { return std::string(info.param.name); });

class StatusBarTest : public EditingFixture {};

TEST_F(StatusBarTest, TickFillsDateTimePositionAndUnsaved) {
    // The fake clock fixes the moment. The date shows as day.month.year, and 07:04:59 shows as
    // "07:04": seconds are dropped, not rounded.
    t.clock.current = DateTime{2026, 2, 3, 7, 4, 59};
    show("x");
    state.modified = true;

    editing.statusBar().ZeitInfo_Timer();

    EXPECT_EQ(view.panels["Datum"].text, " 03.02.2026 ");
    EXPECT_EQ(view.panels["Zeit"].text, " 07:04 ");
    EXPECT_EQ(view.panels["Position"].text, " 1 Ab  1 / 1 Zeichen ");
    EXPECT_EQ(view.panels["Position"].tooltip, "1. Absatz   1 / 1 Zeichen");
    EXPECT_EQ(view.panels["Unsaved"].text, " * ");
    EXPECT_EQ(view.panels["Unsaved"].tooltip, cp("* für nicht gespeichert"));
}

// Two ticks with nothing changed must leave sets at 1. The second tick must not reassign the same
// position text.
TEST_F(StatusBarTest, UnchangedPositionIsNotSetAgain) {
    show("");

    editing.statusBar().ZeitInfo_Timer();
    editing.statusBar().ZeitInfo_Timer();

    EXPECT_EQ(view.panels["Position"].text, "keine Eingaben");
    EXPECT_EQ(view.panels["Position"].tooltip, "keine Eingaben");
    EXPECT_EQ(view.panels["Position"].sets, 1);
    // With the modified flag clear, the Unsaved panel stays empty.
    EXPECT_EQ(view.panels["Unsaved"].text, "");
}

// Selecting note 3 and typing sets the flag, so the first tick shows the mark. Zeit_Timer then
// saves the note, and the next tick clears the mark.
TEST_F(StatusBarTest, SaveTimerWritesTheEditAndClearsTheMark) {
    host.OptNotiz_Click(3);
    view.editorWidget.userTypes("getippt");
    editing.statusBar().ZeitInfo_Timer();
    // The panel is read before the save so both states can be checked.
    const std::string before = view.panels["Unsaved"].text;

    editing.statusBar().Zeit_Timer();
    editing.statusBar().ZeitInfo_Timer();

    EXPECT_EQ(before, " * ");
    EXPECT_EQ(get("Zettlix.t03"), "getippt");
    EXPECT_EQ(view.panels["Unsaved"].text, "");
}

TEST_F(StatusBarTest, ReadOnlyRunKeepsTheMark) {
    host.OptNotiz_Click(3);
    // In a read-only run, Zeit_Timer writes no note file, and the flag and its mark stay.
    state.readOnly = true;
    view.editorWidget.userTypes("getippt");

    editing.statusBar().Zeit_Timer();
    editing.statusBar().ZeitInfo_Timer();

    EXPECT_FALSE(std::filesystem::exists(at("Zettlix.t03")));
    EXPECT_EQ(view.panels["Unsaved"].text, " * ");
}

} // namespace
} // namespace zettlix::test
