// The editing commands on a fake main window over a real note store in temporary directories,
// with the slot click and the editor's change event wired the way the main window wires them.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "editing/Editing.h"
#include "fakes/FakeMainView.h"
#include "fakes/Fakes.h"
#include "notebook/NoteStore.h"
#include "support/Cp1252.h"

namespace zettlix::test {

// Gives the editing commands a real NoteStore in temporary directories behind a fake main window.
// FakeEditingHost records slot clicks, saves, loads and overflows and passes the note work on to
// the store. FakeEditingDialogs answers from queues that tests fill in advance and records each
// preset it was shown. EditingFixture builds these in declaration order, so store and editing get
// references to members that already exist, and it wires the editor's change event to the modified
// flag the way the main window does. show() sets up a note as if it had just been loaded.
class FakeEditingHost final : public NotebookHost, public EditingHost {
public:
    // These three pointers are set in the fixture's constructor and stay null until then.
    MainState* state = nullptr;
    FakeMainView* view = nullptr;
    NoteStore* store = nullptr;
    // Each slot index in the order it was clicked; search tests read the path of a walk from it.
    std::vector<int> clicks;
    int saves = 0;
    int loads = 0;
    int overflows = 0;
    // Tests lower this to reach the limit with a few characters.
    int textLimit = static_cast<int>(NoteStore::kMaxNoteFileBytes);

    void RestoreLastState() override {}
    void Form_Resize() override {}
    // The index is recorded before switching, so a click stays in the list even if the switch does
    // not open the note.
    void OptNotiz_Click(int index) override {
        clicks.push_back(index);
        store->switchToNote(index);
    }
    void SaveNote() override {
        ++saves;
        store->SaveNote();
    }
    void LoadNote() override {
        ++loads;
        store->LoadNote();
    }
    // Passes the store's answer on without counting it.
    bool leaveNote() override { return store->leaveNote(); }
    int noteTextLimit() const override { return textLimit; }
    void Text_Overflow() override { ++overflows; }
};

// Scripted answers of the font, colour and special-characters dialogs, and what they were shown.
class FakeEditingDialogs final : public EditingDialogs {
public:
    // Each call takes the front answer. An empty queue or a nullopt entry means the dialog was
    // cancelled.
    std::deque<std::optional<FontChoice>> fonts;
    std::deque<std::optional<std::int32_t>> colors;
    std::deque<std::string> specials;
    // Every preset passed to chooseFont, in order, so tests can check what the dialog was opened
    // with.
    std::vector<FontChoice> fontPresets;
    std::vector<std::int32_t> colorPresets;
    // What the system colours stand for: window white, window text black.
    std::int32_t systemWindow = 0xFFFFFF;
    std::int32_t systemWindowText = 0x000000;

    std::optional<FontChoice> chooseFont(const FontChoice& preset) override {
        fontPresets.push_back(preset);
        if (fonts.empty()) return std::nullopt;
        auto answer = fonts.front();
        fonts.pop_front();
        return answer;
    }
    std::optional<std::int32_t> chooseColor(std::int32_t preset) override {
        colorPresets.push_back(preset);
        if (colors.empty()) return std::nullopt;
        auto answer = colors.front();
        colors.pop_front();
        return answer;
    }
    // Only the two system-colour constants are mapped. Any other value is returned as it is.
    std::int32_t resolveColor(std::int32_t color) const override {
        if (color == kSystemWindow) return systemWindow;
        if (color == kSystemWindowText) return systemWindowText;
        return color;
    }
    // An empty queue gives an empty string, the same as a scripted "".
    std::string runSonderzeichen() override {
        if (specials.empty()) return {};
        std::string answer = specials.front();
        specials.pop_front();
        return answer;
    }
};

// Owns the whole setup. The members are constructed in their declared order, which the
// constructor's references depend on.
class EditingFixture : public ::testing::Test {
protected:
    EditingFixture()
        : store(t.ctx, state, view, host),
          editing(t.ctx, state, view, host, dialogs, collation) {
        state.versionText = "8.020000";
        host.state = &state;
        host.view = &view;
        host.store = &store;
        // Changes count as edits only while state.loading is 0. That lets show() and note loading
        // fill the editor without setting modified.
        view.editorWidget.onChange = [this] {
            if (state.loading == 0) state.modified = true;
        };
    }

    std::filesystem::path at(const std::string& utf8Name) const {
        return t.ctx.dirs.programDir / utf8Name;
    }
    void put(const std::string& utf8Name, const std::string& bytes) {
        writeFile(at(utf8Name), bytes);
    }
    std::string get(const std::string& utf8Name) const { return readFile(at(utf8Name)); }
    // The file name ends in the note's two-digit number, so note 2 is stored as "Zettlix.t02".
    void putNote(int note, const std::string& bytes) {
        put("Zettlix.t" + twoDigits(note), bytes);
    }

    // The editor holds `text` as a loaded note would, with `start`/`length` marked.
    void show(const std::string& text, int start = 0, int length = 0) {
        {
            // The guard holds state.loading while the text is set, so the change event does not
            // mark the note modified.
            LoadingGuard loading(state);
            view.editorWidget.setText(text);
        }
        // Undo swaps the editor text with loadedText, so it must match the shown text.
        state.loadedText = text;
        state.modified = false;
        // The mark is set after the text, because setting the text could otherwise move it.
        view.editorWidget.setSelStart(start);
        view.editorWidget.setSelLength(length);
    }
    std::string text() const { return view.editorWidget.text(); }
    int selStart() const { return view.editorWidget.selStart(); }
    int selLength() const { return view.editorWidget.selLength(); }

    TestContext t;
    MainState state;
    FakeMainView view;
    FakeEditingHost host;
    NoteStore store;
    FakeEditingDialogs dialogs;
    CaseFoldCollation collation;
    Editing editing;
};

// Converts UTF-8 source literals to single-byte Windows-1252, the encoding the editor and the
// notes use.
inline std::string cp(const char* utf8) { return cp1252::fromUtf8(utf8); }

} // namespace zettlix::test
