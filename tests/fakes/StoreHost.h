// The main window as the benchmarks and the fault driver see the note store: a slot click
// goes through the store's guard, saves, switches and loads, as Main does, with nothing else
// around it.
#pragma once

#include "editing/EditingHost.h"
#include "notebook/NoteStore.h"

namespace zettlix::test {

class StoreHost final : public NotebookHost, public EditingHost {
public:
    MainState* state = nullptr;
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

} // namespace zettlix::test
