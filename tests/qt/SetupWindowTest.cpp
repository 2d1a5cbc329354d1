// The settings dialog on Qt: its tabs, pictures, captions and check boxes, and that "&Ok",
// the close box and Escape all store the options.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include "dialogs/qt/SetupWindow.h"
#include "fakes/Fakes.h"
#include "runtime/ConfigStore.h"

using namespace zettlix;

namespace {

// Reads from the default settings store; "<absent>" tells a missing key apart from a stored "0" or
// an empty value.
std::string stored(const test::TestContext& t, const char* key) {
    return Z_Alles::IniRead(t.ctx, {}, {}, key, "<absent>");
}

// Yields "<missing>" instead of dereferencing null, so a wrongly named label fails the comparison
// rather than crashing.
QString label(const QWidget& w, const char* name) {
    const auto* l = w.findChild<QLabel*>(name);
    return l ? l->text() : QStringLiteral("<missing>");
}

} // namespace

class SetupWindowTest : public QObject {
    Q_OBJECT

    struct Dialog {
        test::TestContext t;
        // Built after t, so the dialog reads whatever the context already holds.
        SetupWindow w{t.ctx};
        QCheckBox* box(const char* name) { return w.findChild<QCheckBox*>(name); }
    };

private slots:
    void hasTwoTabsWithTheirLabelsPicturesAndBoxes() {
        Dialog d;

        auto* tabs = d.w.findChild<QTabWidget*>("SSTab1");
        QVERIFY(tabs);
        QCOMPARE(d.w.windowTitle(), QStringLiteral("Einstellungen"));
        QCOMPARE(tabs->count(), 2);
        QCOMPARE(tabs->tabText(0), QStringLiteral("Notiz-Auswahl"));
        QCOMPARE(tabs->tabText(1), QStringLiteral("Eingaben"));
        QCOMPARE(tabs->currentIndex(), 0);
        QCOMPARE(label(d.w, "Label1"), QStringLiteral("Gestaltung der Notiz-Auswahlfelder"));
        QCOMPARE(label(d.w, "Label2"), QStringLiteral("Gestaltung des Notiz-Eingabefeldes"));
        QCOMPARE(label(d.w, "Label3"),
                 QStringLiteral("*) Wird erst nach einem Programmneustart aktiv"));
        QCOMPARE(d.box("strgOptMarkLeere")->text(),
                 QStringLiteral("Leere Zettlix in anderer Farbe"));
        QCOMPARE(d.box("strgOptBackcolor")->text(), QStringLiteral("Hintergrundlfarbe wie Notiz"));
        QCOMPARE(d.box("strgTxtWrap")->text(), QStringLiteral("Text&umbruch *)"));
        QCOMPARE(d.w.findChild<QPushButton*>("befOk")->text(), QStringLiteral("&Ok"));
        // Each tab holds its own picture and boxes.
        QVERIFY(tabs->widget(0)->isAncestorOf(d.box("strgOptMarkLeere")));
        QVERIFY(tabs->widget(0)->isAncestorOf(d.box("strgOptBackcolor")));
        QVERIFY(tabs->widget(1)->isAncestorOf(d.box("strgTxtWrap")));
        for (const char* picture : {"Bild1", "Bild2"}) {
            const auto* l = d.w.findChild<QLabel*>(picture);
            // Both pictures need a loaded, non-null pixmap.
            QVERIFY(l && !l->pixmap().isNull());
        }
    }

    void opensWithTheStoredOptions() {
        Dialog fresh;
        // A separate context, so the values stored below cannot reach the fresh dialog.
        test::TestContext t;
        Z_Alles::IniWrite(t.ctx, {}, {}, "OptMarkLeere", "0");
        // Stored with a leading blank, the way the dialog itself writes it, and still read back as
        // ticked.
        Z_Alles::IniWrite(t.ctx, {}, {}, "WordWrap", " 1");

        SetupWindow stored(t.ctx);

        // With nothing stored, the first of the three boxes is the only one that starts ticked.
        QVERIFY(fresh.box("strgOptMarkLeere")->isChecked());
        QVERIFY(!fresh.box("strgOptBackcolor")->isChecked());
        QVERIFY(!fresh.box("strgTxtWrap")->isChecked());
        QVERIFY(!stored.findChild<QCheckBox*>("strgOptMarkLeere")->isChecked());
        QVERIFY(stored.findChild<QCheckBox*>("strgTxtWrap")->isChecked());
    }

    void okStoresTheTickedBoxesAndCloses() {
        Dialog d;
        d.w.show();
        // Ticks the two boxes that start unticked; the first stays ticked, so all three end up
        // set.
        d.box("strgOptBackcolor")->click();
        d.box("strgTxtWrap")->click();

        d.w.findChild<QPushButton*>("befOk")->click();

        QVERIFY(!d.w.isVisible());
        QCOMPARE(stored(d.t, "OptMarkLeere"), std::string("1"));
        QCOMPARE(stored(d.t, "OptBackcolor"), std::string("1"));
        // WordWrap is checked in the raw file because it is written as " 1", with a blank that
        // reading it back would drop.
        QVERIFY(test::readFile(d.t.ctx.dirs.windowsDir / "DIDIDER.INI").find("WordWrap= 1\r\n") !=
                std::string::npos);
    }

    void closeBoxAndEscapeStoreLikeOk() {
        // Each pass builds a fresh dialog and context, so the two ways of closing cannot see each
        // other's stored values.
        for (bool escape : {false, true}) {
            Dialog d;
            d.w.show();
            // Unticks the only box that starts ticked; both values read "0" afterwards, so the
            // untouched box is stored too.
            d.box("strgOptMarkLeere")->click();

            if (escape) QTest::keyClick(&d.w, Qt::Key_Escape);
            else d.w.close();

            QVERIFY(!d.w.isVisible());
            QCOMPARE(stored(d.t, "OptMarkLeere"), std::string("0"));
            QCOMPARE(stored(d.t, "OptBackcolor"), std::string("0"));
        }
    }
};

QTEST_MAIN(SetupWindowTest)
#include "SetupWindowTest.moc"
