// Line breaking into the page against a printer with fixed character metrics.
#include <gtest/gtest.h>

#include "fakes/FakePrinterSurface.h"
#include "fakes/Fakes.h"
#include "printing/Z_TextAnDrucker.h"

namespace zettlix::test {
namespace {

using Z_TextAnDrucker::TextAnDrucker;

// Font size 10: a character is 0.2 cm wide, a line 0.5 cm high. With ScaleLeft -1.5 and a
// printable width of 5 cm the right bound lies at 2.5: lines of up to 12 characters.
class Breaking : public ::testing::Test {
protected:
    // Sets up the geometry that the class comment describes. Every test starts from it and changes
    // only currentY, failOn or the prompt answers.
    Breaking() {
        printer.width = 5.0;
        printer.height = 4.0; // bottom bound 2.5: lines at y 0 .. 2.0 fit
        printer.setScaleLeft(-1.5);
        printer.setFont({"Arial", 10.0f});
    }
    // Joins the text pieces on the last page back into lines, where a piece with lineEnd closes
    // the current line. The vector starts with one empty string so that the first piece has a line
    // to join. A final lineEnd leaves an empty trailing string, which is dropped: "a" and "b" both
    // ending a line give {"a","b"}, not {"a","b",""}.
    std::vector<std::string> lines() const {
        std::vector<std::string> out(1);
        // Only pages.back() is read, so the tests see the page printed last.
        for (const auto& p : printer.pages.back()) {
            out.back() += p.text;
            if (p.lineEnd) out.emplace_back();
        }
        if (out.back().empty()) out.pop_back();
        return out;
    }

