// The main window's menu tree.
#include "shell/MenuTree.h"

#include "support/Cp1252.h"

namespace zettlix {
namespace {

using namespace zettlix::literals;

// Builds a visible leaf entry; the empty children list keeps it from being treated as a submenu,
// and a missing shortcut stays empty text.
MenuEntry item(const char* name, std::string caption, const char* shortcut = "") {
    return MenuEntry{name, std::move(caption), shortcut, true, {}};
}

// A separator is an entry with an empty caption and no children, which is exactly what
// MenuEntry::isSeparator tests; the name still tells separators apart.
MenuEntry separator(const char* name) { return MenuEntry{name, "", "", true, {}}; }

// A submenu has no shortcut of its own; its non-empty children make it a menu rather than a
// separator.
MenuEntry menu(const char* name, std::string caption, std::vector<MenuEntry> children) {
    return MenuEntry{name, std::move(caption), "", true, std::move(children)};
}

// The two hidden entries are built before the list because visible can only be cleared after
// construction; in the search menu this leaves only the first two entries shown, while the replace
// entry and its separator stay in the tree.
std::vector<MenuEntry> buildTree() {
    MenuEntry hiddenSeparator = separator("Strich9");
    hiddenSeparator.visible = false;
    MenuEntry replace = item("PulErsetzen", "&Ersetzen..."_cp);
    replace.visible = false;

    return {
        menu("mnuNotizblock", "Notiz&block"_cp,
             {item("mnuNBanlegen", "&Anlegen..."_cp, "Ctrl+N"),
              item("mnuNBoeffnen", "Ö&ffnen..."_cp, "Ctrl+L"),
              item("mnuNBbeschreiben", "&Beschreiben..."_cp),
              separator("Strich1"),
              item("PulEnde", "Be&enden"_cp, "F12")}),
        menu("PulNotiz", "&Notiz"_cp,
             {item("PulLoeschen", "&Löschen"_cp),
              item("PulUmbennen", "&Umbenennen..."_cp),
              item("PulKennwortEingeben", "Mit Kenn&wort schützen..."_cp),
              separator("Strich2"),
              item("PulDrucken", "&Drucken"_cp, "Ctrl+P"),
              item("PulDruckerEinrichten", "Drucker&einrichtung..."_cp),
              item("mnuSpeichernAls", "Speichern als..."_cp)}),
        menu("PulBearbeiten", "&Bearbeiten"_cp,
             {item("mnuUndo", "&Rückgängig"_cp, "Ctrl+Z"),
              separator("Strich3"),
              item("PulAusschneiden", "&Ausschneiden"_cp, "Ctrl+X"),
              item("PulKopieren", "&Kopieren"_cp, "Ctrl+C"),
              menu("PulEinfuegenMenu", "&Einfügen"_cp,
                   {item("PulEinfuegen", "&Zwischenablage"_cp, "Ctrl+V"),
                    item("PulDatum", "&Datum"_cp, "Ctrl+D"),
                    item("mnuInstZeit", "&Uhrzeit"_cp, "Ctrl+U"),
                    item("PulSonderzeichenEinfg", "S&onderzeichen..."_cp)}),
              separator("Strich4"),
              menu("PulMarkierung", "&Markierung"_cp,
                   {item("PulLineMark", "&Zeile markieren"_cp, "Ctrl+Y"),
                    item("PulMarkAll", "&Alles markieren und kopieren"_cp, "Ctrl+A"),
                    separator("Strich5"),
                    item("PulOrdne0", "Markierung &ordnen"_cp, "Ctrl+F4"),
                    item("PulOrdne1", "Markierung ordnen und &Doppeltes löschen"_cp),
                    item("mnuMarkLcase", "Markierung in &Kleinbuchstaben"_cp),
                    item("mnuMarkUcase", "Markierung in &Großbuchstaben"_cp),
                    item("mnuMarkDOS2WIN", "Markierung DOS -> WIN"_cp)}),
              menu("mnuFormat", "&Schrift"_cp,
                   {item("PulSchriftWaehlen", "&Schrift wählen..."_cp, "Ctrl+F5"),
                    separator("Strich6"),
                    item("mnuBackCol", "&Hintergrundfarbe wählen..."_cp, "Ctrl+F6"),
                    item("mnuBackColDif0", "Hintergrundfarbe &dunkler"_cp, "Ctrl+F7"),
                    item("mnuBackColDif1", "Hintergrundfarbe &heller"_cp, "Ctrl+F8"),
                    separator("Strich7"),
                    item("PulFontKopieren", "Schrift und Farben k&opieren"_cp, "Shift+Ctrl+F5"),
                    item("PulFontEinfuegen", "Schrift und Farben ein&fügen"_cp, "Shift+F5")})}),
        menu("mnuSuchen", "&Suchen"_cp,
             {item("PulSuche", "&Suchen..."_cp, "Ctrl+F"),
              item("mnuSucheWdhg", "Suche &wiederholen"_cp, "F3"),
              hiddenSeparator,
              replace}),
        menu("mnuWeiteres", "&Weiteres"_cp,
             {item("mnuSetup", "&Einstellungen..."_cp),
              separator("Strich8"),
              item("PulRechner", "&Taschenrechner..."_cp, "Ctrl+F1")}),
        menu("mnuHilfe", "&Hilfe"_cp,
             {item("mnuAnleitung", "&Anleitung..."_cp),
              item("mnuTips", "&Tips..."_cp),
              item("mnuInfo", "&Info..."_cp)}),
    };
}

} // namespace

// The tree is built on the first call only and kept as a function-local static, so every caller
// gets a reference to the same table for the rest of the program.
const std::vector<MenuEntry>& mainMenuTree() {
    static const std::vector<MenuEntry> tree = buildTree();
    return tree;
}

} // namespace zettlix
