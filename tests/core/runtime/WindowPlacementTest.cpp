// Window placement: restoring the main window on the screen and saving its rectangle.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "fakes/FakeMainView.h"
#include "fakes/Fakes.h"
#include "runtime/ConfigStore.h"
#include "runtime/WindowPlacement.h"
#include "support/Cp1252.h"

namespace zettlix {
namespace {

using namespace zettlix::literals;
using test::FakeMainView;
using test::TestContext;

// Stored texts are in the order the keys are written by store(), height first, not in the order of
// a Rect.
struct Stored {
    const char* height;
    const char* width;
    const char* left;
    const char* top;
};

struct RestoreCase {
    const char* what;
    Stored stored; // nullptr: key missing
    // Rect fields are left, top, width, height, as the fresh-system case shows: it is centred at
    // (19200 - 9600) / 2 = 4800 and (14400 - 7200) / 2 = 3600.
    Rect expected;
    bool maximized;
};

void store(const Context& ctx, const Stored& s) {
    // The height key has a non-ASCII letter, so every key goes through the _cp literal to be
    // written as the program reads it.
    const std::pair<std::string, const char*> keys[] = {{"Form_Höhe"_cp, s.height},
                                                        {"Form_Weite"_cp, s.width},
                                                        {"Form_Links"_cp, s.left},
                                                        {"Form_Oben"_cp, s.top}};
    // A null value skips the write, so the key is missing rather than empty.
    for (const auto& [key, value] : keys)
        if (value) Z_Alles::IniWrite(ctx, {}, {}, key, value);
}

// Screen 19200 x 14400 twips (1280 x 960 pixels), window designed 9600 x 7200.
TEST(WindowPlacement, RestoreKeepsTheWindowOnTheScreen) {
    const RestoreCase cases[] = {
        {"fresh system: design size, centred", {nullptr, nullptr, nullptr, nullptr},
         {4800, 3600, 9600, 7200}, false},
        {"stored placement fits", {"6000", "8000", "300", "450"}, {300, 450, 8000, 6000}, false},
        {"height below 2000 becomes the screen's, top 0", {"1500", "8000", "300", "450"},
         {300, 0, 8000, 14400}, false},
        {"right edge past a smaller screen: centred, width kept", {"6000", "8000", "15000", "450"},
         {5600, 450, 8000, 6000}, false},
        {"wider than the screen", {"6000", "25000", "0", "0"}, {0, 0, 19200, 6000}, false},
        {"maximized on Windows: larger than the screen, negative edges",
         {"14580", "19380", "-90", "-90"}, {0, 0, 19200, 14400}, true},
        {"maximized under Qt: a panel's height short of the screen",
         {"13680", "19200", "0", "0"}, {0, 0, 19200, 14400}, true},
        {"a window clearly smaller than the screen stays normal",
         {"12800", "19200", "0", "0"}, {0, 0, 19200, 12800}, false},
        {"non-numeric text: sizes too small, edges at 0", {"abc", "x", "y", "z"},
         {0, 0, 19200, 14400}, true},
        {"non-numeric edges of a normal window are 0", {"6000", "8000", "links", "oben"},
         {0, 0, 8000, 6000}, false},
    };
    // Each case gets its own context and view, so no key stored by an earlier case reaches a later
    // one.
    for (const RestoreCase& c : cases) {
        TestContext t;
        FakeMainView view;
        store(t.ctx, c.stored);

        // An empty suffix reads the plain keys such as Form_Weite.
        Z_Alles::RestoreWindowPlacement(t.ctx, view, "");

        SCOPED_TRACE(c.what);
        EXPECT_EQ(view.state == WindowState::Maximized, c.maximized);
        // A maximized window's rectangle is not checked; the expected one only records where the
        // case ends up.
        if (!c.maximized) {
            EXPECT_DOUBLE_EQ(view.window.left, c.expected.left);
            EXPECT_DOUBLE_EQ(view.window.top, c.expected.top);
            EXPECT_DOUBLE_EQ(view.window.width, c.expected.width);
            EXPECT_DOUBLE_EQ(view.window.height, c.expected.height);
        }
        // Every restore, whatever it decides, processes pending events exactly once.
        EXPECT_EQ(view.processEventsCount, 1);
    }
}

TEST(WindowPlacement, RestoreReadsTheKeysWithTheSuffix) {
    TestContext t;
    FakeMainView view;
    // The suffix is appended to each key name, so only Form_Weite2 is seen with suffix "2".
    Z_Alles::IniWrite(t.ctx, {}, {}, "Form_Weite2", "5000");

    Z_Alles::RestoreWindowPlacement(t.ctx, view, "2");

    EXPECT_DOUBLE_EQ(view.window.width, 5000);
}

TEST(WindowPlacement, SaveWritesTheOuterRectangleInTwips) {
    TestContext t;
    FakeMainView view;
    MainState state;
    // Left 1234.4 is written as 1234 and top 567.6 as 568, so saving rounds to whole twips.
    view.window = Rect{1234.4, 567.6, 9600, 7200};

    Z_Alles::SaveWindowPlacement(t.ctx, state, view);

    const std::string ini = test::readFile(t.ctx.dirs.windowsDir / "DIDIDER.INI");
    EXPECT_EQ(ini, "[Zettlix]\r\nForm_Höhe=7200\r\nForm_Weite=9600\r\nForm_Links=1234\r\n"
                   "Form_Oben=568\r\n"_cp);
}

TEST(WindowPlacement, MaximizedWindowIsSavedAtLeastScreenSizedAndReopensMaximized) {
    TestContext t;
    FakeMainView view;
    MainState state;
    view.state = WindowState::Maximized;
    // The height is a panel of 720 twips short of the 14400 screen. It is saved as 14400, so the
    // restore sees a screen-sized window and maximizes again.
    view.window = Rect{0, 0, 19200, 13680};

    Z_Alles::SaveWindowPlacement(t.ctx, state, view);
    FakeMainView next;
    Z_Alles::RestoreWindowPlacement(t.ctx, next, "");

    EXPECT_EQ(Z_Alles::IniRead(t.ctx, {}, {}, "Form_Höhe"_cp, ""), "14400");
    EXPECT_EQ(next.state, WindowState::Maximized);
}

TEST(WindowPlacement, MinimizedOrReadOnlyLeavesTheStoredValues) {
    for (bool readOnly : {false, true}) {
        TestContext t;
        FakeMainView view;
        MainState state;
        state.readOnly = readOnly;
        view.state = readOnly ? WindowState::Normal : WindowState::Minimized;
        // Both a minimized window and a read-only notebook must leave this width and write no
        // Form_Links.
        Z_Alles::IniWrite(t.ctx, {}, {}, "Form_Weite", "7000");

        Z_Alles::SaveWindowPlacement(t.ctx, state, view);

        EXPECT_EQ(Z_Alles::IniRead(t.ctx, {}, {}, "Form_Weite", ""), "7000");
        EXPECT_EQ(Z_Alles::IniRead(t.ctx, {}, {}, "Form_Links", "none"), "none");
    }
}

// Client sizes for an outer size of 720 x 540 under a frame that adds 2 x 25 (openbox).
TEST(WindowPlacement, OuterSizeTakesOffTheFrameOnceTheWindowIsFramed) {
    using Z_Alles::PixelSize;
    // With a frame of 2 x 25, the client of a 720 x 540 outer size is 718 x 515.
    constexpr PixelSize outer{720, 540};
    constexpr PixelSize none{0, 0};
    constexpr PixelSize frame{2, 25};
    struct Case {
        const char* what;
        PixelSize frameAtRequest;
        std::vector<std::pair<PixelSize, bool>> events; // frame, normal state
        PixelSize clientAtRequest;
        std::vector<std::optional<PixelSize>> expected;
    };
    // frameKnown answers a client size at most once per request. In the first case it answers at
    // the first event with a frame, and after that it answers nothing. A window that is not in the
    // normal state at that event gets nothing, then or later.
    const Case cases[] = {
        {"framed after mapping: once, at the first event with a frame", none,
         {{none, true}, {frame, true}, {frame, true}}, outer,
         {std::nullopt, PixelSize{718, 515}, std::nullopt}},
        {"frame known already: taken off at once", frame, {{frame, true}}, {718, 515},
         {std::nullopt}},
        {"no window manager: the client is the outer size", none, {{none, true}, {none, true}},
         outer, {std::nullopt, std::nullopt}},
        {"maximized before the frame came: left as the window manager made it", none,
         {{frame, false}, {frame, true}}, outer, {std::nullopt, std::nullopt}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Z_Alles::OuterSizeRequest request;

        // When the frame is already known, the frame is taken off here and no later event resizes.
        const PixelSize client = request.request(outer, c.frameAtRequest);

        EXPECT_EQ(client, c.clientAtRequest);
        for (std::size_t i = 0; i < c.events.size(); ++i)
            EXPECT_EQ(request.frameKnown(c.events[i].first, c.events[i].second), c.expected[i])
                << "event " << i;
    }
}

TEST(WindowPlacement, ValReadsTheLeadingNumber) {
    const std::pair<const char*, double> cases[] = {
        {"", 0},     {"abc", 0},   {" 1", 1},     {"-90", -90},  {"12.5", 12.5},
        {"1 2", 12}, {"7x", 7},    {"1e3", 1000}, {"-", 0},      {".5", 0.5},
        {"+3", 3},   {"12,5", 12}, {"1E", 1},     {"  -2D2", -200}};
    // Val skips blanks even between digits ("1 2" gives 12) and stops at the first other character
    // ("12,5" gives 12). It reads E or D as an exponent ("-2D2" gives -200), and an exponent
    // without digits is dropped ("1E" gives 1).
    for (const auto& [text, value] : cases) EXPECT_DOUBLE_EQ(Z_Alles::Val(text), value) << text;
}

} // namespace
} // namespace zettlix
