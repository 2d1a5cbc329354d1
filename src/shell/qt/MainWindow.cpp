// The main window's widgets and their wiring to the core.
#include "shell/qt/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QWheelEvent>

#include <cmath>

#include "shell/Main.h"
#include "editing/StatusBar.h"
#include "shell/KeyRouting.h"
#include "shell/MenuTree.h"
#include "shell/Toolbar.h"
#include "shell/ZettlixDiv.h"
#include "runtime/qt/QtColors.h"
#include "support/qt/QtText.h"

namespace zettlix {
namespace {

// Builds the main window's menus, toolbar, status panels, scroll bar, column of 50 note slots,
// info label and two note editors, and forwards their events to the attached `Main` by handler
// name. The core works in twips, and every position and size is converted through the logical DPI
// on the way in and out. Until `attach` is called, `m_main` is null, every forwarded event is
// dropped, and the info and save timers are not running. The outer window size is settled in two
// steps: `setWindowRect` asks for it, and `applyFramedSize` completes it once the window manager
// reports the frame.
constexpr int kSlotMarkDelayMs = 100;
// 120 eighths of a degree is 15 degrees, the step of a common wheel notch; finer wheels send
// smaller deltas that add up in `m_wheelRest` until they reach a notch.
constexpr int kWheelNotch = 120; // eighths of a degree
// One wheel notch moves the first visible slot by this many notes.
constexpr int kSlotsPerNotch = 3;

// Uses the portable spelling, such as "Ctrl+S", which is the same form `buildWindowKeys` parses
// the bindings with, so `windowTakesKey` can compare the two.
std::string keyText(const QKeySequence& keys) {
    return fromQString(keys.toString(QKeySequence::PortableText));
}

// A slot answers a click anywhere on its row, as an option button did; Qt's radio button
// only takes clicks on its circle and caption, and most slots have no caption.
class SlotButton final : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

} // namespace

// The widgets are built before the timers, and none of their signals reach the core yet, because
// `m_main` stays null until `attach`.
MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Main"));
    setWindowTitle(QStringLiteral("Zettlix"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/hicolor/256x256/apps/zettlix.png")));
    buildMenus();
    buildToolbar();
    buildStatusBar();
    buildWorkArea();
    buildWindowKeys();
    // The timer is single-shot, so a restart inside the 100 ms only postpones the one timeout;
    // that timeout is connected to the core in `attach`.
    m_markTimer = new QTimer(this);
    m_markTimer->setObjectName(QStringLiteral("zeitBelegung"));
    m_markTimer->setSingleShot(true);
    m_markTimer->setInterval(kSlotMarkDelayMs);
    // The default ending leaves the event loop; `endProcess` calls it after hiding the window.
    m_end = [] { QCoreApplication::exit(0); };
    resize(toPixelsX(kDesignWidth), toPixelsY(kDesignHeight));
}

MainWindow::~MainWindow() = default;

// 1440 twips make an inch, so at 96 dpi one pixel is 15 twips, and 120 twips come back as
// lround(120 * 96 / 1440) = 8 pixels.
double MainWindow::toTwipsX(double pixels) const { return pixels * 1440.0 / logicalDpiX(); }
double MainWindow::toTwipsY(double pixels) const { return pixels * 1440.0 / logicalDpiY(); }
int MainWindow::toPixelsX(double twips) const {
    return static_cast<int>(std::lround(twips * logicalDpiX() / 1440.0));
}
int MainWindow::toPixelsY(double twips) const {
    return static_cast<int>(std::lround(twips * logicalDpiY() / 1440.0));
}

// Each top menu's action is stored in `m_actions` under the entry's name, so `setMenuVisible`,
// `setMenuEnabled` and `setMenuCaption` can reach top menus as well as their entries.
void MainWindow::buildMenus() {
    for (const MenuEntry& top : mainMenuTree()) {
        QMenu* menu = menuBar()->addMenu(toQString(top.caption));
        menu->setObjectName(QString::fromStdString(top.name));
        m_actions.insert(menu->objectName(), menu->menuAction());
        menu->menuAction()->setObjectName(menu->objectName());
        addEntries(menu, top.children);
    }
}

// The widget must be a `QMenu`, because it is cast without a check; `buildMenus` and the recursion
// only ever pass menus. An entry with children becomes a submenu, a separator entry becomes a
// separator, and any other entry becomes an action that sends its name to `menuClick`.
void MainWindow::addEntries(QWidget* menuWidget, const std::vector<MenuEntry>& entries) {
    auto* menu = static_cast<QMenu*>(menuWidget);
    for (const MenuEntry& e : entries) {
        const QString name = QString::fromStdString(e.name);
        QAction* act = nullptr;
        if (!e.children.empty()) {
            QMenu* sub = menu->addMenu(toQString(e.caption));
            sub->setObjectName(name);
            act = sub->menuAction();
            addEntries(sub, e.children);
        } else if (e.isSeparator()) {
            act = menu->addSeparator();
        } else {
            act = menu->addAction(toQString(e.caption));
            if (!e.shortcut.empty()) {
                act->setShortcut(QKeySequence(QString::fromStdString(e.shortcut)));
                // A window-context shortcut also fires while focus is inside a child such as an
                // editor.
                act->setShortcutContext(Qt::WindowShortcut);
            }
            connect(act, &QAction::triggered, this, [this, command = e.name] {
                if (m_main) m_main->menuClick(command);
            });
        }
        act->setObjectName(name);
        act->setVisible(e.visible);
        m_actions.insert(name, act);
    }
}

// Each button's key serves as its object name, its text and the value sent to
// `Toolbar_ButtonClick`, and `m_toolActions` keeps the action under that key for
// `setToolbarButtonEnabled`.
void MainWindow::buildToolbar() {
    auto* bar = addToolBar(QStringLiteral("Toolbar"));
    bar->setObjectName(QStringLiteral("Toolbar"));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    bar->setIconSize(QSize(24, 24));
    bar->toggleViewAction()->setVisible(false);
    // Without a context menu on the window, a right click gives no way to hide the toolbar.
    setContextMenuPolicy(Qt::NoContextMenu);
    for (const ToolbarButton& b : toolbarButtons()) {
        if (b.isSeparator()) {
            bar->addSeparator();
            continue;
        }
        const QString key = toQString(b.key);
        QAction* act = bar->addAction(
            QIcon(QStringLiteral(":/toolbar/%1.png").arg(QString::fromStdString(b.icon))), key);
        act->setObjectName(key);
        act->setToolTip(toQString(b.tooltip));
        connect(act, &QAction::triggered, this, [this, key = b.key] {
            if (m_main) m_main->Toolbar_ButtonClick(key);
        });
        m_toolActions.insert(key, act);
    }
}

// Each remaining binding gets a window shortcut named after its command, and firing it goes
// through `menuClick` just as a menu entry would.
void MainWindow::buildWindowKeys() {
    for (const KeyBinding& b : mainWindowKeys().bindings()) {
        if (!b.menus.empty()) continue; // the menu entries carry their own
        auto* shortcut = new QShortcut(
            QKeySequence::fromString(QString::fromStdString(b.keys), QKeySequence::PortableText),
            this);
        shortcut->setObjectName(QString::fromStdString(b.command));
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, command = b.command] {
            if (m_main) m_main->menuClick(command);
        });
    }
}

