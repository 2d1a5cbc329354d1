// The load/save file dialog's widgets on Qt, and Qt's save dialog as the export configures it.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

#include "dialogs/qt/FileWindow.h"
#include "fakes/Fakes.h"
#include "support/Cp1252.h"

using namespace zettlix;

namespace {

// Runs `act` on the first visible dialog of type T once the event loop shows it.
template <typename T>
void whenShown(std::function<void(T*)> act) {
    // A zero-delay single shot fires inside the modal loop that the next blocking call starts. If
    // no visible dialog of type T exists, the test is marked failed.
    QTimer::singleShot(0, [act] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<T*>(w); dialog && dialog->isVisible()) {
                act(dialog);
                return;
            }
        }
        QFAIL("no dialog shown");
    });
}

// Pixels clearly darker than the background.
int ink(const QImage& image) {
    // Counts pixels whose grey value is below 128 out of 255. Glyphs drawn dark on a light
    // background show up as this count.
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) ++count;
        }
    }
    return count;
}

// Each Window owns its own TestContext, whose program directory is where put writes files and what
// open lists.
struct Window {
    test::TestContext t;
    std::unique_ptr<FileWindow> w;

    void open(File::Mode mode, const std::string& name, bool readOnly = false) {
        // A fresh FileWindow replaces any earlier one. The logic is set up before show, so the
        // first listing already uses these settings.
        w = std::make_unique<FileWindow>(t.ctx, readOnly);
        w->logic().setBezeichnung(name);
        w->logic().setKuerzel("Inf");
        w->logic().setMode(mode);
        w->logic().setDirectory(t.ctx.dirs.programDir);
        // The excluded name still appears in the list but is refused when clicked, in any letter
        // case, as the tests below show.
        w->logic().setAusschluss("Tips.Inf");
        w->show();
    }
    void put(const char* name, const std::string& bytes = "[Allgemein]\r\n") {
        test::writeFile(t.ctx.dirs.programDir / name, bytes);
    }
    QLineEdit* name() { return w->findChild<QLineEdit*>("Bezeichnung"); }
    QListWidget* list() { return w->findChild<QListWidget*>("Datei1"); }
    QPushButton* ok() { return w->findChild<QPushButton*>("befOk"); }
    QPushButton* cancel() { return w->findChild<QPushButton*>("befAbbruch"); }
    QLabel* label(const char* objectName) { return w->findChild<QLabel*>(objectName); }
    QAction* action(const char* objectName) { return w->findChild<QAction*>(objectName); }
};

} // namespace

class FileWindowTest : public QObject {
    Q_OBJECT

private slots:
    void loadModeHighlightsTheCurrentNotebookAndShowsItsDescription() {
        Window s;
        s.put("Projekt.inf");
        s.put("ZETTLIX.INF", "..Mein~Block\r\n");
        s.put("Tips.Inf");
        s.put("notiz.txt");
        s.open(File::Mode::Laden, "Zettlix");

        QCOMPARE(s.w->windowTitle(), QStringLiteral("Datei laden"));
        // notiz.txt is left out, and the three .inf files are listed whatever their letter case.
        QCOMPARE(s.list()->count(), 3);
        // The current name "Zettlix" selects ZETTLIX.INF although the case differs, and the name
        // field shows the file's spelling without extension.
        QCOMPARE(s.list()->currentItem()->text(), QStringLiteral("ZETTLIX.INF"));
        QVERIFY(s.ok()->isEnabled());
        QVERIFY(s.name()->isReadOnly());
        QCOMPARE(s.name()->text(), QStringLiteral("ZETTLIX"));
        // The stored "..Mein~Block" shows as two lines. The file is 2 + 4 + 1 + 5 + 2 = 14 bytes,
        // counting CR LF.
        QCOMPARE(s.label("BezInfo")->text(), QStringLiteral("Mein\nBlock"));
        QVERIFY(s.label("BezHinweise")->text().contains(QString::fromUtf8("Größe: 14 Bytes")));
        QVERIFY(s.list()->hasFocus() || !s.name()->hasFocus());
    }

    void theTipsFileIsRefusedWhenClicked() {
        Window s;
        s.put("TIPS.INF");
        s.open(File::Mode::Laden, "");

        // The row holds TIPS.INF in capitals, and it is still refused.
        const QRect row = s.list()->visualItemRect(s.list()->item(0));
        QTest::mouseClick(s.list()->viewport(), Qt::LeftButton, {}, row.center());

        QVERIFY(s.list()->selectedItems().isEmpty());
        QCOMPARE(s.label("BezInfo")->text(), QString::fromUtf8("Keine gültige Datei."));
        QVERIFY(!s.ok()->isEnabled());
    }

