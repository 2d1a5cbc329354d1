// Tests of the help logic: where the manual is looked for, what "&Anleitung..." and the
// shut-down do, and that the shipped manual's links and menu captions are sound.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "dialogs/Help.h"
#include "fakes/Fakes.h"
#include "runtime/BuildVersion.h"
#include "support/Cp1252.h"

namespace zettlix {
namespace {

using namespace zettlix::literals;
using test::TestContext;
namespace fs = std::filesystem;

// Records every view call in order, so a test can check which view methods Help used and keep the
// last path or text it passed.
class FakeHelpView final : public HelpView {
public:
    std::vector<std::string> calls;
    fs::path shown;
    std::string message;

    void showContents(const fs::path& manual) override {
        calls.push_back("contents");
        shown = manual;
    }
    void showMessage(const std::string& text) override {
        calls.push_back("message");
        message = text;
    }
    void closeHelp() override { calls.push_back("close"); }
};

// Restores the working directory a test changed.
struct CurrentDirGuard {
    // Captured when the guard is built, before the test changes directory. The destructor runs
    // even when an assertion ends the test early, so later tests start in the same directory.
    fs::path saved = fs::current_path();
    ~CurrentDirGuard() { fs::current_path(saved); }
};

TEST(Help, FindsTheManualInTheResourceFolder) {
    TestContext t;
    // The shipped manual is looked for under the resource folder's "manual" subfolder.
    const fs::path manual = t.ctx.dirs.systemDir / "manual" / "Zettlix.html";
    fs::create_directories(manual.parent_path());
    test::writeFile(manual, "<html></html>");

    EXPECT_EQ(help::findManual(t.ctx), manual);
}

TEST(Help, ACopyInTheCurrentDirectoryWinsOverTheProgramDirectory) {
    TestContext t;
    CurrentDirGuard guard;
    fs::create_directories(t.ctx.dirs.systemDir / "manual");
    test::writeFile(t.ctx.dirs.systemDir / "manual" / "Zettlix.html", "shipped");
    // This copy's name differs in letter case from the others. The first expectation shows that
    // findManual still finds it, so the name is matched without regard to case.
    test::writeFile(t.ctx.dirs.programDir / "zettlix.HTML", "program");
    const fs::path current = t.root.path() / "current";
    fs::create_directories(current);

    // The test root holds no manual of its own. From here the program directory's copy is found
    // first, ahead of the resource folder's copy.
    fs::current_path(t.root.path());

    EXPECT_EQ(help::findManual(t.ctx), t.ctx.dirs.programDir / "zettlix.HTML");

    test::writeFile(current / "Zettlix.html", "current");
    fs::current_path(current);

    // Both sides are made canonical, so a relative or differently joined path to the same file
    // still compares equal.
    EXPECT_EQ(fs::canonical(help::findManual(t.ctx)), fs::canonical(current / "Zettlix.html"));
}

TEST(Help, AnleitungOpensTheContentsOrSaysTheManualIsMissing) {
    TestContext t;
    FakeHelpView view;
    Help help(t.ctx, view);

    // With no manual anywhere, the click only shows a message and never opens the contents.
    help.mnuAnleitung_Click();

    ASSERT_EQ(view.calls, std::vector<std::string>{"message"});
    EXPECT_EQ(view.message, "Die Anleitung »Zettlix.html« wurde nicht gefunden."_cp);

    const fs::path manual = t.ctx.dirs.systemDir / "manual" / "Zettlix.html";
    fs::create_directories(manual.parent_path());
    test::writeFile(manual, "<html></html>");

    // The same Help object is clicked again. The manual is looked up afresh on each click, so one
    // that appears later is found.
    help.mnuAnleitung_Click();

    EXPECT_EQ(view.calls.back(), "contents");
    EXPECT_EQ(view.shown, manual);
}

TEST(Help, ShutdownClosesTheWindowWhetherOrNotItWasOpened) {
    TestContext t;
    FakeHelpView view;
    Help help(t.ctx, view);

    // closeHelp is called even though nothing was shown, so shut-down needs no record of whether
    // the window was opened.
    help.closeAtShutdown();

    EXPECT_EQ(view.calls, std::vector<std::string>{"close"});
}

// The manual as shipped: found in the resource folder, every internal link has its target, and
// the program's menu captions appear as the program shows them.
class ShippedManual : public ::testing::Test {
protected:
    void SetUp() override {
        // Points the resource folder at the source tree, so the real shipped manual is read
        // instead of an empty temporary folder.
        t.ctx.dirs.systemDir = ZETTLIX_SOURCE_RESOURCES;
        path = help::findManual(t.ctx);
        ASSERT_FALSE(path.empty());
        html = test::readFile(path);
        // Drops every tag, from "<" to the next ">", leaving only the visible text.
        text = std::regex_replace(html, std::regex("<[^>]*>"), "");
        // "&amp;" is replaced last, so a written "&amp;lt;" ends as "&lt;" instead of being
        // unescaped twice to "<".
        for (auto [entity, plain] : {std::pair{"&gt;", ">"}, {"&lt;", "<"}, {"&amp;", "&"}})
            text = std::regex_replace(text, std::regex(entity), plain);
        // Folding runs of blanks and line breaks to one space lets captions that the HTML breaks
        // over lines still match.
        text = std::regex_replace(text, std::regex("\\s+"), " ");
    }

