// The command-line calculator: output, messages and exit codes.
#include <gtest/gtest.h>

#include <sstream>

#include "calculator/CalcCommand.h"

namespace zettlix {
namespace {

struct CalcRun {
    int code;
    std::string out;
    std::string err;
};

// A fixed date keeps results that depend on today, such as the 20436 days expected below, the same
// on every run.
CalcRun calc(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    const int code = runCalcCommand(args, out, err, DateTime{2026, 12, 13, 10, 30, 15});
    return {code, out.str(), err.str()};
}

TEST(CalcCommand, PrintsWhatTheEntryLineWouldShow) {
    const struct {
        std::vector<std::string> args;
        const char* out;
    } cases[] = {
        {{"1+2"}, "3\n"},
        {{"7/2"}, "3,5\n"},
        {{"2,5*2"}, "5\n"},
        {{"$FF+1"}, "256\n"},
        {{"{Heute}-{31.12.1970}"}, "20436\n"},
        {{"1", "+", "2"}, "3\n"},
        {{""}, "0\n"},
    };

    // Every case expects exit code 0, exactly the printed line and nothing on the error stream;
    // args[0] names the failing case.
    for (const auto& c : cases) {
        const CalcRun run = calc(c.args);

        EXPECT_EQ(run.code, 0) << c.args[0];
        EXPECT_EQ(run.out, c.out) << c.args[0];
        EXPECT_EQ(run.err, "") << c.args[0];
    }
}

TEST(CalcCommand, RejectedExpressionsAndFaultsExitWithOneAndAGermanMessage) {
    for (const char* expression : {"5/0", "(1+2", "171!", "1E308*10", "SQR(-1)"}) {
        const CalcRun run = calc({expression});

        EXPECT_EQ(run.code, 1) << expression;
        EXPECT_EQ(run.out, "") << expression;
        EXPECT_NE(run.err, "") << expression;
    }
    // Only this fault's exact German text is pinned; the other inputs need just a non-empty
    // message.
    EXPECT_EQ(calc({"1E308*10"}).err, "Bei der Berechnung ist ein Fehler aufgetreten.\n");
}

TEST(CalcCommand, WithoutAnExpressionItExplainsItsUse) {
    const CalcRun run = calc({});

    // The missing expression exits with 2, apart from the 1 for a rejected expression.
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("--calc"), std::string::npos);
}

TEST(CalcCommand, ReadsItsArgumentsAsUtf8) {
    // Both sides are two-byte UTF-8 sequences; the expected -1 means the comparison found them
    // equal, which holds only if the arguments are read as UTF-8.
    const CalcRun run = calc({"\"\xC3\xA4\"=\"\xC3\x84\""});

    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out, "-1\n");
}

} // namespace
} // namespace zettlix
