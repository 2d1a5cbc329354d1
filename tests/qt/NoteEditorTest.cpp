// The note editor adapter: CR LF text and positions for the core, Windows-1252 on the way in,
// and the size limit.
#include <QMimeData>
#include <QSignalSpy>
#include <QtTest>

#include "shell/qt/NoteTextEdit.h"
#include "support/Cp1252.h"

using namespace zettlix;
using namespace zettlix::literals;

namespace {

// Pastes as the clipboard or a drop would.
class PastingEdit : public NoteTextEdit {
public:
    // Wraps the text in mime data and hands it to insertFromMimeData, the path that clipboard
    // paste and drops take, so the checks on that path run as for a real paste.
    void paste(const QString& text) {
        QMimeData data;
        data.setText(text);
        insertFromMimeData(&data);
    }
};

// Types characters that have no key of their own, as a keyboard layout or compose key would.
void typeText(QWidget* widget, const QString& text) {
    // Each event carries one character. A high surrogate is taken with the unit after it, so an
    // emoji arrives whole, and i skips that second unit. The key code is 0, so only the event text
    // counts.
    for (qsizetype i = 0; i < text.size(); ++i) {
        QString one = text.mid(i, text.at(i).isHighSurrogate() ? 2 : 1);
        i += one.size() - 1;
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, one);
        QCoreApplication::sendEvent(widget, &press);
    }
}

} // namespace

class NoteEditorTest : public QObject {
    Q_OBJECT
private slots:
    // Bytes 1 to 255 go in without CR and LF, so the only line ends are the three CR LF pairs, and
    // the widget holds four blocks: the first word, an empty one, all the bytes, and the tail.
    void textRoundTripsEveryByteWithCrLf() {
        PastingEdit w;
        QtNoteEditor editor(w);
        std::string all;
        for (int c = 1; c < 256; ++c)
            if (c != '\r' && c != '\n') all += static_cast<char>(c);
        const std::string text = "Käse\r\n\r\n" + all + "\r\n\x81\x8D\x8F\x90\x9D\xA0 Ende"_cp;

        editor.setText(text);

        QCOMPARE(editor.text(), text);
        QCOMPARE(editor.widgetText(), text);
        QCOMPARE(w.document()->blockCount(), 4);
        QCOMPARE(editor.selStart(), 0);
    }

    // The text is kept from setText for reading back; every change of the document, typed
    // or made by a command, is seen at once, and the previous note leaves no undo step.
    void keptTextFollowsEveryChange() {
        PastingEdit w;
        QtNoteEditor editor(w);
        QSignalSpy changes(&w, &QPlainTextEdit::textChanged);
        editor.setText("Erste Notiz\r\n");
        editor.setText("Zweite\r\nNotiz");
        const std::string loaded = editor.text();
        QCOMPARE(editor.widgetText(), loaded); // the document filled, silently
        // Two loads give two textChanged signals, one each, though neither load leaves an undo
        // step.
        QCOMPARE(changes.count(), 2);
        const bool undoAfterLoad = w.document()->isUndoAvailable();

        w.setFocus();
        typeText(&w, QStringLiteral("ä"));
        const std::string typed = editor.text();
        QTextCursor end = w.textCursor();
        end.movePosition(QTextCursor::End);
        // This goes in through a widget cursor, past the editor, with a bare LF; the kept text
        // still follows and reads it back as CR LF.
        end.insertText(QStringLiteral("\n!"));
        const std::string inserted = editor.text();
        // The length 7 keeps the NUL byte and what follows it in the string; the test then asks
        // only that the kept text and the widget text agree.
        editor.setText(std::string("mit\0NUL", 7));

        QCOMPARE(loaded, std::string("Zweite\r\nNotiz"));
        QVERIFY(!undoAfterLoad);
        QCOMPARE(typed, "äZweite\r\nNotiz"_cp);
        QCOMPARE(inserted, "äZweite\r\nNotiz\r\n!"_cp);
        QCOMPARE(editor.text(), editor.widgetText());
        QCOMPARE(editor.selStart(), 0);
    }

    void loneCrAndLfBecomeCrLf() {
        PastingEdit w;
        QtNoteEditor editor(w);

        // A lone CR, a lone LF, a CR LF, and then LF followed by CR, which counts as two line
        // ends.
        editor.setText("a\rb\nc\r\nd\n\re");

        QCOMPARE(editor.text(), std::string("a\r\nb\r\nc\r\nd\r\n\r\ne"));
        // Five letters and five CR LF pairs: 5 + 10 = 15.
        QCOMPARE(w.modelLength(), 15);
    }

    void positionsCountLineEndsAsTwo() {
        PastingEdit w;
        QtNoteEditor editor(w);
        // In the model, ä is 0, b 1, CR 2, LF 3, c 4, d 5, CR 6, LF 7, CR 8, LF 9 and ü 10, a
        // length of 11. The widget holds 8 characters, each line end as one.
        editor.setText("äb\r\ncd\r\n\r\nü"_cp); // ä b CR LF c d CR LF CR LF ü

        const struct {
            int model;
            int widget;
            int back;
        } cases[] = {{0, 0, 0},  {2, 2, 2},  {3, 2, 2},  {4, 3, 4},  {6, 5, 6},
                     {8, 6, 8},  {10, 7, 10}, {11, 8, 11}, {99, 8, 11}, {-3, 0, 0}};
        // A model position between CR and LF, such as 3, lands before the line end and reads back
        // as 2. Positions past the end clamp to 11, and negative ones clamp to 0.
        for (const auto& c : cases) {
            editor.setSelStart(c.model);
            QCOMPARE(w.textCursor().position(), c.widget);
            QCOMPARE(editor.selStart(), c.back);
        }
    }

