// Tests of the tips window's logic: the choice of a tip, the "Zuletzt" history, the empty
// state, the shown text, the "AutoTip" switch and the default tips file.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "dialogs/Tips.h"
#include "fakes/Fakes.h"
#include "runtime/BuildVersion.h"
#include "runtime/ConfigStore.h"
#include "runtime/RandomSource.h"
#include "support/Cp1252.h"

namespace zettlix {
namespace {

using namespace zettlix::literals;
using test::TestContext;

// Starts with non-empty caption and heading, so a test can tell whether Tips replaced them or left
// them alone.
class FakeTipsView final : public TipsView {
public:
    std::string caption = "Willkommen";
    std::string heading = "Wussten Sie schon...";
    std::string tip;
    bool nextEnabled = true;
    bool autoTipChecked = false;
    bool hidden = false;

    void setCaption(const std::string& text) override { caption = text; }
    void setHeading(const std::string& text) override { heading = text; }
    void setTip(const std::string& text) override { tip = text; }
    void setNextEnabled(bool enabled) override { nextEnabled = enabled; }
    void setAutoTipChecked(bool checked) override { autoTipChecked = checked; }
    void hideWindow() override { hidden = true; }
};

// Hands out the scripted numbers, then the fallback for ever.
class ScriptedRandom final : public RandomSource {
public:
    // Scripted values are used front first. drawn counts every next() call, fallback draws
    // included, and every seed is recorded.
    std::deque<double> values;
    double fallback = 0.0;
    std::vector<double> seeds;
    int drawn = 0;

    void seed(double s) override { seeds.push_back(s); }
    double next() override {
        ++drawn;
        if (values.empty()) return fallback;
        const double v = values.front();
        values.pop_front();
        return v;
    }
};

struct TipsFixture {
    TestContext t;
    FakeTipsView view;
    ScriptedRandom random;
    Tips tips{t.ctx, view, random};

