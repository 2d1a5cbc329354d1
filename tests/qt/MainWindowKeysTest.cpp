// Keys of the real main window with the real editing commands: every shortcut works at once,
// also after its menu was opened while the entry was unavailable, and captions are right
// whenever a menu shows them.
#include <QAction>
#include <QMenu>
#include <QRadioButton>
#include <QtTest>

#include "WiredMainWindow.h"
#include "shell/KeyRouting.h"
#include "support/Cp1252.h"
#include "support/qt/QtText.h"

using namespace zettlix;
using namespace zettlix::literals;

namespace {

// Shows and activates the wired window at construction, so each case starts with an active window.
struct Harness : test::WiredMainWindow {
    Harness() { showActive(); }
    NoteTextEdit* editorWidget() { return window.activeEditorWidget(); }
    // The selection is set after the text, so the start and length refer to the new text.
    void setText(const std::string& text, int selStart, int selLength) {
        window.editor().setText(text);
        window.editor().setSelStart(selStart);
        window.editor().setSelLength(selLength);
    }
    // Opens a menu of the menu bar as the user does and closes it again.
    void openMenu(const char* name) {
        auto* menu = window.findChild<QMenu*>(name);
        QVERIFY(menu);
        // Popping up the menu runs its opening code as a user's click would; the QTRY checks poll
        // because the menu appears and disappears asynchronously.
        menu->popup(window.mapToGlobal(QPoint(20, 20)));
        QTRY_VERIFY(menu->isVisible());
        menu->close();
        QTRY_VERIFY(!menu->isVisible());
        // The focus goes back to the editor, as closing a menu may leave it elsewhere.
        editorWidget()->setFocus();
    }
};

// Three lines b, a, c with CRLF between them and no line end after the last.
const std::string kLines = "b\r\na\r\nc";

// One marked-text shortcut: its key and name with the editor text and clipboard expected
// afterwards.
struct KeyCase {
    const char* name;
    Qt::Key key;
    std::string text;      // the editor afterwards
    std::string clipboard; // the clipboard afterwards
};

// Sorting changes only the text and leaves "vorher" on the clipboard; copying leaves the text and
// copies it; cutting empties the editor and moves everything to the clipboard.
const KeyCase kMarkedCases[] = {
    {"Ctrl+F4 sorts", Qt::Key_F4, "a\r\nb\r\nc", "vorher"},
    {"Ctrl+C copies", Qt::Key_C, kLines, kLines},
    {"Ctrl+X cuts", Qt::Key_X, "", kLines},
};

// Seeds the clipboard with "vorher" and marks all of kLines, so each case can tell whether its
// shortcut touched the clipboard.
void pressOnMarkedLines(Harness& h, const KeyCase& c, QWidget* target) {
    h.t.clipboard.content = "vorher";
    h.setText(kLines, 0, static_cast<int>(kLines.size()));
    QTest::keyClick(target, c.key, Qt::ControlModifier);
}

} // namespace

class MainWindowKeysTest : public QObject {
    Q_OBJECT
private slots:
    // A new harness per case, as cut and sort change the editor.
    void markingShortcutsWorkRightAfterStart() {
        for (const KeyCase& c : kMarkedCases) {
            Harness h;

            pressOnMarkedLines(h, c, h.editorWidget());

            QVERIFY2(h.window.editor().text() == c.text, c.name);
            QVERIFY2(h.t.clipboard.content == c.clipboard, c.name);
        }
    }

    void markingShortcutsWorkAfterTheMenuOpenedWithNothingMarked() {
        for (const KeyCase& c : kMarkedCases) {
            Harness h;
            // The caret sits inside the text with nothing marked, so the menu opens with cut and
            // copy unavailable.
            h.setText(kLines, 2, 0);
            h.openMenu("PulBearbeiten");
            // Proves the entry was shown disabled, so the shortcut below must not depend on that
            // last menu state.
            const bool cutShownDisabled = !h.window.action("PulAusschneiden")->isEnabled();

            pressOnMarkedLines(h, c, h.editorWidget());

            QVERIFY(cutShownDisabled);
            QVERIFY2(h.window.editor().text() == c.text, c.name);
            QVERIFY2(h.t.clipboard.content == c.clipboard, c.name);
        }
    }

