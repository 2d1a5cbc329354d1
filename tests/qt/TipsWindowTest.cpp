// The tips window on Qt: it opens with a tip from the file, its buttons and check box reach the
// logic, and every way of closing it ends the modal run.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>

#include "dialogs/qt/TipsWindow.h"
#include "fakes/Fakes.h"
#include "runtime/ConfigStore.h"
#include "runtime/RandomSource.h"

using namespace zettlix;

namespace {

// Returns 0.0, then 0.9, then 0.0 again, so the tip picked is the same on each run.
class FixedRandom final : public RandomSource {
public:
    double value = 0.0;
    void seed(double) override {}
    double next() override {
        const double v = value;
        value = value < 0.5 ? 0.9 : 0.0; // alternate, so "Nächster Tip" finds another one
        return v;
    }
};

struct Fixture {
    test::TestContext t;
    FixedRandom random;

    Fixture() {
        // Two tips in CRLF lines: the "~" in the first marks a paragraph break, and the second
        // holds markup.
        test::writeFile(t.ctx.dirs.programDir / "Tips.Inf",
                        "[Tips]\r\nAnzahl=2\r\nFrage=Wussten Sie schon...\r\n"
                        "Header=Tip des Tages\r\nTip0001=Erster Tip~Zweiter Absatz\r\n"
                        "Tip0002=<b>Kein</b> Rich Text!\r\n");
    }
    // "<absent>" separates a missing AutoTip from a stored value.
    std::string autoTip() { return Z_Alles::IniRead(t.ctx, {}, {}, "AutoTip", "<absent>"); }
};

QString labelText(QWidget& w, const char* name) {
    return w.findChild<QLabel*>(name)->text();
}

} // namespace

class TipsWindowTest : public QObject {
    Q_OBJECT

private slots:
    void opensWithTheFirstTipAndShowsTheNextOnRequest() {
        Fixture f;
        TipsWindow w(f.t.ctx, f.random);

        // Form_Load fills the window before it is shown.
        w.logic().Form_Load();
        w.show();

        QCOMPARE(w.windowTitle(), QStringLiteral("Tip des Tages"));
        QCOMPARE(labelText(w, "bezTip0"), QStringLiteral("Wussten Sie schon..."));
        // The "~" becomes a blank line, and the first tip also gains a trailing period.
        QCOMPARE(labelText(w, "bezTip"), QStringLiteral("Erster Tip\n\nZweiter Absatz."));
        // With no AutoTip stored, the box starts ticked.
        QVERIFY(w.findChild<QCheckBox*>("strgAutoTip")->isChecked());

        QTest::mouseClick(w.findChild<QPushButton*>("befNext"), Qt::LeftButton);

        // Next shows the second tip, and the plain-text format keeps its markup literal.
        QCOMPARE(labelText(w, "bezTip"), QStringLiteral("<b>Kein</b> Rich Text!"));
        QCOMPARE(w.findChild<QLabel*>("bezTip")->textFormat(), Qt::PlainText);
    }

    void checkBoxStoresAutoTip() {
        Fixture f;
        TipsWindow w(f.t.ctx, f.random);
        w.logic().Form_Load();
        w.show();
        auto* box = w.findChild<QCheckBox*>("strgAutoTip");

        // Unticking stores "0" at once, without the window having to close.
        QTest::mouseClick(box, Qt::LeftButton);

        QVERIFY(!box->isChecked());
        QCOMPARE(f.autoTip(), std::string("0")); // read back without its leading blank
    }

    void emptyStateDisablesNextAndClearsTheBox() {
        // No Tips.Inf in this context, so the window falls back to its empty state.
        test::TestContext t;
        FixedRandom random;
        TipsWindow w(t.ctx, random);

        w.logic().Form_Load();

        QCOMPARE(labelText(w, "bezTip0"), QStringLiteral("Keine Tips gefunden !"));
        QVERIFY(!w.findChild<QPushButton*>("befNext")->isEnabled());
        QVERIFY(!w.findChild<QCheckBox*>("strgAutoTip")->isChecked());
    }

    void runEndsOnCloseButtonEscapeAndCloseBox() {
        const std::function<void(TipsWindow*)> ways[] = {
            [](TipsWindow* w) {
                QTest::mouseClick(w->findChild<QPushButton*>("befAbbrechen"), Qt::LeftButton);
            },
            [](TipsWindow* w) { QTest::keyClick(w, Qt::Key_Escape); },
            [](TipsWindow* w) { w->close(); },
        };
        for (const auto& way : ways) {
            Fixture f;
            bool shown = false;
            // run blocks in a modal loop, so this timer fires only once that loop runs; it finds
            // the visible tips window among the top-level widgets and closes it the chosen way.
            QTimer::singleShot(0, [&] {
                for (QWidget* widget : QApplication::topLevelWidgets()) {
                    auto* w = qobject_cast<TipsWindow*>(widget);
                    if (w && w->isVisible()) {
                        shown = true;
                        way(w);
                    }
                }
            });

            // Returns only after the window is closed; shown proves each way of closing actually
            // met an open window.
            TipsWindow::run(f.t.ctx, f.random, nullptr);

            QVERIFY(shown);
        }
    }
};

QTEST_MAIN(TipsWindowTest)
#include "TipsWindowTest.moc"
