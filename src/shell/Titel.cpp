// The splash window's logic.
#include "shell/Titel.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include "runtime/ConfigStore.h"
#include "runtime/ErrorReport.h"
#include "runtime/StartupWatch.h"
#include "runtime/WindowPlacement.h"
#include "support/Cp1252.h"

namespace zettlix {
namespace {

using namespace zettlix::literals;

constexpr double kPictureLeft = 120;
constexpr double kEmblemMargin = 300;

} // namespace

Titel::Titel(const Context& ctx, TitelView& view, RandomSource& random)
    : m_ctx(ctx), m_view(view), m_random(random) {}

// The key packs month and day into one number, e.g. 15 December gives 1215, which falls in 1209 to
// 1223 and yields 6. The order of tests matters: 1221 returns 5 before the range is checked, so 21
// December shows picture 5, not 6; 1 January and 31 December share picture 7.
std::optional<int> Titel::pictureOfTheDay(int month, int day) {
    const int key = month * 100 + day; // month + day / 100, kept whole
    if (key == 101) return 7;
    if (key == 320) return 2;
    if (key == 621) return 3;
    if (key == 923) return 4;
    if (key == 1221) return 5;
    if (key == 1206) return 1;
    if (key >= 1209 && key <= 1223) return 6;
    if (key >= 1224 && key <= 1226) return 0;
    if (key == 1231) return 7;
    return std::nullopt;
}

std::string Titel::versionLine(const Version& version) {
    char number[32];
    // Minor is padded to two digits and revision to four, so 8, 1 and 86 become "8.01.0086".
    std::snprintf(number, sizeof number, "%d.%02d.%04d", version.major, version.minor,
                  version.revision);
    return "Lade Programm " + std::string("Version 32-Bit") + " " + number;
}

void Titel::Form_Load() {
    Z_Alles::runSkippingFailures({
        [&] { m_view.centre(); },
        [&] { m_view.setDisplay(versionLine(m_ctx.version)); },
        [&] {
            const DateTime today = m_ctx.clock.today();
            if (const auto picture = pictureOfTheDay(today.month, today.day)) {
                // Centres the picture vertically: for a height of 3000 and a picture of 1000 the
                // top is 1000.
                const double top = (m_view.height() - m_view.pictureHeight(*picture)) / 2;
                m_view.showPicture(*picture, kPictureLeft, top);
            }
        },
        [&] {
            const double titelAus = Z_Alles::Val(Z_Alles::IniRead(m_ctx, {}, {}, "TitelAus", "0"));
            // Started together with the system: nobody is watching the splash.
            const bool startedWithSystem = m_ctx.clock.secondsSinceSystemStart() < 40;
            // Two queued ticks replace the timer: the first starts the wait, the second runs from
            // waitElapsed and closes the splash.
            if (titelAus >= 1 || startedWithSystem) m_queuedTicks = 2;
        },
    });
    // The timer starts only when the queued ticks neither closed the splash nor left a wait
    // pending.
    runQueuedTicks();
    if (!m_unloaded && !m_waiting) m_view.startTimer();
}

void Titel::runQueuedTicks() {
    // The loop stops as soon as a tick starts the wait or unloads; any ticks still queued are run
    // later by waitElapsed.
    while (m_queuedTicks > 0 && !m_waiting && !m_unloaded) {
        --m_queuedTicks;
        Zeit_Timer();
    }
}

void Titel::Zeit_Timer() {
    if (m_waiting || m_unloaded) return;
    // The count is restored before a retry so the repeated tick sees the same count as the failed
    // one.
    const float ticksBefore = m_ticks;
    // Retry runs the tick again as often as the user asks; a failure never leaves this handler,
    // which runs straight from the event loop.
    for (;;) {
        std::optional<RunError> error;
        try {
            tick();
            return;
        } catch (const std::exception& e) {
            error = runErrorFromException(e);
        } catch (...) {
            // An exception that is not a std::exception is reported as error 5.
            error = RunError(5);
        }
        const std::string context =
            "Es ist ein Fehler beim Aufbau des Titelbildes aufgetreten #" +
            std::to_string(error->number());
        // Any choice other than Retry ends the handler and leaves the tick as it failed.
        if (Z_Alles::ReportError(m_ctx, *error, context) != Z_Alles::ErrorChoice::Retry) return;
        m_ticks = ticksBefore;
    }
}

void Titel::tick() {
    m_ticks += 1;
    // With Ctrl held on the first tick, the statistics are shown and the count goes back to 0, so
    // neither branch below runs and the splash stays for at least one more tick.
    if (m_view.ctrlDown() && m_ticks <= 1) {
        const std::string report = Z_Alles::StatisticsReport(m_ctx, 2);
        if (!report.empty()) m_view.setDisplay(report);
        m_ticks = 0;
    }
    // Tick 1 starts the pause and tick 2 closes the splash; the float count holds these small
    // whole numbers exactly, so the equality tests are reliable.
    if (m_ticks == 1) {
        // The half-second pause runs on the event loop; the timer must not tick meanwhile.
        m_waiting = true;
        m_view.stopTimer();
        m_view.startWait(kWaitMilliseconds);
    } else if (m_ticks == 2) {
        m_unloaded = true;
        m_view.stopTimer();
        m_view.unload();
    }
}

void Titel::waitElapsed() {
    // A call without a pending wait does nothing, so an extra or late notice cannot show the main
    // window twice.
    if (!m_waiting) return;
    m_waiting = false;
    Z_Alles::runSkippingFailures({
        [&] { m_random.seed(m_ctx.clock.secondsSinceMidnight()); },
        [&] {
            // Each coordinate is a random fraction of the room left after 600 twips, plus the 300
            // margin; a fraction of 0.5 on a width of 6000 gives floor(2700) + 300 = 3000.
            const double left = std::floor(m_random.next() * (m_view.width() - 600)) +
                                kEmblemMargin;
            const double top = std::floor(m_random.next() * (m_view.autorTop() - 600)) +
                               kEmblemMargin;
            m_view.showEmblem(left, top);
        },
        [&] { m_view.showMain(); },
    });
    runQueuedTicks();
    if (!m_unloaded && !m_waiting) m_view.startTimer();
}

} // namespace zettlix
