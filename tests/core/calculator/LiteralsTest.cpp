// Literal conversions and number display of the calculator window.
#include <gtest/gtest.h>

#include <cmath>

#include "calculator/Calculation.h"
#include "calculator/DisplayPattern.h"
#include "calculator/Literals.h"

namespace zettlix {
namespace {

// One input text and the text the conversion is expected to give.
struct TextCase {
    const char* in;
    const char* out;
};

class RadixLiteralTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(RadixLiteralTest, ConvertsToDecimal) {
    EXPECT_EQ(ConvertRadixLiterals(GetParam().in), std::optional<std::string>(GetParam().out));
}

// Each prefixed number becomes its decimal digits in place and the rest stays. "5$" gives "50"
// because a bare "$" counts as 0. "$F%11" gives "153" because "$F" becomes "15" first, which
// leaves "15%11", and then "%11" becomes "3". In "%102" the binary number stops before the "2", so
// "%10" becomes "2" and the result is "22".
INSTANTIATE_TEST_SUITE_P(
    Cases, RadixLiteralTest,
    ::testing::Values(TextCase{"$FF+1", "255+1"}, TextCase{"&10", "16"}, TextCase{"$ff", "255"},
                      TextCase{"%1010", "10"}, TextCase{"5$", "50"}, TextCase{"$", "0"},
                      TextCase{"%", "0"}, TextCase{"1+2", "1+2"},
                      // the character right after the prefix is taken unchecked
                      TextCase{"$G1", "257"}, TextCase{"$1G", "1G"},
                      // binary stops before a non-binary digit and before the last character
                      TextCase{"%102", "22"}, TextCase{"%12", "12"},
                      // "$" is looked for before "&", and both before "%"
                      TextCase{"&1+$1", "1+1"}, TextCase{"$F%11", "153"},
                      TextCase{"$7FFFFFFF", "2147483647"}));

// Failure is all or nothing: a valid "$1" ahead of the too-large value gives no partial result,
// and the whole call yields std::nullopt.
TEST(RadixLiteral, AValueBeyond32BitsFailsTheWholeConversion) {
    EXPECT_EQ(ConvertRadixLiterals("$1+$80000000"), std::nullopt);
    EXPECT_EQ(ConvertRadixLiterals("%111111111111111111111111111111111"), std::nullopt);
}

// Letters count in either case and an empty text is 0. A character outside the digit set counts as
// zero but keeps its place, so "1x1" in base 2 gives 4 + 0 + 1 = 5.
TEST(RadixValue, DigitValuesComeFromTheirPositionInTheDigitSet) {
    EXPECT_EQ(RadixValue("ff", 16), 255);
    EXPECT_EQ(RadixValue("FF", 16), 255);
    EXPECT_EQ(RadixValue("0", 16), 0);
    EXPECT_EQ(RadixValue("", 16), 0);
    EXPECT_EQ(RadixValue("1010", 2), 10);
    EXPECT_EQ(RadixValue("1x1", 2), 5);
    EXPECT_EQ(RadixValue("80000000", 16), std::nullopt);
}

class DateLiteralTest : public ::testing::TestWithParam<TextCase> {};

// The fixed "today" feeds the {HEUTE} and {Heute} literals, which match in any letter case. German
// settings take "." inside dates and "," for fractions.
TEST_P(DateLiteralTest, ConvertsToDaysSince1901) {
    const DateTime today{2026, 12, 13, 10, 30, 15};

    EXPECT_EQ(ConvertDateLiterals(GetParam().in, today, RegionalFormat::german()),
              GetParam().out);
}

// A valid literal becomes its day count since 01.01.1901 followed by a space, with a time as the
// fraction of a day, so 12:00 adds 0,5. A text that is no valid date, such as "{abc}" or the 31st
// of February, only loses its braces, and "{}" leaves nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, DateLiteralTest,
    ::testing::Values(TextCase{"{31.12.1970}", "25566 "}, TextCase{"{01.01.1901}", "0 "},
                      TextCase{"{1.1.70}", "25202 "}, TextCase{"{HEUTE}", "46002 "},
                      TextCase{"{Heute}-{31.12.1970}", "46002 -25566 "},
                      TextCase{"{01.01.1901 12:00}", "0,5 "},
                      TextCase{"{31.12.1900}", "-1 "}, TextCase{"{abc}", "abc"},
                      TextCase{"{31.02.2000}", "31.02.2000"}, TextCase{"}{1.1.1901", "}{1.1.1901"},
                      TextCase{"{{1}", "{1"}, TextCase{"{}", ""}));

// The short date writes the year with four digits; one or two digits are its short form.
TEST(DateLiteral, YearIsFourDigitsAsWrittenOrTwoInTheCenturyWindow) {
    // One- and two-digit years 00 to 29 fall in 2000 to 2029, and 30 to 99 fall in 1930 to 1999,
    // so "{1.1.00}" gives 36159 and "{1.1.30}" gives 10592. Year 0000 and years of three or five
    // digits stay as text without braces.
    const struct {
        const char* literal;
        const char* converted;
    } cases[] = {
        {"{01.01.0001}", "-693960 "}, {"{31.12.9999}", "2958098 "}, {"{01.01.0050}", "-676063 "},
        {"{1.1.00}", "36159 "},       {"{31.12.29}", "47116 "},     {"{1.1.30}", "10592 "},
        {"{31.12.99}", "36158 "},     {"{1.1.5}", "37986 "},        {"{01.01.0000}", "01.01.0000"},
        {"{1.1.999}", "1.1.999"},     {"{1.1.10000}", "1.1.10000"},
    };

    for (const auto& c : cases) {
        EXPECT_EQ(ConvertDateLiterals(c.literal, {}, RegionalFormat::german()), c.converted)
            << c.literal;
    }
}

TEST(DateLiteral, FollowsTheRegionalOrderAndSeparator) {
    // Besides the month-first date, these settings take "." for fractions, so 18:00 shows as
    // "0.75". A date in German order no longer matches and only loses its braces.
    RegionalFormat us;
    us.decimalSeparator = '.';
    us.groupSeparator = ',';
    us.shortDatePattern = "M/d/yyyy";

    EXPECT_EQ(ConvertDateLiterals("{12/31/1970}", {}, us), "25566 ");
    EXPECT_EQ(ConvertDateLiterals("{1/1/1901 18:00}", {}, us), "0.75 ");
    EXPECT_EQ(ConvertDateLiterals("{31.12.1970}", {}, us), "31.12.1970");
    EXPECT_EQ(formatRegionalDate({2026, 3, 5}, us), "3/5/2026");
}

TEST(NamedConstants, BecomeTheirSIValuesInAnyCase) {
    // Each name becomes its value written with six decimals, and _PW shows that a value below one
    // has no zero before the point. Names match in any letter case, and "PI" is not one of them.
    EXPECT_EQ(ConvertNamedConstants("_LJ*2"), "9460730472580800.000000*2");
    EXPECT_EQ(ConvertNamedConstants("_ae+_Avo"),
              "149597870700.000000+602214076000000000000000.000000");
    EXPECT_EQ(ConvertNamedConstants("_PW"),
              ".000000000000000000000000000000000662607015000000000");
    EXPECT_EQ(ConvertNamedConstants("PI"), "PI");
}

// Only names outside quotes are replaced. The expected results also leave an unquoted "_LJ" alone
// once a quoted "_LJ" stands before it. An unquoted "_AE" ahead of a quoted one is still replaced.
TEST(NamedConstants, StayInsideQuotedTextAsPiDoes) {
    EXPECT_EQ(ConvertNamedConstants("\"_LJ\">\"_A\""), "\"_LJ\">\"_A\"");
    EXPECT_EQ(ConvertNamedConstants("\"_LJ\"+_LJ"), "\"_LJ\"+_LJ");
    EXPECT_EQ(ConvertNamedConstants("_AE+\"_AE\""), "149597870700.000000+\"_AE\"");
}

// The whole calculation, as the entry line shows its result.
TEST(NamedConstants, CalculateWithoutFusingWithWhatFollows) {
    // calculateEntry runs the conversions and the evaluation. formatPlain then shows up to 15
    // significant digits with the German comma and switches to E notation for large values such as
    // 1,89214609451616E+16.
    const struct {
        const char* entry;
        const char* shown;
    } cases[] = {
        {"_LJ", "9,4607304725808E+15"},
        {"_LJ5", "9,4607304725808E+15"}, // digits behind a name do not form an exponent
        {"_AVO23", "6,02214076E+23"},
        {"_PW5", "6,62607015E-34"},
        {"_AE5", "149597870700"},
        {"_LJ*2", "1,89214609451616E+16"},
        {"_AE/1000", "149597870,7"},
        {"-_AE", "-149597870700"},
        {"SQR_AE", "386778,839519434"},
        {"\"_LJ\">\"_A\"", "-1"}, // compared as the texts _LJ and _A
    };

    for (const auto& c : cases) {
        const Calculation result =
            calculateEntry(c.entry, DateTime{2026, 12, 13}, RegionalFormat::german());

        EXPECT_EQ(formatPlain(result.value, RegionalFormat::german()), c.shown) << c.entry;
    }
}

// A value, an index into displayPatterns() and the text the German setting should give.
struct PatternCase {
    double value;
    int pattern;
    const char* shown;
};

class DisplayPatternTest : public ::testing::TestWithParam<PatternCase> {};

TEST_P(DisplayPatternTest, FormatsInTheGermanSetting) {
    const PatternCase& c = GetParam();

    EXPECT_EQ(formatPattern(c.value, displayPatterns()[static_cast<std::size_t>(c.pattern)],
                            RegionalFormat::german()),
              c.shown);
}

// The patterns round half away from zero: 3.5 under "0" gives "4" and -2.5 gives "-3". They show
// no zero before the comma (",50") and nothing for zero under "#,###,###". 1.005 still rounds up
// to "1,01" even though the double holds slightly less.
INSTANTIATE_TEST_SUITE_P(
    Cases, DisplayPatternTest,
    ::testing::Values(
        PatternCase{1234.5, 4, "1.234,50"}, PatternCase{0, 4, ",00"}, PatternCase{0.5, 4, ",50"},
        PatternCase{0, 2, ""}, PatternCase{0, 0, "0"}, PatternCase{3.5, 0, "4"},
        PatternCase{-2.5, 0, "-3"}, PatternCase{-1234.567, 3, "-1.234,6"},
        PatternCase{-0.004, 4, ",00"}, PatternCase{1.005, 4, "1,01"},
        PatternCase{999.996, 4, "1.000,00"}, PatternCase{1234567.891, 9, "1.234.567,8910000"},
        PatternCase{1e20, 2, "100.000.000.000.000.000.000"}, PatternCase{1234, 1, "1,234E+003"},
        PatternCase{0, 1, "0,000E+000"}, PatternCase{9999.6, 1, "1,000E+004"},
        PatternCase{0.00012345, 1, "1,235E-004"}, PatternCase{-7.257415615308e306, 1,
                                                               "-7,257E+306"}));

// Index kInitialPattern (4) is the pattern a fresh window starts with, which the Rechner load test
// also expects.
TEST(DisplayPattern, TenPatternsWithTheInitialOneAtFour) {
    const auto& p = displayPatterns();

    EXPECT_EQ(p[0], "0");
    EXPECT_EQ(p[1], "0.000E+000");
    EXPECT_EQ(p[2], "#,###,###");
    EXPECT_EQ(p[3], "#,###,###.0");
    EXPECT_EQ(p[kInitialPattern], "#,###,###.00");
    EXPECT_EQ(p[9], "#,###,###.0000000");
}

TEST(DisplayPattern, AnEmptyValueShowsNothing) {
    EXPECT_EQ(formatPattern(std::nullopt, "#,###,###.00", RegionalFormat::german()), "");
    EXPECT_EQ(formatPlain(std::nullopt, RegionalFormat::german()), "");
}

// The plain form keeps at most 15 significant digits. 123456789012345 still shows in full, while
// 1e15 switches to "1E+15", and values below 0,00001 switch to exponent form. 0.1 + 0.2 shows
// "0,3" because rounding to 15 digits hides the binary error.
TEST(PlainNumber, FifteenDigitsWithTheRegionalSeparator) {
    const RegionalFormat de = RegionalFormat::german();
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {3, "3"},
        {3.5, "3,5"},
        {0.5, "0,5"},
        {-0.25, "-0,25"},
        {0, "0"},
        {123456789012345, "123456789012345"},
        {1e15, "1E+15"},
        {0.00001, "0,00001"},
        {0.000001, "1E-06"},
        {1.0 / 3, "0,333333333333333"},
        {7.257415615308e306, "7,257415615308E+306"},
        {0.1 + 0.2, "0,3"},
        // The largest doubles show a last digit rounded down, so that they read back.
        {1.7976931348623157e308, "1,79769313486231E+308"},
        {-1.7976931348623155e308, "-1,79769313486231E+308"},
        {1.79769313486231e308, "1,79769313486231E+308"},
        {1.79769313486229e308, "1,79769313486229E+308"},
    };

    for (const auto& c : cases) EXPECT_EQ(formatPlain(c.value, de), c.text) << c.value;
}

} // namespace
} // namespace zettlix