    void saveModeCleansTypedAndPastedNamesAndWaitsForOne() {
        Window s;
        s.open(File::Mode::Speichern, "");
        QCOMPARE(s.w->windowTitle(), QStringLiteral("Datei speichern unter"));
        QVERIFY(!s.ok()->isEnabled());

        // While typing, space and dot become underscores; a paste over a selection is cleaned the
        // same way, "/" included.
        QTest::keyClicks(s.name(), QStringLiteral("Mein Block.alt"));
        const QString typed = s.name()->text();
        s.name()->selectAll();
        QApplication::clipboard()->setText(QStringLiteral("Zettlix.alt/x"));
        s.name()->paste();
        const QString pasted = s.name()->text();

        QCOMPARE(typed, QStringLiteral("Mein_Block_alt"));
        QCOMPARE(pasted, QStringLiteral("Zettlix_alt_x"));
        QCOMPARE(s.name()->maxLength(), 255);
        QVERIFY(s.ok()->isEnabled());
        // Typing A and deleting it again disables Ok, so Ok tracks each edit rather than only the
        // first one.
        s.name()->clear();
        QTest::keyClick(s.name(), Qt::Key_A);
        QTest::keyClick(s.name(), Qt::Key_Backspace);
        QVERIFY(!s.ok()->isEnabled());
    }

    void okReturnsTheNameAndCancelReturnsNothing() {
        Window s;
        s.open(File::Mode::Speichern, "");
        QTest::keyClicks(s.name(), QStringLiteral("Neu"));

        // Ok hides the window and stores the typed name as the result. Cancel below hides it and
        // leaves no result.
        QTest::mouseClick(s.ok(), Qt::LeftButton);

        QVERIFY(!s.w->isVisible());
        QVERIFY(s.w->logic().result().has_value());
        QCOMPARE(QString::fromStdString(s.w->logic().result()->name), QStringLiteral("Neu"));

        Window c;
        c.open(File::Mode::Speichern, "");
        QTest::keyClicks(c.name(), QStringLiteral("Neu"));
        QTest::mouseClick(c.cancel(), Qt::LeftButton);
        QVERIFY(!c.w->isVisible());
        QVERIFY(!c.w->logic().result().has_value());
    }

    void readOnlySaveModeHidesOkAndTheSelectEntry() {
        Window s;
        // In read-only mode, save mode hides Ok and the select entry.
        s.open(File::Mode::Speichern, "Projekt", true);

        QVERIFY(s.ok()->isHidden());
        QVERIFY(!s.action("befAuswaehlen")->isVisible());
    }

    void theMenuHasItsEntriesAndNeverOffersRenameOrDelete() {
        Window s;
        s.open(File::Mode::Laden, "");
        auto* menu = s.w->findChild<QMenu*>("mnuDatei");

        QVERIFY(menu);
        QCOMPARE(menu->title(), QStringLiteral("&Datei"));
        QCOMPARE(s.action("befAuswaehlen")->text(), QString::fromUtf8("&Auswählen"));
        QCOMPARE(s.action("befAbbrechen")->text(), QStringLiteral("A&bbrechen"));
        // The object name is spelled this way in the window, so the lookup must match it.
        QVERIFY(!s.action("befUmbennen")->isVisible());
        QVERIFY(!s.action("befLoeschen")->isVisible());
    }

    void chooseNotebookRunsTheDialogModally() {
        test::TestContext t;
        test::writeFile(t.ctx.dirs.programDir / "Projekt.inf", "[Allgemein]\r\n");
        MainState state;
        QtFileDialogs dialogs(t.ctx, state);
        // Must be scheduled before chooseNotebook, which runs the window modally and returns only
        // after Ok.
        whenShown<FileWindow>([](FileWindow* w) {
            auto* list = w->findChild<QListWidget*>("Datei1");
            QCOMPARE(list->currentItem()->text(), QStringLiteral("Projekt.inf"));
            QTest::mouseClick(w->findChild<QPushButton*>("befOk"), Qt::LeftButton);
        });

        const auto chosen = dialogs.chooseNotebook(NotebookDialogMode::Open, "Projekt");

        QVERIFY(chosen.has_value());
        // The returned notebook name drops the ".inf" extension.
        QCOMPARE(QString::fromStdString(*chosen), QStringLiteral("Projekt"));
    }

