// The launcher's decisions: the command lines it answers, where it looks for the window
// program, and the regional formats it builds from the C library's locale facts.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "shell/Launcher.h"

namespace zettlix::launcher {
namespace {

// A code of nullopt means the launcher does not answer the line and hands it on to the window
// program.
struct Answer {
    std::optional<int> code;
    std::string out;
    std::string err;
};

Answer answer(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    // A fixed time and the German format keep every answer the same on every machine.
    const auto code = answerCommandLine(args, out, err, DateTime{2026, 12, 13, 10, 30, 15},
                                        RegionalFormat::german());
    return {code, out.str(), err.str()};
}

TEST(Launcher, AnswersCalcHelpAndVersionItself) {
    // $FF is read as hexadecimal: 1024 + 255 gives 1279.
    const Answer calc = answer({"--calc", "2^10+$FF"});
    const Answer help = answer({"--help"});
    const Answer version = answer({"--version"});
    // A rejected expression gives exit code 1 and writes nothing to out.
    const Answer rejected = answer({"--calc", "5/0"});

    EXPECT_EQ(calc.code, 0);
    EXPECT_EQ(calc.out, "1279\n");
    EXPECT_EQ(rejected.code, 1);
    EXPECT_EQ(rejected.out, "");
    EXPECT_EQ(help.code, 0);
    EXPECT_EQ(help.out, usageText());
    EXPECT_EQ(help.err, "");
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out, std::string("Zettlix ") + ZETTLIX_TEST_PROJECT_VERSION + "\n");
}

TEST(Launcher, LeavesEveryOtherCommandLineToTheWindowProgram) {
    // Only an exact, lower-case option as the first argument is answered, so "--help" after
    // another argument, "--HELP", "--calcx" and "-h" all go on.
    const std::vector<std::vector<std::string>> lines = {
        {}, {"Datei=Büro"}, {"readonly"}, {"Datei=x", "--help"}, {"--HELP"}, {"--calcx", "1"},
        {"-h"}};
    for (const auto& line : lines) {
        const Answer a = answer(line);

        EXPECT_EQ(a.code, std::nullopt) << (line.empty() ? "" : line.front());
        EXPECT_EQ(a.out + a.err, "");
    }
}

TEST(Launcher, UsageTextNamesEveryArgumentAndTheDirectories) {
    const std::string text = usageText();

    for (const char* word : {"Datei=NAME", "readonly", "--calc \"AUSDRUCK\"", "--help",
                             "--version", "$ZETTLIX_HOME", "$ZETTLIX_CONFIG"}) {
        EXPECT_NE(text.find(word), std::string::npos) << word;
    }
    // rfind with position 0 can only match at the start, so this checks that the text begins with
    // the usage line.
    EXPECT_EQ(text.rfind("Aufruf: zettlix", 0), 0u);
}

TEST(Launcher, LooksForTheWindowProgramInLibexecThenBesideItself) {
    // The libexec path is resolved against the program's own directory: /usr/bin with
    // ../libexec/zettlix gives /usr/libexec/zettlix.
    const auto installed = guiCandidates("/usr/bin/zettlix", "../libexec/zettlix");
    const auto built = guiCandidates("/src/build/default/bin/zettlix", "../libexec/zettlix");

    EXPECT_EQ(installed, (std::vector<std::filesystem::path>{
                             "/usr/libexec/zettlix/zettlix-gui", "/usr/bin/zettlix-gui"}));
    EXPECT_EQ(built.back(), "/src/build/default/bin/zettlix-gui");
}

TEST(Launcher, FailureMessagesAreGermanAndNameThePlaces) {
    // The message lists the directories of the candidates, one per indented line, not the full
    // paths.
    const std::string missing = notFoundMessage(
        {"/opt/z/libexec/zettlix/zettlix-gui", "/opt/z/bin/zettlix-gui"});
    const std::string broken = cannotRunMessage("/opt/z/bin/zettlix-gui");

    EXPECT_EQ(missing, "Zettlix kann nicht starten: Das Programm zettlix-gui fehlt. "
                       "Gesucht wurde in:\n  /opt/z/libexec/zettlix\n  /opt/z/bin\n");
    EXPECT_EQ(broken,
              "Zettlix kann nicht starten: »/opt/z/bin/zettlix-gui« lässt sich nicht ausführen.\n");
}

TEST(LauncherRegional, LocaleNameComesFromLcAllThenTheCategoryThenLang) {
    const struct {
        std::map<std::string, std::string> env;
        const char* expected;
    } cases[] = {
        {{{"LC_ALL", "de_DE.UTF-8"}, {"LC_NUMERIC", "en_US"}, {"LANG", "fr_FR"}}, "de_DE.UTF-8"},
        {{{"LC_ALL", ""}, {"LC_NUMERIC", "en_US"}, {"LANG", "fr_FR"}}, "en_US"},
        {{{"LANG", "fr_FR"}}, "fr_FR"},
        {{}, ""},
    };
    for (const auto& c : cases) {
        auto lookup = [&c](const char* name) -> std::optional<std::string> {
            auto it = c.env.find(name);
            if (it == c.env.end()) return std::nullopt;
            return it->second;
        };

        EXPECT_EQ(localeNameFor("LC_NUMERIC", lookup), c.expected);
    }
    for (const char* name : {"", "C", "POSIX", "C.UTF-8", "C.utf8"}) {
        EXPECT_TRUE(isPosixLocaleName(name)) << name;
    }
    // "Ca_ES" only starts with C and is not taken for the C locale.
    for (const char* name : {"de_DE.UTF-8", "en_US", "de_DE@euro", "Ca_ES"}) {
        EXPECT_FALSE(isPosixLocaleName(name)) << name;
    }
}

TEST(LauncherRegional, StrftimeDatesBecomeQtPatterns) {
    // %e and %-m give single-digit day and month, and %D and %F are expanded. Literal letters are
    // quoted in the pattern ("r" becomes 'r').
    const std::pair<const char*, const char*> cases[] = {
        {"%d.%m.%Y", "dd.MM.yyyy"}, {"%m/%d/%y", "MM/dd/yy"}, {"%Y-%m-%d", "yyyy-MM-dd"},
        {"%D", "MM/dd/yy"},         {"%F", "yyyy-MM-dd"},     {"%e.%-m.%Y", "d.M.yyyy"},
        {"%d.%m.%Y r.", "dd.MM.yyyy 'r'."},
    };
    for (const auto& [format, pattern] : cases) {
        EXPECT_EQ(qtDatePattern(format), pattern) << format;
    }
}

TEST(LauncherRegional, FormatsFollowTheLocaleAsTheWindowProgramDoes) {
    // An empty set of facts falls back to comma and dd.MM.yyyy.
    const RegionalFormat c = regionalFormatFrom({});
    const RegionalFormat de = regionalFormatFrom({false, ",", ".", "%d.%m.%Y"});
    const RegionalFormat us = regionalFormatFrom({false, ".", ",", "%m/%d/%Y"});
    const RegionalFormat gb = regionalFormatFrom({false, ".", ",", "%d/%m/%y"});
    // The multi-byte group separator cannot be one character here and becomes a space.
    const RegionalFormat fr = regionalFormatFrom({false, ",", "\xE2\x80\xAF", "%d/%m/%Y"});
    // A group separator equal to the decimal one becomes a space, and a date format that cannot be
    // turned into a pattern falls back to dd.MM.yyyy.
    const RegionalFormat odd = regionalFormatFrom({false, ",", ",", "%x"});

    EXPECT_EQ(c.decimalSeparator, ',');
    EXPECT_EQ(c.shortDatePattern, "dd.MM.yyyy");
    EXPECT_EQ(de.decimalSeparator, ',');
    EXPECT_EQ(de.groupSeparator, '.');
    EXPECT_EQ(de.shortDatePattern, "dd.MM.yyyy");
    EXPECT_EQ(us.decimalSeparator, '.');
    EXPECT_EQ(us.groupSeparator, ',');
    EXPECT_EQ(us.shortDatePattern, "MM/dd/yyyy");
    EXPECT_EQ(gb.shortDatePattern, "dd/MM/yyyy"); // two-digit years are widened
    EXPECT_EQ(fr.groupSeparator, ' ');            // no Windows-1252 narrow no-break space
    EXPECT_EQ(odd.groupSeparator, ' ');
    EXPECT_EQ(odd.shortDatePattern, "dd.MM.yyyy");
}

} // namespace
} // namespace zettlix::launcher
