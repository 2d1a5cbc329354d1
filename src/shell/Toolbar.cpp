// Toolbar and status bar tables.
#include "shell/Toolbar.h"

#include "support/Cp1252.h"

namespace zettlix {
namespace {

using namespace zettlix::literals;

// A default-constructed button has an empty key, which is what makes it a separator. Each command
// names an entry of the menu tree.
std::vector<ToolbarButton> buildButtons() {
    const ToolbarButton separator{};
    return {
        {"Ende", "Programm beenden", "PulEnde", "Ende"},
        {"Laden", "Notizblock öffnen"_cp, "mnuNBoeffnen", "Laden"},
        separator,
        {"Ausschneiden", "Ausschneiden", "PulAusschneiden", "Ausschneiden"},
        {"Kopieren", "Kopieren", "PulKopieren", "Kopieren"},
        {"Einfügen"_cp, "Einfügen"_cp, "PulEinfuegen", "Einfuegen"},
        separator,
        {"Drucken", "Drucken", "PulDrucken", "Drucken"},
        {"Suchen", "Suchen", "PulSuche", "Suchen"},
        separator,
        {"Datum", "Aktuelles Datum einfügen"_cp, "PulDatum", "Datum"},
        // The button always sorts without removing duplicates (PulOrdne index 0).
        {"OrdnenAZ", "Markierung ordnen", "PulOrdne0", "OrdnenAZ"},
        separator,
        {"Schrift", "Schrift einstellen", "PulSchriftWaehlen", "Schrift"},
        {"Farbe", "Hintergrundfarbe einstellen", "mnuBackCol", "Farbe"},
        {"Umbenennen", "Notiz umbenennen", "PulUmbennen", "Umbenennen"},
        separator,
        {"Rechner", "Taschenrechner", "PulRechner", "Rechner"},
    };
}

} // namespace

// Built once on the first call and shared by every caller afterwards.
const std::vector<ToolbarButton>& toolbarButtons() {
    static const std::vector<ToolbarButton> buttons = buildButtons();
    return buttons;
}

const std::vector<StatusPanel>& statusPanels() {
    // The order here is the order of the panels from left to right; the date and time panels start
    // empty.
    static const std::vector<StatusPanel> panels = {
        {"Status", "Status", "Allgemeiner Hinweis"},
        {"Position", " 1 Ab  888 / 888 Zeichen ", "Aktuelle Position"},
        {"Unsaved", " * ", "* für nicht gespeichert"_cp},
        {"Datum", "", "Aktuelles Datum"},
        {"Zeit", "", "Aktuelle Uhrzeit"},
    };
    return panels;
}

// Separators are skipped, so an empty key matches nothing. A key shared by several buttons returns
// each of their commands, and an unknown key returns an empty list.
std::vector<std::string> toolbarCommands(const std::string& key) {
    std::vector<std::string> commands;
    for (const ToolbarButton& b : toolbarButtons()) {
        if (!b.isSeparator() && b.key == key) commands.push_back(b.command);
    }
    return commands;
}

} // namespace zettlix
