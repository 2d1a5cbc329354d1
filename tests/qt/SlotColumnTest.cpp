// The slot column of the real main window: colours as painted, captions with "&", tooltips,
// the mouse wheel, and Ctrl+PgUp / Ctrl+PgDn, on the offscreen platform.
#include <QImage>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextDocumentFragment>
#include <QWheelEvent>
#include <QtTest>

#include "WiredMainWindow.h"
#include "support/Cp1252.h"
#include "support/qt/QtText.h"

using namespace zettlix;
using namespace zettlix::literals;

namespace {

// Opens the wired main window at a fixed size, so the number of slot rows that fit does not change
// between runs.
struct Harness : test::WiredMainWindow {
    // `prepare` writes settings and notebook files before the window starts.
    explicit Harness(const std::function<void(test::TestContext&)>& prepare = {})
        : WiredMainWindow(prepare) {
        window.resize(900, 640);
        window.show();
        // A failing QVERIFY here only records the failure and returns from the constructor; the
        // test body still runs.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    // Key events need an active window; the focus then goes to the editor of the current note.
    void activate() {
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.activeEditorWidget()->setFocus();
    }
};

// How often a colour covers the row of a slot, right of its circle and caption.
double shareOfColour(QRadioButton* slot, const QColor& colour) {
    const QImage image = slot->grab().toImage();
    int hits = 0;
    int total = 0;
    // Scans from the middle to two pixels short of the right edge, skipping two pixels at top and
    // bottom; a 100×20 grab gives columns 50 to 97 and rows 2 to 17, 768 pixels in all.
    for (int x = image.width() / 2; x < image.width() - 2; ++x) {
        for (int y = 2; y < image.height() - 2; ++y) {
            ++total;
            if (QColor(image.pixel(x, y)).rgb() == colour.rgb()) ++hits;
        }
    }
    return total == 0 ? 0 : static_cast<double>(hits) / total;
}

QString plainToolTip(const QWidget* widget) {
    // The tooltip is parsed as HTML and reduced to its visible text, so markup in a header stays
    // readable only if it was escaped.
    return QTextDocumentFragment::fromHtml(widget->toolTip()).toPlainText();
}

void wheel(QWidget* target, int angle) {
    const QPoint pos(target->width() / 2, target->height() / 2);
    // angle becomes the vertical angle delta, where 120 is one notch by Qt convention; the event
    // is sent synchronously to the target at its centre.
    QWheelEvent event(QPointF(pos), QPointF(target->mapToGlobal(pos)), QPoint(), QPoint(0, angle),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}

} // namespace

class SlotColumnTest : public QObject {
    Q_OBJECT
private slots:
    void slotRowsArePaintedInTheirNotesBackgroundColour() {
        Harness h([](test::TestContext& t) {
            Z_Alles::IniWrite(t.ctx, {}, {}, "OptBackcolor", "1");
            const auto inf = t.ctx.dirs.programDir / "Zettlix.inf";
            Z_Alles::IniWrite(t.ctx, inf, "Note02", "BackColor", "65535");    // yellow
            Z_Alles::IniWrite(t.ctx, inf, "Note03", "BackColor", "16711680"); // blue
            // Only note 2 gets text, yet both notes with a colour are painted, so the colour does
            // not depend on content.
            test::writeFile(t.ctx.dirs.programDir / "Zettlix.t02", "Text\r\n");
        });

        // Runs the timer handler directly instead of waiting for it, then lets the repaint happen
        // before grabbing.
        h.main->zeitBelegung_Timer();
        QCoreApplication::processEvents();

        QVERIFY(shareOfColour(h.window.slotButton(2), QColor(255, 255, 0)) > 0.9);
        QVERIFY(shareOfColour(h.window.slotButton(3), QColor(0, 0, 255)) > 0.9);
        // Slot 4 has no stored colour, so neither colour shows on its row.
        QCOMPARE(shareOfColour(h.window.slotButton(4), QColor(255, 255, 0)), 0.0);
        QCOMPARE(shareOfColour(h.window.slotButton(4), QColor(0, 0, 255)), 0.0);
    }

    void slotRowsKeepTheDefaultColourWithTheSettingOff() {
        Harness h([](test::TestContext& t) {
            const auto inf = t.ctx.dirs.programDir / "Zettlix.inf";
            Z_Alles::IniWrite(t.ctx, inf, "Note02", "BackColor", "65535");
        });

        h.main->zeitBelegung_Timer();
        QCoreApplication::processEvents();

        QCOMPARE(shareOfColour(h.window.slotButton(2), QColor(255, 255, 0)), 0.0);
    }

