// The tips window: a picture, the heading and the tip, the start-up check box and the two
// buttons; the logic decides everything it shows.
#pragma once

#include <QDialog>

#include <memory>

#include "dialogs/Tips.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace zettlix {

class TipsWindow final : public QDialog, public TipsView {
    Q_OBJECT
public:
    TipsWindow(const Context& ctx, RandomSource& random, QWidget* parent = nullptr);
    ~TipsWindow() override;

    Tips& logic() { return *m_logic; }

    // `mnuTips_Click`: shows the window modally, then unloads it.
    static void run(const Context& ctx, RandomSource& random, QWidget* parent);

    // TipsView
    void setCaption(const std::string& text) override;
    void setHeading(const std::string& text) override;
    void setTip(const std::string& text) override;
    void setNextEnabled(bool enabled) override;
    void setAutoTipChecked(bool checked) override;
    void hideWindow() override;

    // Escape closes like "&Schließen".
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::unique_ptr<Tips> m_logic;
    QLabel* m_heading = nullptr;
    QLabel* m_tip = nullptr;
    QCheckBox* m_autoTip = nullptr;
    QPushButton* m_next = nullptr;
};

} // namespace zettlix
