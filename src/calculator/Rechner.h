// The calculator window "Taschenrechner": its state and event handlers, talking to its widgets
// only through RechnerView.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "editing/EditField.h"
#include "runtime/Context.h"

namespace zettlix {

enum class RechnerLabel { BezDez, BezBin, BezHex };

// Why the window is asked to close: its close box or system menu, or the program ending.
enum class CloseReason { ControlMenu, ProgramEnd };

// The widgets of the calculator window as the logic sees them.
class RechnerView {
public:
    virtual ~RechnerView() = default;

    // The entry line, control "Text".
    virtual EditField& entryLine() = 0;
    virtual void setLabelCaption(RechnerLabel label, const std::string& caption) = 0;

    // The history list "ListP".
    virtual void clearHistory() = 0;
    virtual void addHistoryLine(const std::string& line) = 0;
    // Selects the line and scrolls it into view.
    virtual void selectHistoryLine(int index) = 0;

    // The help list "Funktionen": its lines and the text of its edit part.
    virtual void fillHelpList(const std::vector<std::string>& lines) = 0;
    virtual void setHelpText(const std::string& text) = 0;

    virtual void setFormatChecked(int index, bool checked) = 0;
    virtual void setAlwaysFrontChecked(bool checked) = 0;
    // Keeps the window above all others or not, and shows it.
    virtual void setTopmost(bool topmost) = 0;

    virtual void centreOnScreen() = 0;
    virtual void showWindow() = 0;
    virtual void hideWindow() = 0;
};

struct RechnerMenuEntry {
    std::string name;       // control name; entries of an array share it ("mnuFormat")
    int index = -1;         // index within a control array, -1 for a single entry
    std::string caption;    // Windows-1252, "&" marks the access key; empty for a separator
    std::string shortcut;   // portable key text ("Ctrl+C"), empty when none
    bool checkable = false;
};

struct RechnerMenu {
    std::string name;
    std::string caption;
    std::vector<RechnerMenuEntry> entries;
};

// The menu bar of the calculator window, in its order; the widgets are built from it.
const std::vector<RechnerMenu>& rechnerMenus();

// Fixed captions of the window and its help list.
inline constexpr const char* kRechnerCaption = "Taschenrechner";
inline constexpr const char* kFunktionenCaption = "Funktionen";
inline constexpr const char* kFunktionenInitialText = "Vorhandene Funktionen";

class Rechner {
public:
    Rechner(Context& ctx, RechnerView& view);

    // Shows the about box; the application sets it.
    void setInfoHandler(std::function<void()> handler) { m_infoHandler = std::move(handler); }

    // Opening from the main window: loads the window the first time and shows it. A non-empty
    // selection of the note editor goes into the entry line; nothing is calculated.
    void show();
    void showWithText(const std::string& selection);

    // Enter, "Eingaben berechnen" and every choice of a pattern.
    void Calculate();

    void Form_Load();
    void Form_Paint();
    // True cancels the close: the close box only hides the window.
    bool Form_QueryUnload(CloseReason reason);
    void Form_KeyPress(int keyAscii);
    // The key as it goes into the entry line; 0 swallows it.
    int Text_KeyPress(int keyAscii);

    void mnuRechne_Click();
    void mnuCLS_Click();
    void mnuEnde_Click();
    void mnuKopie_Click();
    void mnuEinfg_Click();
    void mnuFormat_Click(int index);
    void mnuInfo_Click();
    void mnuAlwayFront_Click();

    void Funktionen_Click(int index);
    void ListP_DblClick(int index);
    void BezBin_DblClick();
    void BezHex_Click();

    bool isLoaded() const { return m_loaded; }
    const std::vector<std::string>& history() const { return m_history; }
    const std::vector<std::string>& helpLines() const { return m_helpLines; }
    const std::string& caption(RechnerLabel label) const;
    const std::string& displayPattern() const { return m_pattern; }
    bool alwaysOnTop() const { return m_alwaysOnTop; }

private:
    void setCaption(RechnerLabel label, const std::string& caption);
    void addHistory(const std::string& line);
    void clearHistory();

    Context& m_ctx;
    RechnerView& m_view;
    std::function<void()> m_infoHandler;
    bool m_loaded = false;
    std::string m_pattern;
    bool m_alwaysOnTop = false;
    std::vector<std::string> m_history;
    std::vector<std::string> m_helpLines;
    std::string m_bezDez;
    std::string m_bezBin;
    std::string m_bezHex;
};

} // namespace zettlix
