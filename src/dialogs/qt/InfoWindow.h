// The about box's window: painted title with its shadow, emblem, SysInfo and the two notes in
// sunken frames, and the close button; forwards to the logic in dialogs/Info.
#pragma once

#include <QDialog>

#include <filesystem>
#include <memory>

#include "dialogs/Info.h"

class QLabel;
class QPushButton;

namespace zettlix {

class InfoWindow final : public QDialog, public InfoView {
    Q_OBJECT
public:
    InfoWindow(const Context& ctx, InfoSources sources, QWidget* parent = nullptr);
    ~InfoWindow() override;

    Info& logic() { return *m_logic; }

    // Shows the about box modally, with this process's program file and current directory.
    static void run(const Context& ctx, QWidget* parent);

    // Where the title was last painted, in pixels; for tests.
    QRectF titleRect() const { return m_titleRect; }
    double titlePointSize() const { return m_titleSize; }

    // InfoView
    void setCaption(const std::string& text) override;
    void setMakerNote(const std::string& text) override;
    void setSecondNote(const std::string& text) override;
    void setSysInfo(const std::string& text) override;
    void closeDialog() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layOut();
    int pixelsX(double twips) const;
    int pixelsY(double twips) const;
    double twipsX(double pixels) const;
    double twipsY(double pixels) const;
    TwipRect twipRect(const QRect& pixels) const;
    bool forwardKey(const QKeyEvent* event);

    std::unique_ptr<Info> m_logic;
    QLabel* m_emblem = nullptr;
    QLabel* m_sysInfo = nullptr;
    QLabel* m_makerNote = nullptr;
    QLabel* m_secondNote = nullptr;
    QPushButton* m_close = nullptr;
    QRectF m_titleRect;
    double m_titleSize = 0;
};

} // namespace zettlix
