// How often the real commands of the main window replace each file: a slot switch, a
// Find-again walk and the shut-down replace every file they write exactly once.
#include <gtest/gtest.h>


#include <map>

#include "fakes/FakeMainView.h"
#include "fakes/Fakes.h"
#include "fakes/RenameCounter.h"
#include "runtime/ConfigStore.h"
#include "shell/KeyRouting.h"
#include "shell/Main.h"
#include "MainWindowLogic.h"
#include "support/Cp1252.h"

namespace zettlix {
namespace {
namespace fs = std::filesystem;
using test::FakeMainView;
using test::TestContext;

// A notebook of 50 notes, started; the search text is in note `hitNote` only.
struct Started : test::MainWindowLogic {
    test::RenameCounter renames;

    explicit Started(int hitNote = 0)
        : MainWindowLogic({}, [hitNote](MainWindowLogic& w) {
              fs::create_directories(w.t.ctx.dirs.programDir);
              for (int i = 1; i <= 50; ++i) {
                  test::writeFile(w.file("Zettlix.t" + twoDigits(i)),
                                  i == hitNote ? "Hier ist es: gesucht\r\n"
                                               : "Notiz ohne Treffer\r\n");
              }
          }) {
        // Later than the start, so every stamp of the command differs from the start's.
        t.clock.current = DateTime{2026, 12, 13, 11, 0, 0};
        renames.watch(t.ctx.dirs.programDir);
        renames.watch(t.ctx.dirs.windowsDir);
    }
    std::string stamp(int note, const char* key) {
        return Z_Alles::IniRead(t.ctx, file("Zettlix.inf"), "Note" + twoDigits(note), key, "");
    }
};

// A click on the slot and Ctrl+PgDown, the keys for the next note, alike.
TEST(CommandWrites, ModifiedSlotSwitchReplacesNoteAndNotebookFileOnceEach) {
    for (const bool byKey : {false, true}) {
        Started s;
        s.view.editorWidget.userTypes("x");

        if (byKey) s.main->menuClick(kNextNoteCommand);
        else s.main->OptNotiz_Click(2);

        const auto counts = s.renames.counts();
        // The backup of the note file is copied under a temporary name and renamed too.
        EXPECT_EQ(counts, (std::map<std::string, int>{
                              {"Zettlix.BAK", 1}, {"Zettlix.inf", 1}, {"Zettlix.t01", 1}}))
            << byKey;
        EXPECT_EQ(s.main->state().currentNote, 2);
        EXPECT_EQ(s.stamp(1, "Save"), "13.12.2026 11:00:00");
        EXPECT_EQ(s.stamp(2, "Load"), "13.12.2026 11:00:00");
        EXPECT_EQ(test::readFile(s.file("Zettlix.t01")), "xNotiz ohne Treffer\r\n");
    }
}

TEST(CommandWrites, FindAgainWalkStampsEveryVisitedNoteWithOneReplace) {
    Started s(24);
    s.main->OptNotiz_Click(25);
    s.view.editorWidget.setSelStart(0);
    s.t.clock.current = DateTime{2026, 12, 13, 11, 5, 0};
    s.renames.counts();
    s.main->state().searchText = "g?sucht";
    const auto before = s.renames.counts();

    s.main->menuClick("mnuSucheWdhg");

    auto after = s.renames.counts();
    EXPECT_EQ(after["Zettlix.inf"] - before.at("Zettlix.inf"), 1);
    EXPECT_EQ(s.main->state().currentNote, 24);
    for (int note = 1; note <= 50; ++note) {
        if (note == 25) continue; // the walk starts behind it
        EXPECT_EQ(s.stamp(note, "Load"), "13.12.2026 11:05:00") << note;
    }
}

TEST(CommandWrites, ShutDownReplacesEachFileOnce) {
    Started s;
    s.view.editorWidget.userTypes("x");
    s.main->state().searchText = "Suchwort";

    s.main->PulEnde_Click();

    ASSERT_TRUE(s.view.ended);
    for (const auto& [name, count] : s.renames.counts()) EXPECT_EQ(count, 1) << name;
    EXPECT_EQ(s.renames.counts().count("DIDIDER.INI"), 1u);
    EXPECT_EQ(Z_Alles::IniRead(s.t.ctx, {}, {}, "Suche", ""), "Suchwort");
    EXPECT_EQ(s.stamp(1, "Save"), "13.12.2026 11:00:00");
}

TEST(CommandWrites, StartReplacesTheSettingsAndTheWatchFileOnceEach) {
    TestContext t;
    FakeMainView view;
    view.frame = Rect{120, 480, 2000, 5000};
    test::RenameCounter renames;
    renames.watch(t.ctx.dirs.programDir);
    renames.watch(t.ctx.dirs.windowsDir);
    Main main(t.ctx, view, {});

    main.Form_Load();

    const auto counts = renames.counts();
    EXPECT_EQ(counts.at("DIDIDER.INI"), 1);
    EXPECT_EQ(counts.at("NetWatch.Ini"), 1);
    EXPECT_NE(Z_Alles::IniRead(t.ctx, {}, {}, "Stat_Starts", ""), "");
}

} // namespace
} // namespace zettlix
