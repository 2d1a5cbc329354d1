// Find again through the real main window: the walk loads every note, and the editor's
// document is built for the note it ends on, not for each note it passes.
#include <QSignalSpy>
#include <QTextDocument>
#include <QtTest>

#include <sys/stat.h>

#include "WiredMainWindow.h"
#include "notebook/NoteStore.h"

using namespace zettlix;

// Each private slot is one test case, run in declaration order by the QTEST_MAIN entry point at
// the end of the file.
class FindAgainWalkTest : public QObject {
    Q_OBJECT
private slots:
    void walkEndsOnTheHitWithOneDocumentBuiltAndNothingToSave() {
        // Builds 50 notes of 200 non-matching CRLF lines each; only note 24 gets the line with the
        // hit, so the walk started from note 25 has to load notes before it finds one.
        test::WiredMainWindow h([](test::TestContext& t) {
            std::filesystem::create_directories(t.ctx.dirs.programDir);
            for (int i = 1; i <= 50; ++i) {
                std::string text;
                for (int line = 0; line < 200; ++line) text += "Zeile ohne Treffer\r\n";
                if (i == 24) text += "hier: Gesucht\r\n";
                test::writeFile(t.ctx.dirs.programDir / ("Zettlix.t" + twoDigits(i)), text);
            }
        });
        h.showActive();
        h.main->OptNotiz_Click(25);
        QCoreApplication::processEvents();
        // The question mark stands for any one character, and the hit "Gesucht" differs in case
        // from the pattern, so the search is expected to ignore case.
        h.main->state().searchText = "g?sucht";
        QTextDocument* doc = h.window.activeEditorWidget()->document();
        // The spy is connected only after note 25 is loaded, so it counts only the document
        // changes made by the walk itself.
        QSignalSpy rebuilt(doc, &QTextDocument::contentsChange);
        const auto hitFile = h.t.ctx.dirs.programDir / "Zettlix.t24";
        // The inode is taken before the walk so that a save writing a new file over this name
        // would show up as a different inode afterwards.
        struct stat before {};
        ::stat(hitFile.c_str(), &before);

        h.main->menuClick("mnuSucheWdhg");
        QCoreApplication::processEvents();
        // Both values are read before switching to note 1, because that switch loads another note
        // and changes the document again.
        const int rebuilds = rebuilt.count();
        const bool modifiedAfterWalk = h.main->state().modified;
        h.main->OptNotiz_Click(1);

        QCOMPARE(h.main->state().currentNote, 1);
        QVERIFY(!modifiedAfterWalk);
        // A document built for each passed note would give dozens of changes; at most four allows
        // for building the one note the walk ends on. The count is the failure message.
        QVERIFY2(rebuilds <= 4, qPrintable(QString::number(rebuilds)));
        struct stat after {};
        ::stat(hitFile.c_str(), &after);
        QCOMPARE(after.st_ino, before.st_ino); // the note walked to is not saved back
    }

    void theDocumentShowsTheNoteTheWalkEndsOn() {
        test::WiredMainWindow h([](test::TestContext& t) {
            std::filesystem::create_directories(t.ctx.dirs.programDir);
            test::writeFile(t.ctx.dirs.programDir / "Zettlix.t03", "Erste Zeile\r\nMeier\r\n");
        });
        h.showActive();
        // Only note 3 exists, so the walk starting from note 1 ends on note 3.
        h.main->state().searchText = "m?ier";

        h.main->menuClick("mnuSucheWdhg");
        QCoreApplication::processEvents();

        NoteTextEdit* widget = h.window.activeEditorWidget();
        QCOMPARE(h.main->state().currentNote, 3);
        // The file holds CRLF line ends, but the editor's plain text shows each line end as a
        // single newline.
        QCOMPARE(widget->toPlainText(), QStringLiteral("Erste Zeile\nMeier\n"));
        // The walk leaves exactly the matched word selected.
        QCOMPARE(widget->textCursor().selectedText(), QStringLiteral("Meier"));
    }
};

QTEST_MAIN(FindAgainWalkTest)
#include "FindAgainWalkTest.moc"
