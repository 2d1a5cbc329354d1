// The calculator window's behaviour through its logic, with a fake view and German settings.
#include <gtest/gtest.h>

#include <map>

#include "calculator/Rechner.h"
#include "fakes/Fakes.h"
#include "support/Cp1252.h"

namespace zettlix {
namespace {

using namespace zettlix::literals;

// Records every call the window logic makes on its view, so tests can read back captions, history,
// check marks and visibility. entry is an in-memory edit field whose text, mark and focus count
// the tests inspect.
class FakeRechnerView final : public RechnerView {
public:
    MemoryEditField entry;
    std::map<RechnerLabel, std::string> labels;
    std::vector<std::string> history;
    int selectedHistory = -1;
    std::vector<std::string> helpLines;
    std::string helpText;
    std::map<int, bool> formatChecked;
    bool alwaysFrontChecked = false;
    bool topmost = false;
    bool visible = false;
    // Counts centreOnScreen calls, so a test can tell the first show from a later one.
    int centred = 0;

    EditField& entryLine() override { return entry; }
    void setLabelCaption(RechnerLabel label, const std::string& caption) override {
        labels[label] = caption;
    }
    void clearHistory() override { history.clear(); }
    void addHistoryLine(const std::string& line) override { history.push_back(line); }
    void selectHistoryLine(int index) override { selectedHistory = index; }
    void fillHelpList(const std::vector<std::string>& lines) override { helpLines = lines; }
    void setHelpText(const std::string& text) override { helpText = text; }
    void setFormatChecked(int index, bool checked) override { formatChecked[index] = checked; }
    void setAlwaysFrontChecked(bool checked) override { alwaysFrontChecked = checked; }
    void setTopmost(bool on) override { topmost = on; }
    void centreOnScreen() override { ++centred; }
    void showWindow() override { visible = true; }
    void hideWindow() override { visible = false; }
};

class RechnerTest : public ::testing::Test {
protected:
    // The fixed clock puts today at 13.12.2026 10:30:15, which the help list's date line and the
    // {Heute} literal depend on.
    RechnerTest() { t.clock.current = DateTime{2026, 12, 13, 10, 30, 15}; }

    // Types a line into the entry and presses Enter.
    void enter(const std::string& line) {
        view.entry.setText(line);
        // The caret goes behind the last character, as it would after typing.
        view.entry.setSelStart(static_cast<int>(line.size()));
        // Key code 13 is Enter, and a return of 0 means the logic swallows the key instead of
        // passing it to the field.
        EXPECT_EQ(r.Text_KeyPress(13), 0);
    }

    std::string label(RechnerLabel which) { return view.labels[which]; }

    // Declaration order matters: t and view must be built before r, whose initializer takes t.ctx
    // and view.
    test::TestContext t;
    FakeRechnerView view;
    Rechner r{t.ctx, view};
};

// The first show() centres the window, puts "0" into the entry with that digit marked, fills the
// 52 help lines and checks only pattern 4.
TEST_F(RechnerTest, LoadingCalculatesTheEmptyLineAndEmptiesTheHistory) {
    r.show();

    EXPECT_TRUE(view.visible);
    EXPECT_EQ(view.centred, 1);
    EXPECT_EQ(view.entry.m_text, "0");
    EXPECT_EQ(view.entry.m_selStart, 0);
    EXPECT_EQ(view.entry.m_selLength, 1);
    EXPECT_EQ(label(RechnerLabel::BezDez), ",00");
    EXPECT_EQ(label(RechnerLabel::BezBin), "");
    EXPECT_EQ(label(RechnerLabel::BezHex), "");
    EXPECT_TRUE(view.history.empty());
    EXPECT_TRUE(r.history().empty());
    EXPECT_EQ(r.displayPattern(), "#,###,###.00");
    for (int i = 0; i < 10; ++i) EXPECT_EQ(view.formatChecked[i], i == 4) << i;
    EXPECT_EQ(view.helpLines.size(), 52u);
    EXPECT_EQ(view.helpText, "Vorhandene Funktionen");
    EXPECT_FALSE(view.alwaysFrontChecked);
}

// Enter adds the typed line, with a leading space and " =", and then the result in the display
// pattern. It selects the expression line and puts the plain result back into the entry, marked.
// The hex and binary labels carry the "$" and "%" prefixes that the entry line accepts.
TEST_F(RechnerTest, EnterAddsTwoHistoryLinesAndShowsTheResultInEveryForm) {
    r.show();

    enter("1+2");

    EXPECT_EQ(view.history, (std::vector<std::string>{" 1+2 =", "3,00"}));
    EXPECT_EQ(view.selectedHistory, 0);
    EXPECT_EQ(view.entry.m_text, "3");
    EXPECT_EQ(view.entry.m_selStart, 0);
    EXPECT_EQ(view.entry.m_selLength, 1);
    EXPECT_GT(view.entry.m_focusCount, 0);
    EXPECT_EQ(label(RechnerLabel::BezDez), "3,00");
    EXPECT_EQ(label(RechnerLabel::BezHex), "$3");
    EXPECT_EQ(label(RechnerLabel::BezBin), "%11");
}

// The returned key code replaces the typed one: a comma becomes a point and a colon a slash, and
// other keys pass through unchanged.
TEST_F(RechnerTest, TypedCommaAndColonBecomePointAndSlash) {
    EXPECT_EQ(r.Text_KeyPress(','), '.');
    EXPECT_EQ(r.Text_KeyPress(':'), '/');
    EXPECT_EQ(r.Text_KeyPress('7'), '7');
    EXPECT_EQ(r.Text_KeyPress(' '), ' ');
}

// After two lines selectedHistory is 2, the first line of the newer pair.
TEST_F(RechnerTest, HistoryKeepsTheLineAsTypedAndTheResultUsesTheRegionalComma) {
    r.show();

    enter("7/2");
    enter("2,5*2");

    EXPECT_EQ(view.history, (std::vector<std::string>{" 7/2 =", "3,50", " 2,5*2 =", "5,00"}));
    EXPECT_EQ(view.selectedHistory, 2);
    EXPECT_EQ(view.entry.m_text, "5");
}

struct EntryCase {
    const char* typed;
    const char* entryAfter;
    const char* hex;
    const char* bin;
};

class RechnerEntryTest : public RechnerTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(RechnerEntryTest, CalculatesTheLine) {
    const EntryCase& c = GetParam();
    r.show();

