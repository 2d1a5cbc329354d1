// Rescue files: their names, where they go, that they never replace one another, and the
// message that announces each of them once.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "fakes/Fakes.h"
#include "notebook/Rescue.h"
#include "runtime/ConfigStore.h"
#include "support/Cp1252.h"

namespace zettlix {
namespace {

namespace fs = std::filesystem;
using namespace zettlix::literals;
using test::readFile;
using test::TestContext;

// Masks the mode with 07777 so only permission bits (and setuid, setgid, sticky) stay and the file
// type bits drop out; then 0600 and 0700 compare directly. A failed stat is recorded as a test
// failure, and the zeroed mode is still returned.
unsigned modeOf(const fs::path& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0);
    return st.st_mode & 07777;
}

// Returns an empty list for a missing folder so callers need no check of their own. The names are
// sorted because directory_iterator gives no fixed order.
std::vector<std::string> namesIn(const fs::path& dir) {
    std::vector<std::string> names;
    if (!fs::exists(dir)) return names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// Points XDG_STATE_HOME at a "state" folder inside the test root. Any fallback to the state folder
// then stays inside the temporary tree.
struct RescueFolders : TestContext {
    fs::path state = root.path() / "state";
    RescueFolders() { env.variables["XDG_STATE_HOME"] = state.string(); }
};

// Each case pins the kind's prefix and extension, a two-digit note number and the time with
// hyphens for colons. The third case shows slash, backslash, equals sign, brackets and tab each
// becoming one underscore, so "a/b\\c=[d]\t" turns into "a_b_c__d__" and the result stays a single
// path component.
TEST(Rescue, NameSaysNotebookNoteAndTimeAndIsOneFileName) {
    const DateTime when{2026, 12, 13, 9, 5, 7};
    struct Case {
        Rescue::Kind kind;
        std::string notebook;
        int note;
        std::string name;
    } cases[] = {
        {Rescue::Kind::Text, "Zettlix", 5, "Gerettet Zettlix Notiz 05 2026-12-13 09-05-07.txt"},
        {Rescue::Kind::LockedNote, "Büro"_cp, 12,
         "Gerettet Büro Notiz 12 2026-12-13 09-05-07.t12"_cp},
        {Rescue::Kind::NotRescued, "a/b\\c=[d]\t", 2,
         "Nicht gerettet a_b_c__d__ Notiz 02 2026-12-13 09-05-07.txt"},
    };
    // The name depends only on its arguments; no context or file system is involved.
    for (const Case& c : cases) {
        EXPECT_EQ(Rescue::fileName(c.kind, c.notebook, c.note, when), c.name);
    }
}

// The fake clock does not move between the three writes, so all three want the same base name. The
// suffix counts up from (2), and it skips (3) because a symlink already holds that name.
TEST(Rescue, GoesIntoTheSettingsFolderPrivatelyAndNeverOverAnEarlierRescue) {
    RescueFolders t;
    const std::string text = "Grüße\r\nzweite Zeile\r\n"_cp;
    // A link under the third name is neither replaced nor written through.
    const fs::path elsewhere = t.root.path() / "elsewhere";
    test::writeFile(elsewhere, "fremd");
    const std::string taken = "Gerettet Zettlix Notiz 05 2026-12-13 10-30-15 (3).txt";
    // The link sits in the settings folder under the name the third write would otherwise take, so
    // it must be passed over, not opened.
    fs::create_symlink(elsewhere, t.ctx.dirs.windowsDir / taken);

    const auto first = Rescue::write(t.ctx, Rescue::Kind::Text, "Zettlix", 5, text);
    const auto second = Rescue::write(t.ctx, Rescue::Kind::Text, "Zettlix", 5, "anderes");
    const auto third = Rescue::write(t.ctx, Rescue::Kind::Text, "Zettlix", 5, "dritte");

    // write returns something testable as a boolean that dereferences to the path actually used.
    ASSERT_TRUE(first && second && third);
    EXPECT_EQ(first->parent_path(), t.ctx.dirs.windowsDir);
    EXPECT_EQ(first->filename(), "Gerettet Zettlix Notiz 05 2026-12-13 10-30-15.txt");
    EXPECT_EQ(second->filename(), "Gerettet Zettlix Notiz 05 2026-12-13 10-30-15 (2).txt");
    EXPECT_EQ(third->filename(), "Gerettet Zettlix Notiz 05 2026-12-13 10-30-15 (4).txt");
    EXPECT_EQ(readFile(*first), text);
    EXPECT_EQ(readFile(*second), "anderes");
    EXPECT_EQ(readFile(*third), "dritte");
    EXPECT_EQ(readFile(elsewhere), "fremd");
    // Every rescue is readable and writable by its owner only. Four entries below means three
    // rescues plus the link; a leftover temporary file would make five.
    for (const auto& path : {*first, *second, *third}) EXPECT_EQ(modeOf(path), 0600u);
    // No temporary file of the writes is left beside them.
    EXPECT_EQ(namesIn(t.ctx.dirs.windowsDir).size(), 4u);
}

TEST(Rescue, ASettingsFolderThatTakesNothingSendsItToTheStateFolder) {
    // Runs once with XDG_STATE_HOME and once with only HOME. SCOPED_TRACE labels any failure with
    // the variant.
    for (const bool xdg : {true, false}) {
        SCOPED_TRACE(xdg ? "XDG_STATE_HOME" : "HOME");
        RescueFolders t;
        const fs::path home = t.root.path() / "home";
        if (!xdg) {
            t.env.variables.erase("XDG_STATE_HOME");
            t.env.variables["HOME"] = home.string();
        }
        // With XDG the target is $XDG_STATE_HOME/zettlix; without it, $HOME/.local/state/zettlix.
        const fs::path expected = xdg ? t.state / "zettlix" : home / ".local/state/zettlix";
        // A file where the settings folder belongs: nothing can be created in it.
        fs::remove_all(t.ctx.dirs.windowsDir);
        test::writeFile(t.ctx.dirs.windowsDir, "kein Ordner");

        const auto path = Rescue::write(t.ctx, Rescue::Kind::Text, "Zettlix", 1, "Text");

        ASSERT_TRUE(path);
        EXPECT_EQ(path->parent_path(), expected);
        EXPECT_EQ(readFile(*path), "Text");
        // The state folder is created owner-only (0700), not left at the default umask.
        EXPECT_EQ(modeOf(expected), 0700u);
        EXPECT_EQ(modeOf(*path), 0600u);
    }
}

// Both candidates are regular files, so write reports failure instead of returning a path.
TEST(Rescue, NoFolderTakesItThenNothingIsClaimed) {
    RescueFolders t;
    fs::remove_all(t.ctx.dirs.windowsDir);
    test::writeFile(t.ctx.dirs.windowsDir, "x");
    test::writeFile(t.state, "x");

    EXPECT_FALSE(Rescue::write(t.ctx, Rescue::Kind::Text, "Zettlix", 1, "Text"));
}

TEST(Rescue, AProtectedNoteThatCouldNotBeRescuedLeavesANoticeWithoutItsText) {
    RescueFolders t;

    // A NotRescued write takes the note text but must not store it. The file holds only a notice
    // naming notebook, note and time.
    const auto path = Rescue::write(t.ctx, Rescue::Kind::NotRescued, "Zettlix", 7, "geheim");

    ASSERT_TRUE(path);
    EXPECT_EQ(path->filename(), "Nicht gerettet Zettlix Notiz 07 2026-12-13 10-30-15.txt");
    const std::string notice = readFile(*path);
    EXPECT_EQ(notice.find("geheim"), std::string::npos);
    // Only the first 62 bytes of the CP1252 notice are compared.
    EXPECT_EQ(notice.substr(0, 62),
              "Notiz 07 des Notizblocks »Zettlix« ist mit einem Kennwort geschützt."_cp
                  .substr(0, 62));
    EXPECT_NE(notice.find("am 13.12.2026 um 10:30:15"), std::string::npos);
    // The notice ends with CR LF, like the other text the program writes.
    EXPECT_EQ(notice.substr(notice.size() - 2), "\r\n");
}

// Writes three rescues of different kinds, two in the settings folder and one in the state folder.
// The expected message lists them with a kind-specific remark each, and not in the order they were
// written.
TEST(Rescue, EachRescueIsAnnouncedOnceWithWhereItLies) {
    RescueFolders t;
    fs::remove_all(t.ctx.dirs.windowsDir);
    test::writeFile(t.ctx.dirs.windowsDir, "x");
    // Written while the settings folder is a file, so this rescue lands in the state folder.
    const auto inState = Rescue::write(t.ctx, Rescue::Kind::LockedNote, "Zettlix", 3, "..??x");
    // fs::remove deletes the blocking file and the folder is recreated, so the next two writes go
    // to the settings folder.
    fs::remove(t.ctx.dirs.windowsDir);
    fs::create_directory(t.ctx.dirs.windowsDir);
    const auto inSettings = Rescue::write(t.ctx, Rescue::Kind::Text, "Büro"_cp, 4, "Text");
    // A notice needs no text, so an empty string is passed.
    const auto notice = Rescue::write(t.ctx, Rescue::Kind::NotRescued, "Zettlix", 5, {});
    ASSERT_TRUE(inState && inSettings && notice);

    Rescue::announce(t.ctx);
    // The second call shows nothing: a rescue already announced is not repeated.
    Rescue::announce(t.ctx);

    ASSERT_EQ(t.prompts.messages.size(), 1u);
    const MessageRequest& told = t.prompts.messages[0];
    EXPECT_EQ(told.title, "Gerettete Notizen");
    EXPECT_EQ(told.buttons, Buttons::Ok);
    EXPECT_EQ(told.icon, Icon::Exclamation);
    // Message texts are CP1252, so the native UTF-8 path is converted before the opening guillemet
    // is prefixed.
    const auto shown = [](const fs::path& p) { return "»"_cp + cp1252::fromUtf8(p.native()); };
    EXPECT_EQ(told.text,
              "Zettlix musste beendet werden, als eine Notiz nicht gespeichert werden konnte. "
              "Was in ihr stand, liegt jetzt hier:\r\n\r\n"_cp +
                  shown(*inSettings) + "«\r\n"_cp + shown(*notice) +
                  "« (mit Kennwort geschützt: nicht gerettet)\r\n"_cp + shown(*inState) +
                  "« (verschlüsselt wie die Notizdatei)\r\n\r\n"_cp
                  "Die Notizdateien selbst haben den zuletzt gespeicherten Stand. Wie Sie den "
                  "Text zurückholen, sagt die Anleitung unter »Gerettete Notizen«."_cp);

    // A later rescue is announced alone.
    t.clock.current.minute = 45;
    // The clock moved to minute 45, so this rescue gets a name of its own and is the only one not
    // yet announced.
    const auto later = Rescue::write(t.ctx, Rescue::Kind::Text, "Zettlix", 1, "neu");
    Rescue::announce(t.ctx);
    ASSERT_EQ(t.prompts.messages.size(), 2u);
    // The second message names the new rescue and leaves out the ones already shown.
    EXPECT_NE(t.prompts.messages[1].text.find(shown(*later)), std::string::npos);
    EXPECT_EQ(t.prompts.messages[1].text.find(shown(*inSettings)), std::string::npos);
}

} // namespace
} // namespace zettlix