    TestContext t;
    FakePrinterSurface printer;
};

// Each case resets the page and the vertical position so that no lines carry over. The cases show
// the rules: a break comes after a blank or a hyphen, which stays at the end of the line; "\r"
// ends a line; "\n" is dropped, so "a\n\nb" prints "ab". A word longer than the 12 characters a
// line holds is printed whole on its own line.
TEST_F(Breaking, BreaksAfterBlankHyphenAndCarriageReturnAndDropsLineFeeds) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"eins zwei drei vier", {"eins zwei ", "drei vier"}},
        {"Donau-dampfschiff", {"Donau-", "dampfschiff"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\n\nb", {"ab"}},
        {"Überlangeswortohneende x", {"Überlangeswortohneende ", "x"}},
        {"ab Überlangeswortohneende", {"ab ", "Überlangeswortohneende"}},
    };

    for (const Case& c : cases) {
        printer.pages = {{}};
        printer.setCurrentY(0);
        std::string text = c.text;

        // The text is passed by reference and is consumed: it is empty once everything has been
        // printed, and the return value carries whatever was not printed.
        const std::string rest = TextAnDrucker(t.ctx, printer, text, 0);

        EXPECT_EQ(rest, "") << c.text;
        EXPECT_EQ(text, "") << c.text;
        EXPECT_EQ(lines(), c.lines) << c.text;
        for (const auto& p : printer.pages.back()) {
            EXPECT_EQ(p.text.find('\n'), std::string::npos);
            EXPECT_EQ(p.text.find('\r'), std::string::npos);
            // Even with ScaleLeft at -1.5, no piece starts left of x 0, including the overlong
            // word.
            EXPECT_GE(p.x, 0.0) << c.text;
        }
    }
}

// Every piece must end at or before the right bound 2.5. The 1e-9 absorbs rounding in the sums of
// 0.2 cm widths.
TEST_F(Breaking, WordsStayWithinTheRightBoundOneCentimetreInsideThePaper) {
    std::string text = "aa bb cc dd ee ff gg hh ii";

    (void)TextAnDrucker(t.ctx, printer, text, 0);

    for (const auto& p : printer.pages.back()) {
        const std::string word = p.text;
        EXPECT_LE(p.x + p.width, 2.5 + 1e-9) << word;
    }
}

// "aaaa bbbb " is 10 characters, or 2.0 cm. Adding "cccc" would make 14 characters, more than 12,
// so it wraps. Lines at y 0, 0.5, 1.0, 1.5 and 2.0 fill the page, and the sixth line's first word
// is returned.
TEST_F(Breaking, ReturnsTheWordThatDoesNotFitAndTheRestWhenThePageIsFull) {
    std::string text = "aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk";

    const std::string rest = TextAnDrucker(t.ctx, printer, text, 0);

    // Five lines of 0.5 cm fit above the bottom bound 2.5.
    EXPECT_EQ(lines(), (std::vector<std::string>{"aaaa bbbb ", "cccc dddd ", "eeee ffff ",
                                                 "gggg hhhh ", "iiii jjjj "}));
    // The rest begins with the word that did not fit, followed by the text after it (here none).
    EXPECT_EQ(rest, "kkkk");
}

// A sixth line would start at y 2.5, past the last position that fits (2.0). Printing stops, and
// the rest keeps its "\r\n" pairs so that the next page can continue from them.
TEST_F(Breaking, LinesEndedByCarriageReturnAlsoEndThePage) {
    std::string text = "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n";

    const std::string rest = TextAnDrucker(t.ctx, printer, text, 0);

    EXPECT_EQ(lines(), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(rest, "6\r\n7\r\n");
    // The bottom edge of each piece stays within the bound.
    for (const auto& p : printer.pages.back()) EXPECT_LE(p.y + p.height, 2.5 + 1e-9);
}

// The fifth line ends exactly at the bottom. Because no text follows it, the rest is empty and a
// caller gets nothing to start another page with.
TEST_F(Breaking, LastLineEndAtTheBottomLeavesNothingForAnotherPage) {
    std::string text = "1\r\n2\r\n3\r\n4\r\n5\r\n";

    const std::string rest = TextAnDrucker(t.ctx, printer, text, 0);

    EXPECT_EQ(rest, "");
}

// Even when currentY is already past the bound, one word is printed. A caller that loops over
// pages therefore always moves forward, and gets back everything after that word.
TEST_F(Breaking, PageTooSmallForOneLineStillTakesOneWord) {
    printer.setCurrentY(3.0); // below the bottom bound already

    std::string text = "Riesenschrift passt nicht";
    const std::string rest = TextAnDrucker(t.ctx, printer, text, 0);

    EXPECT_EQ(lines(), std::vector<std::string>{"Riesenschrift "});
    EXPECT_EQ(rest, "passt nicht");
}

// Printing "zwei" fails and one error box appears. On Abort the rest comes back empty, so "drei"
// is dropped along with it, and only "eins " reached the page.
TEST_F(Breaking, FailingPrintIsReportedAndAbortEndsThePrinting) {
    printer.failOn = "zwei";
    t.prompts.answers = {Answer::Abort};

    std::string text = "eins zwei drei";
    const std::string rest = TextAnDrucker(t.ctx, printer, text, 0);

    ASSERT_EQ(t.prompts.messages.size(), 1u);
    EXPECT_NE(t.prompts.messages[0].text.find("Fehler bei der Textformatierung."),
              std::string::npos);
    EXPECT_EQ(rest, "");
    EXPECT_EQ(lines(), std::vector<std::string>{"eins "});
}

// On Ignore only the failed piece is skipped. "drei" follows "eins " on the same line, so the
// blank after "zwei" went with the skipped piece and no double blank appears.
TEST_F(Breaking, IgnoredFailureSkipsOnlyThatWord) {
    printer.failOn = "zwei";
    t.prompts.answers = {Answer::Ignore};

    std::string text = "eins zwei drei";
    (void)TextAnDrucker(t.ctx, printer, text, 0);

    EXPECT_EQ(lines(), std::vector<std::string>{"eins drei"});
}

} // namespace
} // namespace zettlix::test
