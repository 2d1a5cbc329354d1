// The settings dialog `Setup`: three yes/no options on two tabs, read from and stored in the
// program section of DIDIDER.INI.
#pragma once

#include <array>
#include <string>

#include "runtime/Context.h"

namespace zettlix {

// The dialog's check boxes, in the order of the table below.
enum class SetupBox { OptMarkLeere, OptBackcolor, TxtWrap };

struct SetupOption {
    SetupBox box;
    const char* control;      // the check box's name
    const char* key;          // its key in the program section
    const char* defaultValue; // when the key is absent
    int tab;                  // 0 "Notiz-Auswahl", 1 "Eingaben"
};

inline constexpr std::array<SetupOption, 3> kSetupOptions = {{
    {SetupBox::OptMarkLeere, "strgOptMarkLeere", "OptMarkLeere", "1", 0},
    {SetupBox::OptBackcolor, "strgOptBackcolor", "OptBackcolor", "0", 0},
    {SetupBox::TxtWrap, "strgTxtWrap", "WordWrap", "0", 1},
}};

// What the dialog's logic needs of its window.
class SetupView {
public:
    virtual ~SetupView() = default;
    virtual void selectTab(int index) = 0;
    virtual bool isChecked(SetupBox box) const = 0;
    virtual void setChecked(SetupBox box, bool checked) = 0;
    virtual void hideDialog() = 0; // ends the modal run
};

// The dialog's fixed texts (Windows-1252).
struct SetupTexts {
    std::string caption;                // "Einstellungen"
    std::array<std::string, 2> tabs;    // "Notiz-Auswahl", "Eingaben"
    std::array<std::string, 3> labels;  // Label1, Label2, Label3
    std::array<std::string, 3> boxes;   // captions in the order of kSetupOptions
    std::string ok;                     // "&Ok"
};
const SetupTexts& setupTexts();

class Setup {
public:
    Setup(const Context& ctx, SetupView& view);

    // Selects the first tab and ticks each box whose stored value is on.
    void Form_Load();
    // Stores the three options ("WordWrap" as " 1"/" 0") and hides the dialog.
    void befOk_Click();
    // The close box stores like "&Ok": always returns true, the close itself is cancelled.
    bool Form_QueryUnload();

private:
    const Context& m_ctx;
    SetupView& m_view;
};

} // namespace zettlix
