// A note store on a fake main window over fresh temporary directories, with the slot click and
// the editor's change event wired the way the main window wires them.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fakes/FakeMainView.h"
#include "fakes/Fakes.h"
#include "notebook/NoteStore.h"
#include "support/Cp1252.h"

namespace zettlix::test {

class FakeNotebookHost final : public NotebookHost {
public:
    MainState* state = nullptr;
    FakeMainView* view = nullptr;
    NoteStore* store = nullptr;
    int lastNote = 1; // what RestoreLastState finds remembered
    int restoreCount = 0;
    int resizeCount = 0;
    std::vector<int> clicks;

    void RestoreLastState() override {
        ++restoreCount;
        state->currentNote = lastNote;
    }
    void Form_Resize() override { ++resizeCount; }
    void OptNotiz_Click(int index) override {
        clicks.push_back(index);
        store->switchToNote(index);
    }
};

class NoteStoreFixture : public ::testing::Test {
protected:
    NoteStoreFixture() : store(t.ctx, state, view, host) {
        state.versionText = "8.020000";
        host.state = &state;
        host.view = &view;
        host.store = &store;
        // Text_Change: every change of the editor text marks the note, except the program's
        // own changes while a note is being loaded.
        view.editorWidget.onChange = [this] {
            ++changeEvents;
            if (state.loading == 0) state.modified = true;
        };
    }

    std::filesystem::path program() const { return t.ctx.dirs.programDir; }
    std::filesystem::path at(const std::string& utf8Name) const { return program() / utf8Name; }
    void put(const std::string& utf8Name, const std::string& bytes) {
        writeFile(at(utf8Name), bytes);
    }
    std::string get(const std::string& utf8Name) const { return readFile(at(utf8Name)); }
    bool has(const std::string& utf8Name) const { return std::filesystem::exists(at(utf8Name)); }

    // The current note after a slot click.
    void click(int note) { host.OptNotiz_Click(note); }
    void type(const std::string& text) { view.editorWidget.userTypes(text); }
    std::string editorText() const { return view.editorWidget.text(); }

    void copyFixture(const std::string& folder) {
        const std::filesystem::path dir =
            std::filesystem::path(ZETTLIX_TEST_DATA_DIR) / "notebooks" / folder;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            if (entry.path().filename().native().front() == '.') continue;
            std::filesystem::copy_file(entry.path(), program() / entry.path().filename());
        }
    }

    TestContext t;
    MainState state;
    FakeMainView view;
    FakeNotebookHost host;
    NoteStore store;
    int changeEvents = 0;
};

inline std::string cp(const char* utf8) {
    return cp1252::fromUtf8(utf8);
}

} // namespace zettlix::test
