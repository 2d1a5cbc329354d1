// The application object: owns the platform services and the program-wide state of one run.
#pragma once

#include <QApplication>

#include <memory>

#include "runtime/Context.h"
#include "runtime/qt/QtPlatform.h"

namespace zettlix {

class MainWindow;

class Application {
public:
    Application(int& argc, char** argv);
    ~Application();

    int run();
    Context& context() { return m_context; }

private:
    void loadGermanTranslations();
    static std::filesystem::path resourceDir();

    QApplication m_app;
    QtClock m_clock;
    QtPrompts m_prompts;
    QtSound m_sound;
    QtClipboard m_clipboard;
    QtPointer m_pointer;
    SystemEnvironment m_env;
    Context m_context;
    std::unique_ptr<MainWindow> m_main;
};

} // namespace zettlix
