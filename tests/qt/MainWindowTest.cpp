// The main window's widgets and their wiring to Main: menus, shortcuts, toolbar, status bar,
// slots and shut-down, on the offscreen platform.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>
#include <QtTest>

#include <functional>

#include "dialogs/qt/FileWindow.h"
#include "dialogs/qt/HelpWindow.h"
#include "editing/qt/QtCollation.h"
#include "editing/qt/QtEditingDialogs.h"
#include "fakes/Fakes.h"
#include "printing/qt/QtPrinter.h"
#include "runtime/ConfigStore.h"
#include "shell/Main.h"
#include "shell/MenuTree.h"
#include "shell/Toolbar.h"
#include "shell/qt/MainWindow.h"
#include "support/Cp1252.h"
#include "support/qt/QtText.h"

using namespace zettlix;
using namespace zettlix::literals;

namespace {

// Wires Main to a MainWindow by hand; members are destroyed in reverse order, so main goes before
// window and the test context.
struct Harness {
    test::TestContext t;
    MainWindow window;
    std::unique_ptr<Main> main;
    // Counts calls of the window's end handler; each shutdown must raise it by exactly one.
    int ends = 0;
    // Names of the commands recorded by record, in the order they ran.
    std::vector<std::string> ran;

    explicit Harness(std::vector<std::string> args = {}) {
        // The end handler is installed before Main exists, so no end can go uncounted.
        window.setEndHandler([this] { ++ends; });
        main = std::make_unique<Main>(t.ctx, window, std::move(args));
        window.attach(*main);
        main->Form_Load();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    // Replaces the named command with one that appends its name to ran; the name is captured by
    // value.
    void record(const std::string& name) {
        main->setCommand(name, [this, name] { ran.push_back(name); });
    }
};

// Visits the entries depth first, each parent before its children.
void forEachEntry(const std::vector<MenuEntry>& entries,
                  const std::function<void(const MenuEntry&)>& visit) {
    for (const MenuEntry& e : entries) {
        visit(e);
        forEachEntry(e.children, visit);
    }
}

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void menuBarCarriesTheWholeTreeWithItsShortcuts() {
        Harness h;

        QStringList captions;
        for (QAction* a : h.window.menuBar()->actions()) captions << a->text();
        QCOMPARE(captions, (QStringList{"Notiz&block", "&Notiz", "&Bearbeiten", "&Suchen",
                                        "&Weiteres", "&Hilfe"}));
        int entries = 0;
        forEachEntry(mainMenuTree(), [&](const MenuEntry& e) {
            QAction* act = h.window.action(QString::fromStdString(e.name));
            QVERIFY2(act, e.name.c_str());
            // Separators have no caption to compare; an empty shortcut string gives an empty key
            // sequence, so entries without keys are checked too.
            if (!e.isSeparator()) QCOMPARE(act->text(), toQString(e.caption));
            QCOMPARE(act->shortcut(), QKeySequence(QString::fromStdString(e.shortcut)));
            QCOMPARE(act->isVisible(), e.visible);
            ++entries;
        });
        // The lower bound guards against a walk that visits only a few entries and passes
        // trivially.
        QVERIFY(entries > 40);
        QCOMPARE(h.window.action("mnuNBoeffnen")->text(), QString::fromUtf8("Ö&ffnen..."));
        QCOMPARE(h.window.action("PulFontKopieren")->shortcut(),
                 QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F5));
        QCOMPARE(h.window.action("PulEnde")->shortcut(), QKeySequence(Qt::Key_F12));
    }

    void everyMenuEntryReachesItsCommand() {
        Harness h;
        std::vector<std::string> expected;
        forEachEntry(mainMenuTree(), [&](const MenuEntry& e) {
            // Separators and submenu parents run nothing, and PulEnde would end the program; ends
            // staying at 0 shows no other entry does.
            if (e.isSeparator() || !e.children.empty() || e.name == "PulEnde") return;
            h.record(e.name);
            expected.push_back(e.name);
        });

        for (const std::string& name : expected)
            h.window.action(QString::fromStdString(name))->trigger();

        // Equal lists mean each entry ran its own command once, in tree order.
        QCOMPARE(h.ran, expected);
        QCOMPARE(h.ends, 0);
    }

