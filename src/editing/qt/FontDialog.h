// A small German font dialog: family, size 4 to 25, bold, italic, underline, strikethrough and
// the text colour (Qt's own font dialog offers neither a size range nor a colour).
#pragma once

#include <QColor>
#include <QDialog>

#include <cstdint>

#include "editing/EditingHost.h"

class QCheckBox;
class QDoubleSpinBox;
class QFontComboBox;
class QLabel;
class QPushButton;

namespace zettlix {

class FontDialog final : public QDialog {
    Q_OBJECT
public:
    // `shownColor` is what the preset's colour looks like (a system colour resolved).
    FontDialog(const FontChoice& preset, const QColor& shownColor, QWidget* parent = nullptr);

    // The choice as the dialog holds it now; the colour stays the preset's value unless the
    // user picked another one.
    FontChoice choice() const;
    // Takes a colour as if picked in the colour dialog (the button opens that dialog).
    void pickColor(const QColor& color);

private:
    void updateSample();

    FontChoice m_preset;
    QColor m_shownColor;
    bool m_colorPicked = false;
    QFontComboBox* m_family = nullptr;
    QDoubleSpinBox* m_size = nullptr;
    QCheckBox* m_bold = nullptr;
    QCheckBox* m_italic = nullptr;
    QCheckBox* m_underline = nullptr;
    QCheckBox* m_strikeout = nullptr;
    QPushButton* m_colorButton = nullptr;
    QLabel* m_sample = nullptr;
};

} // namespace zettlix
