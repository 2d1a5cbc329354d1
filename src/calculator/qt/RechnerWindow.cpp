// The calculator window's widgets and their wiring to Rechner.
#include "calculator/qt/RechnerWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QVBoxLayout>

#include "calculator/qt/LineEditField.h"
#include "support/qt/QtText.h"

namespace zettlix {

namespace {

// Built the same way when actions are created and when they are looked up, so both sides agree.
// For example, name "mnuFormat" with index 2 gives "mnuFormat(2)", while a negative index gives
// the bare name.
QString objectNameOf(const RechnerMenuEntry& e) {
    const QString name = QString::fromStdString(e.name);
    return e.index < 0 ? name : QStringLiteral("%1(%2)").arg(name).arg(e.index);
}

// The key as a Windows character code, or -1 for keys without one.
int keyAscii(const QKeyEvent* event) {
    // Return and Enter both give 13, and Escape gives 27. Other keys count only if their text is
    // one character that fromQString turns into exactly one byte. Keys with empty text, such as
    // arrows, give -1.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Escape:
        return 27;
    default:
        break;
    }
    const QString text = event->text();
    if (text.size() != 1) return -1;
    const std::string byte = fromQString(text);
    return byte.size() == 1 ? static_cast<unsigned char>(byte[0]) : -1;
}

QLabel* makeLabel(const char* name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    // The caption cannot be selected; the labels only show results, and clicks on them are taken
    // by the window's event filter.
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    return label;
}

} // namespace

RechnerWindow::RechnerWindow(Context& ctx, QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Rechner"));
    setWindowTitle(toQString(kRechnerCaption));

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);

    m_text = new QLineEdit(central);
    m_text->setObjectName(QStringLiteral("Text"));
    layout->addWidget(m_text);

    auto* results = new QHBoxLayout;
    m_bezDez = makeLabel("BezDez", central);
    m_bezHex = makeLabel("BezHex", central);
    m_bezBin = makeLabel("BezBin", central);
    // Stretch factors 2, 1 and 3 share the row's width among the decimal, hex and binary labels in
    // that ratio.
    results->addWidget(m_bezDez, 2);
    results->addWidget(m_bezHex, 1);
    results->addWidget(m_bezBin, 3);
    layout->addLayout(results);

    m_listP = new QListWidget(central);
    m_listP->setObjectName(QStringLiteral("ListP"));
    layout->addWidget(m_listP, 1);

    m_bezeichnung1 = new QLabel(toQString(kFunktionenCaption), central);
    m_bezeichnung1->setObjectName(QStringLiteral("Bezeichnung1"));
    layout->addWidget(m_bezeichnung1);

    m_funktionen = new QComboBox(central);
    m_funktionen->setObjectName(QStringLiteral("Funktionen"));
    m_funktionen->setEditable(true);
    // Editable, so setHelpText can show any text in it; NoInsert keeps that text from being added
    // as a new entry.
    m_funktionen->setInsertPolicy(QComboBox::NoInsert);
    m_funktionen->setMaxVisibleItems(20);
    // Fixed pitch, so that the blanks of the lines put the descriptions in a column.
    QFont fixed(QStringLiteral("Courier New"));
    fixed.setStyleHint(QFont::TypeWriter);
    m_funktionen->setFont(fixed);
    layout->addWidget(m_funktionen);

    setCentralWidget(central);
    buildMenus();
    resize(360, 420);

    // m_entryField exists before Rechner is built, so entryLine() always has an object to return.
    // The filters come after m_logic, because eventFilter calls m_logic without checking it. On
    // m_text this filter is installed after the LineEditField's, so Qt runs this one first.
    m_entryField = std::make_unique<LineEditField>(m_text);
    m_logic = std::make_unique<Rechner>(ctx, *this);
    m_text->installEventFilter(this);
    m_listP->installEventFilter(this);
    m_funktionen->installEventFilter(this);
    m_bezBin->installEventFilter(this);
    m_bezHex->installEventFilter(this);
    connect(m_listP, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { m_logic->ListP_DblClick(m_listP->row(item)); });
    connect(m_funktionen, qOverload<int>(&QComboBox::activated), this,
            [this](int index) { m_logic->Funktionen_Click(index); });

    connectMenus();
}

