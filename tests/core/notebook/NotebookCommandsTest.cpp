// The notebook and note commands: creating (and which files a new notebook under an old name
// removes), opening, describing, deleting, renaming and exporting notes.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>

#include "core/notebook/NoteStoreFixture.h"
#include "notebook/NotebookCommands.h"
#include "runtime/ConfigStore.h"

namespace zettlix::test {
namespace {

namespace fs = std::filesystem;

// Records each notebook dialog call with its mode and preset name and answers from the
// notebookAnswers queue, front first. Once the queue is empty, every further call returns nullopt,
// which the commands take as Cancel. chooseExportPath records the request and runs duringExport
// before it returns exportAnswer, so a test can change the process state while the dialog is open.
class FakeFileDialogs final : public FileDialogs {
public:
    struct NotebookCall {
        NotebookDialogMode mode;
        std::string name;
    };
    std::vector<NotebookCall> notebookCalls;
    // One answer is used per chooseNotebook call, in the order queued; an empty string is a real
    // answer and is different from nullopt.
    std::deque<std::optional<std::string>> notebookAnswers;
    std::vector<SaveFileRequest> exportCalls;
    std::optional<fs::path> exportAnswer;
    // Optional hook that runs inside chooseExportPath before the path is returned; the
    // working-directory test uses it.
    std::function<void()> duringExport;

    std::optional<std::string> chooseNotebook(NotebookDialogMode mode,
                                              const std::string& name) override {
        notebookCalls.push_back({mode, name});
        if (notebookAnswers.empty()) return std::nullopt;
        auto answer = notebookAnswers.front();
        notebookAnswers.pop_front();
        return answer;
    }
    std::optional<fs::path> chooseExportPath(const SaveFileRequest& request) override {
        exportCalls.push_back(request);
        if (duringExport) duringExport();
        return exportAnswer;
    }
};

// Counts SaveLastState calls, so a test can check whether a command saved the program state before
// it showed its dialog, even when the dialog is then cancelled.
class CountingHost final : public NotebookCommandsHost {
public:
    int saves = 0;
    void SaveLastState() override { ++saves; }
};

class NotebookCommandsTest : public NoteStoreFixture {
protected:
    // The commands get the fixture's context, state, view and store together with the two fakes
    // below, so a test can drive them through the same objects it inspects.
    NotebookCommandsTest() : commands(t.ctx, state, view, store, commandsHost, dialogs) {}

    // Selects a slot, loads that note from disk and types text into it, leaving the note modified
    // but unsaved. The create and open tests use this to check that pending edits are written
    // before the dialog appears.
    void openEdited(int note, const std::string& text) {
        state.currentNote = note;
        store.LoadNote();
        type(text);
    }
    std::string ini(const std::string& file, const std::string& section, const std::string& key) {
        return Z_Alles::IniRead(t.ctx, at(file), section, key, "<none>");
    }

