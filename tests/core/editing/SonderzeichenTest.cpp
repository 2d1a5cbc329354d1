// The special-characters dialog's logic: its sets, collecting and closing.
#include <gtest/gtest.h>

#include "editing/Sonderzeichen.h"
#include "support/Cp1252.h"

namespace zettlix::test {
namespace {

// Tests the special-characters dialog's logic through a fake view that stores what the dialog sets
// and returns what the test selects. The fixture runs Form_Load first, then tests change the
// selected set or line in the view and call the dialog's event handlers directly. The collected
// characters live in the view's text, and result() is checked after OK, Abbrechen or the close
// box. Each list line is a blank followed by one character.
class FakeSonderzeichenView final : public SonderzeichenView {
public:
    std::vector<std::string> names;
    std::vector<std::string> lines;
    // -1 means nothing is selected, for both the set and the line.
    int set = -1;
    int line = -1;
    std::string text;
    int focusCount = 0;
    bool hidden = false;

    void setSetNames(const std::vector<std::string>& n) override { names = n; }
    int selectedSet() const override { return set; }
    void selectSet(int index) override { set = index; }
    // Refilling the list clears the line selection, the way a list control does.
    void setLines(const std::vector<std::string>& l) override {
        lines = l;
        line = -1;
    }
    int selectedLine() const override { return line; }
    void selectLine(int index) override { line = index; }
    void focusList() override { ++focusCount; }
    std::string collected() const override { return text; }
    void setCollected(const std::string& t) override { text = t; }
    void hideDialog() override { hidden = true; }
};

class SonderzeichenTest : public ::testing::Test {
protected:
    SonderzeichenTest() { dialog.Form_Load(); }
    // The selection is set before the click, because the handler reads it from the view.
    void choose(int set) {
        view.set = set;
        dialog.ComboSatz_Click();
    }

    FakeSonderzeichenView view;
    Sonderzeichen dialog{view};
};

std::string cp(const char* utf8) { return cp1252::fromUtf8(utf8); }

// Each entry is a name padded to 12 characters, then 29 blanks, then ";" and the set's characters.
// Alle holds every byte from 32 through 255, which is 224 characters.
TEST(SonderzeichenSets, AreTheSixDocumentedEntries) {
    std::string all;
    for (int c = 32; c <= 255; ++c) all += static_cast<char>(c);
    const std::string gap(29, ' ');

    const auto& entries = Sonderzeichen::setEntries();

    ASSERT_EQ(entries.size(), 6u);
    EXPECT_EQ(entries[0], "Alle        " + gap + ";" + all);
    EXPECT_EQ(entries[1], "Deutsch     " + gap + ";" + cp("äÄöÖüÜß"));
    EXPECT_EQ(entries[2], cp("Dänisch     ") + gap + ";" + cp("æÆåÅøØ"));
    EXPECT_EQ(entries[3], "Zeichen     " + gap + ";" + cp("©®™¶£$@"));
    EXPECT_EQ(entries[4], "Zahlen      " + gap + ";" + cp("+-±×·•÷<«=»>¼½¾¹²³%‰øØ°~"));
    EXPECT_EQ(entries[5], "Klammern    " + gap + ";" + cp("«»{}[]“”"));
    EXPECT_EQ(Sonderzeichen::setCharacters(entries[0]).size(), 224u);
}

TEST_F(SonderzeichenTest, StartsEmptyOnAlleWithTheBlankFirst) {
    const std::vector<std::string> names = {"Alle",   "Deutsch", cp("Dänisch"),
                                            "Zeichen", "Zahlen", "Klammern"};
    EXPECT_EQ(view.names, names);
    EXPECT_EQ(view.set, 0);
    EXPECT_EQ(view.lines.size(), 224u);
    EXPECT_EQ(view.lines.front(), "  ");
    EXPECT_EQ(view.lines.back(), " \xFF");
    EXPECT_EQ(view.line, 0);
    EXPECT_EQ(view.text, "");
    EXPECT_GE(view.focusCount, 1);
}

TEST_F(SonderzeichenTest, ZahlenFillsTwentyFourLinesInOrder) {
    choose(4);

    ASSERT_EQ(view.lines.size(), 24u);
    EXPECT_EQ(view.lines[0], " +");
    EXPECT_EQ(view.lines[2], cp(" ±"));
    EXPECT_EQ(view.lines[23], " ~");
    EXPECT_EQ(view.line, 0);
}

TEST_F(SonderzeichenTest, CollectsByButtonDoubleClickEnterAndSpace) {
    choose(1); // Deutsch
    dialog.befKopieren_Click();
    view.line = 6;
    dialog.Liste_DblClick();
    view.line = 2;
    const int enter = dialog.Liste_KeyPress(13);
    const int space = dialog.Liste_KeyPress(32);
    const int other = dialog.Liste_KeyPress('a');

    EXPECT_EQ(view.text, cp("äßöö"));
    EXPECT_EQ(enter, 0);
    EXPECT_EQ(space, 0);
    EXPECT_EQ(other, 'a');
}

TEST_F(SonderzeichenTest, CollectingTheFirstOfAlleGivesABlank) {
    dialog.befKopieren_Click();

    EXPECT_EQ(dialog.result(), " ");
}

// Löschen empties the collection but keeps the dialog open.
TEST_F(SonderzeichenTest, LoeschenEmptiesTheCollection) {
    dialog.befKopieren_Click();

    dialog.befLoeschen_Click();

    EXPECT_EQ(view.text, "");
    EXPECT_FALSE(view.hidden);
}

// OK hides the dialog and keeps "©", the first of Zeichen. Abbrechen hides it and empties the
// result.
TEST_F(SonderzeichenTest, EinfuegenKeepsAndAbbrechenEmpties) {
    choose(3);
    dialog.befKopieren_Click();

    dialog.BefOk_Click();
    const std::string kept = dialog.result();
    const bool hiddenByOk = view.hidden;
    view.hidden = false;
    dialog.befAbbruch_Click();

    EXPECT_EQ(kept, cp("©"));
    EXPECT_TRUE(hiddenByOk);
    EXPECT_EQ(dialog.result(), "");
    EXPECT_TRUE(view.hidden);
}

// Returning true keeps the window from unloading, and the close box otherwise acts like Abbrechen.
TEST_F(SonderzeichenTest, CloseBoxIsAbbrechenAndKeepsTheWindow) {
    dialog.befKopieren_Click();

    const bool cancelUnload = dialog.Form_QueryUnload();

    EXPECT_TRUE(cancelUnload);
    EXPECT_TRUE(view.hidden);
    EXPECT_EQ(dialog.result(), "");
}

// With line -1 selected, the button collects nothing.
TEST_F(SonderzeichenTest, NoLineSelectedCollectsNothing) {
    view.line = -1;

    dialog.befKopieren_Click();

    EXPECT_EQ(view.text, "");
}

} // namespace
} // namespace zettlix::test
