// Start-up of the Qt application: services, translations, main window.
#include "shell/qt/Application.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "runtime/BuildVersion.h"
#include "runtime/Directories.h"
#include "shell/qt/MainWindow.h"
#include "shell/qt/SignalBridge.h"

namespace zettlix {

Application::Application(int& argc, char** argv)
    : m_app(argc, argv),
      m_context{m_clock, m_prompts, m_sound, m_clipboard, m_pointer, m_env, {}, RegionalFormat::german(),
                Version{ZETTLIX_VERSION_MAJOR, ZETTLIX_VERSION_MINOR, ZETTLIX_VERSION_PATCH},
                "Zettlix"} {
    QApplication::setApplicationName(QStringLiteral("Zettlix"));
    QApplication::setOrganizationName(QStringLiteral("Zettlix"));
    QApplication::setApplicationVersion(QStringLiteral("%1.%2.%3")
                                            .arg(ZETTLIX_VERSION_MAJOR)
                                            .arg(ZETTLIX_VERSION_MINOR)
                                            .arg(ZETTLIX_VERSION_PATCH));
    loadGermanTranslations();
    m_context.dirs = resolveDirectories(m_env, resourceDir());
    ensureDirectories(m_context.dirs);
    // The program directory is the current one, as the Windows program expected; all files
    // are still addressed by full path, so a failure here costs nothing.
    std::error_code ignored;
    std::filesystem::current_path(m_context.dirs.programDir, ignored);
}

std::filesystem::path Application::resourceDir() {
    // Installed: <prefix>/bin/zettlix beside <prefix>/share/zettlix; otherwise the source tree.
    const QDir binDir(QCoreApplication::applicationDirPath());
    const QString installed = binDir.absoluteFilePath(QStringLiteral("../share/zettlix"));
    if (QDir(installed).exists()) return QDir::cleanPath(installed).toStdString();
    return ZETTLIX_SOURCE_RESOURCES;
}

Application::~Application() = default;

void Application::loadGermanTranslations() {
    // Qt's own dialogs (file, colour, font, printer) speak German like the rest of the program.
    auto* translator = new QTranslator(&m_app);
    if (translator->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"),
                         QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(translator);
    }
}

int Application::run() {
    m_main = std::make_unique<MainWindow>();
    m_prompts.setParentWindow(m_main.get());
    auto* bridge = new SignalBridge(&m_app);
    QObject::connect(bridge, &SignalBridge::terminationRequested, m_main.get(),
                     [this] { m_main->close(); });
    m_main->show();
    return QApplication::exec();
}

} // namespace zettlix
