// The calculator window's logic.
#include "calculator/Rechner.h"

#include <cmath>
#include <cstdio>

#include "calculator/Calculation.h"
#include "calculator/DisplayPattern.h"
#include "calculator/HelpList.h"
#include "editing/InsertAtCaret.h"
#include "support/Cp1252.h"
#include "support/Zivi.h"

namespace zettlix {

using namespace zettlix::literals;

namespace {

// A positive whole number that fits a 32-bit integer: only these have a hexadecimal and a
// binary form; larger ones fault in the conversion and show none.
bool hasRadixForm(const std::optional<double>& v) {
    // Example: 255 qualifies and shows "$FF". 2.5, 0, -1 and 2147483648 do not, and their radix
    // captions are emptied.
    return v && *v > 0 && *v == std::floor(*v) && *v <= 2147483647.0;
}

// Only spaces are trimmed; a text of nothing but spaces gives an empty string.
std::string trimBlanks(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

// Built once, on the first call. The mnuFormat entries get indexes 0 to 9 in displayPatterns()
// order, so the index that mnuFormat_Click receives selects the same pattern.
const std::vector<RechnerMenu>& rechnerMenus() {
    static const std::vector<RechnerMenu> menus = [] {
        std::vector<RechnerMenu> m;
        m.push_back({"mnuRechnen", "&Rechnen",
                     {{"mnuRechne", -1, "Eingaben be&rechnen", "", false},
                      {"mnuCLS", -1, "Eingaben &löschen"_cp, "", false},
                      {"Strich1", -1, "", "", false},
                      {"mnuEnde", -1, "&Ende", "", false}}});
        m.push_back({"mnuBearbeiten", "&Bearbeiten",
                     {{"mnuKopie", -1, "&Kopieren", "Ctrl+C", false},
                      {"mnuEinfg", -1, "&Einfügen"_cp, "Ctrl+V", false}}});
        RechnerMenu format{"mnuFormatieren", "&Format", {}};
        const auto& patterns = displayPatterns();
        for (std::size_t i = 0; i < patterns.size(); ++i) {
            format.entries.push_back({"mnuFormat", static_cast<int>(i), patterns[i], "", true});
        }
        m.push_back(std::move(format));
        // "Vordergurnd" is the program's own spelling.
        m.push_back({"mnuHilfe", "&Hilfe",
                     {{"mnuInfo", -1, "&Info...", "", false},
                      {"mnuAlwayFront", -1, "Immer im &Vordergurnd", "", true}}});
        return m;
    }();
    return menus;
}

// Keeps references only: the context and the view must outlive this object. Nothing is loaded
// until show().
Rechner::Rechner(Context& ctx, RechnerView& view) : m_ctx(ctx), m_view(view) {}

void Rechner::show() {
    if (!m_loaded) Form_Load();
    m_view.showWindow();
}

// The text is set after show(), because a first show() runs Form_Load, which empties the entry
// line.
void Rechner::showWithText(const std::string& selection) {
    show();
    if (!selection.empty()) m_view.entryLine().setText(selection);
}

// m_loaded is set first, so a later show() does not load again.
void Rechner::Form_Load() {
    m_loaded = true;
    m_view.centreOnScreen();
    m_view.entryLine().setText({});
    setCaption(RechnerLabel::BezDez, {});
    setCaption(RechnerLabel::BezBin, {});
    setCaption(RechnerLabel::BezHex, {});
    // Choosing the pattern also runs Calculate on the empty entry line, which adds two history
    // lines. The clearHistory at the end removes them, so it must stay after this call.
    mnuFormat_Click(kInitialPattern);
    m_helpLines = helpListLines(m_ctx.clock.today(), m_ctx.regional);
    m_view.fillHelpList(m_helpLines);
    m_view.setHelpText(kFunktionenInitialText);
    clearHistory();
}

// Evaluates the entry line, adds the expression and its formatted result to the history, then puts
// the plain result back into the entry line, fully selected so that the next typing replaces it.
void Rechner::Calculate() {
    EditField& entry = m_view.entryLine();
    const std::string typed = entry.text();
    const Calculation result = calculateEntry(typed, m_ctx.clock.today(), m_ctx.regional);
    const std::optional<double>& v = result.value;

    // The trailing " =" marks an expression line. ListP_DblClick trims it and drops the "=": " 2*3
    // =" goes back as "2*3 ".
    addHistory(" " + typed + " =");
    addHistory(formatPattern(v, m_pattern, m_ctx.regional));
    const int last = static_cast<int>(m_history.size()) - 1;
    m_view.selectHistoryLine(last);
    // Selecting the new result line first scrolls it into view; the expression line above it is
    // left selected.
    m_view.selectHistoryLine(last - 1);

    const std::string plain = formatPlain(v, m_ctx.regional);
    entry.setText(plain);
    entry.setSelStart(0);
    entry.setSelLength(static_cast<int>(plain.size()));

    std::string hex;
    std::string bin;
    if (hasRadixForm(v)) {
        const auto n = static_cast<std::int32_t>(*v);
        char buf[16];
        // 255 gives "$FF", the same "$" form the entry line accepts as a hexadecimal literal.
        std::snprintf(buf, sizeof buf, "$%X", static_cast<unsigned>(n));
        hex = buf;
        bin = "%" + Zivi::Num2Bin2(n);
    }
    setCaption(RechnerLabel::BezHex, hex);
    setCaption(RechnerLabel::BezBin, bin);
    setCaption(RechnerLabel::BezDez, formatPattern(v, m_pattern, m_ctx.regional));
    entry.setFocus();
}

void Rechner::Form_Paint() { m_view.entryLine().setFocus(); }

// Only the close box or system menu is turned into hiding; at ProgramEnd the close goes ahead.
bool Rechner::Form_QueryUnload(CloseReason reason) {
    if (reason != CloseReason::ControlMenu) return false;
    m_view.hideWindow();
    return true;
}

void Rechner::Form_KeyPress(int keyAscii) {
    if (keyAscii == 27) mnuEnde_Click();
}

// A typed comma becomes "." and a colon becomes "/". Enter (13) calculates and returns 0, so no
// character reaches the entry line.
int Rechner::Text_KeyPress(int keyAscii) {
    switch (keyAscii) {
    case ',':
        return '.';
    case ':':
        return '/';
    case 13:
        Calculate();
        return 0;
    default:
        return keyAscii;
    }
}

void Rechner::mnuRechne_Click() { Calculate(); }

// The decimal caption and the history are left as they are.
void Rechner::mnuCLS_Click() {
    setCaption(RechnerLabel::BezHex, {});
    setCaption(RechnerLabel::BezBin, {});
    m_view.entryLine().setText({});
    m_view.entryLine().setFocus();
}

void Rechner::mnuEnde_Click() { m_view.hideWindow(); }

void Rechner::mnuKopie_Click() {
    m_ctx.clipboard.setText(m_view.entryLine().text());
    m_view.entryLine().setFocus();
}

// The clipboard text replaces the whole entry line rather than being inserted at the caret; an
// empty clipboard changes nothing.
void Rechner::mnuEinfg_Click() {
    const std::string text = m_ctx.clipboard.text();
    if (!text.empty()) m_view.entryLine().setText(text);
    m_view.entryLine().setFocus();
}

// An index outside 0 to 9 is ignored and leaves the pattern unchanged. The pattern is stored
// before Calculate, so the current entry is shown again in the new pattern.
void Rechner::mnuFormat_Click(int index) {
    const auto& patterns = displayPatterns();
    if (index < 0 || index >= static_cast<int>(patterns.size())) return;
    m_pattern = patterns[static_cast<std::size_t>(index)];
    Calculate();
    for (int i = 0; i < static_cast<int>(patterns.size()); ++i) {
        m_view.setFormatChecked(i, i == index);
    }
}

void Rechner::mnuInfo_Click() {
    if (m_infoHandler) m_infoHandler();
}

void Rechner::mnuAlwayFront_Click() {
    m_alwaysOnTop = !m_alwaysOnTop;
    m_view.setAlwaysFrontChecked(m_alwaysOnTop);
    m_view.setTopmost(m_alwaysOnTop);
}

// Before Form_Load m_helpLines is empty, so every index is ignored.
void Rechner::Funktionen_Click(int index) {
    if (index < 0 || index >= static_cast<int>(m_helpLines.size())) return;
    InsertAtCaret(m_view.entryLine(), helpKeyword(m_helpLines[static_cast<std::size_t>(index)]));
}

// Works on result lines too; they have no "=" to drop.
void Rechner::ListP_DblClick(int index) {
    if (index < 0 || index >= static_cast<int>(m_history.size())) return;
    std::string line = trimBlanks(m_history[static_cast<std::size_t>(index)]);
    if (!line.empty() && line.back() == '=') line.pop_back();
    m_view.entryLine().setText(line);
    m_view.entryLine().setFocus();
}

// Puts the caption, such as "%1010", into the entry line; an empty caption empties it.
void Rechner::BezBin_DblClick() { m_view.entryLine().setText(m_bezBin); }

void Rechner::BezHex_Click() { m_view.entryLine().setText(m_bezHex); }

const std::string& Rechner::caption(RechnerLabel label) const {
    switch (label) {
    case RechnerLabel::BezBin:
        return m_bezBin;
    case RechnerLabel::BezHex:
        return m_bezHex;
    case RechnerLabel::BezDez:
    default:
        return m_bezDez;
    }
}

// Keeps the stored copy, which caption() reads, in step with the label shown.
void Rechner::setCaption(RechnerLabel label, const std::string& caption) {
    switch (label) {
    case RechnerLabel::BezDez:
        m_bezDez = caption;
        break;
    case RechnerLabel::BezBin:
        m_bezBin = caption;
        break;
    case RechnerLabel::BezHex:
        m_bezHex = caption;
        break;
    }
    m_view.setLabelCaption(label, caption);
}

// m_history mirrors the view's list line for line, so the index the view passes to ListP_DblClick
// finds the same text.
void Rechner::addHistory(const std::string& line) {
    m_history.push_back(line);
    m_view.addHistoryLine(line);
}

void Rechner::clearHistory() {
    m_history.clear();
    m_view.clearHistory();
}

} // namespace zettlix
