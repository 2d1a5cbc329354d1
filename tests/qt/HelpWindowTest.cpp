// The help window on Qt: "&Anleitung..." shows the shipped manual at its contents, a missing
// manual gives a note instead, and shut-down closes the window.
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>
#include <QtTest>

#include "dialogs/qt/HelpWindow.h"
#include "fakes/Fakes.h"
#include "runtime/BuildVersion.h"

using namespace zettlix;

// Each slot builds its own HelpWindow over a fresh test context, so no state is shared between
// cases.
class HelpWindowTest : public QObject {
    Q_OBJECT

private slots:
    void opensTheManualAtItsContentsAndClosesAtShutdown() {
        test::TestContext t;
        // Pointing the system directory at the source resources makes the shipped manual findable;
        // the missing-manual case leaves it at the context's default.
        t.ctx.dirs.systemDir = ZETTLIX_SOURCE_RESOURCES;
        HelpWindow w(t.ctx);

        // The command is called on the window's logic object directly, with no main window
        // involved.
        w.logic().mnuAnleitung_Click();

        QVERIFY(w.isVisible());
        QVERIFY(w.browser()->source().path().endsWith(QStringLiteral("manual/Zettlix.html")));
        // The fragment is the anchor the window jumps to, which places the view at the contents
        // section.
        QCOMPARE(w.browser()->source().fragment(), QStringLiteral("inhalt"));
        QVERIFY(w.browser()->toPlainText().contains(QStringLiteral("Inhalt")));
        QVERIFY(w.browser()->toPlainText().contains(QString::fromUtf8("Notizblöcke")));

        w.logic().closeAtShutdown();

        QVERIFY(!w.isVisible());
    }

    void reopeningReturnsToTheContents() {
        test::TestContext t;
        t.ctx.dirs.systemDir = ZETTLIX_SOURCE_RESOURCES;
        HelpWindow w(t.ctx);
        w.logic().mnuAnleitung_Click();
        // The scroll value right after opening is the contents position; the next check needs room
        // below it, or scrolling to the end would prove nothing.
        QScrollBar* bar = w.browser()->verticalScrollBar();
        const int contents = bar->value();
        QVERIFY(bar->maximum() > contents);
        bar->setValue(bar->maximum());

        // A second click while the window is already open must scroll back, not keep the bottom
        // position.
        w.logic().mnuAnleitung_Click();

        QCOMPARE(bar->value(), contents);
    }

    void missingManualShowsANote() {
        test::TestContext t;
        HelpWindow w(t.ctx);

        w.logic().mnuAnleitung_Click();

        QVERIFY(w.isVisible());
        QCOMPARE(w.browser()->toPlainText(),
                 QString::fromUtf8("Die Anleitung »Zettlix.html« wurde nicht gefunden."));
    }

    void escapeClosesTheWindowWhereverTheFocusIs() {
        test::TestContext t;
        t.ctx.dirs.systemDir = ZETTLIX_SOURCE_RESOURCES;
        HelpWindow w(t.ctx);
        // The same window is reopened for each focus target, because Escape hides it each time.
        for (const char* focus : {"Anleitung", "befInhalt"}) {
            w.logic().mnuAnleitung_Click();
            // Waits for activation because key clicks reach only a widget with focus in the active
            // window.
            QVERIFY(QTest::qWaitForWindowActive(&w));
            auto* target = w.findChild<QWidget*>(focus);
            target->setFocus();

            QTest::keyClick(target, Qt::Key_Escape);

            // The focused widget's name is the failure message.
            QVERIFY2(!w.isVisible(), focus);
        }
    }

    // Shutting down a window that was never shown must neither show it nor fail.
    void closingWhenNeverOpenedDoesNothing() {
        test::TestContext t;
        HelpWindow w(t.ctx);

        w.logic().closeAtShutdown();

        QVERIFY(!w.isVisible());
    }
};

QTEST_MAIN(HelpWindowTest)
#include "HelpWindowTest.moc"
