// The about box's widgets and painting. Geometry is planned in twips like the rest of the
// program and converted with the screen's logical DPI.
#include "dialogs/qt/InfoWindow.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

#include <algorithm>
#include <cmath>

#include "support/qt/QtText.h"

namespace zettlix {
namespace {

// Twips are 1/1440 inch, so at 96 logical DPI these 7200 twips are 480 pixels. That is the
// narrowest width layOut gives the window.
constexpr double kDesignWidth = 7200;  // twips
constexpr double kMargin = 360;        // twips from the window's edges
constexpr double kEmblemSize = 960;    // twips
constexpr double kGap = 400;           // twips between the framed areas
// placeTitle starts its search from this size and returns the size it settled on, so the painted
// title may be smaller.
constexpr double kStartTitleSize = 24; // points, the size the title rule starts from

// Red sits in the lowest byte, then green, then blue. The Info colour constants are read in this
// order.
QColor fromBgr(std::int32_t color) {
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

// CR LF pairs from the logic become single "\n" line breaks for the label.
QString labelText(const std::string& text) {
    return toQString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QFont titleFont(double size) {
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(size);
    return font;
}

} // namespace

InfoWindow::InfoWindow(const Context& ctx, InfoSources sources, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("Info"));
    setWindowTitle(QStringLiteral("Programm-Informationen"));
    setModal(true);

    // Every label exists before Form_Load runs, because the logic fills them through the InfoView
    // setters. If the emblem resource is missing, its label stays empty.
    m_emblem = new QLabel(this);
    m_emblem->setObjectName(QStringLiteral("Emblem"));
    const QPixmap emblem(QStringLiteral(":/splash/emblem.png"));
    if (!emblem.isNull()) {
        m_emblem->setPixmap(emblem.scaled(pixelsX(kEmblemSize), pixelsY(kEmblemSize),
                                          Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    m_sysInfo = new QLabel(this);
    m_sysInfo->setObjectName(QStringLiteral("SysInfo"));
    m_sysInfo->setTextInteractionFlags(Qt::NoTextInteraction);
    m_makerNote = new QLabel(this);
    m_makerNote->setObjectName(QStringLiteral("bezHinweis1"));
    m_secondNote = new QLabel(this);
    m_secondNote->setObjectName(QStringLiteral("bezHinweis2"));
    // The filter lets the close keys reach forwardKey and lets the double click reach the logic,
    // even though this label receives those events rather than the dialog.
    m_secondNote->installEventFilter(this);
    m_close = new QPushButton(QStringLiteral("&Ok"), this);
    m_close->setObjectName(QStringLiteral("befAbbrechen"));
    m_close->setDefault(true);
    // With the focus on the button, Space or Return would reach the button first; the filter hands
    // them to forwardKey before that.
    m_close->installEventFilter(this);
    connect(m_close, &QPushButton::clicked, this, [this] { m_logic->befAbbrechen_Click(); });

    // Form_Load sets the texts first. layOut must follow, because it sizes everything from the
    // labels' size hints, which depend on those texts.
    m_logic = std::make_unique<Info>(ctx, *this, std::move(sources));
    m_logic->Form_Load();
    layOut();
}

InfoWindow::~InfoWindow() = default;

void InfoWindow::run(const Context& ctx, QWidget* parent) {
    // The window is a stack object: exec blocks until closeDialog calls done, and the window is
    // destroyed when run returns.
    InfoWindow window(
        ctx, InfoSources::ofThisProcess(QCoreApplication::applicationFilePath().toStdString()),
        parent);
    window.exec();
}

// The result is rounded to the nearest pixel: 360 twips at 96 DPI give 360 * 96 / 1440 = 24.
int InfoWindow::pixelsX(double twips) const {
    return static_cast<int>(std::lround(twips * logicalDpiX() / 1440.0));
}
int InfoWindow::pixelsY(double twips) const {
    return static_cast<int>(std::lround(twips * logicalDpiY() / 1440.0));
}
// Unlike the way back to pixels, this is not rounded, so twips measured from pixels keep their
// fractions.
double InfoWindow::twipsX(double pixels) const { return pixels * 1440.0 / logicalDpiX(); }
double InfoWindow::twipsY(double pixels) const { return pixels * 1440.0 / logicalDpiY(); }

TwipRect InfoWindow::twipRect(const QRect& r) const {
    return {twipsX(r.x()), twipsY(r.y()), twipsX(r.width()), twipsY(r.height())};
}

void InfoWindow::layOut() {
    // Emblem and SysInfo side by side below the title, the notes below them, the button last;
    // a long directory widens the window instead of being cut.
    const int margin = pixelsX(kMargin);
    // The band above the emblem is left free for the title, which paintEvent draws itself, plus
    // 200 twips of space.
    const int top = pixelsY(Info::kTitleAreaHeight + 200);
    const QSize info = m_sysInfo->sizeHint();
    const int infoLeft = margin + pixelsX(kEmblemSize) + pixelsX(kMargin);
    // Example at 96 DPI: infoLeft is 24 + 64 + 24 = 112. A SysInfo hint 400 pixels wide needs 112
    // + 400 + 24 = 536, which is more than 480, so the window becomes 536 wide.
    const int width = std::max(pixelsX(kDesignWidth), infoLeft + info.width() + margin);
    m_emblem->setGeometry(margin, top, pixelsX(kEmblemSize), pixelsY(kEmblemSize));
    m_sysInfo->setGeometry(infoLeft, top, width - infoLeft - margin, info.height());

    // The notes start below whichever of emblem and SysInfo reaches lower.
    int y = std::max(m_sysInfo->geometry().bottom(), m_emblem->geometry().bottom()) +
            pixelsY(kGap);
    for (QLabel* note : {m_makerNote, m_secondNote}) {
        const int height = note->sizeHint().height();
        note->setGeometry(margin, y, width - 2 * margin, height);
        y += height + pixelsY(60);
    }
    // The button is at least 1200 twips wide, 80 pixels at 96 DPI, however short its caption is.
    const QSize button = m_close->sizeHint().expandedTo(QSize(pixelsX(1200), 0));
    // This takes back the 60 twips the loop added after the last note, so exactly kGap lies
    // between the notes and the button.
    y += pixelsY(kGap) - pixelsY(60);
    m_close->setGeometry(width - margin - button.width(), y, button.width(), button.height());
    // A fixed size keeps the user from resizing the window; 300 twips are left below the button.
    setFixedSize(width, y + button.height() + pixelsY(300));
}

void InfoWindow::setCaption(const std::string& text) { setWindowTitle(toQString(text)); }
void InfoWindow::setMakerNote(const std::string& text) { m_makerNote->setText(labelText(text)); }
void InfoWindow::setSecondNote(const std::string& text) {
    m_secondNote->setText(labelText(text));
}
void InfoWindow::setSysInfo(const std::string& text) { m_sysInfo->setText(labelText(text)); }
void InfoWindow::closeDialog() { done(QDialog::Accepted); }

bool InfoWindow::forwardKey(const QKeyEvent* event) {
    // Only these four keys go to the logic, as the character codes Form_KeyDown takes. Any other
    // key returns false, so normal handling goes on.
    int code = 0;
    switch (event->key()) {
    case Qt::Key_Space: code = 32; break;
    case Qt::Key_Escape: code = 27; break;
    case Qt::Key_Return:
    case Qt::Key_Enter: code = 13; break;
    default: return false;
    }
    // The result tells whether the logic took the key; only then is the event swallowed.
    return m_logic->Form_KeyDown(code);
}

void InfoWindow::keyPressEvent(QKeyEvent* event) {
    if (forwardKey(event)) return;
    QDialog::keyPressEvent(event);
}

bool InfoWindow::eventFilter(QObject* watched, QEvent* event) {
    // The keys close the box wherever the focus is, before the button sees them.
    if (event->type() == QEvent::KeyPress && forwardKey(static_cast<QKeyEvent*>(event)))
        return true;
    // Double clicks on the second note go only to the logic.
    if (watched == m_secondNote && event->type() == QEvent::MouseButtonDblClick) {
        m_logic->bezHinweis2_DblClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void InfoWindow::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter p(this);

    const QString name = toQString(m_logic->title());
    // The title is fitted in twips: placeTitle gets the window width and a callback that measures
    // the name at a trial size with real font metrics. It returns the size and the top-left corner
    // to use.
    const TitlePlacement place =
        Info::placeTitle(twipsX(width()), kStartTitleSize, [&](double size) {
            const QFontMetricsF metrics(titleFont(size), this);
            return TextExtent{twipsX(metrics.horizontalAdvance(name)), twipsY(metrics.height())};
        });
    const QFont font = titleFont(place.size);
    const QFontMetricsF metrics(font, this);
    p.setFont(font);
    // drawText with a point places the text's baseline, so the ascent is added to turn the planned
    // top into that baseline.
    const QPointF at(pixelsX(place.x), pixelsY(place.y) + metrics.ascent());
    const QPointF shift(Info::kShadowOffsetPixels, Info::kShadowOffsetPixels);
    // The dark grey copy is drawn first at the planned place. The red copy goes over it, shifted
    // up and left by the shadow offset, so the grey shows below and to the right.
    p.setPen(fromBgr(Info::kDarkGrey));
    p.drawText(at, name);
    p.setPen(fromBgr(Info::kRed));
    p.drawText(at - shift, name);
    // Both values are stored on every paint for titleRect and titlePointSize; before the first
    // paint they hold their defaults.
    m_titleSize = place.size;
    m_titleRect = QRectF(pixelsX(place.x), pixelsY(place.y), metrics.horizontalAdvance(name),
                         metrics.height());

    // Sunken frames: dark grey, then white one pixel lower and further right.
    const QRect notes = m_makerNote->geometry().united(m_secondNote->geometry());
    // Two frames are drawn: one around SysInfo and one around both notes together.
    // Info::frameAround computes each in twips, and the result is turned back into pixels.
    for (const QRect& labels : {m_sysInfo->geometry(), notes}) {
        const TwipRect frame = Info::frameAround(twipRect(labels));
        const QRect r(pixelsX(frame.left), pixelsY(frame.top), pixelsX(frame.width),
                      pixelsY(frame.height));
        p.setPen(fromBgr(Info::kDarkGrey));
        p.drawRect(r);
        p.setPen(fromBgr(Info::kWhite));
        p.drawRect(r.translated(1, 1));
    }
}

} // namespace zettlix
