// Leaving a note whose save failed or was refused: every command that replaces the note in the
// editor goes through the note store's guard, through the real Main and its commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>

#include "MainWindowLogic.h"
#include "shell/KeyRouting.h"
#include "support/Cp1252.h"

namespace zettlix {
namespace {

using namespace zettlix::literals;
using test::MainWindowLogic;

// How the note in the editor comes to be unsavable, and what the user is told about it.
struct Fault {
    const char* name;
    std::function<void(MainWindowLogic&)> arrange; // after the start, before the command
    std::string typed;                             // what the editor holds then
    std::string reason;                            // the message's first sentence
};

const std::string kLong(NoteStore::kMaxNoteFileBytes + 10, 'x');
const std::string kLongName(250, 'n'); // its note file names are longer than 255 bytes

std::vector<Fault> faults() {
    return {
        {"write fails, Abort",
         [](MainWindowLogic& f) {
             // A directory where the note file belongs: every write of the note fails.
             std::filesystem::create_directory(f.file("Zettlix.t01"));
             f.t.prompts.answers = {Answer::Abort};
             f.view.editorWidget.userTypes("wichtig");
         },
         "wichtig", "Die Notiz konnte nicht gespeichert werden: "},
        {"write fails, Ignore",
         [](MainWindowLogic& f) {
             std::filesystem::create_directory(f.file("Zettlix.t01"));
             f.t.prompts.answers = {Answer::Ignore};
             f.view.editorWidget.userTypes("wichtig");
         },
         "wichtig", "Die Notiz konnte nicht gespeichert werden: "},
        {"starts like a protected note",
         [](MainWindowLogic& f) { f.view.editorWidget.userTypes("..??Preise"); },
         "..??Preise", "Die Notiz beginnt mit »..??« und wurde nicht gespeichert"_cp},
        {"too large",
         [](MainWindowLogic& f) { f.view.editorWidget.setText(kLong); }, kLong,
         "Die Notiz ist zu umfangreich, um gespeichert zu werden."},
    };
}

struct Command {
    const char* name;
    std::function<void(MainWindowLogic&)> run;
};

std::vector<Command> commands() {
    return {
        {"slot click", [](MainWindowLogic& f) { f.main->OptNotiz_Click(5); }},
        {"right click", [](MainWindowLogic& f) { f.main->OptNotiz_MouseDown(5, 2); }},
        {"Ctrl+PgDown", [](MainWindowLogic& f) { f.main->menuClick(kNextNoteCommand); }},
        {"find again",
         [](MainWindowLogic& f) {
             test::writeFile(f.file("Zettlix.t05"), "Suchwort\r\n");
             f.state().searchText = "Suchwort";
             f.main->menuClick("mnuSucheWdhg");
         }},
        {"create notebook",
         [](MainWindowLogic& f) {
             f.dialogs.notebooks = {"Neu"};
             f.main->menuClick("mnuNBanlegen");
         }},
        {"open notebook",
         [](MainWindowLogic& f) {
             f.dialogs.notebooks = {"Anders"};
             f.main->menuClick("mnuNBoeffnen");
         }},
    };
}

TEST(LeaveNote, ANoteThatCannotBeSavedStaysWithItsTextWhateverReplacesIt) {
    for (const Fault& fault : faults()) {
        for (const Command& command : commands()) {
            SCOPED_TRACE(std::string(fault.name) + " / " + command.name);
            MainWindowLogic f;
            int renames = 0;
            f.main->setCommand("PulUmbennen", [&] { ++renames; });
            fault.arrange(f);

            command.run(f);

            EXPECT_EQ(f.state().currentNote, 1);
            EXPECT_EQ(f.view.selectedSlot, 1);
            EXPECT_EQ(f.state().notebookName, "Zettlix");
            EXPECT_EQ(f.view.editorWidget.text(), fault.typed);
            EXPECT_TRUE(f.state().modified);
            EXPECT_EQ(renames, 0);
            EXPECT_EQ(f.dialogs.notebookDialogs, 0);
            EXPECT_FALSE(std::filesystem::exists(f.file("Neu.inf")));
            const auto& shown = f.t.prompts.messages;
            const auto it = std::find_if(shown.begin(), shown.end(), [](const auto& m) {
                return m.title == "Notiz nicht gespeichert";
            });
            ASSERT_NE(it, shown.end());
            const MessageRequest& told = *it;
            EXPECT_EQ(told.text.substr(0, fault.reason.size()), fault.reason);
            EXPECT_NE(told.text.find("Die Notiz bleibt mit Ihren Änderungen geöffnet."_cp),
                      std::string::npos);
            EXPECT_EQ(told.buttons, Buttons::Ok);
            EXPECT_EQ(told.icon, Icon::Exclamation);
        }
    }
}

TEST(LeaveNote, TheUserIsToldWhichErrorKeptTheNote) {
    MainWindowLogic f;
    std::filesystem::create_directory(f.file("Zettlix.t01"));
    f.t.prompts.answers = {Answer::Abort};
    f.view.editorWidget.userTypes("wichtig");

    f.main->OptNotiz_Click(2);

    ASSERT_EQ(f.t.prompts.messages.size(), 2u); // the error report, then why the note stays
    EXPECT_EQ(f.t.prompts.messages[0].buttons, Buttons::AbortRetryIgnore);
    EXPECT_EQ(f.t.prompts.messages[1].text,
              "Die Notiz konnte nicht gespeichert werden: Fehler beim Zugriff auf Pfad/Datei."
              "\r\n\r\nDie Notiz bleibt mit Ihren Änderungen geöffnet."_cp);
}

// A notebook name that the file system cannot hold in a note file name is refused at start,
// so what is typed goes into the notebook opened instead and is saved at the first slot click.
TEST(LeaveNote, ANameTooLongForTheFileSystemKeepsTheTypedText) {
    MainWindowLogic f({"Datei=" + kLongName});
    f.view.editorWidget.userTypes("Text");

    f.main->OptNotiz_Click(2);

    EXPECT_EQ(f.state().notebookName, "Zettlix");
    EXPECT_EQ(test::readFile(f.file("Zettlix.t01")), "Text");
    EXPECT_EQ(f.state().currentNote, 2);
}

TEST(LeaveNote, OnceTheFaultIsGoneTheNextClickSavesAndSwitches) {
    MainWindowLogic f;
    std::filesystem::create_directory(f.file("Zettlix.t01"));
    f.t.prompts.answers = {Answer::Abort};
    f.view.editorWidget.userTypes("wichtig");
    f.main->OptNotiz_Click(2);
    std::filesystem::remove(f.file("Zettlix.t01"));

    f.main->OptNotiz_Click(2);

    EXPECT_EQ(test::readFile(f.file("Zettlix.t01")), "wichtig");
    EXPECT_EQ(f.state().currentNote, 2);
    EXPECT_EQ(f.view.selectedSlot, 2);
    EXPECT_FALSE(f.state().modified);
}

TEST(LeaveNote, QuittingAsksWithTheReasonAndNoKeepsTheProgramRunning) {
    MainWindowLogic f;
    f.view.editorWidget.userTypes("..??Preise");
    f.t.prompts.answers = {Answer::No, Answer::Yes};

    const bool cancelled = f.main->Form_QueryUnload();
    const bool endedAfterNo = f.view.ended;
    f.main->menuClick("PulEnde");

    EXPECT_TRUE(cancelled);
    EXPECT_FALSE(endedAfterNo);
    EXPECT_TRUE(f.view.ended);
    ASSERT_EQ(f.t.prompts.messages.size(), 2u);
    const MessageRequest& question = f.t.prompts.messages[0];
    EXPECT_EQ(question.buttons, Buttons::YesNo);
    EXPECT_EQ(question.defaultButton, 2);
    EXPECT_EQ(question.text.substr(0, 32), "Die Notiz beginnt mit »..??« und"_cp);
    EXPECT_NE(question.text.find("Trotzdem beenden? Die Änderungen kommen dann in eine "
                                 "Rettungsdatei;"_cp),
              std::string::npos);
}

// A locked note that is not opened sends the editor back to note 1; that is no unsaved note.
TEST(LeaveNote, ANoteThatCouldNotBeLoadedIsLeftWithoutAQuestion) {
    MainWindowLogic f;
    test::writeFile(f.file("Zettlix.t04"), std::string(NoteStore::kMaxNoteFileBytes + 1, 'x'));
    f.main->OptNotiz_Click(4);
    const std::size_t shown = f.t.prompts.messages.size();

    f.main->OptNotiz_Click(6);

    EXPECT_EQ(f.state().currentNote, 6);
    EXPECT_EQ(f.t.prompts.messages.size(), shown);
}

} // namespace
} // namespace zettlix