// The first panel stretches over the free width. Every later panel is a permanent widget on the
// right, and `m_panels` keeps each panel under its key for `setPanel` and `panelText`.
void MainWindow::buildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    bar->setSizeGripEnabled(true);
    bool first = true;
    for (const StatusPanel& p : statusPanels()) {
        auto* label = new QLabel(toQString(p.text), bar);
        label->setObjectName(QString::fromStdString(p.key));
        label->setToolTip(toQString(p.tooltip));
        label->setTextFormat(Qt::PlainText);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setContentsMargins(4, 0, 4, 0);
        if (first) {
            bar->addWidget(label, 1);
            first = false;
        } else {
            // Room for the longest text each panel shows, so the bar does not jump.
            const QFontMetrics metrics(label->font());
            // Any key not listed here, such as a clock panel, is sized for " 00:00 "; the minimum
            // width is the sample's advance plus 12 pixels.
            const char* widest = p.key == "Position"  ? " 12 Ab  31768 / 31768 Zeichen "
                                 : p.key == "Unsaved" ? " * "
                                 : p.key == "Datum"   ? " 00.00.0000 "
                                                      : " 00:00 ";
            label->setMinimumWidth(metrics.horizontalAdvance(QString::fromLatin1(widest)) + 12);
            label->setAlignment(Qt::AlignCenter);
            bar->addPermanentWidget(label);
        }
        m_panels.insert(label->objectName(), label);
    }
}

