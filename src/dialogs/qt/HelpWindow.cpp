// The help window's widgets.
#include "dialogs/qt/HelpWindow.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "support/qt/QtText.h"

namespace zettlix {
namespace {

// Builds a file URL for the manual, with the contents anchor as its fragment.
QUrl contentsOf(const std::filesystem::path& manual) {
    QUrl url = QUrl::fromLocalFile(QString::fromStdString(manual.string()));
    url.setFragment(QString::fromLatin1(help::kContentsAnchor.data(),
                                        static_cast<qsizetype>(help::kContentsAnchor.size())));
    return url;
}

} // namespace

HelpWindow::HelpWindow(const Context& ctx, QWidget* parent)
    : QWidget(parent, Qt::Window), m_logic(ctx, *this) {
    setObjectName(QStringLiteral("Hilfe"));
    setWindowTitle(QStringLiteral("Zettlix - Anleitung"));

    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("Anleitung"));
    // Web addresses open in the desktop's browser; the manual's own links stay here.
    m_browser->setOpenExternalLinks(true);

    auto* contents = new QPushButton(QStringLiteral("&Inhalt"), this);
    contents->setObjectName(QStringLiteral("befInhalt"));
    m_back = new QPushButton(QString::fromUtf8("&Zurück"), this);
    m_back->setObjectName(QStringLiteral("befZurueck"));
    m_forward = new QPushButton(QStringLiteral("&Vor"), this);
    m_forward->setObjectName(QStringLiteral("befVor"));
    auto* close = new QPushButton(QString::fromUtf8("&Schließen"), this);
    close->setObjectName(QStringLiteral("befSchliessen"));
    // Both stay disabled until the browser reports history it can move through.
    m_back->setEnabled(false);
    m_forward->setEnabled(false);

    // The browser as context object ends the connection if the browser is destroyed first.
    connect(contents, &QPushButton::clicked, m_browser, [this] {
        m_browser->scrollToAnchor(QString::fromLatin1(help::kContentsAnchor.data()));
    });
    connect(m_back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QPushButton::clicked, m_browser, &QTextBrowser::forward);
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QPushButton::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QPushButton::setEnabled);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // Esc closes the manual as it closes the program's dialogs.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // The shortcut works anywhere in this window, not only in the widget that has the focus.
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(contents);
    buttons->addWidget(m_back);
    buttons->addWidget(m_forward);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_browser, 1);
    resize(780, 680);
}

HelpWindow::~HelpWindow() = default;

void HelpWindow::showContents(const std::filesystem::path& manual) {
    const QUrl url = contentsOf(manual);
    const QUrl document = url.adjusted(QUrl::RemoveFragment);
    // The same document only scrolls to the contents, with no reload; a different one is loaded
    // with setSource, and the document is remembered without its fragment.
    if (m_document == document) {
        m_browser->scrollToAnchor(url.fragment());
    } else {
        m_browser->setSource(url);
        m_document = document;
    }
    present();
}

void HelpWindow::showMessage(const std::string& text) {
    m_browser->setPlainText(toQString(text));
    // Plain text replaced the document, so the next showContents must load the manual again.
    m_document.clear();
    present();
}

// Showing, raising and activating bring an already open help window to the front as well.
void HelpWindow::present() {
    show();
    raise();
    activateWindow();
}

// Closes the window through QWidget::close, the same path as "&Schließen" and Esc.
void HelpWindow::closeHelp() { close(); }

} // namespace zettlix
