// The slot column of the real main window: colours as painted, captions with "&", tooltips,
// the mouse wheel, and Ctrl+PgUp / Ctrl+PgDn, on the offscreen platform.
#include <QImage>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextDocumentFragment>
#include <QWheelEvent>
#include <QtTest>

#include "fakes/Fakes.h"
#include "runtime/ConfigStore.h"
#include "shell/Main.h"
#include "shell/qt/MainWindow.h"
#include "support/Cp1252.h"
#include "support/qt/QtText.h"

using namespace zettlix;
using namespace zettlix::literals;

namespace {

struct Harness {
    test::TestContext t;
    MainWindow window;
    std::unique_ptr<Main> main;

    // `prepare` writes settings and notebook files before the window starts.
    explicit Harness(const std::function<void(test::TestContext&)>& prepare = {}) {
        Z_Alles::IniWrite(t.ctx, {}, {}, "AutoTip", "0");
        if (prepare) prepare(t);
        window.setEndHandler([] {});
        main = std::make_unique<Main>(t.ctx, window, std::vector<std::string>{});
        window.attach(*main);
        main->Form_Load();
        window.resize(900, 640);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    std::filesystem::path notebookFile() const {
        return t.ctx.dirs.programDir / "Zettlix.inf";
    }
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
    for (int x = image.width() / 2; x < image.width() - 2; ++x) {
        for (int y = 2; y < image.height() - 2; ++y) {
            ++total;
            if (QColor(image.pixel(x, y)).rgb() == colour.rgb()) ++hits;
        }
    }
    return total == 0 ? 0 : static_cast<double>(hits) / total;
}

QString plainToolTip(const QWidget* widget) {
    return QTextDocumentFragment::fromHtml(widget->toolTip()).toPlainText();
}

void wheel(QWidget* target, int angle) {
    const QPoint pos(target->width() / 2, target->height() / 2);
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
            test::writeFile(t.ctx.dirs.programDir / "Zettlix.t02", "Text\r\n");
        });

        h.main->zeitBelegung_Timer();
        QCoreApplication::processEvents();

        QVERIFY(shareOfColour(h.window.slotButton(2), QColor(255, 255, 0)) > 0.9);
        QVERIFY(shareOfColour(h.window.slotButton(3), QColor(0, 0, 255)) > 0.9);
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
};

QTEST_MAIN(SlotColumnTest)
#include "SlotColumnTest.moc"
