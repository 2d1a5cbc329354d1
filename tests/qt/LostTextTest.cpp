// Nothing typed is lost through the real main window: a slot click after a refused or failed
// save keeps the note and its slot, on the offscreen platform.
#include <QClipboard>
#include <QRadioButton>
#include <QtTest>

#include <algorithm>

#include "WiredMainWindow.h"
#include "support/Cp1252.h"
#include "support/qt/QtText.h"

using namespace zettlix;
using namespace zettlix::literals;

namespace {

// True when any recorded message has this title and contains this sentence; find allows more text
// around the sentence.
bool toldNoteStays(const test::TestContext& t) {
    const auto& shown = t.prompts.messages;
    return std::any_of(shown.begin(), shown.end(), [](const MessageRequest& m) {
        return m.title == "Notiz nicht gespeichert" &&
               m.text.find("Die Notiz bleibt mit Ihren Änderungen geöffnet."_cp) !=
                   std::string::npos;
    });
}

} // namespace

// Each case drives the wired main window with real mouse and key events and checks the note, slot
// buttons and prompts afterwards.
class LostTextTest : public QObject {
    Q_OBJECT

private slots:
    void slotClickAfterARefusedSaveKeepsTheNoteAndItsSlot() {
        // Note 3 exists on disk so that clicking its slot has a note to switch to.
        test::WiredMainWindow h([](test::TestContext& t) {
            test::writeFile(t.ctx.dirs.programDir / "Zettlix.t03", "drei\r\n");
        });
        h.showActive();
        // This typed text is what the save refuses, which makes the slot click below try a save
        // that cannot happen.
        QTest::keyClicks(h.window.activeEditorWidget(), "..??Preise");

        QRadioButton* third = h.window.slotButton(3);
        QTest::mouseClick(third, Qt::LeftButton, {}, QPoint(third->width() / 2, 4));

        // The click must be undone in full: still note 1, slot 1 checked again, slot 3 not left
        // checked, the typed text kept and still marked modified.
        QCOMPARE(h.main->state().currentNote, 1);
        QVERIFY(h.window.slotButton(1)->isChecked());
        QVERIFY(!third->isChecked());
        QCOMPARE(h.window.editor().text(), std::string("..??Preise"));
        QVERIFY(h.main->state().modified);
        QVERIFY(toldNoteStays(h.t));
    }

    void slotClickAfterAFailedWriteKeepsTheNoteWhateverTheAnswer() {
        // Both answers to the write-failure prompt must keep the note open; each round starts a
        // new harness.
        for (Answer answer : {Answer::Abort, Answer::Ignore}) {
            test::WiredMainWindow h;
            h.showActive();
            // A directory where the note file belongs: the write fails.
            std::filesystem::create_directory(h.t.ctx.dirs.programDir / "Zettlix.t01");
            // The fake prompt hands out the queued answers in order, one per question.
            h.t.prompts.answers = {answer};
            // Typing marks note 1 as modified, so the slot click has to save it first.
            QTest::keyClicks(h.window.activeEditorWidget(), "wichtig");

            QRadioButton* second = h.window.slotButton(2);
            QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(second->width() / 2, 4));

            QCOMPARE(h.main->state().currentNote, 1);
            QVERIFY(h.window.slotButton(1)->isChecked());
            QCOMPARE(h.window.editor().text(), std::string("wichtig"));
            QVERIFY(toldNoteStays(h.t));
        }
    }

    void f12AndTheCloseBoxAskBeforeAnUnsavableNoteIsLost() {
        test::WiredMainWindow h;
        h.showActive();
        QTest::keyClicks(h.window.activeEditorWidget(), "..??Preise");
        // The first answer goes to the question F12 asks, the second to the one the close box
        // asks.
        h.t.prompts.answers = {Answer::No, Answer::Yes};

        QTest::keyClick(h.window.activeEditorWidget(), Qt::Key_F12);
        // Read before closing, since closing the window changes both.
        const bool endedAfterNo = h.main->ended();
        const bool visibleAfterNo = h.window.isVisible();
        h.window.close();

        QVERIFY(!endedAfterNo);
        QVERIFY(visibleAfterNo);
        QVERIFY(h.main->ended());
        // Exactly two questions: one for F12, one for the close box; the first has Yes and No with
        // default button 2.
        QCOMPARE(h.t.prompts.messages.size(), std::size_t(2));
        QCOMPARE(h.t.prompts.messages[0].buttons, Buttons::YesNo);
        QCOMPARE(h.t.prompts.messages[0].defaultButton, 2);
    }

    // A write-protected notebook file starts a read-only run.
    void readOnlyEditorTakesNoTypingAndNoEditingKeysButCopiesWithCrLf() {
        // Removing write permission from the notebook file is what puts the run into read-only
        // mode.
        test::WiredMainWindow h([](test::TestContext& t) {
            const auto dir = t.ctx.dirs.programDir;
            test::writeFile(dir / "Zettlix.t01", "abc def\r\nzwei\r\n");
            test::writeFile(dir / "Zettlix.inf", "[Allgemein]\r\nInfo=Geteilt\r\n");
            std::filesystem::permissions(dir / "Zettlix.inf", std::filesystem::perms::owner_read);
        });
        // Read-only is already set before the window is shown, so it is decided while the harness
        // is built.
        QVERIFY(h.main->state().readOnly);
        h.showActive();
        NoteTextEdit* edit = h.window.activeEditorWidget();
        // The clipboard holds text so that a paste, if it were allowed, would change the note.
        QApplication::clipboard()->setText(QStringLiteral("eingefügt"));
        const std::string before = h.window.editor().text();

        // Plain typing and each editing key below must leave the text unchanged.
        QTest::keyClicks(edit, "xy");
        for (const QKeyCombination keys :
             {QKeyCombination(Qt::ControlModifier, Qt::Key_D),
              QKeyCombination(Qt::ControlModifier, Qt::Key_K),
              QKeyCombination(Qt::ControlModifier, Qt::Key_V),
              QKeyCombination(Qt::ControlModifier, Qt::Key_X),
              QKeyCombination(Qt::ControlModifier, Qt::Key_Z),
              QKeyCombination(Qt::NoModifier, Qt::Key_Delete),
              QKeyCombination(Qt::NoModifier, Qt::Key_Backspace),
              QKeyCombination(Qt::NoModifier, Qt::Key_Return)})
            QTest::keyClick(edit, keys.key(), keys.keyboardModifiers());
        // Cursor movement still works: the caret goes from the start to position 1.
        QTest::keyClick(edit, Qt::Key_Right);
        const int caret = edit->textCursor().position();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        // Copying is still allowed; the editor shows single newlines, but the clipboard gets CRLF
        // line ends.
        QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);

        QCOMPARE(h.window.editor().text(), before);
        QVERIFY(!h.main->state().modified);
        QCOMPARE(caret, 1);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("abc def\r\nzwei\r\n"));
    }

    // The file has no line end after its last line, yet the clipboard is expected to end with one
    // CRLF.
    void copyFromTheEditorPutsCrLfLineEndsOnTheClipboard() {
        test::WiredMainWindow h([](test::TestContext& t) {
            test::writeFile(t.ctx.dirs.programDir / "Zettlix.t01", "eins\r\nzwei\r\ndrei");
        });
        h.showActive();
        NoteTextEdit* edit = h.window.activeEditorWidget();

        // Selects and copies through the widget's own calls, not by key.
        edit->selectAll();
        edit->copy();

        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("eins\r\nzwei\r\ndrei\r\n"));
    }
};

QTEST_MAIN(LostTextTest)
#include "LostTextTest.moc"
