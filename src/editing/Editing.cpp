// The editing commands composed, and their menu entry names.
#include "editing/Editing.h"

namespace zettlix {

// Members are built in the order they are declared (m_edit, m_search, m_sorting, m_fonts,
// m_statusBar), and the list follows that order. All five share the same state and view. Sorting
// keeps `collation` by reference, so the collation must outlive this object.
Editing::Editing(Context& ctx, MainState& state, MainView& view, EditingHost& host,
                 EditingDialogs& dialogs, const LineCollation& collation)
    : m_edit(ctx, state, view, host, dialogs), m_search(ctx, state, view, host),
      m_sorting(ctx, state, view, collation), m_fonts(state, view, host, dialogs),
      m_statusBar(ctx, state, view, host) {}

void Editing::registerCommands(const Install& install) {
    // Each lambda captures a reference to a member of this object, so the installed commands are
    // valid only while this Editing lives at this address. StatusBar gets no entry here; its
    // handlers are the timers.
    EditCommands& e = m_edit;
    install("mnuUndo", [&e] { e.mnuUndo_Click(); });
    install("PulAusschneiden", [&e] { e.PulAusschneiden_Click(); });
    install("PulKopieren", [&e] { e.PulKopieren_Click(); });
    install("PulEinfuegen", [&e] { e.PulEinfuegen_Click(); });
    install("PulDatum", [&e] { e.PulDatum_Click(); });
    install("mnuInstZeit", [&e] { e.mnuInstZeit_Click(); });
    install("PulSonderzeichenEinfg", [&e] { e.PulSonderzeichenEinfg_Click(); });
    install("PulLineMark", [&e] { e.PulLineMark_Click(); });
    install("PulMarkAll", [&e] { e.PulMarkAll_Click(); });
    install("mnuMarkLcase", [&e] { e.mnuMarkLcase_Click(); });
    install("mnuMarkUcase", [&e] { e.mnuMarkUcase_Click(); });
    install("mnuMarkDOS2WIN", [&e] { e.mnuMarkDOS2WIN_Click(); });

    Sorting& s = m_sorting;
    // Names with a digit suffix map onto one handler with an argument: 0 only sorts, 1 also drops
    // repeated lines.
    install("PulOrdne0", [&s] { s.PulOrdne_Click(0); });
    install("PulOrdne1", [&s] { s.PulOrdne_Click(1); });

    FontsAndColours& f = m_fonts;
    install("PulSchriftWaehlen", [&f] { f.PulSchriftWaehlen_Click(); });
    install("mnuBackCol", [&f] { f.mnuBackCol_Click(); });
    // As with sorting, the suffix is the handler's index: 0 darker, 1 lighter.
    install("mnuBackColDif0", [&f] { f.mnuBackColDif_Click(0); });
    install("mnuBackColDif1", [&f] { f.mnuBackColDif_Click(1); });
    install("PulFontKopieren", [&f] { f.PulFontKopieren_Click(); });
    install("PulFontEinfuegen", [&f] { f.PulFontEinfuegen_Click(); });

    Search& find = m_search;
    install("PulSuche", [&find] { find.PulSuche_Click(); });
    install("mnuSucheWdhg", [&find] { find.mnuSucheWdhg_Click(); });
}

} // namespace zettlix
