// Tests of the expression evaluator: the documented table of inputs and results, the error
// exit, faults, and the places where the rewriting decides in a surprising but intended way.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "calculator/Z_Evaluate2.h"
#include "support/Zivi.h"

namespace zettlix {
namespace {

using Z_Evaluate2::Evaluate;
using Z_Evaluate2::Fault;
using Z_Evaluate2::readNumber;
using Z_Evaluate2::writeNumber;

const DateTime kToday{2026, 12, 13, 10, 30, 15};

struct Case {
    const char* input;
    double expected;
    bool rejected = false; // the error exit: result 0 and "%" in front of the text
};

void PrintTo(const Case& c, std::ostream* os) { *os << '"' << c.input << '"'; }

void expectEvaluates(const Case& c) {
    std::string text = c.input;

    double result = Evaluate(text, kToday);

    EXPECT_EQ(result, c.expected) << c.input;
    EXPECT_EQ(text, c.rejected ? std::string("%") + c.input : std::string(c.input)) << c.input;
}

constexpr bool kRejected = true;

// The documented table, in full.
const Case kDocumented[] = {
    {"2+3*4", 14},
    {"(2+3)*4", 20},
    {"10-2-3", 5},
    {"2^3^2", 64},
    {"-2^2", 4},
    {"3-2^2", -1},
    {"2,5*2", 5},
    {"1E3+1", 1001},
    {"1E-3*2", 0.002},
    {"2^0.5", 1.4142135623731},
    {"PI", 3.141592653589793},
    {"2*PI", 6.28318530717959},
    {"pi", 0},
    {"7\\2", 3},
    {"-7\\2", -3},
    {"7.5\\2", 4},
    {"7MOD3", 1},
    {"-7MOD3", -1},
    {"5!", 120},
    {"0!", 1},
    {"3!!", 720},
    {"170!", 7.257415615308E+306},
    {"171!", 0, kRejected},
    {"12345!", 0, kRejected},
    {"5/0", 0, kRejected},
    {"5\\0", 0, kRejected},
    {"5MOD0", 0, kRejected},
    {"LOG0", 0, kRejected},
    {"SQR-1", 0, kRejected},
    {"(1+2", 0, kRejected},
    {"(5/0)+1", 0, kRejected},
    {"SIN(0)+5", 5},
    {"TAN(0)", 0},
    {"SEC(0)", 1},
    {"CLG(1000)", 3},
    {"ARCCOS(0)", 1.5707963267949},
    {"SIN1+SIN2", 1.75076841163358},
    {"SIN(COS(0))", 0.841470984807897},
    {"NOT0", -1},
    {"5AND3", 1},
    {"5OR2", 7},
    {"12AND10OR1", 9},
    {"2>1", -1},
    {"2<1", 0},
    {"1=1", -1},
    {"1+1=2", -1},
    {"5*", 5},
    {"5+", 5},
    {"5^", 1},
    {"", 0},
    {"()", 0},
    {"\"abc\"=\"ABC\"", -1},
    {"sec(0)", 0}, // the "e" becomes Euler's number and breaks the name up
    {"exp(0)", 2.718281828459045}, // what is left is Euler's number followed by "XP0"
    {"EXP(0)", 1},
};

class DocumentedTable : public ::testing::TestWithParam<Case> {};

TEST_P(DocumentedTable, GivesTheDocumentedResult) { expectEvaluates(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Evaluate, DocumentedTable, ::testing::ValuesIn(kDocumented));

// Operators, functions and constants beyond the table.
const Case kMore[] = {
    {" 2 + 3 ", 5},
    {"1,5+1", 2.5},
    {"10/4", 2.5},
    {"2^-1", 0.5},
    {"7\\-2", -3},
    {"6.5\\1", 6},  // halves round to the even neighbour
    {"-6.5\\1", -6},
    {"2147483646.5\\1", 2147483646},
    {"7MOD-3", 1},   // the remainder follows the left operand
    {"-7MOD-3", -1},
    {"((2))*((3+1))", 8},
    {"2*(3+(4-1))", 12},
    {"2*-3", -6},
    {"2--3", 5},
    {"2+-3", -1},
    {"5+++1", 6},
    {"-5", -5},
    {"+5", 5},
    {"1E15", 1E15},
    {"1D3", 1000},
    {"e", 2.718281828459045},
    {"2*e", 5.43656365691809},
    {"ABS-3", 3},
    {"ATN1*4", 3.14159265358979},
    {"LOG(EXP(2))", 2},
    {"SQR16", 4},
    {"SINH0+TANH0+SECH0", 1},
    {"COTH1", 1.31303528549933},
    {"CSCH1", 0.850918128239322},
    {"CSC1", 1.18839510577812},
    {"COT1", 0.642092615934331},
    {"ARCSINH1", 0.881373587019543},
    {"ARCCOSH2", 1.31695789692482},
    {"ARCTANH.5", 0.549306144334055},
    {"ARCSECH.5", 1.31695789692482},
    {"ARCCSCH1", 0.881373587019543},
    {"ARCCOTH2", 0.549306144334055},
    {"ARCSIN.5", 0.523598775598299},
    {"ARCSEC2", 1.0471975511966},  // the true inverse functions, range 0..pi
    {"ARCSEC-2", 2.0943951023932},
    {"ARCCSC2", 0.523598775598299}, // range -pi/2..pi/2
    {"ARCCSC-2", -0.523598775598299},
    {"ARCCOT0", 1.5707963267949},   // range 0..pi
    {"ARCCOT1", 0.785398163397448},
    {"ARCCOT-1", 2.35619449019234},
    {"ARCCOT1E16", 1E-16}, // exact for large arguments, not pi/2 - atn(x)
    {"ARCCOT1E300", 1E-300},
    {"ARCCOT-1E16", 3.14159265358979},
    {"ARCCOT1E-300", 1.5707963267949},
    {"NOT-1", 0},
    {"NOT2.5", -3},
    {"\"A\"<\"B\"", -1},
    {"\"B\"<\"A\"", 0},
    {"\"\"=\"\"", -1},
    {"\"\xE4\">\"Z\"", -1}, // character codes of Windows-1252 count as unsigned
    {"@TODAY", static_cast<double>(*Zivi::Date2Num("12-13-2026"))},
    {"@TODAY-@TODAY", 0},
    {"_LJ*2", 0}, // the help list's physical constants have no value
    {"5+_LJ", 5},
    {"1000!", 0, kRejected}, // four digits are read, but the operand is above 170
    {"ARCCOSH.5", 0, kRejected},
    {"ARCTANH1", 0, kRejected},
    {"ARCSECH2", 0, kRejected},
    {"ARCCSCH0", 0, kRejected},
    {"ARCCOTH-1", 0, kRejected},
    {"ARCSIN2", 0, kRejected},
    {"ARCCOS-2", 0, kRejected},
    {"ARCSEC1", 0, kRejected},
    {"ARCCSC.5", 0, kRejected},
    {"COTH0", 0, kRejected},
    {"CSC0", 0, kRejected},
    {"COT0", 0, kRejected},
    {"CLG0", 0, kRejected},
    {"LOG-1", 0, kRejected},
    {"*5", 0, kRejected},
    {"^2", 0, kRejected},
    {"/2", 0, kRejected},
    {"\\2", 0, kRejected},
    {"MOD2", 0, kRejected},
    {"=1", 0, kRejected},
    {">1", 0, kRejected},
    {"<1", 0, kRejected},
    {"%101", 0, kRejected},  // a text with the marker is rejected at once
    {"(%1)", 0, kRejected},  // also inside a group
    {")1+1(", 0, kRejected}, // equal counts, but the "(" is never closed
    {"(1))+((2)", 0, kRejected},
};

class MoreCases : public ::testing::TestWithParam<Case> {};

TEST_P(MoreCases, Evaluate) { expectEvaluates(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Evaluate, MoreCases, ::testing::ValuesIn(kMore));

// The rewriting decides these in a surprising way; they are intended and pinned.
const Case kSurprising[] = {
    // Each intermediate result is rounded to 15 digits before the next operation.
    {"1/3*3", 0.999999999999999},
    // A result that is never written back keeps its full reading.
    {"PI*1", 3.14159265358979},
    // Step 3 runs before upper-casing and before groups; a group is evaluated afresh, where
    // the now upper-case "PI" is a constant.
    {"(pi)", 3.14159265358979},
    // "e" is spliced in as text, even right after digits.
    {"2e", 22.718281828459045},
    // Only the digits directly before "!" are its operand.
    {"2.5!", 2.12},
    {"-3!", -6},
    // "D3" of "AND3" is read as an exponent: the addition runs first with 0 as left operand.
    {"1AND3+1", 1},
    {"(1AND3)+1", 2},
    // No two-character comparisons: "<" compares 1 with 0, then "0=2".
    {"1<=2", 0},
    // A leading "-" ends the addition stage when the writer's text of the leading number is
    // exactly as long as the whole working text.
    {"-1E5+12", -100000},
    // An operator in the last position is ignored, but one before a missing operand is not.
    {"5-", 5},
    {"5-*", 5},
    {"5*-", 0},
    // Strings: the comparison sees them upper-cased; an operator inside a string is worked
    // on by the earlier stages.
    {"\"ab\"=\"AB\"", -1},
    {"\"A+B\"=\"A0B\"", -1},
};

class SurprisingCases : public ::testing::TestWithParam<Case> {};

TEST_P(SurprisingCases, AreDecidedAsDocumented) { expectEvaluates(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Evaluate, SurprisingCases, ::testing::ValuesIn(kSurprising));

std::string repeat(const std::string& part, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += part;
    return out;
}

// Inputs that end the whole evaluation with a fault; the caller's text stays as it was.
TEST(Evaluate, FaultsEndTheEvaluationAndLeaveTheTextAlone) {
    const std::vector<std::string> inputs = {
        "1E308*10",              // overflow
        "1E999",                 // a number beyond the double range
        "1E308+1E308",
        "EXP1000",
        "SINH1000",
        "2^99999",
        "(-8)^(1/3)",            // negative base, fractional exponent
        "0^-1",
        "ARCSIN1",               // the square root in the formula becomes a divisor of 0
        "ARCCOS-1",
        "ARCTANH2",              // logarithm of a negative number
        "ARCCOSH-1",
        "ARCSECH0",
        "ARCSINH-1E10",          // x + sqrt(x^2 + 1) cancels to 0
        "CSCH0",
        "2147483648\\1",         // operands outside the 32-bit range
        "2147483647.5\\1",
        "1\\-2147483649",
        "-2147483648\\-1",       // the quotient does not fit
        "-2147483648MOD-1",
        "5\\0.3",                // a divisor that rounds to 0
        "5MOD0.4",
        "NOT2147483648",
        "3000000000AND1",
        "1OR-3000000000",
        "AND1",                  // no left operand
        "OR1",
        "A\"=\"B\"",             // the left string has no opening quote
        "\"=\"\"",
        "\"A\"=\"B",             // the right string is never closed
        "\"A\"=B",
        repeat("(", 300) + "1+1" + repeat(")", 300), // nested too deep
        repeat("1+", 17000) + "1",                     // positions beyond 32767
        repeat("e", 2000),
        repeat("1", 70000),                            // longer than any entry line
    };
    for (const std::string& input : inputs) {
        std::string text = input;

        EXPECT_THROW(Evaluate(text, kToday), Fault) << input.substr(0, 40);

        EXPECT_EQ(text, input) << input.substr(0, 40);
    }
}

TEST(Evaluate, DeepButBoundedNestingWorks) {
    std::string text = repeat("(", 200) + "1+1" + repeat(")", 200);

    double result = Evaluate(text, kToday);

    EXPECT_EQ(result, 2);
}

TEST(Evaluate, LongSumsStayWithinThe16BitPositions) {
    std::string text = repeat("1+", 5000) + "1";

    double result = Evaluate(text, kToday);

    EXPECT_EQ(result, 5001);
}

TEST(Evaluate, TodayComesFromTheCallersDate) {
    std::string text = "@TODAY";
    std::string quoted = "\"@TODAY\"=\"@TODAY\""; // inside quotes the name stays

    double result = Evaluate(text, DateTime{1970, 12, 31, 0, 0, 0});
    double same = Evaluate(quoted, kToday);

    EXPECT_EQ(result, 25566);
    EXPECT_EQ(same, -1);
}

TEST(Evaluate, NegativeZeroComesBackAsZero) {
    for (const char* input : {"-0", "5*-0", "-0*1"}) {
        std::string text = input;

        double result = Evaluate(text, kToday);

        EXPECT_EQ(result, 0) << input;
        EXPECT_FALSE(std::signbit(result)) << input;
    }
}

TEST(NumberWriter, WritesFifteenDigitsWithoutLeadingZero) {
    struct WriteCase {
        double value;
        const char* text;
    };
    const WriteCase cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {0.5, ".5"},
        {-0.5, "-.5"},
        {14, "14"},
        {-3, "-3"},
        {123.456, "123.456"},
        {1.0 / 3, ".333333333333333"},
        {2.0 / 3, ".666666666666667"},
        {999999999999999, "999999999999999"},
        {1E15, "1E+15"},
        {123456789012345678.0, "1.23456789012346E+17"},
        {0.0001, ".0001"},
        {0.00001, "1E-05"},
        {-1.5E-300, "-1.5E-300"},
        {7.257415615307999e306, "7.257415615308E+306"},
        {4.9406564584124654e-324, "4.94065645841247E-324"},
        {1.7976931348623157E308, "1.79769313486231E+308"}, // rounded down to stay readable
        {-1.7976931348623157E308, "-1.79769313486231E+308"},
    };
    for (const WriteCase& c : cases) EXPECT_EQ(writeNumber(c.value), c.text) << c.value;
    EXPECT_THROW(writeNumber(INFINITY), Fault);
    EXPECT_THROW(writeNumber(NAN), Fault);
}

TEST(NumberReader, ReadsTheLongestNumberPrefix) {
    struct ReadCase {
        const char* text;
        double value;
    };
    const ReadCase cases[] = {
        {"  12.5abc", 12.5},
        {"+3", 3},
        {"-.5", -0.5},
        {".5.5", 0.5},
        {"1D3", 1000},
        {"1E-3", 0.001},
        {"1E", 1},
        {"1E+", 1},
        {"1E+X", 1},
        {"E5", 0},
        {"D3", 0},
        {".", 0},
        {"-", 0},
        {"abc", 0},
        {"", 0},
        {"5e3", 5}, // only capitals are exponent letters
        {"1E-400", 0},
        {"0.000000000000000000000000000000000000001E39", 1},
        {"00012", 12},
        {"1E+306", 1E306},
    };
    for (const ReadCase& c : cases) EXPECT_EQ(readNumber(c.text), c.value) << c.text;
    EXPECT_THROW(readNumber("1E400"), Fault);
    EXPECT_THROW(readNumber("1" + std::string(400, '0')), Fault);
    EXPECT_THROW(readNumber("2E99999999999999999999"), Fault);
}

TEST(NumberWriter, OutputReadsBackToTheSameText) {
    const double values[] = {1.0 / 7, -22.0 / 7, 1E-320, 6.02214076E23, 1.7976931348623157E308,
                             2.2250738585072014E-308, 0.1 + 0.2, 1E14 + 0.5, 65536.0 * 65536};
    for (double v : values) {
        std::string text = writeNumber(v);

        std::string again = writeNumber(readNumber(text));

        EXPECT_EQ(again, text) << v;
    }
}

} // namespace
} // namespace zettlix
