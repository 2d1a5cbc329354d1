// The special-characters dialog's window: the list of a character set on the left, the set
// chooser, the buttons and the collected characters on the right.
#pragma once

#include <QDialog>

#include <memory>
#include <string>

#include "editing/Sonderzeichen.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace zettlix {

class SonderzeichenDialog final : public QDialog, public SonderzeichenView {
    Q_OBJECT
public:
    explicit SonderzeichenDialog(QWidget* parent = nullptr);
    ~SonderzeichenDialog() override;

    Sonderzeichen& logic() { return *m_logic; }

    // Shows the dialog modally and returns the collected characters (empty after
    // "&Abbrechen" or the close box).
    static std::string run(QWidget* parent);

    // SonderzeichenView
    void setSetNames(const std::vector<std::string>& names) override;
    int selectedSet() const override;
    void selectSet(int index) override;
    void setLines(const std::vector<std::string>& lines) override;
    int selectedLine() const override;
    void selectLine(int index) override;
    void focusList() override;
    std::string collected() const override;
    void setCollected(const std::string& text) override;
    void hideDialog() override;

    // Escape is "&Abbrechen" too.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<Sonderzeichen> m_logic;
    QListWidget* m_list = nullptr;
    QComboBox* m_sets = nullptr;
    QLineEdit* m_text = nullptr;
    bool m_filling = false;
};

} // namespace zettlix