    void exportDialogIsConfiguredAndLeavesOverwritingToTheCommand() {
        test::TestContext t;
        MainState state;
        QtFileDialogs dialogs(t.ctx, state);
        SaveFileRequest request;
        request.title = "Notiz speichern als";
        request.filters = {{"Texte", "*.txt"}, {"Alles", "*.*"}};
        request.initialDirectory = t.ctx.dirs.programDir;
        request.fileName = "notiz.txt";
        test::writeFile(t.ctx.dirs.programDir / "notiz.txt", "alt");
        // "*.*" becomes Qt's "*". The dialog is set not to confirm overwriting, so the test's
        // existing notiz.txt does not stop the accept.
        whenShown<QFileDialog>([](QFileDialog* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Notiz speichern als"));
            QCOMPARE(d->nameFilters(),
                     (QStringList{QStringLiteral("Texte (*.txt)"), QStringLiteral("Alles (*)")}));
            QVERIFY(d->testOption(QFileDialog::DontConfirmOverwrite));
            QCOMPARE(d->acceptMode(), QFileDialog::AcceptSave);
            QMetaObject::invokeMethod(d, "accept");
        });

        const auto chosen = dialogs.chooseExportPath(request);

        QVERIFY(chosen.has_value());
        // The chosen path is the initial directory joined with the preset file name.
        QCOMPARE(QString::fromStdString(chosen->filename().string()), QStringLiteral("notiz.txt"));
        QCOMPARE(QString::fromStdString(chosen->parent_path().string()),
                 QString::fromStdString(t.ctx.dirs.programDir.string()));
    }

    void capitalUmlautsAreNotCutOffInTheList() {
        // The dots are the only ink that "BÜCHER.INF" has beyond "BUCHER.INF": a row must
        // show as much of it as the same text drawn with room to spare.
        const QString names[2] = {QStringLiteral("BUCHER.INF"), QString::fromUtf8("BÜCHER.INF")};
        // inRow counts ink inside each list row; free counts ink for the same text drawn on a
        // roomy white canvas.
        int inRow[2] = {0, 0};
        int free[2] = {0, 0};
        for (int i = 0; i < 2; ++i) {
            Window s;
            s.put(names[i].toUtf8().constData());
            s.open(File::Mode::Laden, "");
            QListWidget* list = s.list();
            QCOMPARE(list->count(), 1);
            const QRect row = list->visualItemRect(list->item(0));
            inRow[i] = ink(list->viewport()->grab(row).toImage());
            // The canvas is three rows tall and the baseline sits two rows down, which leaves room
            // above for the umlaut dots.
            QImage canvas(row.width(), row.height() * 3, QImage::Format_RGB32);
            canvas.fill(Qt::white);
            QPainter painter(&canvas);
            painter.setFont(list->font());
            painter.setPen(Qt::black);
            painter.drawText(QPoint(4, row.height() * 2), names[i]);
            painter.end();
            free[i] = ink(canvas);
        }

        // This guards that the font draws the dots at all; otherwise the comparison below would
        // prove nothing.
        QVERIFY(free[1] - free[0] > 0);
        QVERIFY2(inRow[1] - inRow[0] >= free[1] - free[0],
                 qPrintable(QStringLiteral("%1 of %2").arg(inRow[1] - inRow[0])
                                .arg(free[1] - free[0])));
    }

    void tipsFileClearsThePathDateAndSizeShownBefore() {
        Window s;
        s.put("Projekt.inf");
        s.put("Tips.Inf");
        s.open(File::Mode::Laden, "");
        QListWidget* list = s.list();
        // Item 0 is Projekt.inf and item 1 is the Tips file. The first click fills the hints with
        // Projekt's path, date and size.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(0)).center());
        const QString before = s.label("BezHinweise")->text();

        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(1)).center());

        QVERIFY(before.contains(QStringLiteral("Projekt.inf")));
        // Selecting the refused file empties those hints instead of leaving the earlier file's
        // details in place.
        QCOMPARE(s.label("BezHinweise")->text(), QString());
        QCOMPARE(s.label("BezInfo")->text(), QString::fromUtf8("Keine gültige Datei."));
    }
};

QTEST_MAIN(FileWindowTest)
#include "FileWindowTest.moc"