    void selectionSpansLineEnds() {
        PastingEdit w;
        QtNoteEditor editor(w);
        editor.setText("ab\r\ncd\r\nef");

        editor.setSelStart(1);
        editor.setSelLength(7); // b CR LF c d CR LF
        // selectedText shows each block break as a paragraph separator, one for each CR LF.
        const QString marked = w.textCursor().selectedText();
        const int length = editor.selLength();
        editor.setSelLength(100);

        QCOMPARE(marked, QString("b") + QChar::ParagraphSeparator + "cd" +
                             QChar::ParagraphSeparator);
        QCOMPARE(length, 7);
        // A length of 100 from position 1 clamps to the 9 characters left of the 10.
        QCOMPARE(editor.selLength(), 9);
    }

    void typedAndPastedTextIsCutToTheCodePage() {
        PastingEdit w;
        QtNoteEditor editor(w);
        w.show();
        w.setFocus();

        // Characters the code page lacks, here the check mark and the emoji, become one ? each.
        typeText(&w, QString::fromUtf8("€✓ü😀"));
        w.paste(QString::fromUtf8("x\ry\nz\r\n😀ß"));

        QCOMPARE(editor.text(), "€?ü?x\r\ny\r\nz\r\n?ß"_cp);
    }

    void enterAddsOneCrLfAlsoWithShift() {
        PastingEdit w;
        QtNoteEditor editor(w);
        w.show();

        QTest::keyClick(&w, Qt::Key_A);
        // Shift+Return, which a plain Qt text edit turns into a line separator inside the block,
        // must still give one CR LF.
        QTest::keyClick(&w, Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClick(&w, Qt::Key_B);

        QCOMPARE(editor.text(), std::string("a\r\nb"));
    }

    void inputBeyondTheLimitIsRefusedAndReported() {
        PastingEdit w;
        QtNoteEditor editor(w);
        QSignalSpy overflow(&w, &NoteTextEdit::overflow);
        w.show();
        editor.setText("abc");
        editor.setSelStart(3);
        // With "abc" and a limit of 6, Enter costs two, so after d and Enter the E is refused.
        // Backspace then takes the whole pair, and the paste fits only "xy", since the CR LF after
        // it would make 8.
        editor.setMaxLength(6);

        QTest::keyClick(&w, Qt::Key_D);      // 4
        QTest::keyClick(&w, Qt::Key_Return); // 6
        QTest::keyClick(&w, Qt::Key_E);      // refused
        const int refusedTyping = overflow.count();
        QTest::keyClick(&w, Qt::Key_Backspace); // CR LF goes: 4
        w.paste("xy\r\nz");                   // only "xy" fits

        QCOMPARE(refusedTyping, 1);
        QCOMPARE(editor.text(), std::string("abcdxy"));
        QCOMPARE(overflow.count(), 2);
    }

    void enterIsRefusedWhenOnlyOneCharacterIsLeft() {
        PastingEdit w;
        QtNoteEditor editor(w);
        QSignalSpy overflow(&w, &NoteTextEdit::overflow);
        w.show();
        editor.setText("abcd");
        editor.setSelStart(4);
        editor.setMaxLength(5);

        // Four of five characters are used and Enter needs two, so nothing is added.
        QTest::keyClick(&w, Qt::Key_Return);

        QCOMPARE(editor.text(), std::string("abcd"));
        QCOMPARE(overflow.count(), 1);
    }

    void markedTextMakesRoomForWhatReplacesIt() {
        PastingEdit w;
        QtNoteEditor editor(w);
        w.show();
        editor.setText("abcde");
        editor.setMaxLength(5);
        editor.setSelStart(1);
        editor.setSelLength(3);

        // The three marked characters are replaced, so 5 - 3 + 3 = 5 stays within the limit.
        w.paste("XYZ");

        QCOMPARE(editor.text(), std::string("aXYZe"));
    }

    void readOnlyEditorTakesNoInput() {
        PastingEdit w;
        QtNoteEditor editor(w);
        w.show();
        editor.setText("fest");
        editor.setReadOnly(true);

        QTest::keyClicks(&w, "neu");
        w.paste("neu");

        QCOMPARE(editor.text(), std::string("fest"));
    }

    void fontAndColoursKeepTheirStoredValues() {
        PastingEdit w;
        QtNoteEditor editor(w);
        FontSpec font;
        font.name = "Courier New";
        font.size = 9.75f;
        font.bold = true;

        editor.setFont(font);
        // The colour value keeps red in its low byte, so 0x0000FF shows as red text.
        editor.setForeColor(0x0000FF);
        editor.setBackColor(kSystemWindow);

        QCOMPARE(editor.font().name, std::string("Courier New"));
        QCOMPARE(w.font().pointSizeF(), 9.75);
        QVERIFY(w.font().bold());
        QCOMPARE(w.palette().color(QPalette::Text), QColor(255, 0, 0));
        QCOMPARE(editor.backColor(), kSystemWindow);
    }
};

QTEST_MAIN(NoteEditorTest)
#include "NoteEditorTest.moc"
