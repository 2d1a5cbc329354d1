// The splash window: name, version line, picture of the day and emblem. Implements TitelView
// for the core's `Titel`.
#pragma once

#include <QWidget>

#include <array>
#include <functional>

#include "shell/Titel.h"

class QLabel;
class QTimer;

namespace zettlix {

// Titel drives the window through the TitelView calls. Timer ticks and finished waits go back to
// Titel only after attach.
class TitelWindow final : public QWidget, public TitelView {
    Q_OBJECT
public:
    explicit TitelWindow(QWidget* parent = nullptr);

    // The pointer is stored without ownership, so the Titel must remain valid while ticks and
    // waits can still fire.
    void attach(Titel& titel) { m_titel = &titel; }
    void setShowMainHandler(std::function<void()> handler) { m_showMain = std::move(handler); }
    void setUnloadHandler(std::function<void()> handler) { m_unload = std::move(handler); }

    QLabel* display() const { return m_anzeige; }
    // The index is not checked and must be in 0 to 7.
    QLabel* picture(int index) const { return m_pictures[static_cast<std::size_t>(index)]; }
    QLabel* emblem() const { return m_emblem; }

    // TitelView
    void centre() override;
    void appear() override;
    void setDisplay(const std::string& text) override;
    double width() const override;
    double height() const override;
    // All positions and sizes crossing TitelView are in twips.
    double pictureHeight(int index) const override;
    void showPicture(int index, double left, double top) override;
    double autorTop() const override;
    void showEmblem(double left, double top) override;
    bool ctrlDown() const override;
    void startTimer() override;
    void stopTimer() override;
    void startWait(int milliseconds) override;
    void showMain() override;
    void unload() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static QString pictureFile(int index);
    int px(double twips) const;
    double twips(int pixels) const;

    Titel* m_titel = nullptr;
    std::function<void()> m_showMain;
    std::function<void()> m_unload;
    QTimer* m_timer = nullptr;
    QLabel* m_anzeige = nullptr;
    QLabel* m_autor = nullptr;
    QLabel* m_infoDo = nullptr;
    QLabel* m_emblem = nullptr;
    // Index i shows the resource picture feier<i>.png.
    std::array<QLabel*, 8> m_pictures{};
};

} // namespace zettlix
