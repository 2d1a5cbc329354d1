// SaveNote: the note file and its section as the Windows program writes them, the backup,
// empty notes, the size limit and failing writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core/notebook/NoteStoreFixture.h"
#include "runtime/ConfigStore.h"

namespace zettlix::test {
namespace {

// The fixture's edit helper selects the whole loaded text and types over it, which sets the flag
// through the change event.
class SaveNote : public NoteStoreFixture {
protected:
    // A loaded note that the user has edited to the given text.
    void edit(int note, const std::string& text) {
        state.currentNote = note;
        store.LoadNote();
        view.editorWidget.setSelStart(0);
        view.editorWidget.setSelLength(static_cast<int>(editorText().size()));
        type(text);
    }
    std::string ini(const std::string& section, const std::string& key) {
        return Z_Alles::IniRead(t.ctx, at("Zettlix.inf"), section, key, "<none>");
    }
};

// Prompts that run an action when the error report shows, then answer it.
struct ActingPrompts final : Prompts {
    std::function<void()> action;
    std::vector<Answer> answers;
    std::vector<MessageRequest> shown;
    Answer message(const MessageRequest& request) override {
        shown.push_back(request);
        if (action) action();
        Answer a = answers.front();
        answers.erase(answers.begin());
        return a;
    }
    std::optional<std::string> input(const InputRequest&) override { return {}; }
};

// The file name comes from notebookName. The text is written in CP1252 bytes, and on save its
// trailing blanks stay. Header and font name are trimmed, the size uses a comma, and CrsrPos is
// the caret. kSystemWindow is written as the signed value shown.
TEST_F(SaveNote, WritesNoteFileAndSectionByteForByteAsWindowsDoes) {
    state.notebookName = cp("Büro");
    state.currentNote = 7;
    state.modified = true;
    view.editorWidget.field.setText(cp("Grüße\r\n\r\nEnde  \r\n"));
    view.editorWidget.setSelStart(3);
    view.editorWidget.m_font = {"Arial ", 9.75f, true};
    view.editorWidget.m_foreColor = 255;
    view.editorWidget.m_backColor = kSystemWindow;
    view.setSlotCaption(7, " Titel ");

    store.SaveNote();

    EXPECT_EQ(get("Büro.t07"), "Gr\xfc\xdf" "e\r\n\r\nEnde  \r\n");
    EXPECT_EQ(get("Büro.inf"), "[Note07]\r\n"
                               "Header=Titel\r\n"
                               "FontName=Arial\r\n"
                               "FontSize=9,75\r\n"
                               "FontBold=True\r\n"
                               "ForeColor=255\r\n"
                               "BackColor=-2147483643\r\n"
                               "CrsrPos=3\r\n"
                               "Save=13.12.2026 10:30:15\r\n"
                               "Vers=8.020000\r\n");
    EXPECT_FALSE(state.modified);
    EXPECT_FALSE(has("Büro.BAK"));
    EXPECT_EQ(t.pointer.pointer, Pointer::Default);
}

TEST_F(SaveNote, FontSizeAndBoldAreWrittenInTheFileForms) {
    struct Case {
        float size;
        bool bold;
        const char* sizeText;
        const char* boldText;
    };
    // Whole sizes are written without decimals, others with a decimal comma. Bold is written as
    // "True" or "False".
    const Case cases[] = {{12.0f, false, "12", "False"}, {10.5f, true, "10,5", "True"},
                          {8.25f, false, "8,25", "False"}};
    state.currentNote = 1;

    for (const Case& c : cases) {
        state.modified = true;
        view.editorWidget.field.setText("x");
        view.editorWidget.m_font.size = c.size;
        view.editorWidget.m_font.bold = c.bold;
        store.SaveNote();

        EXPECT_EQ(ini("Note01", "FontSize"), c.sizeText);
        EXPECT_EQ(ini("Note01", "FontBold"), c.boldText);
    }
}

// Any one guard is enough to stop the save: a clear flag, read-only mode, or a load in progress.
TEST_F(SaveNote, DoesNothingWithoutFlagInReadOnlyModeOrWhileLoading) {
    struct Case {
        const char* what;
        std::function<void(MainState&)> arrange;
    };
    const Case cases[] = {
        {"flag clear", [](MainState& s) { s.modified = false; }},
        {"read-only", [](MainState& s) { s.readOnly = true; }},
        {"loading", [](MainState& s) { ++s.loading; }},
    };

    for (const Case& c : cases) {
        // A fresh state and store per case keep one guard from leaking into the next case.
        MainState fresh;
        fresh.currentNote = 2;
        fresh.modified = true;
        c.arrange(fresh);
        NoteStore other(t.ctx, fresh, view, host);
        view.editorWidget.field.setText("Text");
        other.SaveNote();

        EXPECT_FALSE(has("Zettlix.t02")) << c.what;
        EXPECT_FALSE(has("Zettlix.inf")) << c.what;
    }
}

// A text of only blanks and line breaks deletes the note file, but the section with its header is
// still written.
TEST_F(SaveNote, NoteOfOnlyBlanksAndLineBreaksLosesItsFileButKeepsItsSection) {
    put("Zettlix.t03", "alt");
    edit(3, "  \r\n \r\n\r\n");
    view.setSlotCaption(3, "Kopf");

    store.SaveNote();

    EXPECT_FALSE(has("Zettlix.t03"));
    EXPECT_EQ(ini("Note03", "Header"), "Kopf");
    EXPECT_FALSE(state.modified);
}

// A tab counts as text, so the file stays.
TEST_F(SaveNote, TabIsTextAndKeepsTheFile) {
    edit(3, "\t\r\n");

    store.SaveNote();

    EXPECT_EQ(get("Zettlix.t03"), "\t\r\n");
}

// The capitals file loads as "alt\r\n" and is overwritten with "neu". Switching back loads
// "neu\r\n", and typing "!" at caret 0 gives "!neu\r\n", saved under the same capitals name.
TEST_F(SaveNote, RewritesFileCopiedInCapitalsUnderItsOwnName) {
    put("ZETTLIX.T01", "alt");
    edit(1, "neu");
    store.SaveNote();
    edit(5, "ganz neu");

    store.SaveNote();
    click(1);
    type("!");
    store.SaveNote();

    EXPECT_EQ(get("ZETTLIX.T01"), "!neu\r\n");
    EXPECT_FALSE(has("Zettlix.t01"));
    EXPECT_EQ(get("Zettlix.t05"), "ganz neu");
}

// An emptied note deletes the file even when it was found under a capitals name.
TEST_F(SaveNote, EmptyNoteDeletesFileCopiedInCapitals) {
    put("ZETTLIX.T04", "alt");
    edit(4, " ");

    store.SaveNote();

    EXPECT_FALSE(has("ZETTLIX.T04"));
}

// The backup holds the previous text exactly while the note file is rewritten: watched at
// every pointer change, which MakeBackup makes on entry and exit.
TEST_F(SaveNote, BackupHoldsPreviousTextOnlyWhileTheFileIsRewritten) {
    // Each pointer change records the note file and the backup, with "-" for a missing file.
    put("Zettlix.t07", "vorher");
    put("Zettlix.BAK", "uralt");
    struct WatchingPointer final : MousePointer {
        std::function<void()> watch;
        Pointer p = Pointer::Default;
        Pointer current() const override { return p; }
        void set(Pointer next) override {
            p = next;
            if (watch) watch();
        }
    } pointer;
    std::vector<std::pair<std::string, std::string>> seen; // note file, backup
    pointer.watch = [&] {
        seen.emplace_back(has("Zettlix.t07") ? get("Zettlix.t07") : "-",
                          has("Zettlix.BAK") ? get("Zettlix.BAK") : "-");
    };
    Context ctx{t.clock, t.prompts, t.sound, t.clipboard, pointer, t.env, t.ctx.dirs};
    NoteStore watched(ctx, state, view, host);
    state.currentNote = 7;
    watched.LoadNote();
    view.editorWidget.field.setText("nachher");
    state.modified = true;
    // Pointer changes from the load are discarded, so only the save is watched.
    seen.clear();

    watched.SaveNote();

    // During the save both files hold the old text. After the note is rewritten the backup still
    // does, and it is gone once the save ends.
    const std::pair<std::string, std::string> during{"vorher", "vorher"};
    const std::pair<std::string, std::string> after{"nachher", "vorher"};
    EXPECT_NE(std::find(seen.begin(), seen.end(), during), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(), after), seen.end());
    EXPECT_FALSE(has("Zettlix.BAK"));
}

// A directory at the note path makes the write fail. Abort keeps the flag and the editor text, and
// the Save stamp is not written.
TEST_F(SaveNote, FailedWriteIsReportedAndKeepsTheNoteModified) {
    put("Zettlix.t02", "alt");
    edit(2, "neuer Text");
    std::filesystem::remove(at("Zettlix.t02"));
    std::filesystem::create_directory(at("Zettlix.t02"));
    t.prompts.answers = {Answer::Abort};

    store.SaveNote();

    ASSERT_EQ(t.prompts.messages.size(), 1u);
    EXPECT_EQ(t.prompts.messages[0].buttons, Buttons::AbortRetryIgnore);
    EXPECT_EQ(t.prompts.messages[0].text.rfind(
                  "Es ist ein Fehler beim Speichern der Notiz aufgetreten.\r\n\r\n", 0), 0u);
    EXPECT_TRUE(state.modified);
    EXPECT_EQ(editorText(), "neuer Text");
    EXPECT_TRUE(std::filesystem::is_directory(at("Zettlix.t02")));
    EXPECT_EQ(ini("Note02", "Save"), "<none>");
}

// Ignore writes the section with its Save stamp, but the flag stays set.
TEST_F(SaveNote, IgnoredWriteFailureStoresPropertiesButKeepsTheFlag) {
    edit(2, "neuer Text");
    std::filesystem::create_directory(at("Zettlix.t02"));
    t.prompts.answers = {Answer::Ignore};

    store.SaveNote();

    EXPECT_TRUE(state.modified);
    EXPECT_EQ(ini("Note02", "Save"), "13.12.2026 10:30:15");
}

// The action removes the directory while the report is shown. Retry then writes the note, with
// only one message.
TEST_F(SaveNote, RetryWritesTheNoteOnceTheCauseIsGone) {
    edit(2, "neuer Text");
    std::filesystem::create_directory(at("Zettlix.t02"));
    ActingPrompts prompts;
    prompts.action = [&] { std::filesystem::remove(at("Zettlix.t02")); };
    prompts.answers = {Answer::Retry};
    Context ctx{t.clock, prompts, t.sound, t.clipboard, t.pointer, t.env, t.ctx.dirs};
    NoteStore retrying(ctx, state, view, host);

    retrying.SaveNote();

    EXPECT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(get("Zettlix.t02"), "neuer Text");
    EXPECT_FALSE(state.modified);
}

// Over the limit, the old file stays and the flag stays set. The status line and one beep tell the
// user, and no Save stamp is written.
TEST_F(SaveNote, NoteAboveTheLoadLimitIsKeptInTheEditorNotWritten) {
    put("Zettlix.t02", "alt");
    edit(2, "");
    view.editorWidget.field.setText(std::string(NoteStore::kMaxNoteFileBytes + 1, 'x'));
    state.modified = true;

    store.SaveNote();

    EXPECT_EQ(get("Zettlix.t02"), "alt");
    EXPECT_TRUE(state.modified);
    EXPECT_EQ(view.status, cp("Notiz zu umfangreich, nicht gespeichert"));
    EXPECT_EQ(t.sound.beeps, std::vector<Beep>{Beep::Exclamation});
    EXPECT_EQ(ini("Note02", "Save"), "<none>");
}

// A note loaded at the limit ends in a line break the file did not have; that line break is
// dropped at the next load anyway, so the note is saved without it.
TEST_F(SaveNote, NoteAtTheLimitWithItsTrailingLineBreakIsSavedWithoutIt) {
    const std::string full(NoteStore::kMaxNoteFileBytes, 'x');
    put("Zettlix.t02", full);
    state.currentNote = 2;
    store.LoadNote();
    state.modified = true;

    store.SaveNote();

    EXPECT_EQ(get("Zettlix.t02"), full);
    EXPECT_FALSE(state.modified);
}

// Without a password, a file that starts with the marker would load as a locked note that no
// password opens.
TEST_F(SaveNote, UnprotectedNoteStartingWithTheMarkerIsKeptInTheEditor) {
    // The note is not written, the flag stays and the note is not safe to leave. The status line
    // and a beep report it.
    edit(8, "..??Preise");

    store.SaveNote();

    EXPECT_FALSE(has("Zettlix.t08"));
    EXPECT_TRUE(state.modified);
    EXPECT_FALSE(store.noteSafeToLeave());
    EXPECT_EQ(view.status, cp("Notiz beginnt mit »..??«, nicht gespeichert"));
    EXPECT_EQ(t.sound.beeps, std::vector<Beep>{Beep::Exclamation});
}

TEST_F(SaveNote, MarkerAloneIsSavedAsTheUnprotectedNoteItLoadedFrom) {
    put("Zettlix.t08", "..??");
    state.currentNote = 8;
    store.LoadNote();
    state.modified = true;

    store.SaveNote();
    click(8);

    EXPECT_EQ(get("Zettlix.t08"), "..??");
    EXPECT_EQ(editorText(), "..??\r\n");
}

// After a failed write the note is not safe to leave. Once the directory is gone, the
// still-flagged note saves and becomes safe.
TEST_F(SaveNote, NoteIsSafeToLeaveOnceWrittenOrWhenNothingCanBeWritten) {
    edit(2, "Text");
    std::filesystem::create_directory(at("Zettlix.t02"));
    t.prompts.answers = {Answer::Abort};
    store.SaveNote();
    const bool afterFailure = store.noteSafeToLeave();
    std::filesystem::remove(at("Zettlix.t02"));

    store.SaveNote();

    EXPECT_FALSE(afterFailure);
    EXPECT_TRUE(store.noteSafeToLeave());
}

// Trailing empty lines vanish at load, so the saved and reloaded text are both "Neu Zeile\r\n".
TEST_F(SaveNote, LoadedNoteSavedUnchangedLoadsAgainTheSame) {
    put("Zettlix.t06", "Zeile\r\n\r\n\r\n");
    state.currentNote = 6;
    store.LoadNote();
    type("Neu ");
    store.SaveNote();

    click(6);

    EXPECT_EQ(get("Zettlix.t06"), "Neu Zeile\r\n");
    EXPECT_EQ(editorText(), "Neu Zeile\r\n");
}

} // namespace
} // namespace zettlix::test
