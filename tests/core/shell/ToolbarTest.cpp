// Toolbar buttons and status panels: keys, texts, tooltips and the menu entries they run.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "shell/MenuTree.h"
#include "shell/Toolbar.h"
#include "support/Cp1252.h"

namespace zettlix {
namespace {

using namespace zettlix::literals;

// Separators render as "-" and other buttons as key|tooltip|command, so one list checks order,
// grouping and texts together. Rows with umlauts use the _cp literal so both sides hold the same
// byte encoding.
TEST(Toolbar, ButtonsInOrderWithTooltipsAndSeparators) {
    std::vector<std::string> rows;
    for (const ToolbarButton& b : toolbarButtons())
        rows.push_back(b.isSeparator() ? "-" : b.key + "|" + b.tooltip + "|" + b.command);

    EXPECT_EQ(rows, (std::vector<std::string>{
                        "Ende|Programm beenden|PulEnde",
                        "Laden|Notizblock öffnen|mnuNBoeffnen"_cp,
                        "-",
                        "Ausschneiden|Ausschneiden|PulAusschneiden",
                        "Kopieren|Kopieren|PulKopieren",
                        "Einfügen|Einfügen|PulEinfuegen"_cp,
                        "-",
                        "Drucken|Drucken|PulDrucken",
                        "Suchen|Suchen|PulSuche",
                        "-",
                        "Datum|Aktuelles Datum einfügen|PulDatum"_cp,
                        "OrdnenAZ|Markierung ordnen|PulOrdne0",
                        "-",
                        "Schrift|Schrift einstellen|PulSchriftWaehlen",
                        "Farbe|Hintergrundfarbe einstellen|mnuBackCol",
                        "Umbenennen|Notiz umbenennen|PulUmbennen",
                        "-",
                        "Rechner|Taschenrechner|PulRechner",
                    }));
}

TEST(Toolbar, EveryButtonRunsAnEntryOfTheMenuTree) {
    std::set<std::string> names;
    // A lambda cannot name itself, so the walk goes through std::function to recurse into children
    // at any depth and collect every entry name.
    std::function<void(const std::vector<MenuEntry>&)> walk = [&](const auto& entries) {
        for (const MenuEntry& e : entries) {
            names.insert(e.name);
            walk(e.children);
        }
    };
    walk(mainMenuTree());

    // Separators carry no command and are skipped; a command missing from the tree is printed with
    // the failure.
    for (const ToolbarButton& b : toolbarButtons())
        if (!b.isSeparator()) EXPECT_TRUE(names.count(b.command)) << b.command;
}

// Lookup returns the commands bound to a key as a list. The key must match byte for byte, so the
// lowercase form and the empty key find nothing.
TEST(Toolbar, KeysMatchExactlyAndCaseSensitively) {
    EXPECT_EQ(toolbarCommands("Einfügen"_cp), std::vector<std::string>{"PulEinfuegen"});
    EXPECT_TRUE(toolbarCommands("einfügen"_cp).empty());
    EXPECT_TRUE(toolbarCommands("").empty());
}

// Position holds a design-time placeholder padded with blanks, while Datum and Zeit start with
// empty text.
TEST(StatusBar, FivePanelsWithDesignTimeTextsAndTooltips) {
    std::vector<std::string> rows;
    for (const StatusPanel& p : statusPanels()) rows.push_back(p.key + "|" + p.text + "|" + p.tooltip);

    EXPECT_EQ(rows, (std::vector<std::string>{
                        "Status|Status|Allgemeiner Hinweis",
                        "Position| 1 Ab  888 / 888 Zeichen |Aktuelle Position",
                        "Unsaved| * |* für nicht gespeichert"_cp,
                        "Datum||Aktuelles Datum",
                        "Zeit||Aktuelle Uhrzeit",
                    }));
}

} // namespace
} // namespace zettlix