    std::filesystem::path file() const { return t.ctx.dirs.programDir / "Tips.Inf"; }
    void put(std::string_view key, std::string_view value) {
        Z_Alles::IniWrite(t.ctx, file(), "Tips", key, value);
    }
    std::string get(std::string_view key) {
        return Z_Alles::IniRead(t.ctx, file(), "Tips", key, "<absent>");
    }
    // The stored line as written (reading through the store would drop the leading blank).
    std::string autoTip() {
        const auto ini = t.ctx.dirs.windowsDir / "DIDIDER.INI";
        if (!std::filesystem::exists(ini)) return "<absent>";
        const std::string bytes = test::readFile(ini);
        const auto at = bytes.find("AutoTip=");
        if (at == std::string::npos) return "<absent>";
        // 8 is the length of "AutoTip=", so begin is the value's first character.
        const auto begin = at + 8;
        // If no CR follows, npos - begin covers the rest of the file.
        return bytes.substr(begin, bytes.find('\r', begin) - begin);
    }
    // Tips 1..count, each "Tip n".
    void writeTips(int count) {
        put("Anzahl", std::to_string(count));
        for (int i = 1; i <= count; ++i) put(tips::tipKey(i), "Tip " + std::to_string(i));
    }
    // The random number that picks tip k of n: int(r * (n - 0.5)) + 1 = k.
    static double pick(int k, int n) { return (k - 0.5) / (n - 0.5); }
};

TEST(Tips, SkipsRecentTipsAndCutsTheHistoryForFewTips) {
    TipsFixture f;
    f.writeTips(3);
    f.put("Zuletzt", ".0001.0002");
    // Tips 1 and 2 are in the history and are drawn again, then tip 3 is accepted: three draws.
    f.random.values = {TipsFixture::pick(1, 3), TipsFixture::pick(2, 3), TipsFixture::pick(3, 3)};

    f.tips.Form_Load();

    EXPECT_EQ(f.tips.shownTip(), 3);
    EXPECT_EQ(f.view.tip, "Tip 3.");
    // The new tip goes first, and the expected histories fit one fewer entry than there are tips,
    // at most ten: 3 tips keep two entries, so ".0002" falls off.
    EXPECT_EQ(f.get("Zuletzt"), ".0003.0001");
    EXPECT_EQ(f.random.drawn, 3);
}

TEST(Tips, KeepsTheLastTenAndNeverShowsThemWithManyTips) {
    TipsFixture f;
    f.writeTips(12);
    const std::string lastTen = ".0001.0002.0003.0004.0005.0006.0007.0008.0009.0010";
    f.put("Zuletzt", lastTen);
    // The first ten draws hit the ten recent tips and are all rejected; the eleventh draw gives
    // tip 11.
    for (int k = 1; k <= 10; ++k) f.random.values.push_back(TipsFixture::pick(k, 12));
    f.random.values.push_back(TipsFixture::pick(11, 12));

    f.tips.Form_Load();

    EXPECT_EQ(f.tips.shownTip(), 11);
    // Tip 11 goes in front and the oldest entry ".0010" drops: 5 + 45 = 50 characters, ten
    // entries.
    EXPECT_EQ(f.get("Zuletzt"), ".0011" + lastTen.substr(0, 45));
    EXPECT_EQ(f.get("Zuletzt").size(), 50u);
}

TEST(Tips, NeverShowsAnAbsentTip) {
    TipsFixture f;
    f.writeTips(3);
    f.put("Anzahl", "4"); // Tip0004 is absent
    // pick(4, 4) = 1.0 gives int(3.5) + 1 = 4, which is counted but absent, twice; pick(2, 4) =
    // 1.5 / 3.5 then gives int(1.5) + 1 = 2.
    f.random.values = {TipsFixture::pick(4, 4), TipsFixture::pick(4, 4), TipsFixture::pick(2, 4)};

    f.tips.befNext_Click();

    EXPECT_EQ(f.tips.shownTip(), 2);
    EXPECT_EQ(f.view.tip, "Tip 2.");
}

TEST(Tips, TakesTipOneAfterTheTriesRunOutWhenNoTipExists) {
    TipsFixture f;
    f.put("Anzahl", "5");
    // With 5 tips, 0.5 gives int(0.5 * 4.5) + 1 = int(2.25) + 1 = 3. No tip text exists, so every
    // draw fails until the tries run out.
    f.random.fallback = 0.5;

    f.tips.befNext_Click();

    EXPECT_EQ(f.tips.shownTip(), 1);
    EXPECT_EQ(f.view.tip, "");
    EXPECT_EQ(f.random.drawn, tips::kMaxTries);
    EXPECT_EQ(f.get("Zuletzt"), ".0001.0000"); // within the twenty characters kept for 5 tips
}

TEST(Tips, ASingleTipKeepsNoHistoryAndComesAgain) {
    TipsFixture f;
    f.writeTips(1);

    // With a single tip there is nothing else to pick, so each click takes one draw and shows tip
    // 1 again.
    f.tips.befNext_Click();
    f.tips.befNext_Click();

    EXPECT_EQ(f.tips.shownTip(), 1);
    EXPECT_EQ(f.get("Zuletzt"), "");
    EXPECT_EQ(f.random.drawn, 2);
}

TEST(Tips, SeedsFromTheTimerForEveryTip) {
    TipsFixture f;
    f.writeTips(2);
    f.t.clock.fractionOfSecond = 0.25;

    f.tips.befNext_Click();

    ASSERT_EQ(f.random.seeds.size(), 1u);
    // The expected seed is the time of day 10:30:15 as seconds, 37815, plus the 0.25 fraction set
    // here.
    EXPECT_DOUBLE_EQ(f.random.seeds[0], 10 * 3600 + 30 * 60 + 15 + 0.25);
}

TEST(Tips, HeadingAndCaptionComeFromTheFileWithTheirDefaults) {
    TipsFixture f;
    f.writeTips(2);

    f.tips.befNext_Click();

    EXPECT_EQ(f.view.heading, "???");
    EXPECT_EQ(f.view.caption, "Willkommen");

    f.put("Frage", "Wussten Sie schon...");
    f.put("Header", "Tip des Tages");

    f.tips.befNext_Click();

    EXPECT_EQ(f.view.heading, "Wussten Sie schon...");
    EXPECT_EQ(f.view.caption, "Tip des Tages");
}

TEST(Tips, ShowsTheStoredTextWithBreaksAddressAndFullStop) {
    const struct {
        const char* stored;
        std::string shown;
    } cases[] = {
        {"Ein Tip", "Ein Tip."},
        {"Ein Ausruf!", "Ein Ausruf!"},
        {"Eine Frage?", "Eine Frage?"},
        {"Ein Satz.", "Ein Satz."},
        {"   umrahmt   ", "umrahmt."},
        {"Eins~Zwei", "Eins\r\n\r\nZwei."},
        {"Eins~~Zwei!", "Eins\r\n\r\n\r\n\r\nZwei!"},
        {"Siehe {URL}", "Siehe https://zettlix.example.org."},
        {"Siehe {url} und {URL}!",
         "Siehe https://zettlix.example.org und https://zettlix.example.org!"},
        {"Endet mit Absatz~", "Endet mit Absatz\r\n\r\n."},
        {"", ""},
        {"   ", ""},
    };
    // The cases show the rules: outer blanks are trimmed, "." is added unless the text ends in
    // "!", "?" or ".", each "~" becomes a blank line, "{URL}" is replaced in any letter case, and
    // an empty or blank tip stays empty.
    for (const auto& c : cases) {
        EXPECT_EQ(tips::displayText(c.stored), c.shown) << c.stored;
    }
}

TEST(Tips, WithoutTipsFileShowsTheEmptyStateAndSwitchesAutoTipOff) {
    TipsFixture f;

    // No tips file exists in the program directory.
    f.tips.Form_Load();

    EXPECT_EQ(f.view.heading, "Keine Tips gefunden !");
    EXPECT_EQ(f.view.tip, "");
    EXPECT_FALSE(f.view.nextEnabled);
    EXPECT_FALSE(f.view.autoTipChecked);
    EXPECT_EQ(f.autoTip(), " 0");
    EXPECT_EQ(f.tips.shownTip(), 0);
    EXPECT_FALSE(std::filesystem::exists(f.file())) << "the empty state writes no tips file";
}

TEST(Tips, NoTipsCountedIsTheEmptyStateToo) {
    // A count that is zero, negative or not a number gives the empty state, even though Tip 1
    // exists.
    for (const char* count : {"0", "-3", "keine"}) {
        TipsFixture f;
        f.put(tips::tipKey(1), "Ein Tip");
        f.put("Anzahl", count);

        f.tips.Form_Load();

        EXPECT_EQ(f.view.heading, "Keine Tips gefunden !") << count;
        EXPECT_EQ(f.autoTip(), " 0") << count;
        // The empty state writes no "Zuletzt" history.
        EXPECT_EQ(f.get("Zuletzt"), "<absent>") << count;
    }
}

TEST(Tips, LoadTicksTheBoxFromAutoTipAndTheBoxStoresItWithALeadingBlank) {
    TipsFixture on;
    on.writeTips(2);

    // With nothing stored, AutoTip counts as on: the box is ticked and " 1" is written with its
    // leading blank.
    on.tips.Form_Load();

    EXPECT_TRUE(on.view.autoTipChecked);
    EXPECT_EQ(on.autoTip(), " 1");

    // Unticking stores " 0" at once, without waiting for the window to close.
    on.tips.strgAutoTip_Click(false);

    EXPECT_EQ(on.autoTip(), " 0");
    EXPECT_FALSE(on.tips.autoTipChecked());

    TipsFixture off;
    off.writeTips(2);
    Z_Alles::IniWrite(off.t.ctx, {}, {}, "AutoTip", "0");

    off.tips.Form_Load();

    EXPECT_FALSE(off.view.autoTipChecked);
    // A stored "0" only unticks the box; Form_Load leaves the stored text as it was, without
    // adding a blank.
    EXPECT_EQ(off.autoTip(), "0");
}

TEST(Tips, CloseBoxHidesLikeTheCloseButton) {
    TipsFixture f;

    // true cancels the unload, so the window is hidden as the close button does.
    const bool cancelled = f.tips.Form_QueryUnload();

    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(f.view.hidden);
}

TEST(Tips, FindsATipsFileCopiedInCapitals) {
    TipsFixture f;
    // Only an upper-case "TIPS.INF" exists; _cp turns the literal into Windows-1252 bytes.
    test::writeFile(f.t.ctx.dirs.programDir / "TIPS.INF",
                    "[Tips]\r\nAnzahl=1\r\nTip0001=Groß geschrieben\r\n"_cp);

    f.tips.Form_Load();

    EXPECT_EQ(f.view.tip, "Groß geschrieben."_cp);
    EXPECT_FALSE(std::filesystem::exists(f.file())) << "no second file in another spelling";
}

TEST(DefaultTips, InstallsTheResourceCopyOnlyIntoAProgramDirectoryWithout) {
    TestContext t;
    const std::string bytes = "[Tips]\r\nAnzahl=1\r\nTip0001=Vorgabe\r\n";
    test::writeFile(t.ctx.dirs.systemDir / "Tips.Inf", bytes);

    // false means no error; the resource copy arrives in the program directory byte for byte.
    EXPECT_FALSE(tips::installDefaultTips(t.ctx));

    EXPECT_EQ(test::readFile(t.ctx.dirs.programDir / "Tips.Inf"), bytes);

    // An existing Tips.Inf is kept even though it holds no tips.
    test::writeFile(t.ctx.dirs.programDir / "Tips.Inf", "[Tips]\r\nZuletzt=.0001\r\n");
    EXPECT_FALSE(tips::installDefaultTips(t.ctx));
    EXPECT_EQ(test::readFile(t.ctx.dirs.programDir / "Tips.Inf"), "[Tips]\r\nZuletzt=.0001\r\n");
}

TEST(DefaultTips, LeavesAUsersCopyInOtherSpellingAlone) {
    TestContext t;
    test::writeFile(t.ctx.dirs.systemDir / "Tips.Inf", "[Tips]\r\nAnzahl=1\r\n");
    test::writeFile(t.ctx.dirs.programDir / "tips.inf", "eigene");

    // A file whose name differs only in letter case counts as existing, so nothing is copied
    // beside it.
    tips::installDefaultTips(t.ctx);

    EXPECT_EQ(test::readFile(t.ctx.dirs.programDir / "tips.inf"), "eigene");
    EXPECT_FALSE(std::filesystem::exists(t.ctx.dirs.programDir / "Tips.Inf"));
}

TEST(DefaultTips, MissingResourceIsReportedAndWritesNothing) {
    TestContext t;

    // true reports the missing resource, and the program directory stays empty.
    EXPECT_TRUE(tips::installDefaultTips(t.ctx));

    EXPECT_TRUE(std::filesystem::is_empty(t.ctx.dirs.programDir));
}

// The tips file the program ships: read through the configuration store as the window reads it.
TEST(DefaultTips, ShippedFileHoldsAtLeastThirtyTipsInTheDocumentedLayout) {
    TestContext t;
    t.ctx.dirs.systemDir = ZETTLIX_SOURCE_RESOURCES;
    // Installs first, so the rest of the test reads the copy under the program directory as the
    // window would.
    ASSERT_FALSE(tips::installDefaultTips(t.ctx));
    const auto file = t.ctx.dirs.programDir / "Tips.Inf";
    const std::string raw = test::readFile(file);
    auto read = [&](const std::string& key) {
        return Z_Alles::IniRead(t.ctx, file, "Tips", key, "");
    };

    // std::stoi throws if "Anzahl" is not a number, which fails the test.
    const int count = std::stoi(read("Anzahl"));

    EXPECT_GE(count, 30);
    EXPECT_FALSE(read("Frage").empty());
    EXPECT_FALSE(read("Header").empty());
    // The key after the last counted tip must be empty, so no tip lies beyond the count.
    EXPECT_TRUE(read(tips::tipKey(count + 1)).empty()) << "Anzahl counts every tip";
    for (int k = 1; k <= count; ++k) {
        const std::string tip = read(tips::tipKey(k));
        EXPECT_FALSE(tip.empty()) << k;
        // A longer value would be cut by the configuration store's read buffer.
        EXPECT_LT(tip.size(), 249u) << k;
        EXPECT_EQ(tip.find("~/"), std::string::npos) << "a \"~\" is a paragraph break: " << k;
    }
    for (std::size_t i = 0; i < raw.size(); ++i) {
        // Every line feed must follow a carriage return.
        if (raw[i] == '\n') ASSERT_TRUE(i > 0 && raw[i - 1] == '\r') << "CR LF at byte " << i;
    }
    // A round trip through UTF-8 must give back the same bytes, so every byte has a Windows-1252
    // meaning.
    EXPECT_EQ(cp1252::fromUtf8(cp1252::toUtf8(raw)), raw);
    EXPECT_NE(raw.find("Tip des Tages"), std::string::npos);
    EXPECT_NE(raw.find("\xfc"), std::string::npos) << "umlauts stored as Windows-1252";
}

TEST(DefaultTips, ShippedFileWorksInTheWindow) {
    TipsFixture f;
    f.t.ctx.dirs.systemDir = ZETTLIX_SOURCE_RESOURCES;
    ASSERT_FALSE(tips::installDefaultTips(f.t.ctx));
    // One value for the tip picked by Form_Load and one for the tip picked by the click.
    f.random.values = {0.3, 0.6};

    f.tips.Form_Load();
    f.tips.befNext_Click();

    EXPECT_EQ(f.view.heading, "Wussten Sie schon...");
    EXPECT_FALSE(f.view.tip.empty());
    EXPECT_TRUE(f.view.nextEnabled);
    // The history lists the newest tip first.
    EXPECT_EQ(f.get("Zuletzt"), ".0026.0013.0000");
}

} // namespace
} // namespace zettlix
