// The splash window's widgets.
#include "shell/qt/TitelWindow.h"

#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <QTimer>

#include <cmath>

#include "support/Cp1252.h"
#include "support/qt/QtText.h"

namespace zettlix {
namespace {

// These sizes are in pixels and the tick interval is in milliseconds.
constexpr int kWidth = 520;
constexpr int kHeight = 300;
constexpr int kTextLeft = 196;
constexpr int kTickMs = 100;

QLabel* makeLabel(QWidget* parent, const char* name, int pointSize, bool bold) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    // Plain text format ensures display strings are never interpreted as rich text.
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPointSize(pointSize);
    font.setBold(bold);
    label->setFont(font);
    // A palette rather than a style sheet: a sheet brings Qt's style-sheet engine into every
    // start for one colour.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0x24, 0x34, 0x4d));
    label->setPalette(palette);
    return label;
}

} // namespace

TitelWindow::TitelWindow(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    using namespace zettlix::literals;
    setObjectName(QStringLiteral("Titel"));
    setWindowTitle(QStringLiteral("Zettlix"));
    setFixedSize(kWidth, kHeight);

    m_anzeige = makeLabel(this, "Anzeige", 9, false);
    m_anzeige->setGeometry(kTextLeft, 150, kWidth - kTextLeft - 20, 40);
    m_anzeige->setWordWrap(true);
    m_infoDo = makeLabel(this, "bezInfoDo", 9, false);
    m_infoDo->setText(toQString("Notizblöcke mit je 50 Notizen, die sich selbst speichern."_cp));
    m_infoDo->setWordWrap(true);
    m_infoDo->setGeometry(kTextLeft, 194, kWidth - kTextLeft - 20, 40);
    m_autor = makeLabel(this, "BezAutor", 8, false);
    m_autor->setText(QStringLiteral("Die Zettlix-Entwickler"));
    m_autor->setGeometry(kTextLeft, kHeight - 34, kWidth - kTextLeft - 20, 20);

    // The pictures are decoded only when shown: most days show none, and the splash has to
    // be on the screen quickly.
    for (int i = 0; i < 8; ++i) {
        auto* picture = new QLabel(this);
        picture->setObjectName(QStringLiteral("ImageFeier%1").arg(i));
        // Pictures stay hidden and undecoded until showPicture first loads one.
        picture->hide();
        m_pictures[static_cast<std::size_t>(i)] = picture;
    }
    m_emblem = new QLabel(this);
    m_emblem->setObjectName(QStringLiteral("Emblem"));
    m_emblem->hide();

    // The timer is only set up here; it runs from startTimer until stopTimer or unload.
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Zeit"));
    // The designed 100 ms and half second, not a coarse timer's up to 5 % later.
    m_timer->setTimerType(Qt::PreciseTimer);
    m_timer->setInterval(kTickMs);
    connect(m_timer, &QTimer::timeout, this, [this] {
        // Ticks before attach reach nothing.
        if (m_titel) m_titel->Zeit_Timer();
    });
}

// Twips convert to pixels at 1440 per inch. Example: at 96 dpi, 300 twips give 20 pixels and 1440
// twips give 96.
int TitelWindow::px(double t) const {
    return static_cast<int>(std::lround(t * logicalDpiX() / 1440.0));
}
// This is the inverse of px without rounding, so 20 pixels at 96 dpi give exactly 300 twips.
double TitelWindow::twips(int pixels) const { return pixels * 1440.0 / logicalDpiX(); }

void TitelWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient face(0, 0, 0, kHeight);
    face.setColorAt(0, QColor(0xfd, 0xfb, 0xf3));
    face.setColorAt(1, QColor(0xe9, 0xe3, 0xcf));
    p.fillRect(rect(), face);
    p.setPen(QPen(QColor(0x8a, 0x7f, 0x62), 2));
    // The 2-pixel pen is drawn on a rectangle inset by one pixel, so the border lies fully inside
    // the window.
    p.drawRect(rect().adjusted(1, 1, -1, -1));

    QFont name = font();
    name.setPointSize(34);
    name.setBold(true);
    p.setFont(name);
    p.setPen(QColor(0x24, 0x34, 0x4d));
    p.drawText(QRect(kTextLeft, 56, kWidth - kTextLeft - 20, 80), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Zettlix"));
    p.setPen(QPen(QColor(0xc0, 0x8a, 0x2e), 3));
    p.drawLine(kTextLeft + 2, 136, kWidth - 40, 136);
}

// Centring uses the window's own screen and falls back to the primary screen; with neither, the
// position stays as it is.
void TitelWindow::centre() {
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s) return;
    const QRect area = s->geometry();
    move(area.center() - QPoint(kWidth / 2, kHeight / 2));
}

void TitelWindow::appear() { show(); }

void TitelWindow::setDisplay(const std::string& text) {
    m_anzeige->setText(toQString(text));
    m_anzeige->repaint();
}

// The width is reported in twips. Example: 520 pixels at 96 dpi give 7800.
double TitelWindow::width() const { return twips(QWidget::width()); }
double TitelWindow::height() const { return twips(QWidget::height()); }

QString TitelWindow::pictureFile(int index) {
    return QStringLiteral(":/splash/feier%1.png").arg(index);
}

// An index outside 0 to 7 gives 0. A picture that is not loaded yet is measured from its image
// header.
double TitelWindow::pictureHeight(int index) const {
    if (index < 0 || index > 7) return 0;
    const QLabel* picture = m_pictures[static_cast<std::size_t>(index)];
    if (!picture->pixmap().isNull()) return twips(picture->height());
    return twips(QImageReader(pictureFile(index)).size().height()); // without decoding it
}

void TitelWindow::showPicture(int index, double left, double top) {
    if (index < 0 || index > 7) return;
    QLabel* picture = m_pictures[static_cast<std::size_t>(index)];
    // Each picture is decoded on its first showing only; later calls just move it, with left and
    // top given in twips.
    if (picture->pixmap().isNull()) {
        picture->setPixmap(QPixmap(pictureFile(index)));
        picture->adjustSize();
    }
    picture->move(px(left), px(top));
    picture->show();
}

double TitelWindow::autorTop() const { return twips(m_autor->y()); }

void TitelWindow::showEmblem(double left, double top) {
    if (m_emblem->pixmap().isNull()) {
        // A small seal: it lands anywhere on the face, so it stays below the texts.
        m_emblem->setPixmap(QIcon(QStringLiteral(":/splash/emblem.png")).pixmap(QSize(40, 40)));
        m_emblem->adjustSize();
    }
    m_emblem->move(px(left), px(top));
    m_emblem->show();
    // The emblem is placed below the display label so the text stays readable.
    m_emblem->stackUnder(m_anzeige);
    m_emblem->repaint();
}

bool TitelWindow::ctrlDown() const {
    // The keyboard state is queried at call time rather than taken from the last key event.
    return QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier;
}

void TitelWindow::startTimer() { m_timer->start(); }
void TitelWindow::stopTimer() { m_timer->stop(); }

void TitelWindow::startWait(int milliseconds) {
    // QTimer measures on a monotonic clock, so midnight or a clock change cannot stall it.
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, this, [this] {
        if (m_titel) m_titel->waitElapsed();
    });
}

void TitelWindow::showMain() {
    // Without a handler, nothing happens.
    if (m_showMain) m_showMain();
}

void TitelWindow::unload() {
    // The timer stops before hiding, so no tick reaches Titel after unload.
    m_timer->stop();
    hide();
    if (m_unload) m_unload();
}

} // namespace zettlix
