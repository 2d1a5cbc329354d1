// Renders the splash and the main window with a small notebook into PNG files, to look at
// the windows without a desktop: screenshots <output directory>.
#include <QApplication>
#include <QDir>
#include <QTimer>

#include "fakes/Fakes.h"
#include "runtime/ConfigStore.h"
#include "shell/Main.h"
#include "shell/Titel.h"
#include "shell/qt/MainWindow.h"
#include "shell/qt/TitelWindow.h"
#include "support/Cp1252.h"

using namespace zettlix;
using namespace zettlix::literals;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Output directory from the first argument, else the current directory; the two PNG file names
    // are fixed.
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    test::TestContext t;
    // Fixed time on the fake clock, so the splash is rendered for the same moment on each run.
    t.clock.current = DateTime{2026, 12, 24, 18, 0, 0};

    TitelWindow splash;
    StdRandomSource random;
    Titel titel(t.ctx, splash, random);
    splash.attach(titel);
    splash.show();
    // The splash logic is driven by hand in this order (load, one timer tick, then the wait)
    // before its window is grabbed.
    titel.Form_Load();
    titel.Zeit_Timer();
    titel.waitElapsed();
    splash.grab().save(out + "/splash.png");

    const auto dir = t.ctx.dirs.programDir;
    // Notebook texts are Windows-1252 with CRLF line ends, as the _cp literals produce; slot 3
    // gets no file.
    test::writeFile(dir / "Zettlix.t01", "Einkaufsliste\r\n\r\n- Käse\r\n- Brot\r\n- Äpfel\r\n"_cp);
    test::writeFile(dir / "Zettlix.t02", "Telefonnummern\r\n"_cp);
    test::writeFile(dir / "Zettlix.t04", "Ideen für das Wochenende\r\n"_cp);
    const auto inf = dir / "Zettlix.inf";
    Z_Alles::IniWrite(t.ctx, inf, "Allgemein", "Info", "Meine Notizen");
    Z_Alles::IniWrite(t.ctx, inf, "Note01", "Header", "Einkauf");
    Z_Alles::IniWrite(t.ctx, inf, "Note02", "Header", "Telefon");
    Z_Alles::IniWrite(t.ctx, inf, "Note04", "Header", "Wochenende");
    // An empty file and section write to the default settings store.
    Z_Alles::IniWrite(t.ctx, {}, {}, "AutoTip", "0");

    MainWindow window;
    window.setEndHandler([] {});
    Main main(t.ctx, window, {});
    window.attach(main);
    main.Form_Load();
    window.show();
    // The grab waits 300 ms of event loop after show, and quitting there makes exec return.
    QTimer::singleShot(300, [&] {
        window.grab().save(out + "/main.png");
        app.quit();
    });
    return app.exec();
}
