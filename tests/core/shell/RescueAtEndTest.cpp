// Ending without asking (a signal, the end of the session) while the note cannot be saved:
// through the real Main, the typed text goes into a rescue file and the next start says where.
#include <gtest/gtest.h>

#include "MainWindowLogic.h"
#include "support/Cp1252.h"

namespace zettlix {
namespace {

namespace fs = std::filesystem;
using namespace zettlix::literals;
using test::MainWindowLogic;

const std::string kTyped = "Grüße an alle\r\nzweite Zeile"_cp;
const std::string kOld = "alter Stand"_cp;

std::vector<fs::path> filesIn(const fs::path& dir, std::string_view prefix) {
    std::vector<fs::path> out;
    if (!fs::is_directory(dir)) return out;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().filename().native().starts_with(prefix)) out.push_back(entry.path());
    }
    return out;
}

// Every byte anywhere below the test's folders that holds the text.
bool anyFileHolds(const fs::path& root, const std::string& text) {
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        if (test::readFile(entry.path()).find(text) != std::string::npos) return true;
    }
    return false;
}

// The program started again on the same folders, up to its first paint.
void startAgain(MainWindowLogic& f) {
    f.main = std::make_unique<Main>(f.t.ctx, f.view, std::vector<std::string>{});
    f.view.editorWidget.onChange = [&f] { f.main->Text_Change(); };
    f.main->attachServices({f.dialogs, f.collation, f.printers, f.dialogs, f.help});
    f.main->Form_Load();
    f.t.prompts.messages.clear();
    f.main->Form_Paint();
}

// The user's state folder inside the test's folders.
void keepStateInside(MainWindowLogic& m) {
    m.t.env.variables["XDG_STATE_HOME"] = (m.t.root.path() / "state").string();
}

std::vector<fs::path> rescuesOf(MainWindowLogic& m) {
    return filesIn(m.t.ctx.dirs.windowsDir, "Gerettet ");
}

struct RescueAtEnd : ::testing::Test {
    MainWindowLogic f;
    RescueAtEnd() { keepStateInside(f); }
    std::vector<fs::path> rescues() { return rescuesOf(f); }
};

struct Fault {
    const char* name;
    std::function<void(MainWindowLogic&)> arrange; // with the note loaded, before typing
    std::string typed;
};

TEST(RescueAtEndOf, ANoteThatCannotBeSavedPutsItsTypedTextIntoARescueFile) {
    const std::string tooLarge(NoteStore::kMaxNoteFileBytes + 10, 'x');
    const Fault faults[] = {
        {"write fails",
         [](MainWindowLogic& m) {
             // The rename over the note file fails: a folder stands where the file belongs.
             fs::create_directory(m.file("Zettlix.t01"));
             m.t.prompts.answers = {Answer::Abort, Answer::Abort};
         },
         kTyped},
        {"starts like a protected note", {}, "..??" + kTyped},
        {"too large", {}, tooLarge},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.name);
        MainWindowLogic m;
        keepStateInside(m);
        if (fault.arrange) fault.arrange(m);
        else test::writeFile(m.file("Zettlix.t01"), kOld);
        // Typing stops at the editor's limit; a larger text comes in as a whole.
        if (fault.typed.size() > NoteStore::kMaxNoteFileBytes) {
            m.view.editorWidget.setText(fault.typed);
        } else {
            m.view.editorWidget.setSelLength(static_cast<int>(m.view.editorWidget.text().size()));
            m.view.editorWidget.userTypes(fault.typed);
        }
        ASSERT_TRUE(m.state().modified);

        m.main->endProgram(false);

        EXPECT_TRUE(m.view.ended);
        const auto files = rescuesOf(m);
        ASSERT_EQ(files.size(), 1u);
        EXPECT_EQ(files[0].filename(), "Gerettet Zettlix Notiz 01 2026-12-13 10-30-15.txt");
        EXPECT_EQ(test::readFile(files[0]), fault.typed);
        if (!fault.arrange) EXPECT_EQ(test::readFile(m.file("Zettlix.t01")), kOld);
    }
}

TEST_F(RescueAtEnd, ASavedNoteAndAReadOnlyRunLeaveNoRescue) {
    f.view.editorWidget.userTypes("gespeichert");
    f.main->endProgram(false);
    EXPECT_EQ(test::readFile(f.file("Zettlix.t01")), "gespeichert");

    MainWindowLogic readOnly({"readonly"});
    keepStateInside(readOnly);
    test::writeFile(readOnly.file("Zettlix.t01"), kOld);
    readOnly.view.editorWidget.userTypes("..??");
    readOnly.main->endProgram(false);

    EXPECT_TRUE(rescues().empty());
    EXPECT_TRUE(filesIn(readOnly.t.ctx.dirs.windowsDir, "Gerettet ").empty());
}

