// The font dialog.
#include "editing/qt/FontDialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "editing/FontsAndColours.h"
#include "runtime/qt/QtColors.h"
#include "runtime/qt/QtRegional.h"
#include "support/qt/QtText.h"

namespace zettlix {
namespace {

// Sizes as a German user writes them: "10,5", "12", "9,75".
class SizeBox final : public QDoubleSpinBox {
public:
    using QDoubleSpinBox::QDoubleSpinBox;

protected:
    // Formats to `decimals()` places and then strips trailing zeros and a bare decimal point. With
    // two decimals under a German locale, 10.5 → "10,50" → "10,5" and 12 → "12,00" → "12,". →
    // "12". The `contains` check keeps zeros that belong to the integer part, as in "100", when
    // the text has no decimal point.
    QString textFromValue(double value) const override {
        QString text = locale().toString(value, 'f', decimals());
        const QString point = locale().decimalPoint();
        if (text.contains(point)) {
            while (text.endsWith(QLatin1Char('0'))) text.chop(1);
            if (text.endsWith(point)) text.chop(point.size());
        }
        return text;
    }
};

// A 16×16 pixmap filled with the colour, used as the button icon. A new swatch is built on each
// pick.
QIcon swatch(const QColor& color) {
    QPixmap pixmap(16, 16);
    pixmap.fill(color);
    return QIcon(pixmap);
}

} // namespace


// Builds the controls from `preset` and `m_shownColor`, which feed the colour button's swatch and
// the sample. `m_preset` is kept whole so that `choice()` can start from it.
FontDialog::FontDialog(const FontChoice& preset, const QColor& shownColor, QWidget* parent)
    : QDialog(parent), m_preset(preset), m_shownColor(shownColor) {
    setObjectName(QStringLiteral("Schriftart"));
    setWindowTitle(QStringLiteral("Schriftart"));

    m_family = new QFontComboBox(this);
    m_family->setObjectName(QStringLiteral("Schriftname"));
    // The stored family name stays as it is, even where only a substitute is installed.
    m_family->setEditable(true);
    m_family->setCurrentFont(QFont(toQString(preset.font.name)));
    // `setCurrentFont` selects whatever family the combo box matches. `setEditText` then puts the
    // stored name back into the edit field, and `currentText()` reads that field later.
    m_family->setEditText(toQString(preset.font.name));

    m_size = new SizeBox(this);
    m_size->setObjectName(QStringLiteral("Schriftgrad"));
    // `textFromValue` formats with `locale()`, so this locale decides whether the decimal point is
    // written as a comma or a period.
    m_size->setLocale(regionalLocale());
    // Two decimals are enough for sizes such as 9,75. The range is set before the value, so a
    // preset size outside the range is clamped into it.
    m_size->setDecimals(2);
    m_size->setRange(FontsAndColours::kMinFontSize, FontsAndColours::kMaxFontSize);
    m_size->setSingleStep(1.0);
    m_size->setValue(preset.font.size);

    m_bold = new QCheckBox(QStringLiteral("&Fett"), this);
    m_bold->setObjectName(QStringLiteral("Fett"));
    m_bold->setChecked(preset.font.bold);
    m_italic = new QCheckBox(QStringLiteral("&Kursiv"), this);
    m_italic->setObjectName(QStringLiteral("Kursiv"));
    m_italic->setChecked(preset.font.italic);
    m_underline = new QCheckBox(QStringLiteral("&Unterstrichen"), this);
    m_underline->setObjectName(QStringLiteral("Unterstrichen"));
    m_underline->setChecked(preset.font.underline);
    m_strikeout = new QCheckBox(QStringLiteral("Du&rchgestrichen"), this);
    m_strikeout->setObjectName(QStringLiteral("Durchgestrichen"));
    m_strikeout->setChecked(preset.font.strikeout);

    m_colorButton = new QPushButton(QStringLiteral("F&arbe..."), this);
    m_colorButton->setObjectName(QStringLiteral("Farbe"));
    m_colorButton->setIcon(swatch(m_shownColor));
    // The colour dialog opens at the colour shown now: the preset's resolved colour, or the last
    // one picked.
    connect(m_colorButton, &QPushButton::clicked, this, [this] {
        const QColor picked =
            QColorDialog::getColor(m_shownColor, this, QStringLiteral("Schriftfarbe"));
        // Qt gives an invalid colour when the colour dialog is cancelled.
        if (picked.isValid()) pickColor(picked);
    });

    // The sample text includes umlauts and ß, so the user can see whether the chosen family draws
    // them.
    m_sample = new QLabel(QStringLiteral("AaBbÄäÖöÜüß"), this);
    m_sample->setObjectName(QStringLiteral("Beispiel"));
    m_sample->setAlignment(Qt::AlignCenter);
    m_sample->setMinimumSize(260, 60);
    m_sample->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // With `autoFillBackground` on, the label paints its own palette background. `updateSample`
    // sets only the text colour (`WindowText`) on that palette.
    m_sample->setAutoFillBackground(true);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Schriftart:"), m_family);
    form->addRow(QStringLiteral("Schrift&grad:"), m_size);
    auto* effects = new QGroupBox(QStringLiteral("Darstellung"), this);
    auto* effectsLayout = new QVBoxLayout(effects);
    // Each pointer is cast to `QWidget*` so the braced list has a single element type.
    for (QWidget* w : {static_cast<QWidget*>(m_bold), static_cast<QWidget*>(m_italic),
                       static_cast<QWidget*>(m_underline), static_cast<QWidget*>(m_strikeout),
                       static_cast<QWidget*>(m_colorButton)})
        effectsLayout->addWidget(w);
    auto* buttons = new QDialogButtonBox(this);
    // The buttons are added by hand with German captions. OK is the default, so Enter accepts the
    // dialog.
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OK"));
    ok->setDefault(true);
    buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("Abbrechen"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(effects);
    layout->addWidget(m_sample);
    layout->addWidget(buttons);

    // Every control that affects the look redraws the sample. The direct call at the end makes the
    // sample match the preset before any signal has fired.
    connect(m_family, &QFontComboBox::currentTextChanged, this, [this] { updateSample(); });
    connect(m_size, &QDoubleSpinBox::valueChanged, this, [this] { updateSample(); });
    for (QCheckBox* box : {m_bold, m_italic, m_underline, m_strikeout})
        connect(box, &QCheckBox::toggled, this, [this] { updateSample(); });
    updateSample();
}

// Sets `m_colorPicked`, the only thing that makes `choice()` return a colour other than the
// preset's. Without it, a preset system colour comes back unchanged rather than as its resolved
// value.
void FontDialog::pickColor(const QColor& color) {
    m_shownColor = color;
    m_colorPicked = true;
    m_colorButton->setIcon(swatch(color));
    updateSample();
}

// Starts from the preset, so fields the dialog does not show are kept. A family that is empty
// after trimming leaves the preset's name in place. The size is narrowed to float; for example,
// 10.5 from the box becomes 10.5f.
FontChoice FontDialog::choice() const {
    FontChoice c = m_preset;
    const std::string family = fromQString(m_family->currentText().trimmed());
    if (!family.empty()) c.font.name = family;
    c.font.size = static_cast<float>(m_size->value());
    c.font.bold = m_bold->isChecked();
    c.font.italic = m_italic->isChecked();
    c.font.underline = m_underline->isChecked();
    c.font.strikeout = m_strikeout->isChecked();
    if (m_colorPicked) c.color = fromQColor(m_shownColor);
    return c;
}

// Builds the font from the combo box's edit text, so a stored name that is not installed is still
// tried as typed.
void FontDialog::updateSample() {
    QFont font(m_family->currentText());
    font.setPointSizeF(m_size->value());
    font.setBold(m_bold->isChecked());
    font.setItalic(m_italic->isChecked());
    font.setUnderline(m_underline->isChecked());
    font.setStrikeOut(m_strikeout->isChecked());
    m_sample->setFont(font);
    QPalette palette = m_sample->palette();
    palette.setColor(QPalette::WindowText, m_shownColor);
    m_sample->setPalette(palette);
}

} // namespace zettlix