// The resize of the central widget is filtered and sent on to `Form_Resize`, which lays out the
// frame, slots and editor through the setters below.
void MainWindow::buildWorkArea() {
    m_central = new QWidget(this);
    m_central->setObjectName(QStringLiteral("central"));
    setCentralWidget(m_central);
    m_central->installEventFilter(this);

    m_scroll = new QScrollBar(Qt::Horizontal, m_central);
    m_scroll->setObjectName(QStringLiteral("LaufNotizAtTop"));
    // This range matches `ZettlixDiv::kFirstScrollValue` and `kLastScrollValue`, which
    // `scrolledValue` clamps to, so the two have to change together.
    m_scroll->setRange(1, 50);
    m_scroll->setSingleStep(1);
    m_scroll->setPageStep(5);
    m_scroll->setToolTip(QStringLiteral("Erste sichtbare Notiz"));
    m_scroll->setGeometry(toPixelsX(kMargin), toPixelsY(kMargin), toPixelsX(2400),
                          toPixelsY(kTopRowHeight));
    // `valueChanged` also fires when `setScrollValue` moves the bar, so a change made from code
    // reaches `LaufNotizAtTop_Change` too.
    connect(m_scroll, &QScrollBar::valueChanged, this, [this] {
        if (m_main) m_main->LaufNotizAtTop_Change();
    });

    m_frame = new QFrame(m_central);
    m_frame->setObjectName(QStringLiteral("Rahmen"));
    m_frame->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    m_frame->setGeometry(toPixelsX(kMargin), toPixelsY(kFrameTop), toPixelsX(2400),
                         toPixelsY(5000));
    m_frame->installEventFilter(this);

    // The slots are numbered 1 to 50 and stacked one slot height apart. Only slot 1 is visible at
    // first, until `LayoutSlots` places them through `placeSlot`. The `index` property is how
    // `eventFilter` tells a slot from other widgets.
    const int slotHeight = toPixelsY(kSlotHeight);
    for (int i = 1; i <= 50; ++i) {
        auto* slot = new SlotButton(m_frame);
        slot->setObjectName(QStringLiteral("OptNotiz%1").arg(i));
        slot->setProperty("index", i);
        slot->setText(i == 1 ? QStringLiteral("Notiz Nr #") : QString());
        slot->setToolTip(toQString(ZettlixDiv::slotToolTip(i, {})));
        slot->setGeometry(toPixelsX(kMargin), toPixelsY((i - 1) * kSlotHeight + kMargin),
                          toPixelsX(2400 - 2 * kMargin), slotHeight);
        slot->setVisible(i == 1);
        // The row is filled with the slot's back colour; a radio button's own background
        // role is the button face, which the style leaves unpainted.
        slot->setBackgroundRole(QPalette::Window);
        slot->installEventFilter(this);
        // `clicked` comes only from the user, not from `setChecked`, so `selectSlot` does not loop
        // back into `OptNotiz_Click`.
        connect(slot, &QRadioButton::clicked, this, [this, i] {
            if (m_main) m_main->OptNotiz_Click(i);
        });
        m_slots[static_cast<std::size_t>(i)] = slot;
    }

    m_info = new QLabel(m_central);
    m_info->setObjectName(QStringLiteral("BezInfo"));
    m_info->setTextFormat(Qt::PlainText);
    QFont infoFont(QStringLiteral("Arial"));
    infoFont.setPointSizeF(10);
    infoFont.setBold(true);
    m_info->setFont(infoFont);
    m_info->setGeometry(toPixelsX(2640), toPixelsY(kMargin), toPixelsX(7000),
                        toPixelsY(kTopRowHeight));

    // Text0 does not wrap and scrolls sideways, while Text1 wraps at the widget width. Both share
    // the same place, only one is visible at a time, and `chooseEditor` switches between them.
    for (int i = 0; i < 2; ++i) {
        auto* edit = new NoteTextEdit(m_central);
        edit->setObjectName(QStringLiteral("Text%1").arg(i));
        edit->setLineWrapMode(i == 0 ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
        edit->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        edit->setHorizontalScrollBarPolicy(i == 0 ? Qt::ScrollBarAsNeeded
                                                  : Qt::ScrollBarAlwaysOff);
        edit->setGeometry(toPixelsX(2640), toPixelsY(kFrameTop), toPixelsX(7000),
                          toPixelsY(5000));
        edit->setVisible(i == 0);
        // The editor asks the window whether a key combination belongs to a window command before
        // handling the key itself.
        edit->setShortcutClaim([this](const QKeySequence& keys) { return claimsShortcut(keys); });
        connect(edit, &QPlainTextEdit::textChanged, this, [this] {
            if (m_main) m_main->Text_Change();
        });
        connect(edit, &NoteTextEdit::overflow, this, [this] {
            if (m_main) m_main->Text_Overflow();
        });
        connect(edit, &NoteTextEdit::doubleClicked, this, [this] {
            if (m_main) m_main->Text_DblClick();
        });
        m_text[static_cast<std::size_t>(i)] = edit;
        m_editors[static_cast<std::size_t>(i)] = std::make_unique<QtNoteEditor>(*edit);
    }
}

// Before this call no timer runs and no menu-opening notice is sent. The menus are found again by
// the object names `buildMenus` gave them, and any top entry without a menu is skipped.
void MainWindow::attach(Main& main) {
    m_main = &main;
    connect(m_markTimer, &QTimer::timeout, this, [this] {
        if (m_main) m_main->zeitBelegung_Timer();
    });
    for (const MenuEntry& top : mainMenuTree()) {
        auto* menu = findChild<QMenu*>(QString::fromStdString(top.name));
        if (!menu) continue;
        connect(menu, &QMenu::aboutToShow, this, [this, name = top.name] {
            if (m_main) m_main->menuOpening(name);
        });
    }
    m_infoTimer = new QTimer(this);
    m_infoTimer->setObjectName(QStringLiteral("ZeitInfo"));
    m_infoTimer->setInterval(StatusBar::kInfoIntervalMs);
    connect(m_infoTimer, &QTimer::timeout, this, [this] {
        if (m_main) m_main->ZeitInfo_Timer();
    });
    m_infoTimer->start();
    m_saveTimer = new QTimer(this);
    m_saveTimer->setObjectName(QStringLiteral("Zeit"));
    m_saveTimer->setInterval(StatusBar::kSaveIntervalMs);
    connect(m_saveTimer, &QTimer::timeout, this, [this] {
        if (m_main) m_main->Zeit_Timer();
    });
    m_saveTimer->start();
}

// Before `attach`, no key is claimed, so the editors keep every key.
bool MainWindow::claimsShortcut(const QKeySequence& keys) {
    return m_main && m_main->windowTakesKey(keyText(keys));
}

// Slots are 1-based; any index outside 1 to 50 gives null, which every slot setter below treats as
// a request to do nothing.
QRadioButton* MainWindow::slotButton(int index) const {
    if (index < 1 || index > 50) return nullptr;
    return m_slots[static_cast<std::size_t>(index)];
}

// Index 0 chooses Text0, and any other value chooses Text1; Tab then leads from the chosen editor
// to slot 1.
void MainWindow::chooseEditor(int index) {
    m_active = index == 0 ? 0 : 1;
    m_text[0]->setVisible(m_active == 0);
    m_text[1]->setVisible(m_active == 1);
    setTabOrder(m_text[static_cast<std::size_t>(m_active)], m_slots[1]);
    m_text[static_cast<std::size_t>(m_active)]->setFocus();
}

void MainWindow::setCaption(const std::string& caption) { setWindowTitle(toQString(caption)); }

void MainWindow::setInfo(const std::string& text) { m_info->setText(toQString(text)); }

// `repaint` paints at once, so the text shows even while a long command keeps the event loop from
// running.
void MainWindow::setStatus(const std::string& text) {
    QLabel* status = m_panels.value(QStringLiteral("Status"));
    status->setText(toQString(text));
    status->repaint();
}

void MainWindow::setPanel(const std::string& key, const std::string& text,
                         const std::string& tooltip) {
    QLabel* panel = m_panels.value(QString::fromStdString(key));
    if (!panel) return;
    panel->setText(toQString(text));
    panel->setToolTip(toQString(tooltip));
    if (key == "Status") panel->repaint(); // a running command's text shows at once
}

std::string MainWindow::panelText(const std::string& key) const {
    const QLabel* panel = m_panels.value(QString::fromStdString(key));
    return panel ? fromQString(panel->text()) : std::string();
}

// Returns the header as it was set, "&" included, and not the shown text. A slot that never got a
// caption falls back to its button text, which is "Notiz Nr #" for slot 1 and empty for the
// others.
std::string MainWindow::slotCaption(int index) const {
    const QRadioButton* slot = slotButton(index);
    if (!slot) return {};
    const QVariant caption = slot->property("caption");
    return caption.isValid() ? fromQString(caption.toString()) : fromQString(slot->text());
}

void MainWindow::setSlotCaption(int index, const std::string& caption) {
    QRadioButton* slot = slotButton(index);
    if (!slot) return;
    slot->setProperty("caption", toQString(caption));
    // Shown without "&": a header never gives its slot an access key that would compete with
    // the menus' own.
    slot->setText(toQString(ZettlixDiv::shownCaption(caption)));
    // The tooltip is a rich-text paragraph with preserved white space, so the header's line breaks
    // and spaces stay. It is escaped so that "<" or "&" in a header shows literally.
    slot->setToolTip(QStringLiteral("<p style='white-space:pre'>%1</p>")
                         .arg(toQString(ZettlixDiv::slotToolTip(index, caption)).toHtmlEscaped()));
}

void MainWindow::selectSlot(int index) {
    if (QRadioButton* slot = slotButton(index)) slot->setChecked(true);
}

// The fore colour covers both text roles a radio button may use. The row is filled only when the
// back colour differs from `kSystemButtonFace`; otherwise the style paints it.
void MainWindow::setSlotColors(int index, std::int32_t fore, std::int32_t back) {
    QRadioButton* slot = slotButton(index);
    if (!slot) return;
    const QPalette system = QGuiApplication::palette();
    QPalette palette = slot->palette();
    palette.setColor(QPalette::WindowText, toQColor(fore, system));
    palette.setColor(QPalette::ButtonText, toQColor(fore, system));
    palette.setColor(QPalette::Window, toQColor(back, system));
    slot->setPalette(palette);
    slot->setAutoFillBackground(back != kSystemButtonFace);
}

// `top` is in twips, and the horizontal position stays where `buildWorkArea` put it.
void MainWindow::placeSlot(int index, bool visible, double top) {
    QRadioButton* slot = slotButton(index);
    if (!slot) return;
    slot->move(slot->x(), toPixelsY(top));
    slot->setVisible(visible);
}

// All slots share one height, so slot 1's height in twips stands for every slot.
double MainWindow::slotHeight() const { return toTwipsY(m_slots[1]->height()); }

int MainWindow::scrollValue() const { return m_scroll->value(); }

void MainWindow::setScrollValue(int value) { m_scroll->setValue(value); }

void MainWindow::startSlotMarkTimer() { m_markTimer->start(); }

void MainWindow::setMenuEnabled(const std::string& name, bool enabled) {
    if (QAction* act = action(QString::fromStdString(name))) act->setEnabled(enabled);
}

void MainWindow::setMenuVisible(const std::string& name, bool visible) {
    QAction* act = action(QString::fromStdString(name));
    if (!act) return;
    act->setVisible(visible);
    // The entries of a hidden menu must not answer their shortcuts either.
    if (QMenu* menu = act->menu()) menu->setEnabled(visible);
}

void MainWindow::setMenuCaption(const std::string& name, const std::string& caption) {
    if (QAction* act = action(QString::fromStdString(name))) act->setText(toQString(caption));
}

void MainWindow::setToolbarButtonEnabled(const std::string& key, bool enabled) {
    if (QAction* act = toolbarAction(toQString(key))) act->setEnabled(enabled);
}

// The rectangle includes the window frame, and it is the outer size that `setWindowRect` receives
// again later.
Rect MainWindow::windowRect() const {
    const QRect r = frameGeometry();
    return Rect{toTwipsX(r.x()), toTwipsY(r.y()), toTwipsX(r.width()), toTwipsY(r.height())};
}

// For example, at 96 dpi a stored width of 9600 twips asks for an outer width of 640 pixels, and
// `m_outerSize` returns the client size to set now, given the frame already known.
void MainWindow::setWindowRect(const Rect& rect) {
    // Qt sizes the client area; the frame is taken off once the window manager has framed the
    // window, or the stored outer size would grow by the frame at every start.
    move(toPixelsX(rect.left), toPixelsY(rect.top));
    const QSize extra = frameExtra();
    const Z_Alles::PixelSize client = m_outerSize.request(
        {toPixelsX(rect.width), toPixelsY(rect.height)}, {extra.width(), extra.height()});
    resize(client.width, client.height);
}

// Gives the combined frame on both sides, such as left plus right border for the width.
QSize MainWindow::frameExtra() const { return frameGeometry().size() - geometry().size(); }

// Runs on the configure events after mapping: the first one that comes with the frame's
// extents sizes the client area so that the outer size is the one asked for.
void MainWindow::applyFramedSize() {
    // Only an outstanding request on a shown window is settled here.
    if (!m_outerSize.pending() || !isVisible()) return;
    const QSize extra = frameExtra();
    // The frame is only applied to the size while the window is neither minimized, maximized nor
    // full screen; no value comes back when nothing is to be resized.
    const auto client = m_outerSize.frameKnown({extra.width(), extra.height()},
                                               QWidget::windowState() == Qt::WindowNoState);
    if (client) resize(client->width, client->height);
}

// A window that is both minimized and maximized counts as minimized.
WindowState MainWindow::windowState() const {
    if (isMinimized()) return WindowState::Minimized;
    if (isMaximized()) return WindowState::Maximized;
    return WindowState::Normal;
}

// Only the minimized and maximized flags are replaced; other state flags such as full screen or
// active are kept.
void MainWindow::setWindowState(WindowState state) {
    Qt::WindowStates s = QWidget::windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    if (state == WindowState::Minimized) s |= Qt::WindowMinimized;
    if (state == WindowState::Maximized) s |= Qt::WindowMaximized;
    QWidget::setWindowState(s);
}

// Gives 0 when the window is on no screen.
double MainWindow::screenWidth() const {
    const QScreen* s = screen();
    return s ? toTwipsX(s->geometry().width()) : 0;
}

double MainWindow::screenHeight() const {
    const QScreen* s = screen();
    return s ? toTwipsY(s->geometry().height()) : 0;
}

double MainWindow::innerWidth() const { return toTwipsX(m_central->width()); }

// The layout keeps 350 twips for the status bar below its frame; Qt docks the status bar
// outside the central area, so that reserve is added back here.
double MainWindow::innerHeight() const {
    return toTwipsY(m_central->height()) + Main::kStatusBarHeight;
}

Rect MainWindow::frameRect() const {
    const QRect r = m_frame->geometry();
    return Rect{toTwipsX(r.x()), toTwipsY(r.y()), toTwipsX(r.width()), toTwipsY(r.height())};
}

// The slot width is the frame width minus a margin on each side and never falls below zero; every
// one of the 50 slots is fixed to it, hidden slots included.
void MainWindow::setFrameSize(double width, double height) {
    const int w = toPixelsX(width);
    m_frame->resize(w, toPixelsY(height));
    const int slotWidth = std::max(0, w - 2 * toPixelsX(kMargin));
    for (int i = 1; i <= 50; ++i) m_slots[static_cast<std::size_t>(i)]->setFixedWidth(slotWidth);
}

void MainWindow::setScrollBarWidth(double width) {
    m_scroll->resize(toPixelsX(width), m_scroll->height());
}

// Only the editor in use is moved, so the hidden one keeps its old place until it is chosen and
// placed again.
void MainWindow::setEditorRect(const Rect& rect) {
    m_text[static_cast<std::size_t>(m_active)]->setGeometry(
        toPixelsX(rect.left), toPixelsY(rect.top), toPixelsX(rect.width),
        toPixelsY(rect.height));
}

void MainWindow::setInfoGeometry(double left, double width) {
    m_info->setGeometry(toPixelsX(left), m_info->y(), toPixelsX(width), m_info->height());
}

void MainWindow::processEvents() { QCoreApplication::processEvents(); }

// The window is hidden before `m_end` runs, which by default leaves the event loop.
void MainWindow::endProcess() {
    hide();
    if (m_end) m_end();
}

// A true answer from `Form_QueryUnload` cancels the close; before `attach` every close is
// accepted.
void MainWindow::closeEvent(QCloseEvent* event) {
    if (m_main && m_main->Form_QueryUnload()) {
        event->ignore();
        return;
    }
    event->accept();
}

// Only the first show does this work, and the zero-delay timer runs once control is back in the
// event loop.
void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (m_shown) return;
    m_shown = true;
    // The tips window is a modal dialog: open it from the event loop once the window is up,
    // never from inside a paint event.
    QTimer::singleShot(0, this, [this] {
        applyFramedSize();
        if (m_main) m_main->Form_Paint();
    });
}

