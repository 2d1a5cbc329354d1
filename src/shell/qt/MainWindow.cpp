// The main window's widgets and their wiring to the core.
#include "shell/qt/MainWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>

#include "shell/MenuTree.h"
#include "support/qt/QtText.h"

namespace zettlix {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Main"));
    setWindowTitle(QStringLiteral("Zettlix"));
    for (const MenuEntry& top : mainMenuTree()) {
        QMenu* menu = menuBar()->addMenu(toQString(top.caption));
        menu->setObjectName(QString::fromStdString(top.name));
        addEntries(menu, top.children);
    }
    connect(action(QStringLiteral("PulEnde")), &QAction::triggered, this, &QWidget::close);
    resize(800, 600);
}

void MainWindow::addEntries(QWidget* menuWidget, const std::vector<MenuEntry>& entries) {
    auto* menu = static_cast<QMenu*>(menuWidget);
    for (const MenuEntry& e : entries) {
        const QString name = QString::fromStdString(e.name);
        QAction* act = nullptr;
        if (!e.children.empty()) {
            QMenu* sub = menu->addMenu(toQString(e.caption));
            sub->setObjectName(name);
            act = sub->menuAction();
            addEntries(sub, e.children);
        } else if (e.isSeparator()) {
            act = menu->addSeparator();
        } else {
            act = menu->addAction(toQString(e.caption));
            if (!e.shortcut.empty()) {
                act->setShortcut(QKeySequence(QString::fromStdString(e.shortcut)));
                act->setShortcutContext(Qt::WindowShortcut);
            }
        }
        act->setObjectName(name);
        act->setVisible(e.visible);
        m_actions.insert(name, act);
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!m_shutDown) {
        m_shutDown = true;
        if (m_shutdown) m_shutdown();
    }
    event->accept();
}

} // namespace zettlix
