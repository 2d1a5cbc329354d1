// The main window: menu bar built from the core's menu tree.
#pragma once

#include <QHash>
#include <QMainWindow>

#include <functional>

class QAction;

namespace zettlix {

struct MenuEntry;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);

    // The action of a menu entry by its control name ("PulEnde"), or nullptr.
    QAction* action(const QString& name) const { return m_actions.value(name, nullptr); }

    // Runs when the window is closed in any way; the window closes afterwards.
    void setShutdownHandler(std::function<void()> handler) { m_shutdown = std::move(handler); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void addEntries(QWidget* menu, const std::vector<MenuEntry>& entries);

    QHash<QString, QAction*> m_actions;
    std::function<void()> m_shutdown;
    bool m_shutDown = false;
};

} // namespace zettlix
