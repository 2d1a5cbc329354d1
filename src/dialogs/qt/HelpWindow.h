// The program's own help window: the HTML manual in a text browser with buttons for its
// contents and for going back and forth; not modal, closed by the program at shut-down.
#pragma once

#include <QUrl>
#include <QWidget>

#include "dialogs/Help.h"

class QPushButton;
class QTextBrowser;

namespace zettlix {

class HelpWindow final : public QWidget, public HelpView {
    Q_OBJECT
public:
    explicit HelpWindow(const Context& ctx, QWidget* parent = nullptr);
    ~HelpWindow() override;

    Help& logic() { return m_logic; }
    QTextBrowser* browser() const { return m_browser; }

    // HelpView
    void showContents(const std::filesystem::path& manual) override;
    void showMessage(const std::string& text) override;
    void closeHelp() override;

private:
    void present();

    Help m_logic;
    QTextBrowser* m_browser = nullptr;
    QPushButton* m_back = nullptr;
    QPushButton* m_forward = nullptr;
    QUrl m_document; // the manual shown, without its anchor
};

} // namespace zettlix
