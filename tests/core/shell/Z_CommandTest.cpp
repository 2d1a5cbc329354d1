/*
 * Tests CommandLine: SplitCommandLine stores the arguments as tokens, CommandLineValue returns the
 * text after a prefix, and hasWord checks for a whole token.
 */
#include <gtest/gtest.h>

#include "shell/Z_Command.h"

namespace zettlix {
namespace {

using Z_Command::CommandLine;

// The prefix matches regardless of case and the first matching token wins. A bare "Datei=" yields
// "1"; no match, or a token shorter than the prefix, yields "".
TEST(Z_Command, ValueOfPrefixedToken) {
    struct Case {
        std::vector<std::string> args;
        std::string expected;
    };
    const Case cases[] = {
        {{"Datei=Projekt"}, "Projekt"},
        {{"readonly", "DATEI=/home/u/Projekt.inf"}, "/home/u/Projekt.inf"},
        {{"datei=Mit Blank"}, "Mit Blank"}, // one argument stays whole
        {{"Datei="}, "1"},
        {{}, ""},
        {{"Dat"}, ""},
        {{"", "Datei=a", "Datei=b"}, "a"},
    };

    for (const Case& c : cases) {
        CommandLine cl;
        cl.SplitCommandLine(c.args);
        EXPECT_EQ(cl.CommandLineValue("Datei="), c.expected);
    }
}

// Only the first 50 tokens are kept, so the 60th is lost. A new split replaces the old tokens, and
// hasWord ignores case.
TEST(Z_Command, KeepsAtMostFiftyTokensAndClearsOnEachSplit) {
    std::vector<std::string> many(60, "x");
    many.back() = "Datei=spaet";
    CommandLine cl;

    cl.SplitCommandLine(many);
    EXPECT_EQ(cl.count(), 50);
    EXPECT_EQ(cl.CommandLineValue("Datei="), "");
    cl.SplitCommandLine({"ReadOnly"});

    EXPECT_EQ(cl.count(), 1);
    EXPECT_TRUE(cl.hasWord("readonly"));
}

} // namespace
} // namespace zettlix