    enter(c.typed);

    EXPECT_EQ(view.entry.m_text, c.entryAfter);
    EXPECT_EQ(label(RechnerLabel::BezHex), c.hex);
    EXPECT_EQ(label(RechnerLabel::BezBin), c.bin);
}

// The hex and binary labels stay empty unless the result is a whole number from 0 to 2147483647.
// Division by zero and an unbalanced bracket both leave "0" in the entry.
INSTANTIATE_TEST_SUITE_P(
    Lines, RechnerEntryTest,
    ::testing::Values(
        EntryCase{"$FF+1", "256", "$100", "%100000000"}, EntryCase{"&10", "16", "$10", "%10000"},
        EntryCase{"%1010", "10", "$A", "%1010"}, EntryCase{"$ff", "255", "$FF", "%11111111"},
        EntryCase{"5$", "50", "$32", "%110010"},
        EntryCase{"{31.12.1970}", "25566", "$63DE", "%110001111011110"},
        // 13.12.2026 is 20436 days after 31.12.1970.
        EntryCase{"{Heute}-{31.12.1970}", "20436", "$4FD4", "%100111111010100"},
        EntryCase{"7/2", "3,5", "", ""}, EntryCase{"5/0", "0", "", ""},
        EntryCase{"(1+2", "0", "", ""}, EntryCase{"-5", "-5", "", ""},
        EntryCase{"2147483647", "2147483647", "$7FFFFFFF", "%1111111111111111111111111111111"},
        EntryCase{"2147483648", "2147483648", "", ""},
        EntryCase{"_AE", "149597870700", "", ""},
        EntryCase{"_LJ*2", "1,89214609451616E+16", "", ""},
        EntryCase{"1/3", "0,333333333333333", "", ""}));

// An overflow gives no value at all: the history's result line, the entry and all three labels
// become empty.
TEST_F(RechnerTest, AFaultLeavesTheEntryAndTheLabelsEmpty) {
    r.show();

    enter("1E308*10");

    EXPECT_EQ(view.history, (std::vector<std::string>{" 1E308*10 =", ""}));
    EXPECT_EQ(view.entry.m_text, "");
    EXPECT_EQ(label(RechnerLabel::BezDez), "");
    EXPECT_EQ(label(RechnerLabel::BezHex), "");
    EXPECT_EQ(label(RechnerLabel::BezBin), "");
}

// Each largest value is entered, shown, and the shown text entered again. The second pass must
// reproduce the same text, which needs the last digit rounded down to stay in range.
TEST_F(RechnerTest, TheLargestValuesReadBackFromTheEntryLine) {
    r.show();

    for (const char* line : {"1.7976931348623157E308", "-1.7976931348623157E308"}) {
        enter(line);
        const std::string shown = view.entry.m_text;
        enter(shown);

        // Taking the last 21 characters skips a leading minus, so both signs compare against the
        // same text.
        EXPECT_EQ(shown.substr(shown.size() - 21), "1,79769313486231E+308") << line;
        EXPECT_EQ(view.entry.m_text, shown) << line;
    }
}

// mnuFormat_Click recalculates the entry under the new pattern and appends the result to the
// history, so "3,5" under pattern 0 rounds to "4".
TEST_F(RechnerTest, ChoosingAPatternRecalculatesAndMovesTheCheckMark) {
    r.show();
    view.entry.setText("3,5");

    r.mnuFormat_Click(0);

    EXPECT_EQ(label(RechnerLabel::BezDez), "4");
    EXPECT_EQ(view.history.back(), "4");
    for (int i = 0; i < 10; ++i) EXPECT_EQ(view.formatChecked[i], i == 0) << i;

    view.entry.setText("1234");
    r.mnuFormat_Click(1);

    EXPECT_EQ(label(RechnerLabel::BezDez), "1,234E+003");
    EXPECT_EQ(r.displayPattern(), "0.000E+000");
}

TEST_F(RechnerTest, DoubleClickOnAHistoryLinePutsItBackWithoutTheEqualsSign) {
    r.show();
    enter("1234,5");

    r.ListP_DblClick(0);

    EXPECT_EQ(view.entry.m_text, "1234,5 ");

    r.ListP_DblClick(1);
    EXPECT_EQ(view.entry.m_text, "1.234,50");
    // The grouping point ends the number: the comma becomes a second point.
    enter(view.entry.m_text);
    EXPECT_EQ(view.entry.m_text, "1,234");

    // An index past the history leaves the entry as it is.
    r.ListP_DblClick(99);
    EXPECT_EQ(view.entry.m_text, "1,234");
}

// A click on the hex label and a double click on the binary one copy the label text into the
// entry. Entering "%1010" then gives 10 back.
TEST_F(RechnerTest, ResultLabelsGoBackIntoTheEntryLine) {
    r.show();
    enter("10");

    r.BezHex_Click();
    EXPECT_EQ(view.entry.m_text, "$A");
    r.BezBin_DblClick();
    EXPECT_EQ(view.entry.m_text, "%1010");

    enter(view.entry.m_text);
    EXPECT_EQ(view.entry.m_text, "10");
}

// mnuCLS_Click empties only the entry and the hex and binary labels.
TEST_F(RechnerTest, ClearingKeepsTheDecimalLabelAndTheHistory) {
    r.show();
    enter("1+2");

    r.mnuCLS_Click();

    EXPECT_EQ(view.entry.m_text, "");
    EXPECT_EQ(label(RechnerLabel::BezHex), "");
    EXPECT_EQ(label(RechnerLabel::BezBin), "");
    EXPECT_EQ(label(RechnerLabel::BezDez), "3,00");
    EXPECT_EQ(view.history.size(), 2u);
}

// The mark covers only "2", yet the whole line is copied, and copying refocuses the entry. Pasting
// an empty clipboard leaves the entry unchanged.
TEST_F(RechnerTest, CopyAndPasteTakeTheWholeEntryLine) {
    r.show();
    view.entry.setText("12+3");
    view.entry.setSelStart(1);
    view.entry.setSelLength(1);
    const int focusBefore = view.entry.m_focusCount;

    r.mnuKopie_Click();

    EXPECT_EQ(t.clipboard.content, "12+3");
    EXPECT_EQ(view.entry.m_focusCount, focusBefore + 1);

    t.clipboard.content = "7*6";
    r.mnuEinfg_Click();
    EXPECT_EQ(view.entry.m_text, "7*6");

    t.clipboard.content.clear();
    r.mnuEinfg_Click();
    EXPECT_EQ(view.entry.m_text, "7*6");
}

TEST_F(RechnerTest, HelpListInsertsTheKeywordAtTheCaret) {
    r.show();
    view.entry.setText("2*9");
    view.entry.setSelStart(2);
    view.entry.setSelLength(1);

    r.Funktionen_Click(46); // "SQR     Quadratwurzel"

    EXPECT_EQ(view.entry.m_text, "2*SQR");
    EXPECT_EQ(view.entry.m_selStart, 5);
    EXPECT_EQ(view.entry.m_selLength, 0);

    r.Funktionen_Click(3); // "_PW (Plancksche K. [J·s]"
    EXPECT_EQ(view.entry.m_text, "2*SQR_PW");
    r.Funktionen_Click(-1);
    r.Funktionen_Click(52);
    EXPECT_EQ(view.entry.m_text, "2*SQR_PW");
}

TEST_F(RechnerTest, HelpListHoldsItsLinesInTheirOrderWithTodaysDate) {
    r.show();

    const auto& lines = r.helpLines();

    ASSERT_EQ(lines.size(), 52u);
    EXPECT_EQ(lines[0], "_LJ Licht [m/a]");
    EXPECT_EQ(lines[3], "_PW (Plancksche K. [J·s]"_cp);
    EXPECT_EQ(lines[9], "- Subtraktion oder unäres Minus"_cp);
    EXPECT_EQ(lines[11], "\\ Ganzzahldivision");
    EXPECT_EQ(lines[14], "> Größer als"_cp);
    EXPECT_EQ(lines[46], "SQR     Quadratwurzel");
    EXPECT_EQ(lines[49], "{Heute}       Heute");
    EXPECT_EQ(lines[50], "{13.12.2026}  Anz.Tage");
    EXPECT_EQ(lines[51], "{Heute}-{31.12.1970} Tages-Differenz");
}

// Each click flips both the menu check mark and the topmost state.
TEST_F(RechnerTest, AlwaysOnTopToggles) {
    r.show();

    r.mnuAlwayFront_Click();
    EXPECT_TRUE(view.alwaysFrontChecked);
    EXPECT_TRUE(view.topmost);

    r.mnuAlwayFront_Click();
    EXPECT_FALSE(view.alwaysFrontChecked);
    EXPECT_FALSE(view.topmost);
}

// For the close box Form_QueryUnload returns true and only hides the window, and Esc (27) hides it
// too. For ProgramEnd it returns false.
TEST_F(RechnerTest, CloseBoxAndEscHideButTheProgramEndCloses) {
    r.show();

    EXPECT_TRUE(r.Form_QueryUnload(CloseReason::ControlMenu));
    EXPECT_FALSE(view.visible);

    r.show();
    r.Form_KeyPress(27);
    EXPECT_FALSE(view.visible);

    EXPECT_FALSE(r.Form_QueryUnload(CloseReason::ProgramEnd));
}

// A later show keeps the entry, the history and the pattern, and does not centre again. An empty
// text keeps the old entry, while "12,5" replaces it without a recalculation, so the decimal label
// still shows 42.
TEST_F(RechnerTest, ReopeningKeepsTheStateAndTakesTheEditorsSelection) {
    r.show();
    enter("6*7");
    r.mnuFormat_Click(2);
    r.mnuEnde_Click();

    r.showWithText("");

    EXPECT_TRUE(view.visible);
    EXPECT_EQ(view.centred, 1);
    EXPECT_EQ(view.entry.m_text, "42");
    EXPECT_EQ(r.history().size(), 4u);
    EXPECT_EQ(r.displayPattern(), "#,###,###");

    r.mnuEnde_Click();
    r.showWithText("12,5");

    EXPECT_EQ(view.entry.m_text, "12,5");
    EXPECT_EQ(r.history().size(), 4u);
    EXPECT_EQ(label(RechnerLabel::BezDez), "42");
}

// showWithText on a window never shown loads it first. The given text stays in the entry, and
// nothing reaches the history.
TEST_F(RechnerTest, OpeningWithASelectionLoadsFirst) {
    r.showWithText("2+2");

    EXPECT_TRUE(r.isLoaded());
    EXPECT_EQ(view.entry.m_text, "2+2");
    EXPECT_TRUE(view.history.empty());
}

// mnuInfo_Click runs the handler given to setInfoHandler once.
TEST_F(RechnerTest, InfoRunsTheAboutBoxHook) {
    int shown = 0;
    r.setInfoHandler([&] { ++shown; });

    r.mnuInfo_Click();

    EXPECT_EQ(shown, 1);
}

TEST_F(RechnerTest, PaintFocusesTheEntryLine) {
    const int before = view.entry.m_focusCount;

    r.Form_Paint();

    EXPECT_EQ(view.entry.m_focusCount, before + 1);
}

// Four menus, the third of which lists the ten display patterns as captions in the order of
// displayPatterns().
TEST(RechnerMenus, CaptionsAndShortcuts) {
    const auto& menus = rechnerMenus();

    ASSERT_EQ(menus.size(), 4u);
    EXPECT_EQ(menus[0].caption, "&Rechnen");
    EXPECT_EQ(menus[0].entries[1].caption, "Eingaben &löschen"_cp);
    EXPECT_EQ(menus[1].entries[0].shortcut, "Ctrl+C");
    EXPECT_EQ(menus[1].entries[1].caption, "&Einfügen"_cp);
    ASSERT_EQ(menus[2].entries.size(), 10u);
    EXPECT_EQ(menus[2].entries[3].caption, "#,###,###.0");
    EXPECT_EQ(menus[2].entries[9].caption, "#,###,###.0000000");
    EXPECT_EQ(menus[3].entries[1].caption, "Immer im &Vordergurnd");
}

} // namespace
} // namespace zettlix
