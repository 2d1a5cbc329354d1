// The tips window's widgets, forwarding to its logic.
#include "dialogs/qt/TipsWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "support/qt/QtText.h"

namespace zettlix {

// Unlike the about box and the settings dialog, this constructor does not call Form_Load; run
// does.
TipsWindow::TipsWindow(const Context& ctx, RandomSource& random, QWidget* parent)
    : QDialog(parent), m_logic(std::make_unique<Tips>(ctx, *this, random)) {
    setObjectName(QStringLiteral("Tips"));
    setWindowTitle(toQString(Tips::designCaption()));
    setModal(true);

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Bild"));
    // The label shows the application's window icon at 48 by 48 pixels and is at least 56 wide,
    // leaving a margin next to the text.
    picture->setPixmap(QApplication::windowIcon().pixmap(48, 48));
    picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    picture->setMinimumWidth(56);

    m_heading = new QLabel(toQString(Tips::designHeading()), this);
    m_heading->setObjectName(QStringLiteral("bezTip0"));
    m_heading->setTextFormat(Qt::PlainText);
    QFont headingFont = m_heading->font();
    headingFont.setBold(true);
    // The heading is set bold at 1.3 times the default size, once; setHeading changes only its
    // text.
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.3);
    m_heading->setFont(headingFont);

    // Tips are plain text from a file: never rich text, links or mnemonics.
    m_tip = new QLabel(this);
    m_tip->setObjectName(QStringLiteral("bezTip"));
    m_tip->setTextFormat(Qt::PlainText);
    m_tip->setWordWrap(true);
    m_tip->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_tip->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_tip->setMinimumSize(360, 120);

    m_autoTip = new QCheckBox(toQString(Tips::autoTipCaption()), this);
    m_autoTip->setObjectName(QStringLiteral("strgAutoTip"));
    // Only the user's click: the logic sets the box itself without running the handler.
    connect(m_autoTip, &QCheckBox::clicked, this,
            [this](bool checked) { m_logic->strgAutoTip_Click(checked); });

    m_next = new QPushButton(toQString(Tips::nextCaption()), this);
    m_next->setObjectName(QStringLiteral("befNext"));
    connect(m_next, &QPushButton::clicked, this, [this] { m_logic->befNext_Click(); });
    // This is the default button, so Return closes the window through the logic.
    auto* close = new QPushButton(toQString(Tips::closeCaption()), this);
    close->setObjectName(QStringLiteral("befAbbrechen"));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, [this] { m_logic->befAbbrechen_Click(); });

    auto* text = new QVBoxLayout;
    text->addWidget(m_heading);
    text->addWidget(m_tip, 1);
    auto* top = new QHBoxLayout;
    top->addWidget(picture);
    top->addLayout(text, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_autoTip);
    bottom->addStretch(1);
    bottom->addWidget(m_next);
    bottom->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(bottom);
    // This is only the starting size: unlike the other dialogs the window stays resizable, and the
    // tip takes the extra space.
    resize(520, 260);
}

TipsWindow::~TipsWindow() = default;

void TipsWindow::run(const Context& ctx, RandomSource& random, QWidget* parent) {
    TipsWindow window(ctx, random, parent);
    // Form_Load runs before exec, so the first tip, the caption and the check box are set before
    // the window appears.
    window.logic().Form_Load();
    window.exec();
}

void TipsWindow::setCaption(const std::string& text) { setWindowTitle(toQString(text)); }
void TipsWindow::setHeading(const std::string& text) { m_heading->setText(toQString(text)); }

void TipsWindow::setTip(const std::string& text) {
    QString shown = toQString(text);
    // CR LF line ends in the tip text become the single "\n" the label breaks lines at.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_tip->setText(shown);
}

void TipsWindow::setNextEnabled(bool enabled) { m_next->setEnabled(enabled); }
void TipsWindow::setAutoTipChecked(bool checked) { m_autoTip->setChecked(checked); }
// The window closes with Rejected; run does not look at the result.
void TipsWindow::hideWindow() { done(QDialog::Rejected); }

void TipsWindow::reject() { m_logic->befAbbrechen_Click(); }

void TipsWindow::closeEvent(QCloseEvent* event) {
    // A true result keeps the window open; otherwise it closes.
    if (m_logic->Form_QueryUnload()) event->ignore();
}

} // namespace zettlix