// The answer from `windowTakesKey` does not change how the event is handled here; the base class
// still decides.
bool MainWindow::event(QEvent* event) {
    // A key that no child took: the editors ask through their own claim, every other widget
    // (a slot, the scroll bar) arrives here before the window's shortcuts are matched.
    if (event->type() == QEvent::ShortcutOverride && m_main) {
        QWidget* focus = QApplication::focusWidget();
        if (focus != m_text[0] && focus != m_text[1]) {
            const auto* key = static_cast<QKeyEvent*>(event);
            m_main->windowTakesKey(keyText(QKeySequence(key->keyCombination())));
        }
    }
    const bool result = QMainWindow::event(event);
    // Openbox sets the frame extents before the configure events of framing; the activation
    // that follows covers a window manager that sets them later.
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::ActivationChange: applyFramedSize(); break;
    default: break;
    }
    return result;
}

// For example, a delta of -360 gives -3 notches with no rest, and the slots move by +9. Two deltas
// of 60 make one notch on the second, which moves back by 3. Integer division truncates towards
// zero, so -60 keeps -60 as the rest.
void MainWindow::slotColumnWheel(const QWheelEvent* event) {
    m_wheelRest += event->angleDelta().y();
    const int notches = m_wheelRest / kWheelNotch;
    m_wheelRest %= kWheelNotch;
    // Turning the wheel towards the user moves on to later notes.
    if (notches != 0 && m_main) m_main->LaufNotizAtTop_Wheel(-notches * kSlotsPerNotch);
}

// A resize of the central widget goes to `Form_Resize` and is still passed on. A wheel over the
// frame or any slot is used up here. A press on a slot reports 1 for left, 2 for right, 4 for
// middle, and 1 for any other button, and is then passed on so the slot still gets the click.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_central && event->type() == QEvent::Resize) {
        if (m_main) m_main->Form_Resize();
    } else if (event->type() == QEvent::Wheel &&
               (watched == m_frame || watched->property("index").isValid())) {
        slotColumnWheel(static_cast<QWheelEvent*>(event));
        return true;
    } else if (event->type() == QEvent::MouseButtonPress) {
        const QVariant index = watched->property("index");
        if (index.isValid() && m_main) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const int button = mouse->button() == Qt::RightButton    ? 2
                               : mouse->button() == Qt::MiddleButton ? 4
                                                                     : 1;
            m_main->OptNotiz_MouseDown(index.toInt(), button);
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace zettlix
