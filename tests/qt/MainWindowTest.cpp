// Wiring of the main window's menus and shut-down.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

#include "shell/qt/MainWindow.h"

using zettlix::MainWindow;

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void titleAndMenuBar() {
        MainWindow w;

        QCOMPARE(w.windowTitle(), QStringLiteral("Zettlix"));
        QStringList captions;
        for (QAction* a : w.menuBar()->actions()) captions << a->text();
        QCOMPARE(captions, (QStringList{"Notiz&block", "&Notiz", "&Bearbeiten", "&Suchen",
                                        "&Weiteres", "&Hilfe"}));
    }

    void shortcutsAndUmlautsReachTheActions() {
        MainWindow w;

        QAction* open = w.action("mnuNBoeffnen");
        QVERIFY(open);
        QCOMPARE(open->text(), QString::fromUtf8("Ö&ffnen..."));
        QCOMPARE(open->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_L));
        QCOMPARE(w.action("PulFontKopieren")->shortcut(),
                 QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F5));
        QVERIFY(!w.action("PulErsetzen")->isVisible());
    }

    void endRunsTheShutdownOnceAndCloses() {
        MainWindow w;
        int shutdowns = 0;
        w.setShutdownHandler([&] { ++shutdowns; });
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));

        w.action("PulEnde")->trigger();
        w.close();

        QCOMPARE(shutdowns, 1);
        QVERIFY(!w.isVisible());
    }
};

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
