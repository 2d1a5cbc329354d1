// The small commands of the menu "&Bearbeiten" on the note editor: undo, clipboard, date and
// time, special characters, marking, case and DOS conversion, and the menu's opening.
#pragma once

#include <string>
#include <string_view>

#include "editing/EditingHost.h"
#include "runtime/Context.h"
#include "runtime/MainState.h"
#include "runtime/MainView.h"

namespace zettlix {

// The seven DOS codes of the German special letters (codes 132, 148, 129, 225, 142, 153, 154)
// replaced by their Windows-1252 letters; nothing else is touched.
std::string DosToWin(std::string_view text);

// The line around `selStart` as the "&Zeile markieren" command marks it: from behind the
// previous line end up to and including its own line end (or the end of the text).
struct LineMark {
    int start = 0;
    int length = 0;
};
LineMark markLine(std::string_view text, int selStart);

// What of `insert` (Windows-1252, CR LF line ends) fits in place of `marked` characters of a
// note `length` characters long that may hold `limit` (a line end counting two): the text cut
// where it would outgrow the limit, never inside a line end, and whether it had to be cut.
// The note editor's widget and the editing commands both cut with it.
struct NoteFit {
    std::string text;
    bool cut = false;
};
NoteFit fitIntoNote(std::string insert, std::size_t length, std::size_t marked,
                    std::size_t limit);

// The caption of the password entry of "&Notiz": protect an unprotected note, or change the
// password of a protected one.
std::string passwordEntryCaption(const MainState& state);

class EditCommands {
public:
    EditCommands(Context& ctx, MainState& state, MainView& view, EditingHost& host,
                 EditingDialogs& dialogs);

    void mnuUndo_Click();
    void PulAusschneiden_Click();
    void PulKopieren_Click();
    void PulEinfuegen_Click();
    void PulDatum_Click();
    void mnuInstZeit_Click();
    void PulSonderzeichenEinfg_Click();
    void PulLineMark_Click();
    void PulMarkAll_Click();
    void mnuMarkLcase_Click();
    void mnuMarkUcase_Click();
    void mnuMarkDOS2WIN_Click();

    void PulBearbeiten_Click(); // the menu opens
    void Text_DblClick();
    void text_KeyPress() {}

    // "h:nn" with the regional time separator, as the time is inserted.
    static std::string timeText(const RegionalFormat& regional, const DateTime& now);

private:
    // The editor's marked part, cut to the text.
    struct Selection {
        std::string text;
        std::size_t start = 0;
        std::size_t length = 0;
    };
    Selection selection() const;
    // Inserts at the caret of the note, cut where the note would outgrow its limit. False
    // when nothing could change.
    bool insertIntoNote(std::string insert);
    void replaceSelection(std::string (*convert)(std::string_view));

    Context& m_ctx;
    MainState& m_state;
    MainView& m_view;
    EditingHost& m_host;
    EditingDialogs& m_dialogs;
};

} // namespace zettlix
