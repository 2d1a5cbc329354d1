// Start-up of the Qt application: services, translations, main window.
#include "shell/qt/Application.h"

#include <QCoreApplication>
#include <QDialog>
#include <QThread>
#include <QTimer>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QSessionManager>
#include <QTranslator>

#include "runtime/BuildVersion.h"
#include "calculator/qt/RechnerWindow.h"
#include "dialogs/Tips.h"
#include "dialogs/qt/FileWindow.h"
#include "dialogs/qt/HelpWindow.h"
#include "dialogs/qt/InfoWindow.h"
#include "dialogs/qt/SetupWindow.h"
#include "dialogs/qt/TipsWindow.h"
#include "editing/qt/QtCollation.h"
#include "editing/qt/QtEditingDialogs.h"
#include "printing/qt/QtPrinter.h"
#include "runtime/Directories.h"
#include "runtime/FileSystem.h"
#include "runtime/qt/QtRegional.h"
#include "runtime/qt/SingleInstance.h"
#include "runtime/StartupWatch.h"
#include "shell/Main.h"
#include "shell/Titel.h"
#include "shell/qt/MainWindow.h"
#include "shell/qt/SignalBridge.h"
#include "shell/qt/TitelWindow.h"
#include "support/qt/QtText.h"

namespace zettlix {

Application::Application(int& argc, char** argv)
    : m_app(argc, argv),
      m_context{m_clock,
                m_prompts,
                m_sound,
                m_clipboard,
                m_pointer,
                m_env,
                {},
                systemRegionalFormat(),
                Version{ZETTLIX_VERSION_MAJOR, ZETTLIX_VERSION_MINOR, ZETTLIX_VERSION_PATCH},
                "Zettlix"} {
    QApplication::setApplicationName(QStringLiteral("Zettlix"));
    QApplication::setOrganizationName(QStringLiteral("Zettlix"));
    QApplication::setApplicationVersion(QStringLiteral("%1.%2.%3")
                                            .arg(ZETTLIX_VERSION_MAJOR)
                                            .arg(ZETTLIX_VERSION_MINOR)
                                            .arg(ZETTLIX_VERSION_PATCH));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/hicolor/256x256/apps/zettlix.png")));
    // The process ends through the shut-down sequence, not when a window closes.
    QApplication::setQuitOnLastWindowClosed(false);
    loadGermanTranslations();
    const QStringList args = QCoreApplication::arguments();
    for (qsizetype i = 1; i < args.size(); ++i) m_arguments.push_back(fromQString(args.at(i)));
    m_context.dirs = resolveDirectories(m_env, resourceDir());
    ensureDirectories(m_context.dirs);
    // A first start receives the default tips; a read-only medium simply keeps none.
    tips::installDefaultTips(m_context);
    // The program directory is the current one, as the Windows program expected; all files
    // are still addressed by full path, so a failure here costs nothing.
    std::error_code ignored;
    std::filesystem::current_path(m_context.dirs.programDir, ignored);
}

std::filesystem::path Application::resourceDir() {
    // Installed: <prefix>/libexec/zettlix/zettlix-gui with <prefix>/share/zettlix (or, from
    // older installations, <prefix>/bin beside it); otherwise the source tree.
    const QDir binDir(QCoreApplication::applicationDirPath());
    for (const char* relative : {ZETTLIX_GUI_TO_RESOURCES, "../share/zettlix"}) {
        const QString installed = binDir.absoluteFilePath(QString::fromUtf8(relative));
        if (QDir(installed).exists()) return QDir::cleanPath(installed).toStdString();
    }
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
    // Before any window: a second start of the same user hands over and ends at once.
    m_instance = std::make_unique<SingleInstance>();
    if (Z_Alles::SingleInstanceGuard(m_context, *m_instance) == Z_Alles::StartDecision::EndNow)
        return 0;
    QObject::connect(m_instance.get(), &SingleInstance::activationRequested, &m_app,
                     [this] { bringToFront(); });
    // Only while no other copy of this user can be writing may what killed writes left go.
    if (m_instance->isListening()) {
        for (const auto& dir : {m_context.dirs.programDir, m_context.dirs.windowsDir})
            (void)fs_util::removeWriteLeftovers(dir);
    }

    auto* bridge = new SignalBridge(&m_app);
    QObject::connect(bridge, &SignalBridge::terminationRequested, &m_app,
                     [this] { endOnSignal(); });
    // The desktop session ends: save before the session manager takes the process down.
    QObject::connect(&m_app, &QGuiApplication::commitDataRequest, &m_app,
                     [this](QSessionManager&) { endNormally(); });
    QObject::connect(&m_app, &QCoreApplication::aboutToQuit, &m_app, [this] { endNormally(); });

    m_titelWindow = std::make_unique<TitelWindow>();
    m_titel = std::make_unique<Titel>(m_context, *m_titelWindow, m_random);
    m_titelWindow->attach(*m_titel);
    m_titelWindow->setShowMainHandler([this] { showMain(); });
    m_titelWindow->setUnloadHandler([this] { m_titelWindow.release()->deleteLater(); });
    m_titel->Form_Load(); // shows the splash unless it is switched off

    return QApplication::exec();
}

void Application::showMain() {
    if (m_main) return;
    m_mainWindow = std::make_unique<MainWindow>();
    m_prompts.setParentWindow(m_mainWindow.get());
    m_main = std::make_unique<Main>(m_context, *m_mainWindow, m_arguments);
    m_mainWindow->attach(*m_main);
    m_editingDialogs = std::make_unique<QtEditingDialogs>(m_mainWindow.get());
    m_collation = std::make_unique<QtCollation>();
    m_printers = std::make_unique<QtPrinterSystem>();
    m_printers->setParentWindow(m_mainWindow.get());
    m_fileDialogs =
        std::make_unique<QtFileDialogs>(m_context, m_main->state(), m_mainWindow.get());
    m_helpWindow = std::make_unique<HelpWindow>(m_context);
    m_main->attachServices({*m_editingDialogs, *m_collation, *m_printers, *m_fileDialogs,
                            m_helpWindow->logic()});
    m_main->setCommand("mnuSetup", [this] {
        SetupWindow::run(m_context, m_mainWindow.get());
        m_mainWindow->startSlotMarkTimer(); // changed slot options show at once
    });
    m_main->setCommand("mnuInfo", [this] { InfoWindow::run(m_context, m_mainWindow.get()); });
    m_main->setCommand("mnuTips",
                       [this] { TipsWindow::run(m_context, m_random, m_mainWindow.get()); });
    m_main->setCommand("PulRechner", [this] { openCalculator(); });
    m_main->Form_Load();
    if (!m_main->ended()) m_mainWindow->show();
}

void Application::openCalculator() {
    if (!m_rechner) {
        m_rechner = std::make_unique<RechnerWindow>(m_context);
        m_rechner->logic().setInfoHandler(
            [this] { InfoWindow::run(m_context, m_rechner.get()); });
    }
    m_rechner->logic().showWithText(selectedText(m_mainWindow->editor()));
}

void Application::bringToFront() {
    QWidget* window = QApplication::activeModalWidget();
    if (!window && m_mainWindow && m_mainWindow->isVisible()) window = m_mainWindow.get();
    if (!window && m_titelWindow) window = m_titelWindow.get();
    if (!window) return;
    window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->raise();
    window->activateWindow();
}

namespace {
// How long a signal may take to end the program: the shut-down waits this long for the boxes
// and dialogs it closed to return, and the process ends at the deadline whatever happens.
constexpr qint64 kUnwindMs = 1500;
constexpr unsigned kDeadlineSeconds = 5;
constexpr int kPollMs = 20;
} // namespace

void Application::endOnSignal() {
    if (m_endingOnSignal) return;
    m_endingOnSignal = true;
    m_sinceSignal.start();
    SignalBridge::endAtTheLatestIn(kDeadlineSeconds);
    m_prompts.answerAllAtOnce();
    endOnceUnwound();
}

void Application::closeDialogs() {
    for (int i = 0; i < 20 && QApplication::activePopupWidget(); ++i)
        QApplication::activePopupWidget()->close();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(window);
        if (dialog && dialog->isVisible()) dialog->reject();
    }
}

void Application::endOnceUnwound() {
    closeDialogs();
    // The shut-down runs from the main event loop: run inside a box's loop, it would save
    // while the command that opened the box is still half way.
    if (QThread::currentThread()->loopLevel() > 1 && m_sinceSignal.elapsed() < kUnwindMs) {
        QTimer::singleShot(kPollMs, &m_app, [this] { endOnceUnwound(); });
        return;
    }
    endNormally();
    QCoreApplication::exit(0);
}

void Application::endNormally() {
    if (m_main) {
        m_main->endProgram(false);
    } else {
        QCoreApplication::exit(0);
    }
}

} // namespace zettlix
