// One run of the note store over given folders with fake platform services: what the fault
// driver saves under injected faults and what the next start opens afterwards.
#pragma once

#include <filesystem>
#include <string>

#include "fakes/FakeMainView.h"
#include "fakes/Fakes.h"
#include "fakes/StoreHost.h"
#include "notebook/NoteStore.h"
#include "notebook/PasswordCommand.h"

namespace zettlix::faults {

inline const std::string kOldTwo = "Alter Text der Notiz zwei";
inline const std::string kNewTwo = "Neuer Text der Notiz zwei, länger als der alte, mit Umlauten";
inline const std::string kOldThree = "Geschützter alter Text";
inline const std::string kNewThree = "Geschützter neuer Text, ebenfalls länger";
inline const std::string kPassword = "Kennwort";

struct NoteRun {
    test::FakeClock clock;
    test::ScriptedPrompts prompts;
    test::FakeSound sound;
    test::FakeClipboard clipboard;
    test::FakePointer pointer;
    MapEnvironment env;
    Context ctx;
    MainState state;
    test::FakeMainView view;
    test::StoreHost host; // a slot click goes through the note store's guard
    NoteStore store;

    NoteRun(const std::filesystem::path& windowsDir, const std::filesystem::path& programDir)
        : ctx{clock, prompts, sound, clipboard, pointer, env,
              Directories{windowsDir, programDir, programDir / "system"},
              RegionalFormat::german(), Version{8, 2, 0}, "Zettlix"},
          store(ctx, state, view, host) {
        state.versionText = "8.020000";
        state.notebookName = "Zettlix";
        host.state = &state;
        host.store = &store;
        view.editorWidget.onChange = [this] {
            if (state.loading == 0) state.modified = true;
        };
    }

    void open() { store.OpenNotebook(); }
    // Opens the note, answering a password question with the password.
    void select(int note) {
        for (int i = 0; i < 3; ++i) prompts.inputs.push_back(kPassword);
        host.OptNotiz_Click(note);
        prompts.inputs.clear();
    }
    // Replaces the whole text as the user would.
    void retype(const std::string& text) {
        view.editorWidget.setSelStart(0);
        view.editorWidget.setSelLength(static_cast<int>(view.editorWidget.text().size()));
        view.editorWidget.userTypes(text);
    }
    void protect() {
        // Asked once, or twice where the program wants the new password confirmed.
        prompts.inputs = {kPassword, kPassword};
        PulKennwortEingeben_Click(ctx, state, store);
        prompts.inputs.clear();
    }
    std::string editorText() const { return view.editorWidget.text(); }
};

} // namespace zettlix::faults
