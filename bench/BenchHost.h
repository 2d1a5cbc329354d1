// The main window as the benchmarks of the note store and the editing commands see it: a slot
// click saves, switches and loads, as Main does, with nothing else around it.
#pragma once

#include "editing/EditingHost.h"
#include "fakes/FakeMainView.h"
#include "notebook/NoteStore.h"

namespace zettlix::bench {

class BenchHost final : public NotebookHost, public EditingHost {
public:
    MainState* state = nullptr;
    test::FakeMainView* view = nullptr;
    NoteStore* store = nullptr;

    void RestoreLastState() override { state->currentNote = 1; }
    void Form_Resize() override {}
    void OptNotiz_Click(int index) override { store->switchToNote(index); }
    void SaveNote() override { store->SaveNote(); }
    void LoadNote() override { store->LoadNote(); }
    bool leaveNote() override { return store->leaveNote(); }
    int noteTextLimit() const override { return store->noteTextLimit(); }
    void Text_Overflow() override {}
};

} // namespace zettlix::bench