    void headerWithAmpersandIsShownAlikeInSlotInfoAndAfterReloading() {
        Harness h([](test::TestContext& t) {
            Z_Alles::IniWrite(t.ctx, t.ctx.dirs.programDir / "Zettlix.inf", "Note01", "Header",
                              "Bücher & Co"_cp);
        });
        auto* info = h.window.findChild<QLabel*>("BezInfo");
        const QString loadedSlot = h.window.slotButton(1)->text();
        const QString loadedInfo = info->text();
        // Queued answer for the rename prompt that PulUmbennen_Click opens.
        h.t.prompts.inputs.push_back("Kauf&Tausch");

        h.main->PulUmbennen_Click();
        const QString renamedSlot = h.window.slotButton(1)->text();
        const QString renamedInfo = info->text();
        // Clicking slot 1 reloads the note, and the renamed caption must survive that.
        h.main->OptNotiz_Click(1);

        // The "&" vanishes from the caption while both blanks around it remain; the info label
        // shows exactly the same text.
        QCOMPARE(loadedSlot, QString::fromUtf8("Bücher  Co"));
        QCOMPARE(loadedInfo, loadedSlot);
        QCOMPARE(renamedSlot, QStringLiteral("KaufTausch"));
        QCOMPARE(renamedInfo, renamedSlot);
        QCOMPARE(h.window.slotButton(1)->text(), renamedSlot);
        QCOMPARE(info->text(), renamedSlot);
        // Only the display drops the "&": the notebook keeps it, and the prompt offered the old
        // header with it.
        QCOMPARE(Z_Alles::IniRead(h.t.ctx, h.notebookFile(), "Note01", "Header", ""),
                 std::string("Kauf&Tausch"));
        QCOMPARE(h.t.prompts.inputRequests.back().defaultText, "Bücher & Co"_cp);
    }

    void eachSlotHasATooltipWithItsNumberAndHeader() {
        Harness h([](test::TestContext& t) {
            Z_Alles::IniWrite(t.ctx, t.ctx.dirs.programDir / "Zettlix.inf", "Note03", "Header",
                              "<b>Fett</b> & mehr");
        });

        // The markup shows literally, so the header is escaped in the tooltip, while its "&" is
        // dropped as in the captions.
        QCOMPARE(plainToolTip(h.window.slotButton(3)),
                 QStringLiteral("Notiz Nr. 3: <b>Fett</b>  mehr"));
        // Without a header the tooltip is just the number; slot 50 shows the column has at least
        // fifty rows.
        QCOMPARE(plainToolTip(h.window.slotButton(4)), QStringLiteral("Notiz Nr. 4"));
        QCOMPARE(plainToolTip(h.window.slotButton(50)), QStringLiteral("Notiz Nr. 50"));
    }

    void mouseWheelOverTheColumnScrollsIt() {
        Harness h;
        QScrollBar* scroll = h.window.slotScrollBar();

        // One notch down moves the scroll value by three to 4, hiding slot 3 and leaving slot 4
        // shown.
        wheel(h.window.slotButton(2), -120);
        const int afterDown = scroll->value();
        const bool thirdShown = h.window.slotButton(3)->isVisible();
        const bool fourthShown = h.window.slotButton(4)->isVisible();
        // Half notches add up: the first, over the frame, changes nothing, and the second, over
        // slot 5, completes a notch and scrolls back by three to 1. The frame takes wheel events
        // just like the slots.
        wheel(h.window.findChild<QFrame*>("Rahmen"), 60);
        const int afterHalfUp = scroll->value();
        wheel(h.window.slotButton(5), 60);

        QCOMPARE(afterDown, 4);
        QVERIFY(!thirdShown);
        QVERIFY(fourthShown);
        QCOMPARE(afterHalfUp, 4);
        QCOMPARE(scroll->value(), 1);
    }

    void ctrlPageKeysSwitchNotesAndKeepTheSlotInView() {
        Harness h([](test::TestContext& t) {
            test::writeFile(t.ctx.dirs.programDir / "Zettlix.t02", "zwei\r\n");
        });
        h.activate();
        // Types into note 1 so the switch below has something to save.
        QTest::keyClicks(h.window.activeEditorWidget(), "eins");

        // Ctrl+PgDn saves note 1 to its file before loading note 2, as the checks on "eins" and
        // "zwei" show.
        QTest::keyClick(h.window.activeEditorWidget(), Qt::Key_PageDown, Qt::ControlModifier);
        const int afterDown = h.main->state().currentNote;
        const std::string shown = h.window.editor().text();
        h.window.slotButton(2)->setFocus();
        QTest::keyClick(h.window.slotButton(2), Qt::Key_PageUp, Qt::ControlModifier);
        const int afterUp = h.main->state().currentNote;
        const int visible = h.main->state().visibleSlots;
        // Selecting the last row that fits and then stepping down must scroll the column by one,
        // to 2, and give the focus back to the editor.
        h.main->OptNotiz_Click(visible);
        QTest::keyClick(h.window.activeEditorWidget(), Qt::Key_PageDown, Qt::ControlModifier);

        QCOMPARE(afterDown, 2);
        QVERIFY(shown.starts_with("zwei"));
        QVERIFY(test::readFile(h.t.ctx.dirs.programDir / "Zettlix.t01").starts_with("eins"));
        QCOMPARE(afterUp, 1);
        QCOMPARE(h.main->state().currentNote, visible + 1);
        QVERIFY(h.window.slotButton(visible + 1)->isChecked());
        QVERIFY(h.window.slotButton(visible + 1)->isVisible());
        QCOMPARE(h.window.slotScrollBar()->value(), 2);
        QVERIFY(h.window.activeEditorWidget()->hasFocus());
    }
};

QTEST_MAIN(SlotColumnTest)
#include "SlotColumnTest.moc"
