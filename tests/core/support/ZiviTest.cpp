// Tests of the support library helpers: one table of cases per function.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "fakes/Fakes.h"
#include "support/Zivi.h"

namespace zettlix {
namespace {

using namespace zettlix::Zivi;

// FileSize gives 0 for an empty file, a missing path and a directory alike, so 0 alone does not
// tell them apart. "ab\r\ncd" is 6 bytes because CR LF counts as two.
TEST(Zivi, FileSizeGivesBytesAndZeroForMissingFiles) {
    test::TempDir dir;
    test::writeFile(dir.path() / "note.t01", "ab\r\ncd");
    test::writeFile(dir.path() / "empty.t02", "");

    EXPECT_EQ(FileSize(dir.path() / "note.t01"), 6);
    EXPECT_EQ(FileSize(dir.path() / "empty.t02"), 0);
    EXPECT_EQ(FileSize(dir.path() / "missing.t03"), 0);
    EXPECT_EQ(FileSize(dir.path()), 0); // a directory is no file
}

// Positions are 1-based, with 0 for no match, and "?" in the pattern matches any one character.
// With start 7, the "maier" at 6 is passed over and the "meier" at 16 is found.
TEST(Zivi, QInstr2FindsPatternsWithWildcard) {
    struct Case {
        int start;
        const char* text;
        const char* pattern;
        int expected;
    };
    const Case cases[] = {
        {1, "hallo welt", "welt", 7},
        {1, "herr meier", "m?ier", 6},
        {1, "herr maier und meier", "m?ier", 6},
        {7, "herr maier und meier", "m?ier", 16},
        {1, "abc", "????", 0},  // pattern longer than text
        {1, "abc", "???", 1},
        {1, "abc", "", 0},      // empty pattern matches nowhere
        {0, "abc", "a", 1},     // start below 1 counts as 1
        {4, "abc", "c", 0},     // start behind the text
        {3, "abc", "c", 3},
        {1, "aaa?", "?", 1},
        {1, "Meier", "meier", 0}, // the matcher itself compares exactly
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QInstr2(c.start, c.text, c.pattern), c.expected)
            << c.start << " '" << c.text << "' '" << c.pattern << "'";
    }
}

// After a match the search resumes behind it, so "aaaa" holds two "aa" and "aaa" only one.
TEST(Zivi, InCountCountsWithoutOverlap) {
    struct Case {
        const char* text;
        const char* pattern;
        int expected;
    };
    const Case cases[] = {
        {"(1+(2))", "(", 2},
        {"", "(", 0},
        {"abc", "", 0},
        {"aaaa", "aa", 2},
        {"aaa", "aa", 1},
        {"\r\n\r\n\r\n", "\r\n\r\n", 1}, // three line ends: overlaps are not counted
        {"a\r\n\r\nb\r\n\r\nc", "\r\n\r\n", 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InCount(c.text, c.pattern), c.expected) << c.text << " / " << c.pattern;
    }
}

// Only spaces are removed; the tab survives.
TEST(Zivi, CompactRemovesOnlyBlanks) {
    EXPECT_EQ(Compact(" 1 + 2\t* 3 "), "1+2\t*3");
    EXPECT_EQ(Compact("   "), "");
}

// An empty string gives 0.
TEST(Zivi, AsciiGivesTheFirstCharacterCode) {
    EXPECT_EQ(ASCII("%12"), 37);
    EXPECT_EQ(ASCII("\xE4"), 228); // a Windows-1252 byte reads as unsigned
    EXPECT_EQ(ASCII(""), 0);
}

// PMatch returns the 1-based position of the parenthesis that closes the one at position 1; in
// "((1)+(2))+(3)" the depth returns to zero at 9. Text that does not open with "(" or never closes
// gives 0.
TEST(Zivi, PMatchFindsTheClosingParenthesis) {
    struct Case {
        const char* text;
        int expected;
    };
    const Case cases[] = {
        {"()", 2},
        {"(1+2)*3", 5},
        {"((1)+(2))+(3)", 9},
        {"(", 0},     // never closed
        {"((1)", 0},
        {"1+(2)", 0}, // does not start with "("
        {"", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(PMatch(c.text), c.expected) << c.text;
}

// QInstrB returns the last match that begins at or before start. In "abcab", start 3 finds "ab" at
// 1 because the one at 4 begins later, while a start beyond the text reaches it. "?" is literal
// here, unlike in QInstr2.
TEST(Zivi, QInstrBSearchesBackwards) {
    struct Case {
        int start;
        const char* text;
        const char* pattern;
        int expected;
    };
    const Case cases[] = {
        {5, "\"AB\"=\"C\"", "\"", 4},
        {3, "\"AB\"=\"C\"", "\"", 1},
        {1, "\"AB\"", "\"", 1},
        {0, "\"AB\"", "\"", 0},  // start below 1: nothing before it
        {99, "abcab", "ab", 4},  // start behind the text
        {3, "abcab", "ab", 1},
        {3, "abcab", "", 0},
        {3, "a", "abc", 0},
        {4, "a?ca", "?", 2},     // no wildcard here
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QInstrB(c.start, c.text, c.pattern), c.expected)
            << c.start << " '" << c.text << "' '" << c.pattern << "'";
    }
}

// Ties return the shared value.
TEST(Zivi, MinIntAndMaxInt) {
    EXPECT_EQ(MinInt(3, -4), -4);
    EXPECT_EQ(MaxInt(3, -4), 3);
    EXPECT_EQ(MinInt(32767, 32767), 32767);
    EXPECT_EQ(MaxInt(-32768, 0), 0);
}

// 170! is the largest factorial a double can hold, so 171 overflows to infinity; negative input
// gives NaN.
TEST(Zivi, FactorialIsTheNearestDouble) {
    EXPECT_EQ(Factorial(0), 1.0);
    EXPECT_EQ(Factorial(1), 1.0);
    EXPECT_EQ(Factorial(5), 120.0);
    EXPECT_EQ(Factorial(20), 2432902008176640000.0);
    EXPECT_EQ(Factorial(170), 7.257415615307999e306);
    EXPECT_TRUE(std::isinf(Factorial(171)));
    EXPECT_TRUE(std::isnan(Factorial(-1)));
}

// Input must be MM-DD-YYYY with two-digit month and day and dashes. Day 0 is 01-01-1901 and
// earlier dates go negative. 1900 is no leap year, so 02-29-1900 is rejected, while 02-29-2000 is
// day 36218, one before 03-01.
TEST(Zivi, Date2NumCountsDaysFrom1901) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> expected;
    };
    const Case cases[] = {
        {"01-01-1901", 0},
        {"01-02-1901", 1},
        {"12-31-1900", -1},
        {"12-31-1970", 25566}, // the calculator's {31.12.1970}
        {"03-01-2000", 36219},
        {"02-29-2000", 36218},
        {"02-29-1900", std::nullopt}, // no leap year
        {"13-01-2000", std::nullopt},
        {"00-10-2000", std::nullopt},
        {"1-1-2000", std::nullopt},
        {"01.01.2000", std::nullopt},
        {"", std::nullopt},
        {"0a-01-2000", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(Date2Num(c.text), c.expected) << c.text;
}

// Negative numbers print as their 32-bit two's complement, so -1 gives 32 ones; 0 gives "0" rather
// than an empty string.
TEST(Zivi, Num2Bin2WritesBinaryDigitsWithoutLeadingZeros) {
    struct Case {
        std::int32_t n;
        const char* expected;
    };
    const Case cases[] = {
        {1, "1"},
        {2, "10"},
        {3, "11"},
        {10, "1010"},
        {255, "11111111"},
        {2147483647, "1111111111111111111111111111111"},
        {0, "0"},
        {-1, "11111111111111111111111111111111"},
    };
    for (const Case& c : cases) EXPECT_EQ(Num2Bin2(c.n), c.expected) << c.n;
}

} // namespace
} // namespace zettlix
