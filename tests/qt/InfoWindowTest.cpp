// The about box on Qt: its texts and widgets, the painted title with its shadow, the closing
// keys wherever the focus is, and the statistics on a double click.
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>

#include "dialogs/qt/InfoWindow.h"
#include "fakes/Fakes.h"
#include "runtime/ConfigStore.h"

using namespace zettlix;
namespace fs = std::filesystem;

// Each case builds a fresh Box, so closing keys and prompts from one case never reach another.
class InfoWindowTest : public QObject {
    Q_OBJECT

    // A stored user name (UserName would otherwise ask) and a program file of 24.06.2026.
    struct Box {
        // Declared first because members are initialised in declaration order and programFile is
        // built from its root path.
        test::TestContext t;
        fs::path programFile = t.root.path() / "zettlix";
        std::unique_ptr<InfoWindow> w;

        Box() {
            // Stores the name under section "Allgemein", key "User", so the window reads it
            // instead of asking.
            Z_Alles::IniWrite(t.ctx, {}, "Allgemein", "User", "Anna");
            test::writeFile(programFile, "ELF");
            // Sets access and modification time to the same value; the version line of the title
            // is expected to carry the date of this modification time.
            const struct timespec times[2] = {{1782302400, 0}, {1782302400, 0}};
            ::utimensat(AT_FDCWD, programFile.c_str(), times, 0);
            // The drive-type callback reports Remote only for the network directory passed in, and
            // Fixed for any other path.
            w = std::make_unique<InfoWindow>(
                t.ctx,
                InfoSources{programFile, "/srv/Team",
                            [](const fs::path& dir) {
                                return dir == "/srv/Team" ? DriveType::Remote
                                                          : DriveType::Fixed;
                            }});
        }
        // Returns a marker text for a label that is not found, so a failed comparison shows it
        // instead of dereferencing null.
        QString label(const char* name) const {
            const auto* l = w->findChild<QLabel*>(name);
            return l ? l->text() : QStringLiteral("<missing>");
        }
    };

private slots:
    void showsVersionUserDirectoriesAndNotes() {
        Box b;

        QCOMPARE(b.w->windowTitle(),
                 QStringLiteral("Zettlix, Version 32-Bit 8.02.0000 vom 24.06.2026"));
        const QStringList lines = b.label("SysInfo").split(QLatin1Char('\n'));
        QCOMPARE(lines.value(0), QStringLiteral("Benutzername oder Rechnerstation: Anna"));
        // The network folder is given as "/srv/Team" but expected in lower case.
        QCOMPARE(lines.value(1), QStringLiteral("Aktueller Netzwerk-Ordner: /srv/team"));
        // Only the prefix is checked, because the program directory lies under the temporary root,
        // whose path changes each run.
        QVERIFY(lines.value(2).startsWith(QStringLiteral("Programm Festplatten-Ordner: /")));
        QCOMPARE(lines.value(4), QStringLiteral("Version 32-Bit"));
        QCOMPARE(lines.value(5), QStringLiteral("8.02.0000"));
        QVERIFY(!b.label("bezHinweis1").isEmpty());
        QVERIFY(!b.label("bezHinweis1").contains(QLatin1Char('~')));
        QVERIFY(!b.label("bezHinweis2").isEmpty());
        QVERIFY(b.w->findChild<QLabel*>("Emblem"));
        QVERIFY(b.w->findChild<QPushButton*>("befAbbrechen"));
    }

    void paintsTheTitleInRedOverItsGreyShadow() {
        Box b;
        b.w->show();

        const QImage image = b.w->grab().toImage();

        QCOMPARE(b.w->titlePointSize(), 45.0);
        // The title rectangle is widened by three pixels on each side so a shadow just outside it
        // is still scanned, then clipped to the image so pixelColor stays in range.
        const QRect title =
            b.w->titleRect().toAlignedRect().adjusted(-3, -3, 3, 3).intersected(image.rect());
        QVERIFY(title.bottom() <= b.w->height());
        bool red = false;
        bool grey = false;
        // Looks for at least one exactly red and one exactly grey pixel; edge pixels may be
        // blends, so a single exact pixel of each colour is enough.
        for (int y = title.top(); y <= title.bottom(); ++y) {
            for (int x = title.left(); x <= title.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                red = red || c == QColor(255, 0, 0);
                grey = grey || c == QColor(128, 128, 128);
            }
        }
        QVERIFY(red);
        QVERIFY(grey);
    }

    void spaceEscapeAndEnterCloseWhereverTheFocusIs() {
        const Qt::Key keys[] = {Qt::Key_Space, Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter};
        for (Qt::Key key : keys) {
            // Each key is tried with the focus on the window itself and on the cancel button, with
            // a new Box each time because the key closes the window.
            for (bool onButton : {false, true}) {
                Box b;
                b.w->show();
                // The cast gives both branches of the conditional the same type.
                QWidget* target = onButton ? static_cast<QWidget*>(
                                                 b.w->findChild<QPushButton*>("befAbbrechen"))
                                           : b.w.get();

                QTest::keyClick(target, key);

                QVERIFY2(!b.w->isVisible(), qPrintable(QString::number(key)));
            }
        }
    }

    void otherKeysLeaveItOpen() {
        Box b;
        b.w->show();

        // Tab only moves the focus and a letter has no meaning here, so neither may close the box.
        QTest::keyClick(b.w.get(), Qt::Key_A);
        QTest::keyClick(b.w.get(), Qt::Key_Tab);

        QVERIFY(b.w->isVisible());
    }

    void doubleClickOnTheSecondNoteShowsTheStatistics() {
        Box b;
        b.w->show();
        auto* note = b.w->findChild<QLabel*>("bezHinweis2");

        // The statistics come as one information message through the fake prompts, and the about
        // box stays open behind it.
        QTest::mouseDClick(note, Qt::LeftButton);

        QCOMPARE(b.t.prompts.messages.size(), std::size_t(1));
        QCOMPARE(b.t.prompts.messages[0].title, std::string("Zettlix, Anwender-Statistik"));
        QCOMPARE(b.t.prompts.messages[0].icon, Icon::Information);
        QVERIFY(b.w->isVisible());
    }
};

QTEST_MAIN(InfoWindowTest)
#include "InfoWindowTest.moc"
