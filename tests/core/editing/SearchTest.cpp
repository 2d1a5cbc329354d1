// Find and Find again: the walk over the notes, positions, wildcard, case, and the message.
#include <algorithm>

#include "EditingFixture.h"

namespace zettlix::test {
namespace {

// Tests the note search, which walks from the caret through the rest of the note and then through
// notes 1 to 50, wrapping around, with "?" matching any one character and case ignored. open()
// loads a note the way a slot click does and then clears the click and message logs. That lets
// each test read from host.clicks exactly which notes the search itself opened. Notes are written
// to disk with putNote beforehand. A loaded note's text gains a closing "\r\n", which shifts
// positions.
class SearchTest : public EditingFixture {
protected:
    // Opens note `note` as a slot click would and forgets that click.
    void open(int note) {
        host.OptNotiz_Click(note);
        host.clicks.clear();
        t.prompts.messages.clear();
    }
    void findAgain(const std::string& searchText) {
        state.searchText = searchText;
        editing.search().mnuSucheWdhg_Click();
    }
    // The substring of the editor text covered by the current mark.
    std::string marked() const { return text().substr(selStart(), selLength()); }
};

// With the caret on the hit at 0, the hit is not found in place. The walk opens notes 6..50 and
// then 1..5, 50 clicks in all, before it marks "Anfang".
TEST_F(SearchTest, HitAtTheCaretIsFoundOnlyAfterTheOtherFortyNineNotes) {
    putNote(5, "Anfang und Rest");
    open(5);

    findAgain("anfang");

    ASSERT_EQ(host.clicks.size(), 50u);
    EXPECT_EQ(host.clicks.front(), 6);
    EXPECT_EQ(host.clicks.back(), 5);
    EXPECT_EQ(state.currentNote, 5);
    EXPECT_EQ(selStart(), 0);
    EXPECT_EQ(marked(), "Anfang");
}

// The second search starts behind the first hit: "zwei" at 5, then at 15, without opening another
// note.
TEST_F(SearchTest, FindAgainMovesToTheNextOccurrence) {
    putNote(1, "eins zwei eins zwei");
    open(1);

    findAgain("zwei");
    const int first = selStart();
    editing.search().mnuSucheWdhg_Click();

    EXPECT_EQ(first, 5);
    EXPECT_EQ(selStart(), 15);
    EXPECT_TRUE(host.clicks.empty());
}

// "m?ier" matches both spellings, and the mark has the pattern's length.
TEST_F(SearchTest, WildcardAndCaseFindBothSpellings) {
    putNote(1, "x Meier und MAIER");
    open(1);

    findAgain("m?ier");
    const std::string first = marked();
    editing.search().mnuSucheWdhg_Click();

    EXPECT_EQ(first, "Meier");
    EXPECT_EQ(marked(), "MAIER");
    EXPECT_EQ(selLength(), 5);
}

// The two line ends before "Übel" count as two characters each: 2 + 2 + 2 + 2 = 8.
TEST_F(SearchTest, PositionsCountEachLineEndAsTwo) {
    putNote(1, cp("ab\r\ncd\r\nÜbel"));
    open(1);

    findAgain(cp("übel"));

    EXPECT_EQ(selStart(), 8);
    EXPECT_EQ(marked(), cp("Übel"));
}

// The loaded text "xa\r\n" has 4 characters, so caret 3 is on its last one. The search leaves the
// caret there and opens no note.
TEST_F(SearchTest, CaretOnTheLastCharacterIsNotAdvanced) {
    putNote(1, "xa");
    open(1); // the editor holds "xa\r\n"
    view.editorWidget.setSelStart(3);

    findAgain("?");

    EXPECT_EQ(selStart(), 3);
    EXPECT_TRUE(host.clicks.empty());
}

// From 48 the walk passes 50 and wraps to 1. The slot selection follows to the note with the hit,
// and the status line shows the search and then returns to ready.
TEST_F(SearchTest, WalkPassesTheEndAndStaysOnTheHit) {
    putNote(3, "hier ist das Ziel");
    putNote(48, "Start");
    open(48);

    findAgain("ziel");

    EXPECT_EQ(host.clicks, (std::vector<int>{49, 50, 1, 2, 3}));
    EXPECT_EQ(state.currentNote, 3);
    EXPECT_EQ(view.selectedSlot, 3);
    EXPECT_EQ(marked(), "Ziel");
    EXPECT_EQ(view.statusHistory, (std::vector<std::string>{"Suche Text...", "Bereit"}));
}

// After a search that finds nothing, the starting note is loaded again with the caret at 0. A beep
// and a single message report the miss, the search text framed by the » and « characters.
TEST_F(SearchTest, NothingFoundStaysWhereItBeganAndSaysSo) {
    putNote(7, "nichts davon");
    open(7);
    view.editorWidget.setSelStart(4);
    const int loadsBefore = host.loads;

    findAgain("Fehlt?");

    EXPECT_EQ(state.currentNote, 7);
    EXPECT_EQ(selStart(), 0);
    EXPECT_EQ(host.loads, loadsBefore + 1);
    EXPECT_EQ(t.sound.beeps, std::vector<Beep>{Beep::Exclamation});
    ASSERT_EQ(t.prompts.messages.size(), 1u);
    EXPECT_EQ(t.prompts.messages[0].title, "Notiz suchen");
    EXPECT_EQ(t.prompts.messages[0].text, cp("»Fehlt?« nicht gefunden."));
    EXPECT_EQ(t.prompts.messages[0].icon, Icon::Exclamation);
    EXPECT_EQ(view.status, "Bereit");
}

// The typed text reaches the note's file before any other note is opened.
TEST_F(SearchTest, ModifiedNoteIsSavedBeforeTheWalk) {
    open(2);
    view.editorWidget.userTypes("frisch getippt");

    findAgain("anderswo");

    EXPECT_EQ(get("Zettlix.t02"), "frisch getippt");
}

// Starting at 40, the search ends on the hit in 47. The click log contains 1 and no message
// reports a miss.
TEST_F(SearchTest, NoteThatStaysLockedIsSkippedAndTheWalkGoesOn) {
    putNote(45, "..??verschlossen");
    putNote(47, "gesuchter Text");
    open(40);

    findAgain("gesucht");

    EXPECT_NE(std::find(host.clicks.begin(), host.clicks.end(), 1), host.clicks.end());
    EXPECT_EQ(state.currentNote, 47);
    EXPECT_EQ(marked(), "gesucht");
    for (const MessageRequest& m : t.prompts.messages)
        EXPECT_EQ(m.text.find("nicht gefunden"), std::string::npos) << m.text;
}

// Because the save fails, no note is opened and the typed text and its modified flag stay. The
// search ends with the miss message for the current note.
TEST_F(SearchTest, UnsavableChangesKeepTheSearchInTheCurrentNote) {
    putNote(2, "Ziel");
    open(1);
    view.editorWidget.userTypes("..??kein Schutz"); // refused by SaveNote

    findAgain("ziel");

    EXPECT_TRUE(host.clicks.empty());
    EXPECT_EQ(state.currentNote, 1);
    EXPECT_EQ(text(), "..??kein Schutz");
    EXPECT_TRUE(state.modified);
    EXPECT_EQ(t.prompts.messages.back().text, cp("»ziel« nicht gefunden."));
}

// An empty search text stops before the status line, any save or any walk.
TEST_F(SearchTest, EmptySearchTextDoesNothing) {
    open(1);

    findAgain("");

    EXPECT_TRUE(view.statusHistory.empty());
    EXPECT_TRUE(host.clicks.empty());
    EXPECT_EQ(host.saves, 0);
}

// Both a cancelled prompt (nullopt) and an empty answer keep the previous search text and save
// nothing. The prompt is preset with that previous text.
TEST_F(SearchTest, FindAsksWithTheLastSearchTextAndKeepsItOnCancel) {
    state.searchText = "vorher";
    t.prompts.inputs.push_back(std::nullopt);
    t.prompts.inputs.push_back(std::string());

    editing.search().PulSuche_Click();
    editing.search().PulSuche_Click();

    ASSERT_EQ(t.prompts.inputRequests.size(), 2u);
    const InputRequest& asked = t.prompts.inputRequests[0];
    EXPECT_EQ(asked.title, "Notiz suchen");
    EXPECT_EQ(asked.prompt, cp("Bitte einen Suchtext eingeben.\r\rAls Platzhalter ist »?« "
                               "erlaubt.\r\rGroß-/Kleinschrift wird ignoriert."));
    EXPECT_EQ(asked.defaultText, "vorher");
    EXPECT_EQ(state.searchText, "vorher");
    EXPECT_EQ(host.saves, 0);
}

// The answer becomes the new search text, and the search runs at once.
TEST_F(SearchTest, FindTakesTheAnswerAndSearches) {
    putNote(1, "Apfel Birne");
    open(1);
    t.prompts.inputs.push_back(std::string("birne"));

    editing.search().PulSuche_Click();

    EXPECT_EQ(state.searchText, "birne");
    EXPECT_EQ(marked(), "Birne");
}

} // namespace
} // namespace zettlix::test
