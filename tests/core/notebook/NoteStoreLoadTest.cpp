// LoadNote: text and properties into the editor, the size limit, unreadable and locked notes.
#include <gtest/gtest.h>

#include "notebook/Crypto.h"
#include "core/notebook/NoteStoreFixture.h"
#include "runtime/ConfigStore.h"

namespace zettlix::test {
namespace {

using LoadNote = NoteStoreFixture;

std::string ini(const TestContext& t, const std::string& section, const std::string& key) {
    return Z_Alles::IniRead(t.ctx, t.ctx.dirs.programDir / "Zettlix.inf", section, key, "<none>");
}

// Trailing blanks and line ends are stripped from the end of the text, and then exactly one CR LF
// is added.
TEST_F(LoadNote, StripsTrailingBlanksAndLineEndsAndEndsWithOneLineEnd) {
    put("Zettlix.t04", "erste Zeile\r\nzweite  \r\n\r\n \r\n");
    state.currentNote = 4;
    // The flag is set beforehand to show that a load clears it.
    state.modified = true;

    store.LoadNote();

    EXPECT_EQ(editorText(), "erste Zeile\r\nzweite\r\n");
    EXPECT_EQ(state.loadedText, "erste Zeile\r\nzweite\r\n");
    EXPECT_FALSE(state.modified);
    EXPECT_TRUE(state.noteLoaded);
    EXPECT_EQ(view.editorWidget.selStart(), 0);
    EXPECT_EQ(view.editorWidget.focusCount(), 1);
    // A load sets the caret to 0, focuses the editor once, starts the slot-mark timer once and
    // puts the pointer back.
    EXPECT_EQ(view.slotMarkTimerStarts, 1);
    EXPECT_EQ(t.pointer.pointer, Pointer::Default);
}

TEST_F(LoadNote, MissingNoteGivesEmptyNoteWithFontMemoDefaultsAndWritesLoadStamp) {
    state.currentNote = 9;
    // With no file, the font, size, bold and colours come from fontMemo. The trailing blank of the
    // font name is trimmed.
    state.fontMemo.font = {"Courier New ", 10.5f, true};
    state.fontMemo.foreColor = 255;
    state.fontMemo.backColor = 65535;

    store.LoadNote();

    EXPECT_EQ(editorText(), "");
    const FontSpec font = view.editorWidget.font();
    EXPECT_EQ(font.name, "Courier New");
    EXPECT_FLOAT_EQ(font.size, 10.5f);
    EXPECT_TRUE(font.bold);
    EXPECT_EQ(view.editorWidget.foreColor(), 255);
    EXPECT_EQ(view.editorWidget.backColor(), 65535);
    // The load stamp uses the fake clock. A load writes no other key of its section.
    EXPECT_EQ(ini(t, "Note09", "Load"), "13.12.2026 10:30:15");
    EXPECT_EQ(ini(t, "Note09", "Header"), "<none>"); // a load writes nothing else
}

TEST_F(LoadNote, ReadsPropertiesOfItsSection) {
    // Section values are trimmed, and the size uses a decimal comma. The caption keeps the doubled
    // ampersand, while the info line drops it and leaves two blanks.
    put("Zettlix.inf", "[Note03]\r\nHeader=  Gr\xfc\xdf" "e && Dank \r\nFontName=Arial\r\n"
                       "FontSize=9,75\r\nFontBold=richtig\r\nForeColor=-2147483640\r\n"
                       "BackColor=12632256\r\nCrsrPos=17\r\n");
    put("Zettlix.t03", "Text");
    state.currentNote = 3;

    store.LoadNote();

    EXPECT_EQ(view.slotCaption(3), cp("Grüße && Dank"));
    EXPECT_EQ(view.info, cp("Grüße  Dank"));
    EXPECT_EQ(view.editorWidget.font().name, "Arial");
    EXPECT_FLOAT_EQ(view.editorWidget.font().size, 9.75f);
    EXPECT_TRUE(view.editorWidget.font().bold);
    // The stored negative ForeColor shows as kSystemWindowText.
    EXPECT_EQ(view.editorWidget.foreColor(), kSystemWindowText);
    EXPECT_EQ(view.editorWidget.backColor(), 12632256);
    EXPECT_EQ(view.editorWidget.selStart(), 0); // the stored caret is not used
}

// Italic, underline and strikeout are not stored, so each load resets them to off.
TEST_F(LoadNote, StyleThatIsNotStoredDoesNotCarryOverFromThePreviousNote) {
    FontSpec styled = view.editorWidget.font();
    styled.italic = true;
    styled.underline = true;
    styled.strikeout = true;
    view.editorWidget.setFont(styled);

    store.LoadNote();

    EXPECT_FALSE(view.editorWidget.font().italic);
    EXPECT_FALSE(view.editorWidget.font().underline);
    EXPECT_FALSE(view.editorWidget.font().strikeout);
}

TEST_F(LoadNote, FontBoldFollowsParseBoolean) {
    struct Case {
        const char* stored;
        bool bold;
    };
    // Only "richtig", "true", "True", "-1" and "1" mean bold. "2", empty text and other words mean
    // not bold.
    const Case cases[] = {{"richtig", true}, {"true", true}, {"True", true}, {"-1", true},
                          {"1", true},       {"2", false},   {"falsch", false},
                          {"", false},       {"Wort", false}};
    state.currentNote = 2;

    for (const Case& c : cases) {
        put("Zettlix.inf", std::string("[Note02]\r\nFontBold=") + c.stored + "\r\n");
        // Bold is set to the opposite of the expected value before each load, so a leftover value
        // cannot pass the check.
        view.editorWidget.m_font.bold = !c.bold;
        store.LoadNote();

        EXPECT_EQ(view.editorWidget.font().bold, c.bold) << c.stored;
    }
}

TEST_F(LoadNote, UnusableFontSizeAndColoursFallBackToFontMemo) {
    // An empty name, a size that is not a number, a colour that is not a number and one out of
    // range each fall back.
    put("Zettlix.inf", "[Note02]\r\nFontName=\r\nFontSize=gross\r\nForeColor=rot\r\n"
                       "BackColor=99999999999\r\n");
    state.currentNote = 2;

    store.LoadNote();

    EXPECT_EQ(view.editorWidget.font().name, "Courier New");
    EXPECT_FLOAT_EQ(view.editorWidget.font().size, 12.0f);
    EXPECT_EQ(view.editorWidget.foreColor(), kSystemWindowText);
    EXPECT_EQ(view.editorWidget.backColor(), kSystemWindow);
}

// A note file named in capitals is found for its slot.
TEST_F(LoadNote, FindsNoteFileWrittenInCapitals) {
    put("ZETTLIX.T07", "aus Windows");
    state.currentNote = 7;

    store.LoadNote();

    EXPECT_EQ(editorText(), "aus Windows\r\n");
}

// A file of exactly kMaxNoteFileBytes still loads. The editor holds 2 bytes more for the added CR
// LF.
TEST_F(LoadNote, NoteAtTheLimitLoads) {
    put("Zettlix.t02", std::string(NoteStore::kMaxNoteFileBytes, 'x'));
    state.currentNote = 2;

    store.LoadNote();

    EXPECT_TRUE(state.noteLoaded);
    EXPECT_EQ(editorText().size(), NoteStore::kMaxNoteFileBytes + 2);
    EXPECT_TRUE(t.prompts.messages.empty());
}

// One byte over the limit: a single OK message, an empty editor, the old caption and no section
// written.
TEST_F(LoadNote, TooLargeNoteIsRefusedWithMessageAndReadsNothing) {
    put("Zettlix.t02", std::string(NoteStore::kMaxNoteFileBytes + 1, 'x'));
    state.currentNote = 2;
    view.setSlotCaption(2, "vorher");

    store.LoadNote();

    ASSERT_EQ(t.prompts.messages.size(), 1u);
    EXPECT_EQ(t.prompts.messages[0].title, "Notiz zu umfangreich");
    EXPECT_EQ(t.prompts.messages[0].text,
              cp("Die gewählte Notiz ist 31 Kilobyte groß.\r\n\r\n"
                 "Leider können nur Zettlix bis 29 Kilobyte verarbeitet werden."));
    EXPECT_EQ(t.prompts.messages[0].buttons, Buttons::Ok);
    EXPECT_EQ(t.prompts.messages[0].icon, Icon::None);
    EXPECT_EQ(editorText(), "");
    EXPECT_EQ(view.slotCaption(2), "vorher");
    EXPECT_FALSE(has("Zettlix.inf"));
    EXPECT_EQ(view.slotMarkTimerStarts, 0);
    EXPECT_EQ(t.pointer.pointer, Pointer::Default);
}

// The editor was emptied by the refused load; that must not count as an edit, and nothing
// that sets the flag afterwards (Undo, rename, colours) may save the empty editor over it.
TEST_F(LoadNote, RefusedNoteIsReadOnlyAndNeverSavedOver) {
    // readOnlyHistory {false, true, false} records note 1 writable, the refused note 2 read-only
    // and note 3 writable again.
    const std::string large(NoteStore::kMaxNoteFileBytes + 1, 'x');
    put("Zettlix.t02", large);
    state.currentNote = 1;
    store.LoadNote();
    click(2);

    type("neu");
    state.modified = true; // e.g. a rename of the slot
    store.SaveNote();
    click(3);

    EXPECT_TRUE(state.noteLoaded); // note 3 loaded fine
    EXPECT_EQ(get("Zettlix.t02"), large);
    // The refused note's file is left byte for byte, even though text was typed and the flag was
    // set.
    EXPECT_EQ(view.editorWidget.readOnlyHistory,
              (std::vector<bool>{false, true, false}));
}

// A later good load ends the read-only state, and saving note 4 works as usual.
TEST_F(LoadNote, RefusedNoteLeavesReadOnlyStateWithNextSuccessfulLoad) {
    put("Zettlix.t02", std::string(NoteStore::kMaxNoteFileBytes + 1, 'x'));
    state.currentNote = 2;
    store.LoadNote();
    ASSERT_FALSE(state.noteLoaded);
    ASSERT_TRUE(view.editorWidget.m_readOnly);

    click(4);
    type("neu");
    store.SaveNote();

    EXPECT_TRUE(state.noteLoaded);
    EXPECT_FALSE(view.editorWidget.m_readOnly);
    EXPECT_EQ(get("Zettlix.t04"), "neu");
}

// A directory and a dangling link both fail to read. After Abort, a flagged save writes neither
// the link target nor a regular file in their place.
TEST_F(LoadNote, UnreadableNoteIsReportedAndNotSavedOver) {
    struct Case {
        const char* what;
        void (*make)(const std::filesystem::path&);
    };
    const Case cases[] = {
        {"directory",
         [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }},
        {"dangling link",
         [](const std::filesystem::path& p) { std::filesystem::create_symlink("fehlt.txt", p); }},
    };
    state.currentNote = 6;

    for (const Case& c : cases) {
        std::filesystem::remove_all(at("Zettlix.t06"));
        // The link target from the previous round is removed, so each round starts clean.
        std::filesystem::remove(at("fehlt.txt"));
        c.make(at("Zettlix.t06"));
        t.prompts.messages.clear();
        // Abort answers the read error so that LoadNote gives up.
        t.prompts.answers = {Answer::Abort};
        store.LoadNote();
        state.modified = true;
        store.SaveNote();

        ASSERT_EQ(t.prompts.messages.size(), 1u) << c.what;
        EXPECT_EQ(t.prompts.messages[0].text.rfind(
                      "Es ist ein Fehler beim Laden der Notiz aufgetreten.\r\n\r\n", 0), 0u);
        EXPECT_FALSE(state.noteLoaded) << c.what;
        EXPECT_TRUE(view.editorWidget.m_readOnly) << c.what;
        EXPECT_FALSE(has("fehlt.txt")) << c.what;
        EXPECT_FALSE(std::filesystem::is_regular_file(at("Zettlix.t06"))) << c.what;
    }
}

// The message handler creates the link target and answers Retry. The second read then loads the
// note.
TEST_F(LoadNote, RetryAfterAReadErrorLoadsTheNote) {
    std::filesystem::create_symlink("ziel.txt", at("Zettlix.t06"));
    state.currentNote = 6;
    // The first report is answered after the link target appeared.
    struct FixingPrompts final : Prompts {
        std::filesystem::path target;
        Answer message(const MessageRequest&) override {
            writeFile(target, "wieder da");
            return Answer::Retry;
        }
        std::optional<std::string> input(const InputRequest&) override { return {}; }
    } prompts;
    prompts.target = at("ziel.txt");
    // A Context with the replaced prompts lets the store see the Retry answer.
    Context retrying{t.clock, prompts, t.sound, t.clipboard, t.pointer, t.env, t.ctx.dirs};
    NoteStore retryStore(retrying, state, view, host);

    retryStore.LoadNote();

    EXPECT_TRUE(state.noteLoaded);
    EXPECT_EQ(editorText(), "wieder da\r\n");
}

// Opening a locked note selects note 1 through the host. A flagged save afterwards leaves the
// locked file untouched.
TEST_F(LoadNote, LockedNoteSendsTheUserToNoteOneAndStaysUntouched) {
    put("Zettlix.t03", "..??geheim");
    put("Zettlix.t01", "eins");
    state.currentNote = 3;
    state.modified = true;

    store.LoadNote();
    state.modified = true;
    store.SaveNote();

    EXPECT_EQ(host.clicks, std::vector<int>{1});
    EXPECT_EQ(state.currentNote, 1);
    EXPECT_EQ(editorText(), "eins\r\n");
    EXPECT_EQ(get("Zettlix.t03"), "..??geheim");
}

// If note 1 itself is locked, it is refused and no click is made. Selecting itself again would
// only repeat the same load.
TEST_F(LoadNote, LockedNoteOneStaysRefusedInsteadOfSelectingItselfAgain) {
    put("Zettlix.t01", "..??nicht von hier");
    state.currentNote = 1;

    store.LoadNote();

    EXPECT_TRUE(host.clicks.empty());
    EXPECT_FALSE(state.noteLoaded);
    EXPECT_TRUE(view.editorWidget.m_readOnly);
}

// The marker with nothing after it loads as plain text, and the note password is cleared.
TEST_F(LoadNote, MarkerAloneIsAnUnprotectedNote) {
    put("Zettlix.t03", "..??");
    state.currentNote = 3;
    state.notePassword = "alt";

    store.LoadNote();

    EXPECT_EQ(editorText(), "..??\r\n");
    EXPECT_TRUE(state.notePassword.empty());
}

TEST_F(LoadNote, NoteWithoutFileClearsTheNotePassword) {
    state.currentNote = 12;
    state.notePassword = "geheim";

    store.LoadNote();

    EXPECT_TRUE(state.notePassword.empty());
}

// The editor fires change events during the load, but loading is above 0 then, so the flag stays
// clear. Afterwards loading is back at 0.
TEST_F(LoadNote, ProgramsOwnEditorChangesDoNotMarkTheNote) {
    put("Zettlix.t05", "Text");
    state.currentNote = 5;

    store.LoadNote();

    EXPECT_GT(changeEvents, 0);
    EXPECT_FALSE(state.modified);
    EXPECT_EQ(state.loading, 0);
}

// A save that arrives while a note is being loaded (the 30-second timer during the modal
// message) must not write the emptied editor over the note being loaded.
TEST_F(LoadNote, SaveDuringLoadDoesNothing) {
    // The over-limit file forces the modal message, and the message handler runs a flagged
    // SaveNote while the load is still going on.
    const std::string large(NoteStore::kMaxNoteFileBytes + 1, 'x');
    put("Zettlix.t02", large);
    struct SavingPrompts final : Prompts {
        std::function<void()> during;
        Answer message(const MessageRequest&) override {
            during();
            return Answer::Ok;
        }
        std::optional<std::string> input(const InputRequest&) override { return {}; }
    } prompts;
    Context ctx{t.clock, prompts, t.sound, t.clipboard, t.pointer, t.env, t.ctx.dirs};
    NoteStore other(ctx, state, view, host);
    prompts.during = [&] {
        state.modified = true;
        other.SaveNote();
    };
    state.currentNote = 2;

    other.LoadNote();

    EXPECT_EQ(get("Zettlix.t02"), large);
    EXPECT_FALSE(has("Zettlix.BAK"));
}

// The second limit is 37 lower, the lock overhead, once a note password is set.
TEST_F(LoadNote, EditorLimitKeepsTheFileWithinWhatLoads) {
    state.currentNote = 4;

    store.LoadNote();
    state.notePassword = "geheim";
    store.applyTextLimit();

    EXPECT_EQ(view.editorWidget.maxLengthHistory, (std::vector<int>{31768, 31731}));
}

} // namespace
} // namespace zettlix::test