    // dialogs and commandsHost are declared before commands, so they are already constructed when
    // commands is given references to them in the constructor.
    FakeFileDialogs dialogs;
    CountingHost commandsHost;
    NotebookCommands commands;
};

// --- create

TEST_F(NotebookCommandsTest, CreateUnderExistingNameStartsEmpty) {
    // The notebook file, a note, a legacy ".p" file and a note whose name is in upper case all
    // belong to the old notebook "Alt".
    put("Alt.inf", "[Allgemein]\r\nInfo=Altes\r\n[Note01]\r\nHeader=Titel\r\n");
    put("Alt.t01", "Text");
    put("ALT.T07", "Sieben");
    put("Alt.p03", "header=x\r\n");
    dialogs.notebookAnswers.push_back("Alt");

    commands.mnuNBanlegen_Click();

    ASSERT_EQ(dialogs.notebookCalls.size(), 1u);
    EXPECT_EQ(dialogs.notebookCalls[0].mode, NotebookDialogMode::Create);
    // The create dialog opens with an empty name, while the open dialog is preset with the current
    // notebook name.
    EXPECT_EQ(dialogs.notebookCalls[0].name, "");
    EXPECT_EQ(state.notebookName, "Alt");
    // Without a description the caption is "Zettlix" followed by the notebook name.
    EXPECT_EQ(view.caption, "Zettlix Alt");
    EXPECT_FALSE(has("Alt.t01"));
    EXPECT_FALSE(has("ALT.T07"));
    EXPECT_FALSE(has("Alt.p03"));
    // The old Note01 header is gone, so the notebook file was started afresh rather than kept.
    EXPECT_EQ(ini("Alt.inf", "Note01", "Header"), "<none>");
    EXPECT_EQ(editorText(), "");
}

// Which files creating notebook N removes: the notebook file and the note and legacy files
// ".t01" to ".p50", the name literal and without regard to case.
struct DeletionCase {
    const char* notebook;
    const char* file;
    // Whether the file is expected to be gone after creating the notebook named `notebook`.
    bool removed;
};

class CreateDeletes : public NotebookCommandsTest,
                      public ::testing::WithParamInterface<DeletionCase> {};

TEST_P(CreateDeletes, OnlyTheNotebooksOwnFiles) {
    const DeletionCase c = GetParam();
    put(c.file, "x");
    dialogs.notebookAnswers.push_back(cp(c.notebook));

    commands.mnuNBanlegen_Click();

    // The notebook and file names are streamed so that a failure shows which case broke.
    EXPECT_EQ(has(c.file), !c.removed) << c.notebook << " / " << c.file;
}

INSTANTIATE_TEST_SUITE_P(
    Files, CreateDeletes,
    ::testing::Values(DeletionCase{"notiz", "notiz.txt", false},
                      DeletionCase{"x", "x.pdf", false},
                      DeletionCase{"x", "x.p01", true},
                      DeletionCase{"x", "x.t50", true},
                      DeletionCase{"x", "x.t51", false},
                      DeletionCase{"x", "x.t00", false},
                      DeletionCase{"x", "x.BAK", false},
                      DeletionCase{"x", "x.t1", false},
                      DeletionCase{"x", "X.INF", true},
                      DeletionCase{"x", "xy.t01", false},
                      DeletionCase{"Zettlix", "ZETTLIX.T07", true},
                      DeletionCase{"A[1]", "A[1].t01", true},
                      DeletionCase{"A[1]", "a[1].P02", true},
                      DeletionCase{"A[1]", "A1.t01", false},
                      DeletionCase{"A[1]", "A].t01", false},
                      DeletionCase{"A*", "AB.t01", false},
                      DeletionCase{"A?", "AB.inf", false},
                      DeletionCase{"Büro", "BÜRO.T02", true}));

TEST_F(NotebookCommandsTest, CreateTouchesNothingOutsideTheProgramDirectory) {
    // A file with a matching name in the parent of the program directory must survive, because
    // removal is limited to the program directory.
    const fs::path outside = program().parent_path() / "Alt.t01";
    writeFile(outside, "fremd");
    // A directory whose name matches the pattern is left in place as well.
    fs::create_directory(at("Alt.t02"));
    dialogs.notebookAnswers.push_back("Alt");

    commands.mnuNBanlegen_Click();

    EXPECT_EQ(readFile(outside), "fremd");
    EXPECT_TRUE(fs::is_directory(at("Alt.t02")));
    fs::remove(outside);
}

// No answer is queued, so the dialog cancels. Even so, the edited note 2 must already be on disk
// and SaveLastState must have run once.
TEST_F(NotebookCommandsTest, CreateSavesTheNoteAndStateBeforeAskingEvenWhenCancelled) {
    openEdited(2, "neu");

    commands.mnuNBanlegen_Click();

    EXPECT_EQ(get("Zettlix.t02"), "neu");
    EXPECT_EQ(commandsHost.saves, 1);
    EXPECT_EQ(state.notebookName, "Zettlix");
    EXPECT_EQ(dialogs.notebookCalls.size(), 1u);
}

TEST_F(NotebookCommandsTest, CreateAndOpenStopWhileTheNoteCannotBeSaved) {
    openEdited(2, "neu");
    // The note file cannot be written while a directory holds its name. One Abort is queued for
    // the save-error prompt of each of the two commands.
    fs::create_directory(at("Zettlix.t02")); // the note file cannot be written
    t.prompts.answers = {Answer::Abort, Answer::Abort};

    commands.mnuNBanlegen_Click();
    commands.mnuNBoeffnen_Click();

    // Neither command reached its dialog or saved the state, and modified stays true because the
    // edit was never stored.
    EXPECT_TRUE(dialogs.notebookCalls.empty());
    EXPECT_EQ(commandsHost.saves, 0);
    EXPECT_TRUE(state.modified);
}

TEST_F(NotebookCommandsTest, CreateIgnoresAnEmptyName) {
    put("Zettlix.t01", "bleibt");
    // An empty name is handled like Cancel: no switch takes place, and the current notebook's
    // files are not deleted.
    dialogs.notebookAnswers.push_back("");

    commands.mnuNBanlegen_Click();

    EXPECT_EQ(state.notebookName, "Zettlix");
    EXPECT_TRUE(has("Zettlix.t01"));
}

// --- open

TEST_F(NotebookCommandsTest, OpenPresetsTheCurrentNameAndOpensTheChoice) {
    // Projekt.inf has a description, so the caption shows that description instead of the program
    // and notebook name.
    put("Projekt.inf", "[Allgemein]\r\nInfo=Mein Projekt\r\n");
    put("Projekt.t01", "Inhalt");
    dialogs.notebookAnswers.push_back("Projekt");

    commands.mnuNBoeffnen_Click();

    ASSERT_EQ(dialogs.notebookCalls.size(), 1u);
    EXPECT_EQ(dialogs.notebookCalls[0].mode, NotebookDialogMode::Open);
    EXPECT_EQ(dialogs.notebookCalls[0].name, "Zettlix");
    EXPECT_EQ(state.notebookName, "Projekt");
    EXPECT_EQ(view.caption, "Mein Projekt");
    // The editor shows the text with a trailing "\r\n", but the file keeps its bytes, so opening
    // does not rewrite the note.
    EXPECT_EQ(editorText(), "Inhalt\r\n");
    EXPECT_EQ(get("Projekt.t01"), "Inhalt");
}

TEST_F(NotebookCommandsTest, OpenCancelledKeepsTheNotebook) {
    // No answer is queued, so the open dialog cancels. The state is still saved once and the host
    // restores nothing.
    state.notebookName = "Projekt";

    commands.mnuNBoeffnen_Click();

    EXPECT_EQ(state.notebookName, "Projekt");
    EXPECT_EQ(commandsHost.saves, 1);
    EXPECT_EQ(host.restoreCount, 0);
}

// Opening is allowed in read-only mode but writes nothing, so no Projekt.inf appears.
TEST_F(NotebookCommandsTest, OpenWorksInReadOnlyMode) {
    state.readOnly = true;
    put("Projekt.t01", "Inhalt");
    dialogs.notebookAnswers.push_back("Projekt");

    commands.mnuNBoeffnen_Click();

    EXPECT_EQ(state.notebookName, "Projekt");
    EXPECT_EQ(editorText(), "Inhalt\r\n");
    EXPECT_FALSE(has("Projekt.inf"));
}

// --- describe

TEST_F(NotebookCommandsTest, DescribeStoresTheAnswerAndShowsIt) {
    store.OpenNotebook();
    t.prompts.inputs.push_back(cp("Einkäufe"));

    commands.mnuNBbeschreiben_Click();

    ASSERT_EQ(t.prompts.inputRequests.size(), 1u);
    const InputRequest& asked = t.prompts.inputRequests[0];
    EXPECT_EQ(asked.title, "Beschreibung");
    EXPECT_EQ(asked.prompt,
              cp("Geben Sie bitte eine Beschreibung für den Notizblock »Zettlix« ein."));
    // The preset is the caption that the notebook shows without a description, as with "Zettlix
    // Alt" above.
    EXPECT_EQ(asked.defaultText, "Zettlix Zettlix");
    EXPECT_EQ(view.caption, cp("Einkäufe"));
    EXPECT_EQ(ini("Zettlix.inf", "Allgemein", "Info"), cp("Einkäufe"));
}

TEST_F(NotebookCommandsTest, DescribeKeepsTheOldDescriptionOnEmptyOrCancel) {
    put("Zettlix.inf", "[Allgemein]\r\nInfo=Alt\r\n");
    store.OpenNotebook();
    // The first call gets an empty answer and the second a cancel. Each call uses one input, and
    // both leave Info=Alt in place.
    t.prompts.inputs = {std::string(), std::nullopt};

    commands.mnuNBbeschreiben_Click();
    commands.mnuNBbeschreiben_Click();

    EXPECT_EQ(view.caption, "Alt");
    EXPECT_EQ(ini("Zettlix.inf", "Allgemein", "Info"), "Alt");
}

// --- delete

TEST_F(NotebookCommandsTest, DeleteAsksAndLeavesNoNoteFileAfterTheNextSave) {
    // FontName is given so the test can later check that it is reset when the notebook is
    // reopened.
    put("Zettlix.inf", "[Note03]\r\nHeader=Einkauf\r\nFontName=Arial\r\n");
    put("Zettlix.t03", "Milch");
    store.OpenNotebook();
    click(3);
    t.prompts.answers.push_back(Answer::Yes);

    commands.PulLoeschen_Click();

    ASSERT_EQ(t.prompts.messages.size(), 1u);
    const MessageRequest& asked = t.prompts.messages[0];
    EXPECT_EQ(asked.title, cp("Notiz löschen"));
    EXPECT_EQ(asked.text, cp("Soll die Notiz »Einkauf« wirklich gelöscht werden?"));
    EXPECT_EQ(asked.buttons, Buttons::YesNo);
    EXPECT_EQ(asked.icon, Icon::Exclamation);
    // After Yes, the editor and the slot caption are cleared and the note is marked modified. The
    // property file is written empty at once, but Zettlix.t03 stays until the next save.
    EXPECT_EQ(editorText(), "");
    EXPECT_EQ(view.slotCaption(3), "");
    EXPECT_TRUE(state.modified);
    EXPECT_EQ(get("Zettlix.p03"), "");

    click(4);
    EXPECT_FALSE(has("Zettlix.t03"));
    EXPECT_EQ(ini("Zettlix.inf", "Note03", "Header"), "");

    // Reopening the notebook resets the deleted note's font to "Courier New" and drops the empty
    // .p03 file.
    store.OpenNotebook();
    EXPECT_EQ(ini("Zettlix.inf", "Note03", "FontName"), "Courier New");
    EXPECT_FALSE(has("Zettlix.p03"));
}

TEST_F(NotebookCommandsTest, DeleteAnsweredNoChangesNothing) {
    put("Zettlix.t01", "bleibt");
    store.OpenNotebook();
    // No must leave the note untouched and must not create a property file.
    t.prompts.answers.push_back(Answer::No);

    commands.PulLoeschen_Click();

    EXPECT_EQ(get("Zettlix.t01"), "bleibt");
    EXPECT_FALSE(has("Zettlix.p01"));
    EXPECT_FALSE(state.modified);
}

TEST_F(NotebookCommandsTest, DeleteThatFailsIsReportedAndAbortKeepsTheNote) {
    put("Zettlix.t01", "bleibt");
    // A directory named like the property file makes writing the empty .p01 fail. Yes confirms the
    // deletion and Abort answers the error prompt, after which the note keeps its text and stays
    // unmodified.
    fs::create_directory(at("Zettlix.p01")); // the property file cannot be written
    store.OpenNotebook();
    t.prompts.answers = {Answer::Yes, Answer::Abort};

    commands.PulLoeschen_Click();

    EXPECT_EQ(get("Zettlix.t01"), "bleibt");
    EXPECT_EQ(editorText(), "bleibt\r\n");
    EXPECT_FALSE(state.modified);
    ASSERT_EQ(t.prompts.messages.size(), 2u);
    EXPECT_NE(t.prompts.messages[1].text.find(cp("beim Löschen der Notiz")), std::string::npos);
}

// --- rename

TEST_F(NotebookCommandsTest, RenameAsksWithTheNumberAndStoresTheHeaderAtTheNextSave) {
    store.OpenNotebook();
    click(5);
    view.setSlotCaption(5, "Alt");
    // The box position comes from view.window. For these values it must be left 3500 and top 3900,
    // which is 2000 and 3000 beyond the first two values.
    view.window = Rect{1500, 900, 9600, 7200};
    // The count is taken before the rename, so the test can check that renaming starts the
    // slot-mark timer exactly once.
    const int timerStarts = view.slotMarkTimerStarts;
    t.prompts.inputs.push_back(std::string("Neu"));

    commands.PulUmbennen_Click();

    ASSERT_EQ(t.prompts.inputRequests.size(), 1u);
    EXPECT_EQ(t.prompts.inputRequests[0].title, "Notiz umbennen");
    EXPECT_EQ(t.prompts.inputRequests[0].prompt, cp("Wie soll die Notiz Nr.5 ab jetzt heißen?"));
    EXPECT_EQ(t.prompts.inputRequests[0].defaultText, "Alt");
    ASSERT_TRUE(t.prompts.inputRequests[0].position.has_value());
    EXPECT_EQ(t.prompts.inputRequests[0].position->left, 3500);
    EXPECT_EQ(t.prompts.inputRequests[0].position->top, 3900);
    EXPECT_EQ(view.slotCaption(5), "Neu");
    EXPECT_EQ(view.info, "Neu");
    EXPECT_TRUE(state.modified);
    EXPECT_EQ(view.slotMarkTimerStarts, timerStarts + 1);

    // The new header reaches Zettlix.inf only when leaving the note saves it.
    click(6);
    EXPECT_EQ(ini("Zettlix.inf", "Note05", "Header"), "Neu");
}

TEST_F(NotebookCommandsTest, RenameCancelledOrEmptyChangesNothing) {
    store.OpenNotebook();
    view.setSlotCaption(1, "Alt");
    // A cancel and then an empty answer, one for each call; neither renames the slot or marks the
    // note modified.
    t.prompts.inputs = {std::nullopt, std::string()};

    commands.PulUmbennen_Click();
    commands.PulUmbennen_Click();

    EXPECT_EQ(view.slotCaption(1), "Alt");
    EXPECT_FALSE(state.modified);
}

// --- export

class ExportTest : public NotebookCommandsTest {
protected:
    // The text is typed without a final line break, so the export can be checked for writing
    // exactly the editor text.
    ExportTest() {
        store.OpenNotebook();
        type("Zeile 1\r\nZeile 2");
    }
};

TEST_F(ExportTest, ConfiguresTheSaveDialog) {
    commands.mnuSpeichernAls_Click();

    ASSERT_EQ(dialogs.exportCalls.size(), 1u);
    const SaveFileRequest& r = dialogs.exportCalls[0];
    EXPECT_EQ(r.title, "Notiz speichern als");
    ASSERT_EQ(r.filters.size(), 2u);
    EXPECT_EQ(r.filters[0], (std::pair<std::string, std::string>{"Texte", "*.txt"}));
    EXPECT_EQ(r.filters[1], (std::pair<std::string, std::string>{"Alles", "*.*"}));
    EXPECT_EQ(r.initialDirectory, program());
    EXPECT_EQ(r.fileName, "notiz.txt");
    // exportAnswer is unset, so the dialog cancels and nothing is written or asked.
    EXPECT_TRUE(t.prompts.messages.empty());
}

TEST_F(ExportTest, WritesTheEditorTextExactlyUnderTheChosenSpelling) {
    TempDir other;
    // The chosen name has mixed case; the file must be created with that spelling, not with the
    // default "notiz.txt".
    dialogs.exportAnswer = other.path() / "Notiz.TXT";

    commands.mnuSpeichernAls_Click();

    EXPECT_EQ(readFile(other.path() / "Notiz.TXT"), "Zeile 1\r\nZeile 2");
    EXPECT_FALSE(fs::exists(other.path() / "notiz.txt"));
}

TEST_F(ExportTest, AnExistingFileIsOnlyOverwrittenAfterOk) {
    TempDir other;
    const fs::path file = other.path() / "a.txt";
    writeFile(file, "alt");
    dialogs.exportAnswer = file;
    // The first call is cancelled at the overwrite question and the second is confirmed. Each
    // question comes with a Question beep, which gives two in total.
    t.prompts.answers = {Answer::Cancel, Answer::Ok};

    commands.mnuSpeichernAls_Click();
    const std::string afterCancel = readFile(file);
    commands.mnuSpeichernAls_Click();

    EXPECT_EQ(afterCancel, "alt");
    EXPECT_EQ(readFile(file), "Zeile 1\r\nZeile 2");
    ASSERT_EQ(t.prompts.messages.size(), 2u);
    const MessageRequest& asked = t.prompts.messages[0];
    EXPECT_EQ(asked.title, "Datei speichern unter");
    EXPECT_EQ(asked.text, cp("Soll die Datei »") + cp(file.c_str()) +
                              cp("« überschrieben werden?"));
    EXPECT_EQ(asked.buttons, Buttons::OkCancel);
    EXPECT_EQ(asked.icon, Icon::Question);
    EXPECT_EQ(std::count(t.sound.beeps.begin(), t.sound.beeps.end(), Beep::Question), 2);
}

TEST_F(ExportTest, AFailedWriteIsReported) {
    // The directory "fehlt" does not exist, so the write fails. Abort answers the
    // Abort/Retry/Ignore error box.
    dialogs.exportAnswer = program() / "fehlt" / "a.txt";
    t.prompts.answers = {Answer::Abort};

    commands.mnuSpeichernAls_Click();

    ASSERT_EQ(t.prompts.messages.size(), 1u);
    EXPECT_NE(t.prompts.messages[0].text.find("beim Speichern der Datei"), std::string::npos);
    EXPECT_EQ(t.prompts.messages[0].buttons, Buttons::AbortRetryIgnore);
}

TEST_F(ExportTest, TheProgramDirectoryIsCurrentAfterwards) {
    TempDir other;
    dialogs.exportAnswer = other.path() / "a.txt";
    // The hook moves the working directory while the dialog is open; the command must return to
    // the program directory afterwards. canonical is used because program() need not be in
    // canonical form.
    dialogs.duringExport = [&] { fs::current_path(other.path()); };

    commands.mnuSpeichernAls_Click();

    EXPECT_EQ(fs::current_path(), fs::canonical(program()));
}

// --- read-only runs

TEST_F(NotebookCommandsTest, ReadOnlyRunsChangeNothing) {
    put("Zettlix.t01", "bleibt");
    state.readOnly = true;
    store.OpenNotebook();
    t.prompts.answers = {Answer::Yes};
    t.prompts.inputs = {std::string("x"), std::string("y")};
    // Every command is given an answer it could use, so only the read-only check can explain why
    // nothing is asked, shown or written.
    dialogs.notebookAnswers.push_back("Zettlix");
    dialogs.exportAnswer = program() / "export.txt";

    commands.mnuNBanlegen_Click();
    commands.mnuNBbeschreiben_Click();
    commands.PulLoeschen_Click();
    commands.PulUmbennen_Click();
    commands.mnuSpeichernAls_Click();

    EXPECT_TRUE(dialogs.notebookCalls.empty());
    EXPECT_TRUE(dialogs.exportCalls.empty());
    EXPECT_TRUE(t.prompts.messages.empty());
    EXPECT_TRUE(t.prompts.inputRequests.empty());
    EXPECT_EQ(get("Zettlix.t01"), "bleibt");
    // Even describing the notebook must not create its .inf file.
    EXPECT_FALSE(has("Zettlix.inf"));
}

} // namespace
} // namespace zettlix::test
