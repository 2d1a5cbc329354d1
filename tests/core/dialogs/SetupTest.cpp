// Tests of the settings dialog: which stored values tick the boxes, the forms it writes, and
// the close box storing like "&Ok".
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "dialogs/Setup.h"
#include "fakes/Fakes.h"
#include "runtime/ConfigStore.h"

namespace zettlix {
namespace {

using test::readFile;

// The boxes field uses at() for reads, so asking for a box that Form_Load never set throws and
// fails the test.
class FakeSetupView final : public SetupView {
public:
    std::map<SetupBox, bool> boxes;
    int tab = -1;
    int hidden = 0;

    void selectTab(int index) override { tab = index; }
    bool isChecked(SetupBox box) const override { return boxes.at(box); }
    void setChecked(SetupBox box, bool checked) override { boxes[box] = checked; }
    void hideDialog() override { ++hidden; }
};

// Reads from the default file and section; "<absent>" marks a key that was never written.
std::string stored(const test::TestContext& t, const char* key) {
    return Z_Alles::IniRead(t.ctx, {}, {}, key, "<absent>");
}

TEST(Setup, WithNothingStoredOnlyEmptyNoteMarkingIsTicked) {
    test::TestContext t;
    FakeSetupView view;
    // Starts on tab 1, so Form_Load's switch back to the first tab is visible.
    view.tab = 1;
    zettlix::Setup setup(t.ctx, view);

    setup.Form_Load();

    EXPECT_EQ(view.tab, 0);
    EXPECT_TRUE(view.boxes.at(SetupBox::OptMarkLeere));
    EXPECT_FALSE(view.boxes.at(SetupBox::OptBackcolor));
    EXPECT_FALSE(view.boxes.at(SetupBox::TxtWrap));
}

TEST(Setup, AStoredValueIsOnWhenItsNumberIsNotZero) {
    const struct {
        const char* value;
        bool on;
    } cases[] = {{" 1", true}, {"1", true}, {"2", true}, {"-1", true}, {" 0", false},
                 {"0", false}, {"", false}, {"nein", false}, {"3 Zeilen", true}};
    for (const auto& c : cases) {
        test::TestContext t;
        // The same value goes to all three keys; "WordWrap" is the key behind the TxtWrap box.
        for (const char* key : {"OptMarkLeere", "OptBackcolor", "WordWrap"})
            Z_Alles::IniWrite(t.ctx, {}, {}, key, c.value);
        FakeSetupView view;
        zettlix::Setup setup(t.ctx, view);

        setup.Form_Load();

        EXPECT_EQ(view.boxes.at(SetupBox::OptMarkLeere), c.on) << '"' << c.value << '"';
        EXPECT_EQ(view.boxes.at(SetupBox::OptBackcolor), c.on) << '"' << c.value << '"';
        EXPECT_EQ(view.boxes.at(SetupBox::TxtWrap), c.on) << '"' << c.value << '"';
    }
}

TEST(Setup, OkWritesWordWrapWithALeadingBlankAndTheOthersPlain) {
    test::TestContext t;
    FakeSetupView view;
    zettlix::Setup setup(t.ctx, view);
    setup.Form_Load();
    // Replaces every box after loading, so the written file shows exactly these three states.
    view.boxes = {{SetupBox::OptMarkLeere, false},
                  {SetupBox::OptBackcolor, true},
                  {SetupBox::TxtWrap, true}};

    setup.befOk_Click();

    // Checked in the raw file: only WordWrap keeps a leading blank before its digit. The keys
    // appear in this order under [Zettlix], each ending in CR LF.
    EXPECT_EQ(readFile(t.ctx.dirs.windowsDir / "DIDIDER.INI"),
              "[Zettlix]\r\nOptMarkLeere=0\r\nOptBackcolor=1\r\nWordWrap= 1\r\n");
    EXPECT_EQ(view.hidden, 1);
}

TEST(Setup, ClearedBoxesAreStoredAsZero) {
    test::TestContext t;
    Z_Alles::IniWrite(t.ctx, {}, {}, "WordWrap", " 1");
    Z_Alles::IniWrite(t.ctx, {}, {}, "OptBackcolor", "1");
    FakeSetupView view;
    zettlix::Setup setup(t.ctx, view);
    setup.Form_Load();
    // Clears every box that Form_Load set, including the two stored as on.
    for (auto& [box, on] : view.boxes) on = false;

    setup.befOk_Click();

    EXPECT_EQ(stored(t, "OptMarkLeere"), "0");
    EXPECT_EQ(stored(t, "OptBackcolor"), "0");
    const std::string file = readFile(t.ctx.dirs.windowsDir / "DIDIDER.INI");
    // WordWrap is checked in the raw file because its expected value keeps its leading blank.
    EXPECT_NE(file.find("WordWrap= 0\r\n"), std::string::npos) << file;
}

TEST(Setup, CloseBoxStoresLikeOkAndKeepsTheWindow) {
    test::TestContext t;
    FakeSetupView view;
    zettlix::Setup setup(t.ctx, view);
    setup.Form_Load();
    view.boxes[SetupBox::TxtWrap] = true;

    // true cancels the unload, so the window is only hidden. The boxes are stored just as the Ok
    // button stores them.
    const bool cancelled = setup.Form_QueryUnload();

    EXPECT_TRUE(cancelled);
    EXPECT_EQ(view.hidden, 1);
    // OptMarkLeere is "1" because Form_Load ticks it when nothing is stored, and the test left it
    // ticked.
    EXPECT_EQ(stored(t, "OptMarkLeere"), "1");
    EXPECT_EQ(stored(t, "OptBackcolor"), "0");
    EXPECT_NE(readFile(t.ctx.dirs.windowsDir / "DIDIDER.INI").find("WordWrap= 1\r\n"),
              std::string::npos);
}

} // namespace
} // namespace zettlix
