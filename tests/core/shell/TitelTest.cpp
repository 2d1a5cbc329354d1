// The splash window: picture of the day, version line and the ticks that show Main.
#include <gtest/gtest.h>

#include <deque>

#include "fakes/Fakes.h"
#include "runtime/ConfigStore.h"
#include "shell/Titel.h"

namespace zettlix {
namespace {

using test::TestContext;

// Records the calls the splash logic makes. Calls whose order matters go into events and the rest
// into fields. The geometry getters return fixed sizes (width 7200, height 4500, picture 2400,
// author line top 3900), so expected placements can be worked out by hand.
class FakeTitelView final : public TitelView {
public:
    std::vector<std::string> events;
    std::string display;
    int picture = -1;
    double pictureLeft = 0, pictureTop = 0;
    double emblemLeft = -1, emblemTop = -1;
    bool ctrl = false;
    bool timerRunning = false;
    int waitRequested = 0;

    void centre() override { events.push_back("centre"); }
    void setDisplay(const std::string& text) override { display = text; }
    double width() const override { return 7200; }
    double height() const override { return 4500; }
    double pictureHeight(int) const override { return 2400; }
    void showPicture(int index, double left, double top) override {
        picture = index;
        pictureLeft = left;
        pictureTop = top;
    }
    double autorTop() const override { return 3900; }
    void showEmblem(double left, double top) override {
        emblemLeft = left;
        emblemTop = top;
        events.push_back("emblem");
    }
    bool ctrlDown() const override { return ctrl; }
    void startTimer() override { timerRunning = true; }
    void stopTimer() override { timerRunning = false; }
    void startWait(int milliseconds) override {
        waitRequested = milliseconds;
        events.push_back("wait");
    }
    void showMain() override { events.push_back("main"); }
    void unload() override {
        events.push_back("unload");
        // The call is recorded in events before it may throw, so a failing unload still appears in
        // the sequence.
        if (failingUnloads > 0) {
            --failingUnloads;
            throw std::runtime_error("unload");
        }
    }
    // Counts down once per unload; with 2, the first two calls throw and the third succeeds.
    int failingUnloads = 0; // so many unloads fail before one succeeds
};

// Hands out its queued values front first, so the first draw is 0.5 and the second 0.25, which the
// emblem test reads as the left and top factors; seed only records its argument.
class SeededRandom final : public RandomSource {
public:
    std::deque<double> values{0.5, 0.25};
    double seededWith = -1;
    void seed(double s) override { seededWith = s; }
    double next() override {
        const double v = values.front();
        values.pop_front();
        return v;
    }
};

// Members are built in declaration order, so titel must stay last: it takes the context, view and
// random source declared before it.
struct TitelFixture {
    TestContext t;
    FakeTitelView view;
    SeededRandom random;
    Titel titel{t.ctx, view, random};
};

TEST(Titel, PictureOfTheDayFollowsTheDateTable) {
    const struct {
        int month, day;
        // An empty optional means the date has no picture of its own.
        std::optional<int> picture;
    } cases[] = {
        {1, 1, 7},  {3, 20, 2}, {6, 21, 3},  {9, 23, 4},  {12, 6, 1},         {12, 8, {}},
        {12, 9, 6}, {12, 21, 5}, {12, 22, 6}, {12, 23, 6}, {12, 24, 0},        {12, 25, 0},
        {12, 26, 0}, {12, 27, {}}, {12, 31, 7}, {1, 2, {}}, {7, 4, {}},        {3, 21, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Titel::pictureOfTheDay(c.month, c.day), c.picture) << c.month << "." << c.day;
}

TEST(Titel, VersionLineWritesMinorWithTwoAndRevisionWithFourDigits) {
    EXPECT_EQ(Titel::versionLine({8, 1, 86}), "Lade Programm Version 32-Bit 8.01.0086");
    EXPECT_EQ(Titel::versionLine({8, 2, 0}), "Lade Programm Version 32-Bit 8.02.0000");
}

TEST(Titel, LoadShowsVersionAndPictureCentredVertically) {
    TitelFixture f;
    // The date 12-25 selects picture 0 from the date table.
    f.t.clock.current = DateTime{2026, 12, 25, 9, 0, 0};

    f.titel.Form_Load();

    EXPECT_EQ(f.view.events.front(), "centre");
    // Form_Load writes version 8.2.0 with the same padding as versionLine.
    EXPECT_EQ(f.view.display, "Lade Programm Version 32-Bit 8.02.0000");
    EXPECT_EQ(f.view.picture, 0);
    EXPECT_DOUBLE_EQ(f.view.pictureLeft, 120);
    // (4500 - 2400) / 2 = 1050 centres the 2400-high picture in the 4500-high form, while the left
    // stays at a fixed 120.
    EXPECT_DOUBLE_EQ(f.view.pictureTop, (4500 - 2400) / 2.0);
    EXPECT_TRUE(f.view.timerRunning);
}

// The first tick stops the timer and asks for a 500 ms wait, and ticks during the wait do nothing.
// waitElapsed then places the emblem and shows the main window, and the next tick unloads.
TEST(Titel, FirstTickWaitsThenPlacesEmblemAndShowsMainSecondUnloads) {
    TitelFixture f;
    f.t.clock.fractionOfSecond = 0.25;
    f.titel.Form_Load();

    f.titel.Zeit_Timer();
    const bool timerDuringWait = f.view.timerRunning;
    f.titel.Zeit_Timer(); // a stray tick while waiting changes nothing
    const auto eventsBeforeWait = f.view.events;
    f.titel.waitElapsed();
    f.titel.Zeit_Timer();

    EXPECT_FALSE(timerDuringWait);
    EXPECT_EQ(eventsBeforeWait, (std::vector<std::string>{"centre", "wait"}));
    EXPECT_EQ(f.view.waitRequested, 500);
    // The seed is the clock's seconds since midnight plus its fraction: 10:30:15 gives 37815, plus
    // 0.25.
    EXPECT_DOUBLE_EQ(f.random.seededWith, 10 * 3600 + 30 * 60 + 15 + 0.25);
    // The emblem range is the form width, or the author line's top, less 600, then shifted by 300.
    // That gives left floor(0.5 × 6600) + 300 = 3600 and top floor(0.25 × 3300) + 300 = 1125.
    EXPECT_DOUBLE_EQ(f.view.emblemLeft, std::floor(0.5 * (7200 - 600)) + 300);
    EXPECT_DOUBLE_EQ(f.view.emblemTop, std::floor(0.25 * (3900 - 600)) + 300);
    EXPECT_EQ(f.view.events,
              (std::vector<std::string>{"centre", "wait", "emblem", "main", "unload"}));
    EXPECT_TRUE(f.titel.unloaded());
    EXPECT_FALSE(f.view.timerRunning);
}

// Any of these makes Form_Load run both steps at once: TitelAus set to anything other than "0"
// (even " 2" with a leading blank), or an uptime under 40 seconds. Only waitElapsed is then needed
// and the timer never starts.
TEST(Titel, TitelAusOrFreshSystemRunBothTicksWithoutTheTimer) {
    for (int variant = 0; variant < 3; ++variant) {
        TitelFixture f;
        if (variant == 0) Z_Alles::IniWrite(f.t.ctx, {}, {}, "TitelAus", "1");
        if (variant == 1) Z_Alles::IniWrite(f.t.ctx, {}, {}, "TitelAus", " 2");
        if (variant == 2) f.t.clock.uptime = 39.9;

        f.titel.Form_Load();
        f.titel.waitElapsed();

        EXPECT_EQ(f.view.events,
                  (std::vector<std::string>{"centre", "wait", "emblem", "main", "unload"}))
            << variant;
        EXPECT_FALSE(f.view.timerRunning);
    }
}

// With exactly 40 seconds of uptime and TitelAus "0", Form_Load only centres and leaves the
// remaining steps to the timer.
TEST(Titel, AfterFortySecondsAndTitelAusZeroTheTimerRuns) {
    TitelFixture f;
    Z_Alles::IniWrite(f.t.ctx, {}, {}, "TitelAus", "0");
    f.t.clock.uptime = 40;

    f.titel.Form_Load();

    EXPECT_EQ(f.view.events, (std::vector<std::string>{"centre"}));
    EXPECT_TRUE(f.view.timerRunning);
}

TEST(Titel, HoldingCtrlKeepsTheSplash) {
    TitelFixture f;
    f.titel.Form_Load();
    f.view.ctrl = true;

    for (int i = 0; i < 5; ++i) f.titel.Zeit_Timer();
    // Ticks are not counted while Ctrl is held, so the first tick after release is still the first
    // step and only asks for the wait.
    const float ticksWhileHeld = f.titel.ticks();
    f.view.ctrl = false;
    f.titel.Zeit_Timer();

    EXPECT_EQ(ticksWhileHeld, 0);
    EXPECT_EQ(f.view.events, (std::vector<std::string>{"centre", "wait"}));
    // A fresh installation has no statistics yet; the splash says so while Ctrl is held.
    EXPECT_EQ(f.view.display, "Sorry, aber keine Datengrundlage vorhanden.");
}

// Each Retry runs the tick again; a failure of the retried tick is reported again instead of
// leaving the handler towards the event loop.
TEST(Titel, RetryAfterAFailedTickReportsEveryFailureAndNeverThrows) {
    // Reaches the state where the next tick unloads, then makes that unload fail twice.
    TitelFixture f;
    f.titel.Form_Load();
    f.titel.Zeit_Timer();
    f.titel.waitElapsed();
    f.view.failingUnloads = 2;
    f.t.prompts.answers = {Answer::Retry, Answer::Retry};

    // Each failure raises a prompt and Retry runs the tick again. Two failures therefore give two
    // messages, the third unload succeeds, and the retries leave ticks at 2.
    EXPECT_NO_THROW(f.titel.Zeit_Timer());

    EXPECT_EQ(f.t.prompts.messages.size(), 2u);
    EXPECT_TRUE(f.titel.unloaded());
    EXPECT_EQ(f.titel.ticks(), 2);
}

TEST(Titel, AbortAfterARetriedTickLeavesTheHandler) {
    TitelFixture f;
    f.titel.Form_Load();
    f.titel.Zeit_Timer();
    f.titel.waitElapsed();
    // Five failures outlast the answers: the first failure is answered with Retry, the second with
    // Abort, and the handler returns after two messages without throwing.
    f.view.failingUnloads = 5;
    f.t.prompts.answers = {Answer::Retry, Answer::Abort};

    EXPECT_NO_THROW(f.titel.Zeit_Timer());

    EXPECT_EQ(f.t.prompts.messages.size(), 2u);
    EXPECT_NE(f.t.prompts.messages[1].text.find("Titelbildes"), std::string::npos);
}

} // namespace
} // namespace zettlix
