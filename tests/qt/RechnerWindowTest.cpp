// Wiring of the calculator window: controls, menus and keys reach the handlers.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QtTest>

#include "calculator/qt/RechnerWindow.h"
#include "fakes/Fakes.h"

using zettlix::RechnerWindow;

class RechnerWindowTest : public QObject {
    Q_OBJECT

    struct Fixture {
        // Declared before w, so the context is complete when the window is built from t.ctx;
        // swapping the two members would hand the window an unbuilt context.
        zettlix::test::TestContext t;
        RechnerWindow w{t.ctx};
        // Each lookup is null when no child carries that object name, which the first test checks
        // for all six.
        QLineEdit* text = w.findChild<QLineEdit*>("Text");
        QListWidget* list = w.findChild<QListWidget*>("ListP");
        QComboBox* help = w.findChild<QComboBox*>("Funktionen");
        QLabel* dez = w.findChild<QLabel*>("BezDez");
        QLabel* hex = w.findChild<QLabel*>("BezHex");
        QLabel* bin = w.findChild<QLabel*>("BezBin");

        // Shows the window through its logic rather than the widget and waits until it is really
        // exposed. It then activates it and focuses the entry line so simulated keys land there;
        // false lets the caller fail through QVERIFY.
        bool open() {
            w.logic().show();
            if (!QTest::qWaitForWindowExposed(&w)) return false;
            w.activateWindow();
            text->setFocus();
            return true;
        }
    };

private slots:
    void controlsAndMenusCarryTheirNames() {
        Fixture f;

        QVERIFY(f.text && f.list && f.help && f.dez && f.hex && f.bin);
        QVERIFY(f.w.findChild<QLabel*>("Bezeichnung1"));
        QCOMPARE(f.w.windowTitle(), QStringLiteral("Taschenrechner"));
        QStringList captions;
        for (QAction* a : f.w.menuBar()->actions()) captions << a->text();
        QCOMPARE(captions, (QStringList{"&Rechnen", "&Bearbeiten", "&Format", "&Hilfe"}));
        QCOMPARE(f.w.action("mnuAlwayFront")->text(), QStringLiteral("Immer im &Vordergurnd"));
        QCOMPARE(f.w.action("mnuCLS")->text(), QString::fromUtf8("Eingaben &löschen"));
        QCOMPARE(f.w.action("mnuFormat(4)")->text(), QStringLiteral("#,###,###.00"));
        QCOMPARE(f.w.action("mnuKopie")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
    }

    void typingAndEnterCalculate() {
        Fixture f;
        QVERIFY(f.open());

        // The entry line rewrites ":" to "/" while typing, and below "," to ".", before anything
        // is calculated.
        QTest::keyClicks(f.text, "7:2");
        QCOMPARE(f.text->text(), QStringLiteral("7/2"));
        f.text->clear();
        QTest::keyClicks(f.text, "2,5*2");
        QCOMPARE(f.text->text(), QStringLiteral("2.5*2"));
        QTest::keyClick(f.text, Qt::Key_Return);

        // Return adds two rows to the list, and only row 0 is checked: the expression with a
        // leading blank and a trailing "=".
        QCOMPARE(f.list->count(), 2);
        QCOMPARE(f.list->item(0)->text(), QStringLiteral(" 2.5*2 ="));
        QCOMPARE(f.list->currentRow(), 0);
        QCOMPARE(f.text->text(), QStringLiteral("5"));
        // The result replaces the input and stays selected, so the next keys typed overwrite it.
        QCOMPARE(f.text->selectedText(), QStringLiteral("5"));
        // The value 5 appears three ways: decimal with a comma and two places, hex after "$",
        // binary after "%".
        QCOMPARE(f.dez->text(), QStringLiteral("5,00"));
        QCOMPARE(f.hex->text(), QStringLiteral("$5"));
        QCOMPARE(f.bin->text(), QStringLiteral("%101"));
    }

    void menuShortcutsTakeTheWholeLine() {
        Fixture f;
        QVERIFY(f.open());
        f.text->setText("12+3");
        // Only the "2" is selected, yet Ctrl+C copies the whole line, so the window's menu
        // shortcut wins over the line edit's own copy.
        f.text->setSelection(1, 1);

        QTest::keyClick(f.text, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(f.t.clipboard.content, std::string("12+3"));

        f.t.clipboard.content = "6*7";
        QTest::keyClick(f.text, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(f.text->text(), QStringLiteral("6*7"));

        // With the list focused and a row current, Ctrl+C still copies the entry line, not the row
        // text "999".
        f.list->addItem(QStringLiteral("999"));
        f.list->setCurrentRow(0);
        f.list->setFocus();
        f.t.clipboard.content.clear();
        QTest::keyClick(f.list, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(f.t.clipboard.content, std::string("6*7"));
    }

    void menusReachTheirHandlers() {
        Fixture f;
        int infos = 0;
        f.w.logic().setInfoHandler([&] { ++infos; });
        QVERIFY(f.open());
        f.text->setText("1234");

        // Format 1 shows 1234 as "1,234E+003", and checking it unchecks format 4, so the format
        // actions act as one exclusive group.
        f.w.action("mnuFormat(1)")->trigger();
        QCOMPARE(f.dez->text(), QStringLiteral("1,234E+003"));
        QVERIFY(f.w.action("mnuFormat(1)")->isChecked());
        QVERIFY(!f.w.action("mnuFormat(4)")->isChecked());

        f.w.action("mnuCLS")->trigger();
        QCOMPARE(f.text->text(), QString());
        QCOMPARE(f.hex->text(), QString());

        f.text->setText("2+2");
        f.w.action("mnuRechne")->trigger();
        QCOMPARE(f.text->text(), QStringLiteral("4"));

        f.w.action("mnuInfo")->trigger();
        QCOMPARE(infos, 1);

        f.w.action("mnuAlwayFront")->trigger();
        QVERIFY(f.w.action("mnuAlwayFront")->isChecked());
        QVERIFY(f.w.windowFlags() & Qt::WindowStaysOnTopHint);
    }

    void helpListInsertsAtTheCaretEvenAfterLosingTheFocus() {
        Fixture f;
        QVERIFY(f.open());
        f.text->setText("2*9");
        f.text->setSelection(2, 1);
        QCOMPARE(f.help->currentText(), QStringLiteral("Vorhandene Funktionen"));
        QCOMPARE(f.help->count(), 52);

        // Moving the focus to the combo box drops the visible selection in the entry line; the
        // expected "2*SQR" shows the old selection is still the one replaced.
        f.help->setFocus(Qt::MouseFocusReason);
        QVERIFY(!f.text->hasSelectedText());
        // Item 46 puts "SQR" in place of the "9" and leaves the caret right after it, at position
        // 5.
        emit f.help->activated(46);

        QCOMPARE(f.text->text(), QStringLiteral("2*SQR"));
        QCOMPARE(f.text->cursorPosition(), 5);
    }

    void doubleClicksAndClicksFillTheEntryLine() {
        Fixture f;
        QVERIFY(f.open());
        f.text->setText("10");
        // Calculating 10 first fills the hex and binary labels with "$A" and "%1010".
        QTest::keyClick(f.text, Qt::Key_Return);

        // A single click on a result label copies its text into the entry line; the binary label
        // also takes a double click.
        QTest::mouseClick(f.hex, Qt::LeftButton);
        QCOMPARE(f.text->text(), QStringLiteral("$A"));

        QTest::mouseDClick(f.bin, Qt::LeftButton);
        QCOMPARE(f.text->text(), QStringLiteral("%1010"));

        const QRect row = f.list->visualItemRect(f.list->item(0));
        // An item view takes a double click only on the item it saw pressed.
        QTest::mouseClick(f.list->viewport(), Qt::LeftButton, {}, row.center());
        QTest::mouseDClick(f.list->viewport(), Qt::LeftButton, {}, row.center());
        // Double-clicking row 0 puts "10 ", with a trailing blank, into the entry line.
        QCOMPARE(f.text->text(), QStringLiteral("10 "));
    }

    void escAndTheCloseBoxOnlyHide() {
        Fixture f;
        QVERIFY(f.open());
        f.text->setText("5+5");

        // Escape hides the window without destroying it, and closing does the same, so the typed
        // "5+5" is still there afterwards.
        QTest::keyClick(f.text, Qt::Key_Escape);
        QVERIFY(!f.w.isVisible());

        QVERIFY(f.open());
        f.w.close();
        QVERIFY(!f.w.isVisible());
        QCOMPARE(f.text->text(), QStringLiteral("5+5"));
    }
};

QTEST_MAIN(RechnerWindowTest)
#include "RechnerWindowTest.moc"
