// The editing commands' dialogs on Qt.
#include "editing/qt/QtEditingDialogs.h"

#include "runtime/qt/QtColors.h"

#include <QColorDialog>
#include <QGuiApplication>

#include "editing/qt/FontDialog.h"
#include "editing/qt/SonderzeichenDialog.h"

namespace zettlix {

// The preset colour is resolved against the application palette, so a system colour shows as its
// current RGB value. Cancelling returns `nullopt`.
std::optional<FontChoice> QtEditingDialogs::chooseFont(const FontChoice& preset) {
    FontDialog dialog(preset, toQColor(preset.color, QGuiApplication::palette()),
                      m_parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.choice();
}

// Starts the colour dialog at the resolved preset. An accepted pick is returned as a concrete
// colour.
std::optional<std::int32_t> QtEditingDialogs::chooseColor(std::int32_t preset) {
    const QColor shown = toQColor(preset, QGuiApplication::palette());
    const QColor picked =
        QColorDialog::getColor(shown, m_parent, QStringLiteral("Hintergrundfarbe"));
    // Cancelling gives an invalid colour: the colour stays.
    if (!picked.isValid()) return std::nullopt;
    return fromQColor(picked);
}

// Round trip through `QColor`: under the current palette, a system colour value comes back as the
// plain colour it stands for.
std::int32_t QtEditingDialogs::resolveColor(std::int32_t color) const {
    return fromQColor(toQColor(color, QGuiApplication::palette()));
}

std::string QtEditingDialogs::runSonderzeichen() { return SonderzeichenDialog::run(m_parent); }

} // namespace zettlix
