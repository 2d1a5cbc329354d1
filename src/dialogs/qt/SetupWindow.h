// The settings dialog's window: the tab control with its pictures and check boxes, the
// footnote and "&Ok", forwarding to the logic in dialogs/Setup.
#pragma once

#include <QDialog>

#include <map>
#include <memory>

#include "dialogs/Setup.h"

class QCheckBox;
class QTabWidget;

namespace zettlix {

class SetupWindow final : public QDialog, public SetupView {
    Q_OBJECT
public:
    SetupWindow(const Context& ctx, QWidget* parent = nullptr);
    ~SetupWindow() override;

    Setup& logic() { return *m_logic; }

    // Shows the dialog modally; the options are stored when it returns.
    static void run(const Context& ctx, QWidget* parent);

    // SetupView
    void selectTab(int index) override;
    bool isChecked(SetupBox box) const override;
    void setChecked(SetupBox box, bool checked) override;
    void hideDialog() override;

    // Escape closes like the close box, and stores like it.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::unique_ptr<Setup> m_logic;
    QTabWidget* m_tabs = nullptr;
    std::map<SetupBox, QCheckBox*> m_boxes;
};

} // namespace zettlix
