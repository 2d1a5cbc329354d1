// The splash window `Titel`: program name and version, the picture of the day, and the two
// timer ticks that show the main window and close the splash.
#pragma once

#include <optional>
#include <string>

#include "runtime/Context.h"
#include "runtime/RandomSource.h"

namespace zettlix {

// What the splash logic needs of its window. Geometry in twips.
class TitelView {
public:
    virtual ~TitelView() = default;
    virtual void centre() = 0;                          // on the screen, name drawn on its face
    // The window comes on the screen; not called when the splash closes within its load.
    virtual void appear() = 0;
    virtual void setDisplay(const std::string& text) = 0; // Anzeige
    virtual double width() const = 0;                   // scale width and height
    virtual double height() const = 0;
    virtual double pictureHeight(int index) const = 0;  // ImageFeier(index)
    virtual void showPicture(int index, double left, double top) = 0;
    virtual double autorTop() const = 0;                // BezAutor.Top
    virtual void showEmblem(double left, double top) = 0; // placed, shown and repainted
    virtual bool ctrlDown() const = 0;
    virtual void startTimer() = 0;                      // Zeit, every 100 ms
    virtual void stopTimer() = 0;
    // Calls Titel::waitElapsed after the milliseconds have passed on a monotonic clock,
    // without blocking the event loop.
    virtual void startWait(int milliseconds) = 0;
    virtual void showMain() = 0;                        // loads and shows Main
    virtual void unload() = 0;
};

class Titel {
public:
    static constexpr int kWaitMilliseconds = 500;

    Titel(const Context& ctx, TitelView& view, RandomSource& random);

    void Form_Load();
    void Zeit_Timer();
    void waitElapsed();

    float ticks() const { return m_ticks; }
    bool unloaded() const { return m_unloaded; }

    // The picture for a day (0 to 7), or nothing on an ordinary day.
    static std::optional<int> pictureOfTheDay(int month, int day);
    // "Lade Programm Version 32-Bit 8.01.0086".
    static std::string versionLine(const Version& version);

private:
    void tick();
    void runQueuedTicks();

    const Context& m_ctx;
    TitelView& m_view;
    RandomSource& m_random;
    float m_ticks = 0;
    int m_queuedTicks = 0;
    bool m_waiting = false;
    bool m_unloaded = false;
};

} // namespace zettlix
