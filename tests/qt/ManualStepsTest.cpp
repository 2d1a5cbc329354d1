// Steps that the manual tells the user, done with the keyboard on the real windows.
#include <QLineEdit>
#include <QtTest>

#include "calculator/qt/RechnerWindow.h"
#include "fakes/Fakes.h"

using namespace zettlix;

class ManualStepsTest : public QObject {
    Q_OBJECT

private slots:
    // The calculator chapter: the result stands marked; End first, then type on.
    void calculatorContinuesFromTheResultAfterEnd() {
        test::TestContext t;
        RechnerWindow w(t.ctx);
        w.logic().show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.activateWindow();
        auto* entry = w.findChild<QLineEdit*>("Text");
        entry->setFocus();
        QTest::keyClicks(entry, "3+4");
        QTest::keyClick(entry, Qt::Key_Return);
        const QString result = entry->text();
        const bool marked = entry->selectedText() == result;

        QTest::keyClick(entry, Qt::Key_End);
        QTest::keyClicks(entry, "*2");
        const QString continued = entry->text();
        QTest::keyClick(entry, Qt::Key_Return);

        QCOMPARE(result, QStringLiteral("7"));
        QVERIFY(marked);
        QCOMPARE(continued, QStringLiteral("7*2"));
        QCOMPARE(entry->text(), QStringLiteral("14"));
    }
};

QTEST_MAIN(ManualStepsTest)
#include "ManualStepsTest.moc"