// F12 on a note that cannot be saved: "Nein" keeps it open and writes nothing; "Ja" ends
// with the changes rescued, as the question says.
TEST_F(RescueAtEnd, EndingAnywayAfterTheQuestionRescuesTheChanges) {
    f.view.editorWidget.userTypes("..??Preise");
    f.t.prompts.answers = {Answer::No, Answer::Yes};

    f.main->menuClick("PulEnde");
    const auto afterNo = rescues();
    f.main->menuClick("PulEnde");

    EXPECT_TRUE(afterNo.empty());
    EXPECT_TRUE(f.view.ended);
    ASSERT_EQ(rescues().size(), 1u);
    EXPECT_EQ(test::readFile(rescues()[0]), "..??Preise");
}

TEST_F(RescueAtEnd, TheNextStartSaysOnceWhereTheTextLies) {
    f.view.editorWidget.userTypes("..??Preise");
    f.main->endProgram(false);
    ASSERT_EQ(rescues().size(), 1u);

    startAgain(f);
    const auto firstStart = f.t.prompts.messages;
    startAgain(f);

    ASSERT_EQ(firstStart.size(), 1u);
    EXPECT_EQ(firstStart[0].title, "Gerettete Notizen");
    EXPECT_NE(firstStart[0].text.find("»"_cp + cp1252::fromUtf8(rescues()[0].native()) + "«"_cp),
              std::string::npos);
    EXPECT_TRUE(f.t.prompts.messages.empty());
}

// Note 2 under a password, its file then made unwritable; the text typed into it.
void typeIntoProtectedNote(MainWindowLogic& m) {
    m.main->OptNotiz_Click(2);
    m.view.editorWidget.userTypes("alt");
    m.t.prompts.inputs = {std::string("geheim"), std::string("geheim")};
    m.main->menuClick("PulKennwortEingeben");
    m.main->OptNotiz_Click(1);
    m.t.prompts.inputs = {std::string("geheim")};
    m.main->OptNotiz_Click(2);
    ASSERT_EQ(m.view.editorWidget.text(), "alt\r\n");
    fs::rename(m.file("Zettlix.t02"), m.file("alt.t02"));
    fs::create_directory(m.file("Zettlix.t02"));
    m.t.prompts.answers = {Answer::Abort, Answer::Abort};
    m.view.editorWidget.setSelLength(5);
    m.view.editorWidget.userTypes(kTyped);
}

TEST_F(RescueAtEnd, AProtectedNoteIsRescuedOnlyAsItsEncipheredNoteFile) {
    typeIntoProtectedNote(f);

    f.main->endProgram(false);

    const auto files = rescues();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].extension(), ".t02");
    EXPECT_EQ(test::readFile(files[0]).substr(0, 4), "..??");
    EXPECT_FALSE(anyFileHolds(f.t.root.path(), kTyped));
    // Copied back as the note file, it opens with the password.
    fs::remove(f.file("Zettlix.t02"));
    fs::copy_file(files[0], f.file("Zettlix.t02"));
    f.t.prompts.inputs = {std::string("geheim")};
    startAgain(f); // it opens on note 2, the last one
    ASSERT_EQ(f.state().currentNote, 2);
    EXPECT_EQ(f.view.editorWidget.text(), kTyped + "\r\n");
}

TEST_F(RescueAtEnd, AProtectedNoteWhoseCipherValuesCannotBeKeptIsNeverWrittenInClear) {
    typeIntoProtectedNote(f);
    // The notebook file cannot be written either (a full or read-only disk).
    fs::rename(f.file("Zettlix.inf"), f.file("alt.inf"));
    fs::create_directory(f.file("Zettlix.inf"));

    f.main->endProgram(false);

    EXPECT_TRUE(f.view.ended);
    EXPECT_TRUE(rescues().empty());
    EXPECT_EQ(filesIn(f.t.ctx.dirs.windowsDir, "Nicht gerettet Zettlix Notiz 02 ").size(), 1u);
    EXPECT_FALSE(anyFileHolds(f.t.root.path(), kTyped));
}

} // namespace
} // namespace zettlix