    void shortcutsReachTheirCommandsAlsoFromTheEditor() {
        Harness h;
        h.record("PulSchriftWaehlen");
        h.record("PulEinfuegen");
        h.record("mnuSucheWdhg");
        h.window.activateWindow();
        // Shortcuts need an active window, so the case waits for activation before pressing keys.
        QVERIFY(QTest::qWaitForWindowActive(&h.window));
        h.window.activeEditorWidget()->setFocus();

        QTest::keyClick(h.window.activeEditorWidget(), Qt::Key_F5, Qt::ControlModifier);
        QTest::keyClick(h.window.activeEditorWidget(), Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(h.window.activeEditorWidget(), Qt::Key_F3);

        // The recorded order ties each key to its command: Ctrl+F5, Ctrl+V, F3.
        QCOMPARE(h.ran, (std::vector<std::string>{"PulSchriftWaehlen", "PulEinfuegen",
                                                  "mnuSucheWdhg"}));
    }

    void editingCommandsRunByShortcutToolbarAndTimer() {
        Harness h;
        QtEditingDialogs dialogs(&h.window);
        QtCollation collation;
        QtPrinterSystem printers(h.t.root.path());
        QtFileDialogs files(h.t.ctx, h.main->state(), &h.window);
        HelpWindow help(h.t.ctx);
        // Real dialogs, collation, printers, file dialogs and help are attached, so the commands
        // do their actual work instead of being recorded.
        h.main->attachServices({dialogs, collation, printers, files, help.logic()});
        h.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&h.window));
        NoteTextEdit* widget = h.window.activeEditorWidget();
        widget->setFocus();
        QTest::keyClicks(widget, "b");
        QTest::keyClick(widget, Qt::Key_Return);
        QTest::keyClicks(widget, "a");
        QTest::keyClick(widget, Qt::Key_Return);
        QTest::keyClicks(widget, "c");
        // The typed lines give "b\r\na\r\nc": three letters and two CRLF pairs, seven characters,
        // so the selection marks everything.
        h.window.editor().setSelStart(0);
        h.window.editor().setSelLength(7);

