// The settings dialog's logic: which stored value ticks which box, and the forms it writes.
#include "dialogs/Setup.h"

#include "runtime/ConfigStore.h"
#include "runtime/WindowPlacement.h"

namespace zettlix {

const SetupTexts& setupTexts() {
    static const SetupTexts texts{
        "Einstellungen",
        {"Notiz-Auswahl", "Eingaben"},
        {"Gestaltung der Notiz-Auswahlfelder", "Gestaltung des Notiz-Eingabefeldes",
         "*) Wird erst nach einem Programmneustart aktiv"},
        // "Hintergrundlfarbe" is the program's own spelling and stays as it is.
        {"Leere Zettlix in anderer Farbe", "Hintergrundlfarbe wie Notiz", "Text&umbruch *)"},
        "&Ok",
    };
    return texts;
}

Setup::Setup(const Context& ctx, SetupView& view) : m_ctx(ctx), m_view(view) {}

void Setup::Form_Load() {
    m_view.selectTab(0);
    for (const SetupOption& option : kSetupOptions) {
        const double value =
            Z_Alles::Val(Z_Alles::IniRead(m_ctx, {}, {}, option.key, option.defaultValue));
        m_view.setChecked(option.box, value != 0);
    }
}

void Setup::befOk_Click() {
    for (const SetupOption& option : kSetupOptions) {
        const bool on = m_view.isChecked(option.box);
        // Word wrap keeps the form with a leading blank that existing installations hold.
        const char* value = option.box == SetupBox::TxtWrap ? (on ? " 1" : " 0")
                                                            : (on ? "1" : "0");
        Z_Alles::IniWrite(m_ctx, {}, {}, option.key, value);
    }
    m_view.hideDialog();
}

bool Setup::Form_QueryUnload() {
    befOk_Click();
    return true;
}

} // namespace zettlix
