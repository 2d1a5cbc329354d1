/*
 * Checks the menu tree that mainMenuTree() returns: the order of the top-level captions, the
 * caption and shortcut of chosen entries looked up by name, and a replace entry that exists but is
 * hidden. byName() flattens the whole tree depth-first into a map from name to entry and fails the
 * test on any repeated name, so every lookup by name relies on names being unique across all
 * levels.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "shell/MenuTree.h"
#include "support/Cp1252.h"

namespace zettlix {
namespace {

using namespace zettlix::literals;

// Any test that calls this also fails on a repeated name, because the check runs while the map is
// built.
std::map<std::string, const MenuEntry*> byName() {
    std::map<std::string, const MenuEntry*> out;
    // The walk is held in a std::function because a lambda cannot call itself by name; children
    // are visited right after their parent.
    std::function<void(const std::vector<MenuEntry>&)> walk = [&](const auto& entries) {
        for (const MenuEntry& e : entries) {
            EXPECT_TRUE(out.emplace(e.name, &e).second) << "duplicate name " << e.name;
            walk(e.children);
        }
    };
    walk(mainMenuTree());
    return out;
}

TEST(MenuTree, TopLevelMenusInOrder) {
    std::vector<std::string> captions;
    for (const MenuEntry& m : mainMenuTree()) captions.push_back(m.caption);

    // The letter after an ampersand is the menu's access key, so the captions are compared with
    // their ampersands.
    EXPECT_EQ(captions, (std::vector<std::string>{"Notiz&block", "&Notiz", "&Bearbeiten",
                                                  "&Suchen", "&Weiteres", "&Hilfe"}));
}

TEST(MenuTree, EntriesCarryTheirCaptionsAndShortcuts) {
    struct Expected {
        const char* name;
        std::string caption;
        const char* shortcut;
    };
    // An empty shortcut means the entry must have none, so these entries are checked as well.
    const Expected table[] = {
        {"mnuNBanlegen", "&Anlegen..."_cp, "Ctrl+N"},
        {"mnuNBoeffnen", "Ö&ffnen..."_cp, "Ctrl+L"},
        {"mnuNBbeschreiben", "&Beschreiben..."_cp, ""},
        {"PulEnde", "Be&enden"_cp, "F12"},
        {"PulLoeschen", "&Löschen"_cp, ""},
        {"PulKennwortEingeben", "Mit Kenn&wort schützen..."_cp, ""},
        {"PulDrucken", "&Drucken"_cp, "Ctrl+P"},
        {"mnuUndo", "&Rückgängig"_cp, "Ctrl+Z"},
        {"PulEinfuegen", "&Zwischenablage"_cp, "Ctrl+V"},
        {"mnuInstZeit", "&Uhrzeit"_cp, "Ctrl+U"},
        {"PulOrdne0", "Markierung &ordnen"_cp, "Ctrl+F4"},
        {"PulOrdne1", "Markierung ordnen und &Doppeltes löschen"_cp, ""},
        {"PulFontKopieren", "Schrift und Farben k&opieren"_cp, "Shift+Ctrl+F5"},
        {"PulFontEinfuegen", "Schrift und Farben ein&fügen"_cp, "Shift+F5"},
        {"mnuSucheWdhg", "Suche &wiederholen"_cp, "F3"},
        {"PulRechner", "&Taschenrechner..."_cp, "Ctrl+F1"},
        {"mnuTips", "&Tips..."_cp, ""},
    };
    auto entries = byName();

    for (const Expected& e : table) {
        ASSERT_TRUE(entries.count(e.name)) << e.name;
        EXPECT_EQ(entries[e.name]->caption, e.caption) << e.name;
        EXPECT_EQ(entries[e.name]->shortcut, e.shortcut) << e.name;
    }
}

TEST(MenuTree, ReplaceEntryExistsButIsHidden) {
    auto entries = byName();

    ASSERT_TRUE(entries.count("PulErsetzen"));
    // The entry is found by name, so it stays in the tree while visible is false.
    EXPECT_FALSE(entries["PulErsetzen"]->visible);
}

} // namespace
} // namespace zettlix
