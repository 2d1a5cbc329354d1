// The application object: owns the platform services and the program-wide state of one run,
// the splash window and the main window.
#pragma once

#include <QApplication>
#include <QElapsedTimer>

#include <memory>
#include <string>
#include <vector>

#include "runtime/Context.h"
#include "runtime/qt/QtPlatform.h"
#include "runtime/RandomSource.h"

class QSessionManager;

namespace zettlix {

class Main;
class QtCollation;
class QtEditingDialogs;
class QtPrinterSystem;
class QtFileDialogs;
class HelpWindow;
class MainWindow;
class RechnerWindow;
class SingleInstance;
class Titel;
class TitelWindow;

class Application {
public:
    Application(int& argc, char** argv);
    ~Application();

    int run();
    Context& context() { return m_context; }

private:
    void loadGermanTranslations();
    static std::filesystem::path resourceDir();
    void showMain();
    void openCalculator();
    // Every normal way the process ends goes through the shut-down sequence once.
    void endNormally();
    // SIGTERM or SIGHUP: no box waits for an answer any more, the open ones close, and the
    // shut-down runs once the code that opened them has gone on; the process ends in any case.
    void endOnSignal();
    void closeDialogs();
    void endOnceUnwound();
    // A second start of the same user asked this copy to come to the front.
    void bringToFront();

    QApplication m_app;
    QtClock m_clock;
    QtPrompts m_prompts;
    QtSound m_sound;
    QtClipboard m_clipboard;
    QtPointer m_pointer;
    SystemEnvironment m_env;
    Context m_context;
    StdRandomSource m_random;
    std::vector<std::string> m_arguments;
    std::unique_ptr<TitelWindow> m_titelWindow;
    std::unique_ptr<Titel> m_titel;
    std::unique_ptr<MainWindow> m_mainWindow;
    std::unique_ptr<Main> m_main;
    std::unique_ptr<QtEditingDialogs> m_editingDialogs;
    std::unique_ptr<QtCollation> m_collation;
    std::unique_ptr<QtPrinterSystem> m_printers;
    std::unique_ptr<QtFileDialogs> m_fileDialogs;
    std::unique_ptr<HelpWindow> m_helpWindow;
    std::unique_ptr<RechnerWindow> m_rechner; // made at first use, kept until the program ends
    std::unique_ptr<SingleInstance> m_instance;
    bool m_endingOnSignal = false;
    QElapsedTimer m_sinceSignal;
};

} // namespace zettlix