RechnerWindow::~RechnerWindow() {
    // The widgets go first, while the logic their signals reach still exists.
    delete takeCentralWidget();
}

// An entry with an empty caption becomes a separator, yet still gets an object name and goes into
// m_actions. Every entry is stored under the name objectNameOf gives, which action() later uses.
void RechnerWindow::buildMenus() {
    for (const RechnerMenu& top : rechnerMenus()) {
        QMenu* menu = menuBar()->addMenu(toQString(top.caption));
        menu->setObjectName(QString::fromStdString(top.name));
        for (const RechnerMenuEntry& e : top.entries) {
            QAction* act = e.caption.empty() ? menu->addSeparator()
                                             : menu->addAction(toQString(e.caption));
            act->setObjectName(objectNameOf(e));
            act->setCheckable(e.checkable);
            if (!e.shortcut.empty()) {
                act->setShortcut(QKeySequence(QString::fromStdString(e.shortcut)));
                // WindowShortcut lets the key work whichever widget in this window has the focus.
                act->setShortcutContext(Qt::WindowShortcut);
            }
            m_actions.insert(act->objectName(), act);
        }
    }
}

void RechnerWindow::connectMenus() {
    using Handler = void (Rechner::*)();
    // Maps action object names to Rechner handlers without arguments; each name must match an
    // entry built by buildMenus.
    const std::pair<const char*, Handler> handlers[] = {
        {"mnuRechne", &Rechner::mnuRechne_Click},     {"mnuCLS", &Rechner::mnuCLS_Click},
        {"mnuEnde", &Rechner::mnuEnde_Click},         {"mnuKopie", &Rechner::mnuKopie_Click},
        {"mnuEinfg", &Rechner::mnuEinfg_Click},       {"mnuInfo", &Rechner::mnuInfo_Click},
        {"mnuAlwayFront", &Rechner::mnuAlwayFront_Click},
    };
    for (const auto& [name, handler] : handlers) {
        connect(action(QString::fromLatin1(name)), &QAction::triggered, this,
                [this, h = handler] { ((*m_logic).*h)(); });
    }
    // The format entries share one name and differ only by index, so each one is connected with
    // its own index.
    for (const RechnerMenu& top : rechnerMenus()) {
        for (const RechnerMenuEntry& e : top.entries) {
            if (e.name != "mnuFormat") continue;
            connect(action(objectNameOf(e)), &QAction::triggered, this,
                    [this, i = e.index] { m_logic->mnuFormat_Click(i); });
        }
    }
}

EditField& RechnerWindow::entryLine() { return *m_entryField; }

void RechnerWindow::setLabelCaption(RechnerLabel label, const std::string& caption) {
    // Any label other than BezDez or BezBin goes to the hex label.
    QLabel* target = label == RechnerLabel::BezDez   ? m_bezDez
                     : label == RechnerLabel::BezBin ? m_bezBin
                                                     : m_bezHex;
    target->setText(toQString(caption));
}

void RechnerWindow::clearHistory() { m_listP->clear(); }

void RechnerWindow::addHistoryLine(const std::string& line) {
    m_listP->addItem(toQString(line));
}

void RechnerWindow::selectHistoryLine(int index) {
    // An index outside the list gives no item, and nothing happens.
    if (QListWidgetItem* item = m_listP->item(index)) {
        m_listP->setCurrentItem(item);
        m_listP->scrollToItem(item);
    }
}

void RechnerWindow::fillHelpList(const std::vector<std::string>& lines) {
    m_funktionen->clear();
    for (const std::string& line : lines) m_funktionen->addItem(toQString(line));
}