    TestContext t;
    fs::path path;
    std::string html;
    std::string text; // UTF-8 without tags, blanks folded
};

TEST_F(ShippedManual, EveryLinkReachesAnAnchorAndTheContentsComeFirst) {
    std::set<std::string> anchors;
    // Collects every anchor name; the set ignores duplicates, so count below is 0 or 1.
    const std::regex name("<a name=\"([^\"]+)\"");
    for (std::sregex_iterator it(html.begin(), html.end(), name), end; it != end; ++it)
        anchors.insert((*it)[1]);
    const std::regex link("href=\"#([^\"]+)\"");
    int links = 0;

    for (std::sregex_iterator it(html.begin(), html.end(), link), end; it != end; ++it) {
        // Every in-page link must name an existing anchor; the streamed message names the missing
        // one.
        EXPECT_EQ(anchors.count((*it)[1]), 1u) << "no anchor for #" << (*it)[1];
        ++links;
    }

    // Guards against the link pattern matching nothing, which would let the loop above pass with
    // no checks at all.
    EXPECT_GT(links, 20);
    // The first anchor in the file must be the contents anchor. Comparing positions proves nothing
    // comes before it.
    EXPECT_EQ(html.find("<a name="), html.find("<a name=\"inhalt\">"));
    EXPECT_NE(html.find("charset=\"utf-8\""), std::string::npos);
}

TEST_F(ShippedManual, NamesEveryMenuEntryByItsCaption) {
    const char* captions[] = {
        "Notizblock", "Anlegen...", "Öffnen...", "Beschreiben...", "Beenden", "Notiz",
        "Löschen", "Umbenennen...", "Mit Kennwort schützen...", "Drucken",
        "Druckereinrichtung...", "Speichern als...", "Bearbeiten", "Rückgängig", "Ausschneiden",
        "Kopieren", "Einfügen", "Zwischenablage", "Datum", "Uhrzeit", "Sonderzeichen...",
        "Markierung", "Zeile markieren", "Alles markieren und kopieren", "Markierung ordnen",
        "Markierung ordnen und Doppeltes löschen", "Markierung in Kleinbuchstaben",
        "Markierung in Großbuchstaben", "Markierung DOS -> WIN", "Schrift", "Schrift wählen...",
        "Hintergrundfarbe wählen...", "Hintergrundfarbe dunkler", "Hintergrundfarbe heller",
        "Schrift und Farben kopieren", "Schrift und Farben einfügen", "Suchen...",
        "Suche wiederholen", "Weiteres", "Einstellungen...", "Taschenrechner...", "Hilfe",
        "Anleitung...", "Tips...", "Info...",
        // the calculator's, the settings' and the tips window's own captions
        "Eingaben berechnen", "Eingaben löschen", "Immer im Vordergurnd", "Vorhandene Funktionen",
        "Leere Zettlix in anderer Farbe", "Hintergrundlfarbe wie Notiz", "Textumbruch *)",
        "Tips bei jedem Programm-Start anzeigen", "Nächster Tip",
    };
    // Searched in the unescaped text, not the raw HTML: "Markierung DOS -> WIN" would appear there
    // as "-&gt;" and not match.
    for (const char* caption : captions) {
        EXPECT_NE(text.find(caption), std::string::npos) << caption;
    }
}

TEST_F(ShippedManual, DescribesTheDirectoriesAndTheirEnvironmentVariables) {
    for (const char* word : {"ZETTLIX_HOME", "ZETTLIX_CONFIG", "XDG_DATA_HOME",
                             "XDG_CONFIG_HOME", "~/.local/share/zettlix", "~/.config/zettlix",
                             "share/zettlix", "DIDIDER.INI", "NetWatch.Ini", "READONLY.TXT",
                             "readonly", "Datei=", "m?ier"}) {
        EXPECT_NE(text.find(word), std::string::npos) << word;
    }
}

TEST_F(ShippedManual, NamesAllTwentyNineFunctionsOfTheCalculator) {
    for (const char* name : {"ARCSINH", "ARCCOSH", "ARCTANH", "ARCSECH", "ARCCSCH", "ARCCOTH",
                             "ARCSIN", "ARCCOS", "ARCSEC", "ARCCSC", "ARCCOT", "SINH", "TANH",
                             "SECH", "CSCH", "COTH", "SEC", "CSC", "COT", "SIN", "COS", "TAN",
                             "ATN", "LOG", "EXP", "SQR", "CLG", "ABS", "NOT"}) {
        // The whole table cell is matched, so "SIN" is not satisfied by "ARCSIN", nor "COS" by
        // "ARCCOS" or "ARCCOSH".
        EXPECT_NE(html.find(std::string("<td>") + name + "</td>"), std::string::npos) << name;
    }
}

} // namespace
} // namespace zettlix
