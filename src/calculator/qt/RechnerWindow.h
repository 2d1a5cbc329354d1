// The calculator window's widgets: built from the logic's menu table and forwarding every
// signal to the handler of the same name in Rechner.
#pragma once

#include <QHash>
#include <QMainWindow>

#include <memory>

#include "calculator/Rechner.h"

// Forward declarations are enough because the header only holds pointers to these widgets.
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace zettlix {

class LineEditField;

// The window is Rechner's RechnerView: the overrides below are how the logic writes to the
// widgets.
class RechnerWindow final : public QMainWindow, public RechnerView {
    Q_OBJECT
public:
    explicit RechnerWindow(Context& ctx, QWidget* parent = nullptr);
    // Declared here and defined out of line so that std::unique_ptr<LineEditField> is destroyed
    // where LineEditField is a complete type; the forward declaration alone would not allow that.
    ~RechnerWindow() override;

    Rechner& logic() { return *m_logic; }

    // A menu entry by its object name ("mnuKopie", "mnuFormat(4)"), or nullptr.
    QAction* action(const QString& name) const { return m_actions.value(name, nullptr); }

    // RechnerView
    EditField& entryLine() override;
    void setLabelCaption(RechnerLabel label, const std::string& caption) override;
    void clearHistory() override;
    void addHistoryLine(const std::string& line) override;
    void selectHistoryLine(int index) override;
    void fillHelpList(const std::vector<std::string>& lines) override;
    void setHelpText(const std::string& text) override;
    void setFormatChecked(int index, bool checked) override;
    void setAlwaysFrontChecked(bool checked) override;
    void setTopmost(bool topmost) override;
    void centreOnScreen() override;
    void showWindow() override;
    void hideWindow() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildMenus();
    void connectMenus();
    bool filterEntryKey(QKeyEvent* event);

    QLineEdit* m_text = nullptr;
    QListWidget* m_listP = nullptr;
    QComboBox* m_funktionen = nullptr;
    QLabel* m_bezeichnung1 = nullptr;
    QLabel* m_bezDez = nullptr;
    QLabel* m_bezBin = nullptr;
    QLabel* m_bezHex = nullptr;
    // action() looks names up here and gives nullptr for any name that is not a key.
    QHash<QString, QAction*> m_actions;
    // Members are destroyed in reverse declaration order, so m_logic goes before m_entryField;
    // swapping these two lines changes that order.
    std::unique_ptr<LineEditField> m_entryField;
    std::unique_ptr<Rechner> m_logic;
};

} // namespace zettlix
