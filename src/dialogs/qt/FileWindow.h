// The load/save file dialog's window, and the notebook commands' dialogs on Qt: this dialog
// for notebooks and Qt's save dialog for exporting a note.
#pragma once

#include <QDialog>
#include <QPointer>

#include <memory>
#include <string>

#include "dialogs/File.h"
#include "notebook/NotebookCommands.h"
#include "runtime/MainState.h"

// Forward declarations suffice because the window holds only pointers to these widgets.
class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;

namespace zettlix {

// The Qt dialog and the FileView its File logic calls back into are one object, so the logic's
// view calls act on these widgets directly.
class FileWindow final : public QDialog, public FileView {
    Q_OBJECT
public:
    FileWindow(const Context& ctx, bool readOnly, QWidget* parent = nullptr);
    ~FileWindow() override;

    // The logic is owned by the window and lives as long as it does.
    File& logic() { return *m_logic; }

    // FileView
    void setCaption(const std::string& caption) override;
    std::string name() const override;
    void setName(const std::string& name) override;
    void setNameEditable(bool editable) override;
    void setNameMaxLength(int characters) override;
    void setOkVisible(bool visible) override;
    void setOkEnabled(bool enabled) override;
    void setSelectVisible(bool visible) override;
    void setSelectEnabled(bool enabled) override;
    void setEntries(const std::vector<std::string>& names) override;
    int highlighted() const override;
    void highlight(int index) override;
    void focusList() override;
    void setHinweise(const std::string& text) override;
    void setInfo(const std::string& text) override;
    void showMenu() override;
    void hideDialog() override;
    void processEvents() override;

    // Escape is "&Abbrechen" too.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Created in the constructor's initializer list, before the widget pointers below are set.
    std::unique_ptr<File> m_logic;
    QLineEdit* m_name = nullptr;
    QListWidget* m_list = nullptr;
    QPushButton* m_ok = nullptr;
    QLabel* m_hinweise = nullptr;
    QLabel* m_info = nullptr;
    QMenu* m_menu = nullptr;
    QAction* m_select = nullptr;
    // Set while setEntries or highlight change the list, so the row-change signals do not reach
    // the logic.
    bool m_filling = false;
    bool m_closing = false;
};

// The dialogs of the notebook commands. The main window is their parent.
class QtFileDialogs final : public FileDialogs {
public:
    // Only references to ctx and state are kept; both must outlive this object.
    QtFileDialogs(const Context& ctx, const MainState& state, QWidget* parent = nullptr)
        : m_ctx(ctx), m_state(state), m_parent(parent) {}

    std::optional<std::string> chooseNotebook(NotebookDialogMode mode,
                                              const std::string& name) override;
    std::optional<std::filesystem::path> chooseExportPath(const SaveFileRequest& request) override;

private:
    const Context& m_ctx;
    const MainState& m_state;
    // QPointer turns null if the parent widget is destroyed, so dialogs created later get no
    // parent.
    QPointer<QWidget> m_parent;
};

} // namespace zettlix
