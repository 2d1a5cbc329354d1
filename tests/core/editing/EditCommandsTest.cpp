// The commands of the menu "&Bearbeiten": clipboard, insertion, marking, conversions, Undo and
// the menu's opening.
#include "EditingFixture.h"

namespace zettlix::test {
namespace {

// Drives the edit commands against the fixture's editor and checks the text, the mark, the
// clipboard and the modified flag after each call. Each test first places a note with show(),
// which leaves it unmodified, then runs one command and compares. cp() turns the German literals
// into Windows-1252 bytes, so every expected position counts one byte per character. markLine,
// DosToWin and EditCommands::timeText are called directly. The menu's enabling, its captions and
// the command registration go through PulBearbeiten_Click and registerCommands.
class EditCommandsTest : public EditingFixture {
protected:
    EditCommands& edit() { return editing.edit(); }
};

// Mark 5..10 of "eins zwei drei" is "zwei ", so cutting it joins the two neighbours and leaves the
// caret where the mark began.
TEST_F(EditCommandsTest, CutPutsTheMarkOnTheClipboardAndRemovesIt) {
    show("eins zwei drei", 5, 5);

    edit().PulAusschneiden_Click();

    EXPECT_EQ(t.clipboard.content, "zwei ");
    EXPECT_EQ(text(), "eins drei");
    EXPECT_EQ(selStart(), 5);
    EXPECT_TRUE(state.modified);
}

// An empty mark still overwrites the clipboard, here "alt", with an empty text. Copying leaves the
// flag clear, while cutting with an empty mark sets it even though the text is unchanged.
TEST_F(EditCommandsTest, CutAndCopyWithNothingMarkedPutAnEmptyText) {
    show("text", 2);
    t.clipboard.content = "alt";

    edit().PulKopieren_Click();
    const std::string afterCopy = t.clipboard.content;
    const bool modifiedByCopy = state.modified;
    t.clipboard.content = "alt";
    edit().PulAusschneiden_Click();

    EXPECT_EQ(afterCopy, "");
    EXPECT_FALSE(modifiedByCopy);
    EXPECT_EQ(t.clipboard.content, "");
    EXPECT_EQ(text(), "text");
    EXPECT_TRUE(state.modified);
}

// "Wort" at 4 with length 4 is replaced by nine one-byte characters, so the caret lands at 4 + 9 =
// 13 with nothing marked.
TEST_F(EditCommandsTest, PasteReplacesTheMarkAndLeavesTheCaretBehind) {
    show("ein Wort hier", 4, 4);
    t.clipboard.content = cp("Übergröße");

    edit().PulEinfuegen_Click();

    EXPECT_EQ(text(), cp("ein Übergröße hier"));
    EXPECT_EQ(selStart(), 13);
    EXPECT_EQ(selLength(), 0);
    EXPECT_TRUE(state.modified);
}

// The lone "\n" and "\r" each become "\r\n", so seven characters go in after position 1 and the
// caret lands at 1 + 7 = 8.
TEST_F(EditCommandsTest, PasteGivesLoneLineEndsACrLfSoTheCaretLandsRight) {
    show("ab", 1);
    t.clipboard.content = "x\ny\rz";

    edit().PulEinfuegen_Click();

    EXPECT_EQ(text(), "ax\r\ny\r\nzb");
    EXPECT_EQ(selStart(), 8);
}

TEST_F(EditCommandsTest, PasteWithoutTextDoesNothing) {
    show("ab", 0, 1);

    edit().PulEinfuegen_Click();

    EXPECT_EQ(text(), "ab");
    EXPECT_FALSE(state.modified);
}

// With a limit of 10 and 8 characters already present, only two of "abc" fit, and the host is told
// of the overflow once.
TEST_F(EditCommandsTest, PasteIsCutAtTheNoteLimit) {
    host.textLimit = 10;
    show("12345678", 8);
    t.clipboard.content = "abc";

    edit().PulEinfuegen_Click();

    EXPECT_EQ(text(), "12345678ab");
    EXPECT_EQ(host.overflows, 1);
}

// Two places are free, but "a\r" would end inside the line end, so only "a" is kept.
TEST_F(EditCommandsTest, PasteCutAtTheLimitNeverLeavesHalfALineEnd) {
    host.textLimit = 10;
    show("12345678", 8);
    t.clipboard.content = "a\r\nb";

    edit().PulEinfuegen_Click();

    EXPECT_EQ(text(), "12345678a");
}

// The date and the time are each followed by a blank: 10 + 1 + 4 + 1 = 16 characters, and the
// caret ends behind them.
TEST_F(EditCommandsTest, InsertDateAndTime) {
    t.clock.current = DateTime{2026, 3, 7, 9, 5, 0};
    show("", 0);

    edit().PulDatum_Click();
    edit().mnuInstZeit_Click();

    EXPECT_EQ(text(), "07.03.2026 9:05 ");
    EXPECT_EQ(selStart(), 16);
    EXPECT_TRUE(state.modified);
}

// The hour-minute separator is taken from longTimePattern, and the German format writes the hour
// without a leading zero.
TEST_F(EditCommandsTest, TimeUsesTheRegionalSeparator) {
    RegionalFormat dotted;
    dotted.longTimePattern = "HH.mm.ss";

    EXPECT_EQ(EditCommands::timeText(dotted, DateTime{2026, 1, 1, 14, 0, 0}), "14.00");
    EXPECT_EQ(EditCommands::timeText(RegionalFormat::german(), DateTime{2026, 1, 1, 0, 9, 0}),
              "0:09");
}

// The name labels the generated test, caret is the input position, and start and length are the
// expected mark.
struct MarkCase {
    const char* name;
    std::string text;
    int caret;
    int start;
    int length;
};

class MarkLine : public ::testing::TestWithParam<MarkCase> {};

// The mark runs from just after the previous line end through this line's own "\r\n", if the line
// has one.
TEST_P(MarkLine, MarksFromThePreviousLineEndThroughItsOwn) {
    const MarkCase& c = GetParam();

    const LineMark mark = markLine(c.text, c.caret);

    EXPECT_EQ(mark.start, c.start);
    EXPECT_EQ(mark.length, c.length);
}

// With caret 3, which sits before the "\r", the first line still gets its line end: 0 through 5.
// The last line "def" has no line end, so its length is 3. An empty line's mark is just its two
// line-end characters.
INSTANTIATE_TEST_SUITE_P(
    Cases, MarkLine,
    ::testing::Values(MarkCase{"FirstLineWithItsLineEnd", "abc\r\ndef", 1, 0, 5},
                      MarkCase{"CaretAtZero", "abc\r\ndef", 0, 0, 5},
                      MarkCase{"StartOfLastLine", "abc\r\ndef", 5, 5, 3},
                      MarkCase{"EndOfText", "abc\r\ndef", 8, 5, 3},
                      MarkCase{"CaretBeforeLineEnd", "abc\r\ndef", 3, 0, 5},
                      MarkCase{"EmptyLine", "a\r\n\r\nb", 3, 3, 2},
                      MarkCase{"EmptyText", "", 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditCommandsTest, DoubleClickMarksTheLine) {
    show("abc\r\ndef", 1);

    edit().Text_DblClick();

    EXPECT_EQ(selStart(), 0);
    EXPECT_EQ(selLength(), 5);
}

// Besides marking all four characters, this command also puts the whole text on the clipboard.
TEST_F(EditCommandsTest, MarkAllCopiesTheWholeText) {
    show("a\r\nb", 2);

    edit().PulMarkAll_Click();

    EXPECT_EQ(selStart(), 0);
    EXPECT_EQ(selLength(), 4);
    EXPECT_EQ(t.clipboard.content, "a\r\nb");
}

// The mark 2..18 covers "straße Œuvre ÿ µ". ß and µ have no case partner and stay as they are,
// while Œ/œ and ÿ/Ÿ swap. Each conversion leaves the caret behind the converted part, so the test
// marks the range again before lowercasing.
TEST_F(EditCommandsTest, CaseConversionUsesTheWindows1252Table) {
    show(cp("x straße Œuvre ÿ µ x"), 2, 16);

    edit().mnuMarkUcase_Click();
    const std::string upper = text();
    view.editorWidget.setSelStart(2);
    view.editorWidget.setSelLength(16);
    edit().mnuMarkLcase_Click();

    EXPECT_EQ(upper, cp("x STRAßE ŒUVRE Ÿ µ x"));
    EXPECT_EQ(text(), cp("x straße œuvre ÿ µ x"));
    EXPECT_EQ(selStart(), 18);
    EXPECT_EQ(selLength(), 0);
    EXPECT_TRUE(state.modified);
}

// The conversion works on byte values. Windows-1252 characters that share a byte with one of the
// seven letters are converted too, and all other bytes stay.
TEST(DosToWinTest, ReplacesTheSevenDosLettersOnly) {
    const std::string dos = "\x84\x94\x81\xE1\x8E\x99\x9A";

    EXPECT_EQ(DosToWin(dos), cp("äöüßÄÖÜ"));
    EXPECT_EQ(DosToWin(cp("Grüße, „x“ ™")), cp("Grüße, äx“ Ö"));
    EXPECT_EQ(DosToWin("ohne \x80\x85"), "ohne \x80\x85");
}

// The mark 0..7 covers only "M\x81nchen". The blank and the final byte after it are not converted.
TEST_F(EditCommandsTest, DosToWinConvertsTheMark) {
    show("M\x81nchen \x84", 0, 7);

    edit().mnuMarkDOS2WIN_Click();

    EXPECT_EQ(text(), cp("München ") + "\x84");
}

// Undo swaps the editor text with the text last loaded, so a second Undo brings back what was
// typed. Both swaps count as changes.
TEST_F(EditCommandsTest, UndoExchangesWithTheLoadedText) {
    show("geladen\r\n");
    view.editorWidget.userTypes("neu ");

    edit().mnuUndo_Click();
    const std::string first = text();
    edit().mnuUndo_Click();

    EXPECT_EQ(first, "geladen\r\n");
    EXPECT_EQ(text(), "neu geladen\r\n");
    EXPECT_TRUE(state.modified);
}

// The note is loaded through a slot click, which gives its text a closing "\r\n". An Undo straight
// after loading leaves the text and the modified flag as they are.
TEST_F(EditCommandsTest, UndoRightAfterLoadingDoesNothing) {
    putNote(2, "gespeichert");
    host.OptNotiz_Click(2);

    edit().mnuUndo_Click();

    EXPECT_EQ(text(), "gespeichert\r\n");
    EXPECT_FALSE(state.modified);
}

// The dialog's answer goes in at caret 1, and the caret ends behind its two characters, at 3.
TEST_F(EditCommandsTest, SpecialCharactersGoInAtTheCaret) {
    show("ab", 1);
    dialogs.specials.push_back(cp("äß"));

    edit().PulSonderzeichenEinfg_Click();

    EXPECT_EQ(text(), cp("aäßb"));
    EXPECT_EQ(selStart(), 3);
    EXPECT_TRUE(state.modified);
}

// The dialog answers with an empty string. That leaves both the mark and the modified flag as they
// were.
TEST_F(EditCommandsTest, CancelledSpecialCharactersLeaveTheMarkAndTheNote) {
    show("markiert", 0, 8);
    dialogs.specials.push_back("");

    edit().PulSonderzeichenEinfg_Click();

    EXPECT_EQ(text(), "markiert");
    EXPECT_EQ(selLength(), 8);
    EXPECT_FALSE(state.modified);
}

// With noteLoaded false, neither pasting nor inserting the date touches the editor.
TEST_F(EditCommandsTest, NoteThatCouldNotBeLoadedIsNotChanged) {
    show("", 0);
    state.noteLoaded = false;
    t.clipboard.content = "x";

    edit().PulEinfuegen_Click();
    edit().PulDatum_Click();

    EXPECT_EQ(text(), "");
    EXPECT_FALSE(state.modified);
}

// The first opening has no mark and an empty clipboard, so every listed entry is disabled. The
// second has a 2-character mark and clipboard text, so every entry is enabled. PulEinfuegen
// follows the clipboard and the others follow the mark. mnuMarkDOS2WIN is never written into the
// map.
TEST_F(EditCommandsTest, OpeningTheMenuEnablesByMarkAndClipboard) {
    show("abc", 0, 0);
    t.clipboard.content = "";

    edit().PulBearbeiten_Click();
    const auto unmarked = view.menuEnabled;
    view.editorWidget.setSelLength(2);
    t.clipboard.content = "x";
    edit().PulBearbeiten_Click();

    for (const char* name : {"PulAusschneiden", "PulKopieren", "PulOrdne0", "PulOrdne1",
                             "mnuMarkLcase", "mnuMarkUcase", "PulEinfuegen"}) {
        EXPECT_FALSE(unmarked.at(name)) << name;
        EXPECT_TRUE(view.menuEnabled.at(name)) << name;
    }
    EXPECT_EQ(view.menuEnabled.count("mnuMarkDOS2WIN"), 0u);
}

// The caption depends only on whether state.notePassword is set.
TEST_F(EditCommandsTest, OpeningTheMenuNamesThePasswordEntry) {
    show("");

    edit().PulBearbeiten_Click();
    const std::string without = view.menuCaptions.at("PulKennwortEingeben");
    state.notePassword = "geheim";
    edit().PulBearbeiten_Click();

    EXPECT_EQ(without, cp("Notiz mit Kenn&wort schützen..."));
    EXPECT_EQ(view.menuCaptions.at("PulKennwortEingeben"), cp("Kenn&wort ändern..."));
}

// The registrar gets each command's entry name in this fixed order, 22 names in all.
TEST_F(EditCommandsTest, EveryMenuCommandIsRegisteredUnderItsEntryName) {
    std::vector<std::string> names;

    editing.registerCommands(
        [&](const std::string& name, const std::function<void()>&) { names.push_back(name); });

    const std::vector<std::string> expected = {
        "mnuUndo", "PulAusschneiden", "PulKopieren", "PulEinfuegen", "PulDatum",
        "mnuInstZeit", "PulSonderzeichenEinfg", "PulLineMark", "PulMarkAll", "mnuMarkLcase",
        "mnuMarkUcase", "mnuMarkDOS2WIN", "PulOrdne0", "PulOrdne1", "PulSchriftWaehlen",
        "mnuBackCol", "mnuBackColDif0", "mnuBackColDif1", "PulFontKopieren",
        "PulFontEinfuegen", "PulSuche", "mnuSucheWdhg"};
    EXPECT_EQ(names, expected);
}

// Index 1 sorts the marked lines "b", "a", "b" and keeps a single "b". The whole 8-character text
// is marked.
TEST_F(EditCommandsTest, RegisteredSortEntriesRunTheirIndex) {
    std::map<std::string, std::function<void()>> commands;
    editing.registerCommands([&](const std::string& name, std::function<void()> command) {
        commands[name] = std::move(command);
    });
    show("b\r\na\r\nb", 0, 8);

    commands.at("PulOrdne1")();

    EXPECT_EQ(text(), "a\r\nb");
}

} // namespace
} // namespace zettlix::test