        // Sorting turns the marked b, a, c into a, b, c; the toolbar's date is then inserted at
        // the start, followed by a space.
        QTest::keyClick(widget, Qt::Key_F4, Qt::ControlModifier);   // Markierung ordnen
        h.window.toolbarAction("Datum")->trigger();
        QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);    // mark all and copy
        // Calling the timer slot directly updates the date panel without waiting for a real timer.
        h.main->ZeitInfo_Timer();

        QCOMPARE(h.window.editor().text(), std::string("13.12.2026 a\r\nb\r\nc"));
        QCOMPARE(h.t.clipboard.content, h.window.editor().text());
        // " * " shows the note has unsaved changes.
        QCOMPARE(h.window.panelText("Unsaved"), std::string(" * "));
        QCOMPARE(h.window.panelText("Datum"), std::string(" 13.12.2026 "));
    }

    void f12EndsOnceAndSavesTheNote() {
        Harness h;
        h.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&h.window));
        QTest::keyClicks(h.window.activeEditorWidget(), "Notiz eins");

        // F12, the close box and the Ende button are all used, yet the end handler must run only
        // once.
        QTest::keyClick(&h.window, Qt::Key_F12);
        h.window.close();
        h.window.toolbarAction("Ende")->trigger();

        QCOMPARE(h.ends, 1);
        // The note is written on ending as typed, with no line end added.
        QCOMPARE(test::readFile(h.t.ctx.dirs.programDir / "Zettlix.t01"), "Notiz eins");
    }

    void closeBoxRunsTheShutdown() {
        Harness h;
        // Setting modified directly makes the close box go through the unsaved-note shutdown path
        // without any typing.
        h.main->state().modified = true;

        h.window.close();

        QCOMPARE(h.ends, 1);
        QVERIFY(h.main->ended());
        QVERIFY(!h.window.isVisible());
    }

    void toolbarButtonsHaveKeysTooltipsIconsAndCommands() {
        Harness h;
        auto* bar = h.window.findChild<QToolBar*>("Toolbar");
        QVERIFY(bar);
        QStringList keys;
        for (QAction* a : bar->actions())
            keys << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
        QCOMPARE(keys, (QStringList{"Ende", "Laden", "-", "Ausschneiden", "Kopieren",
                                    QString::fromUtf8("Einfügen"), "-", "Drucken", "Suchen", "-",
                                    "Datum", "OrdnenAZ", "-", "Schrift", "Farbe", "Umbenennen",
                                    "-", "Rechner"}));
        std::vector<std::string> expected;
        for (const ToolbarButton& b : toolbarButtons()) {
            // Ende is left out because triggering it would shut the window down; every other
            // button must have its tooltip and icon and run its command.
            if (b.isSeparator() || b.key == "Ende") continue;
            QAction* act = h.window.toolbarAction(toQString(b.key));
            QCOMPARE(act->toolTip(), toQString(b.tooltip));
            QVERIFY2(!act->icon().isNull(), b.key.c_str());
            h.record(b.command);
            expected.push_back(b.command);
        }

        for (const ToolbarButton& b : toolbarButtons())
            if (!b.isSeparator() && b.key != "Ende") h.window.toolbarAction(toQString(b.key))->trigger();

        QCOMPARE(h.ran, expected);
    }

    void statusBarHasFiveKeyedPanels() {
        Harness h;

        QStringList keys;
        for (const StatusPanel& p : statusPanels()) {
            QLabel* label = h.window.panel(QString::fromStdString(p.key));
            QVERIFY(label);
            QCOMPARE(label->toolTip(), toQString(p.tooltip));
            // The status panel is checked separately because at start it shows "Bereit".
            if (p.key != "Status") QCOMPARE(label->text(), toQString(p.text));
            QVERIFY(label->isVisible());
            keys << label->objectName();
        }
        // The panels must also appear left to right in this order.
        QCOMPARE(h.window.panel("Status")->text(), QStringLiteral("Bereit"));
        QVERIFY(h.window.panel("Status")->x() < h.window.panel("Position")->x());
        QVERIFY(h.window.panel("Position")->x() < h.window.panel("Unsaved")->x());
        QVERIFY(h.window.panel("Datum")->x() < h.window.panel("Zeit")->x());
    }

    void readOnlyRunLocksEditingEvenByShortcut() {
        // The "readonly" argument starts a read-only run.
        Harness h({"readonly"});
        h.record("PulAusschneiden");
        h.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&h.window));

        // The recorder for cutting must not run: Ctrl+X is blocked, not only its menu entry.
        QTest::keyClick(&h.window, Qt::Key_X, Qt::ControlModifier);

        QVERIFY(h.ran.empty());
        QVERIFY(!h.window.action("PulBearbeiten")->isVisible());
        QVERIFY(!h.window.action("PulLoeschen")->isEnabled());
        QVERIFY(!h.window.toolbarAction("Ausschneiden")->isEnabled());
        // Ending stays possible in a read-only run.
        QVERIFY(h.window.toolbarAction("Ende")->isEnabled());
        QVERIFY(h.window.windowTitle().endsWith(" - nur Leserechte"));
    }

    void slotsSelectSwitchAndRename() {
        Harness h;
        h.record("PulUmbennen");
        // The slots are radio buttons named OptNotiz plus a number, 50 of them.
        QCOMPARE(h.window.findChildren<QRadioButton*>(QRegularExpression("^OptNotiz\\d+$")).size(),
                 50);
        QVERIFY(h.window.slotButton(1)->isChecked());

        QTest::mouseClick(h.window.slotButton(3), Qt::LeftButton);
        const int afterClick = h.main->state().currentNote;
        // A right press both selects slot 5 and runs the rename command, which is recorded under
        // the name PulUmbennen.
        QTest::mousePress(h.window.slotButton(5), Qt::RightButton);

        QCOMPARE(afterClick, 3);
        QCOMPARE(h.main->state().currentNote, 5);
        QVERIFY(h.window.slotButton(5)->isChecked());
        QCOMPARE(h.ran, std::vector<std::string>{"PulUmbennen"});
    }

    void scrollingShowsTheSlotsFromItsValue() {
        Harness h;
        const int visible = h.main->state().visibleSlots;
        // More than five visible slots are needed so that slots 45 to 50, six of them, all fit
        // once the list is scrolled to 45.
        QVERIFY(visible > 5);

        // The scroll value is the first slot shown: 44 goes out of view and 45 moves to the top
        // position.
        h.window.slotScrollBar()->setValue(45);

        QVERIFY(!h.window.slotButton(44)->isVisible());
        QVERIFY(h.window.slotButton(45)->isVisible());
        QCOMPARE(h.window.slotButton(45)->y(), h.window.toPixelsY(120));
        QVERIFY(h.window.slotButton(50)->isVisible());
    }

    void notizMenuEnablesPasswordFromNoteTwo() {
        Harness h;
        auto* menu = h.window.findChild<QMenu*>("PulNotiz");

        // Emitting aboutToShow runs the menu's update code without opening the menu.
        emit menu->aboutToShow();
        const bool onNoteOne = h.window.action("PulKennwortEingeben")->isEnabled();
        h.window.slotButton(2)->click();
        emit menu->aboutToShow();

        // Password protection is offered from note 2 on, not on note 1.
        QVERIFY(!onNoteOne);
        QVERIFY(h.window.action("PulKennwortEingeben")->isEnabled());
    }

    void layoutFollowsTheWindowSize() {
        Harness h;
        h.window.resize(900, 640);
        // The short wait lets the resize reach the layout.
        QTest::qWait(20);

        auto* frame = h.window.findChild<QFrame*>("Rahmen");
        QWidget* editor = h.window.activeEditorWidget();
        const int inner = h.window.centralWidget()->width();
        // The frame is about a 4.2nd of the inner width, allowing one pixel of rounding; with 900
        // pixels that is 214.
        QVERIFY(qAbs(frame->width() - qRound(inner / 4.2)) <= 1);
        // The gap between frame and editor equals the frame's left margin, and the editor ends the
        // same margin before the right edge.
        QCOMPARE(editor->x(), 2 * frame->x() + frame->width());
        QVERIFY(qAbs(editor->x() + editor->width() + frame->x() - inner) <= 1);
        QCOMPARE(frame->y() + frame->height(), h.window.centralWidget()->height());
        QCOMPARE(h.window.findChild<QLabel*>("BezInfo")->x(), editor->x());
    }

    void wordWrapChoosesTheSecondEditor() {
        test::TestContext t;
        // WordWrap is stored with no file and no section before Main loads it.
        Z_Alles::IniWrite(t.ctx, {}, {}, "WordWrap", "1");
        MainWindow window;
        Main main(t.ctx, window, {});
        window.attach(main);

        main.Form_Load();
        window.show();

        // With word wrap on, the second editor is the one shown and wraps at the widget's width,
        // while the first stays hidden and does not wrap.
        QVERIFY(window.editorWidget(1)->isVisible());
        QVERIFY(!window.editorWidget(0)->isVisible());
        QCOMPARE(window.editorWidget(1)->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QCOMPARE(window.editorWidget(0)->lineWrapMode(), QPlainTextEdit::NoWrap);
        window.setEndHandler([] {});
    }

    void firstPaintShowsTipsOnceAfterTheWindowIsUp() {
        test::TestContext t;
        MainWindow window;
        window.setEndHandler([] {});
        Main main(t.ctx, window, {});
        window.attach(main);
        int tips = 0;
        bool visibleAtTips = false;
        // The tips command is replaced by a counter that also records whether the window was
        // visible when it ran.
        main.setCommand("mnuTips", [&] {
            ++tips;
            visibleAtTips = window.isVisible();
        });
        main.Form_Load();

        window.show();
        // Read right after show, to prove the tips do not open during show itself.
        const int rightAfterShow = tips;
        QTest::qWait(50);
        // Hiding and showing again must not open the tips a second time.
        window.hide();
        window.show();
        QTest::qWait(50);

        QCOMPARE(rightAfterShow, 0);
        QCOMPARE(tips, 1);
        QVERIFY(visibleAtTips);
    }
};

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
