// The real main window wired to the real Main and its services, as the application builds it,
// for Qt tests of the window; settings and files may be prepared before the window starts.
#pragma once

#include <QtTest>

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "dialogs/qt/FileWindow.h"
#include "dialogs/qt/HelpWindow.h"
#include "editing/qt/QtCollation.h"
#include "editing/qt/QtEditingDialogs.h"
#include "fakes/Fakes.h"
#include "printing/qt/QtPrinter.h"
#include "runtime/ConfigStore.h"
#include "shell/Main.h"
#include "shell/qt/MainWindow.h"

namespace zettlix::test {

struct WiredMainWindow {
    TestContext t;
    MainWindow window;
    std::unique_ptr<Main> main;
    QtEditingDialogs dialogs{&window};
    QtCollation collation;
    std::unique_ptr<QtPrinterSystem> printers;
    std::unique_ptr<QtFileDialogs> files;
    std::unique_ptr<HelpWindow> help;

    explicit WiredMainWindow(const std::function<void(TestContext&)>& prepare = {}) {
        Z_Alles::IniWrite(t.ctx, {}, {}, "AutoTip", "0");
        if (prepare) prepare(t);
        window.setEndHandler([] {});
        main = std::make_unique<Main>(t.ctx, window, std::vector<std::string>{});
        printers = std::make_unique<QtPrinterSystem>(t.root.path());
        files = std::make_unique<QtFileDialogs>(t.ctx, main->state(), &window);
        help = std::make_unique<HelpWindow>(t.ctx);
        main->attachServices({dialogs, collation, *printers, *files, help->logic()});
        window.attach(*main);
        main->Form_Load();
    }
    std::filesystem::path notebookFile() const {
        return t.ctx.dirs.programDir / "Zettlix.inf";
    }
    // Shows the window and gives the active editor the keyboard focus.
    void showActive() {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.activeEditorWidget()->setFocus();
    }
};

} // namespace zettlix::test