    void markingShortcutsWorkWhileASlotHasTheFocus() {
        for (const KeyCase& c : kMarkedCases) {
            Harness h;
            h.setText(kLines, 2, 0);
            h.openMenu("PulBearbeiten");
            // A slot radio button has the focus, yet the shortcut must still act on the editor.
            h.window.slotButton(1)->setFocus();
            QTRY_VERIFY(h.window.slotButton(1)->hasFocus());

            pressOnMarkedLines(h, c, h.window.slotButton(1));

            QVERIFY2(h.window.editor().text() == c.text, c.name);
            QVERIFY2(h.t.clipboard.content == c.clipboard, c.name);
        }
    }

    void markingShortcutsDoNothingWithNothingMarked() {
        for (const KeyCase& c : kMarkedCases) {
            Harness h;
            h.t.clipboard.content = "vorher";
            h.setText(kLines, 2, 0);

            // With nothing marked, sort, copy and cut change neither the editor nor the clipboard,
            // and copy stays unavailable.
            QTest::keyClick(h.editorWidget(), c.key, Qt::ControlModifier);

            QVERIFY2(h.window.editor().text() == kLines, c.name);
            QVERIFY2(h.t.clipboard.content == "vorher", c.name);
            QVERIFY2(!h.window.action("PulKopieren")->isEnabled(), c.name);
        }
    }

    void pasteShortcutFollowsTheClipboardNotTheLastMenuOpening() {
        Harness h;
        h.t.clipboard.content.clear();
        // The caret is after "x", so the paste appends: "x" plus "1\r\n2" gives "x1\r\n2".
        h.setText("x", 1, 0);
        h.openMenu("PulBearbeiten");
        // Paste is shown disabled because the clipboard was empty when the menu opened; filling it
        // afterwards must still let the shortcut paste.
        const bool pasteShownDisabled = !h.window.action("PulEinfuegen")->isEnabled();
        h.t.clipboard.content = "1\r\n2";

        QTest::keyClick(h.editorWidget(), Qt::Key_V, Qt::ControlModifier);

        QVERIFY(pasteShownDisabled);
        QCOMPARE(h.window.editor().text(), std::string("x1\r\n2"));
    }

    void everyShortcutOfTheMenuTreeRunsItsCommandFromTheEditor() {
        Harness h;
        std::vector<std::string> ran;
        std::vector<std::string> expected;
        std::vector<QKeySequence> keys;
        for (const KeyBinding& b : mainWindowKeys().bindings()) {
            // Each bound command is replaced by a recorder, so the list of runs shows which
            // command each key reached.
            h.main->setCommand(b.command, [&ran, name = b.command] { ran.push_back(name); });
            expected.push_back(b.command);
            // Keys are parsed in portable form; only the first chord of each sequence is pressed.
            keys.push_back(QKeySequence::fromString(toQString(b.keys), QKeySequence::PortableText));
        }

        for (const QKeySequence& key : keys) {
            // Everything available: text marked, text on the clipboard.
            h.setText("abc", 0, 3);
            h.t.clipboard.content = "x";
            h.editorWidget()->setFocus();
            const QKeyCombination combination = key[0];
            QTest::keyClick(h.editorWidget(), combination.key(), combination.keyboardModifiers());
        }

        // Equal lists mean each key ran its own command exactly once, in binding order.
        QCOMPARE(ran, expected);
    }

    void passwordEntryCaptionIsRightWhenTheNotizMenuOpens() {
        Harness h;

        h.openMenu("PulNotiz");
        const QString unprotected = h.window.action("PulKennwortEingeben")->text();
        h.main->state().notePassword = "geheim";
        // The same entry gets a different caption once the note has a password.
        h.openMenu("PulNotiz");
        const QString protectedNote = h.window.action("PulKennwortEingeben")->text();
        h.main->state().notePassword.clear();
        // After clearing the password, opening a different menu must also bring back the
        // unprotected caption.
        h.openMenu("PulBearbeiten");
        const QString afterEditMenu = h.window.action("PulKennwortEingeben")->text();

        QCOMPARE(unprotected, QString::fromUtf8("Notiz mit Kenn&wort schützen..."));
        QCOMPARE(protectedNote, QString::fromUtf8("Kenn&wort ändern..."));
        QCOMPARE(afterEditMenu, unprotected);
    }
};

QTEST_MAIN(MainWindowKeysTest)
#include "MainWindowKeysTest.moc"