void RechnerWindow::setHelpText(const std::string& text) {
    // Index -1 clears the current entry, so the edit text can show a text that is not one of the
    // lines.
    m_funktionen->setCurrentIndex(-1);
    m_funktionen->setEditText(toQString(text));
}

void RechnerWindow::setFormatChecked(int index, bool checked) {
    // If no format action has this index, nothing happens.
    if (QAction* act = action(QStringLiteral("mnuFormat(%1)").arg(index))) {
        act->setChecked(checked);
    }
}

void RechnerWindow::setAlwaysFrontChecked(bool checked) {
    action(QStringLiteral("mnuAlwayFront"))->setChecked(checked);
}

void RechnerWindow::setTopmost(bool topmost) {
    // Qt hides a window whose flags change, so show() makes it visible again.
    setWindowFlag(Qt::WindowStaysOnTopHint, topmost);
    show();
}

void RechnerWindow::centreOnScreen() {
    // Before the window is placed it may have no screen, so the primary screen is used instead.
    QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s) return;
    QRect frame = frameGeometry();
    // frameGeometry includes the title bar and border, so the whole window is centred in the
    // screen's available area.
    frame.moveCenter(s->availableGeometry().center());
    move(frame.topLeft());
}

void RechnerWindow::showWindow() {
    show();
    raise();
    activateWindow();
}

void RechnerWindow::hideWindow() { hide(); }

bool RechnerWindow::filterEntryKey(QKeyEvent* event) {
    // Returning true eats the key. Escape and keys without a code reach the field untouched.
    // Text_KeyPress gives a replacement code: the same key lets the field handle it as usual, 0
    // drops it, and any other code is inserted at the cursor in place of the key.
    const int key = keyAscii(event);
    if (key < 0 || key == 27) return false;
    const int result = m_logic->Text_KeyPress(key);
    if (result == key) return false;
    if (result != 0) m_text->insert(toQString(std::string(1, static_cast<char>(result))));
    return true;
}

bool RechnerWindow::eventFilter(QObject* watched, QEvent* event) {
    // Checked for every watched widget. Ignoring the event and returning true keeps the widget
    // from claiming the key, so the menu action's shortcut fires.
    if (event->type() == QEvent::ShortcutOverride) {
        // The menu's Ctrl+C and Ctrl+V act on the whole entry line, whichever control has the
        // focus, so the controls' own copy and paste must not take these keys first.
        const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
        for (QAction* act : std::as_const(m_actions)) {
            if (!act->shortcut().isEmpty() && act->shortcut() == pressed) {
                event->ignore();
                return true;
            }
        }
    }
    if (watched == m_text && event->type() == QEvent::KeyPress) {
        return filterEntryKey(static_cast<QKeyEvent*>(event));
    } else if (watched == m_bezBin && event->type() == QEvent::MouseButtonDblClick) {
        m_logic->BezBin_DblClick();
        return true;
    } else if (watched == m_bezHex && event->type() == QEvent::MouseButtonRelease) {
        m_logic->BezHex_Click();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void RechnerWindow::keyPressEvent(QKeyEvent* event) {
    // Receives keys that no child widget consumed. Form_KeyPress sees each of them, and the base
    // class still handles them afterwards.
    const int key = keyAscii(event);
    if (key >= 0) m_logic->Form_KeyPress(key);
    QMainWindow::keyPressEvent(event);
}

void RechnerWindow::closeEvent(QCloseEvent* event) {
    // Qt reports the program ending by destroying the window, so every close request here is
    // the user's (close box, system menu).
    if (m_logic->Form_QueryUnload(CloseReason::ControlMenu)) {
        event->ignore();
    } else {
        event->accept();
    }
}

void RechnerWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Form_Paint runs after the base class has shown the window.
    m_logic->Form_Paint();
}

void RechnerWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // m_logic is checked because change events such as the title change can arrive while the
    // constructor runs, before m_logic is set.
    if (m_logic && event->type() == QEvent::ActivationChange && isActiveWindow()) {
        m_logic->Form_Paint();
    }
}

} // namespace zettlix
