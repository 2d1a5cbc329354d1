// Moving notes between disk and editor: LoadNote, SaveNote, OpenNotebook and the notebook file's
// description and legacy layouts.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "runtime/Context.h"
#include "runtime/MainState.h"
#include "runtime/MainView.h"

namespace zettlix {

// What the note store asks of the main window beyond its widgets.
class NotebookHost {
public:
    virtual ~NotebookHost() = default;
    virtual void RestoreLastState() = 0;     // window placement, last note, search text
    virtual void Form_Resize() = 0;          // the window layout
    virtual void OptNotiz_Click(int index) = 0; // select a slot as a click would
};

class NoteStore {
public:
    // A note file longer than this is refused at load.
    static constexpr std::size_t kMaxNoteFileBytes = 31768;

    NoteStore(Context& ctx, MainState& state, MainView& view, NotebookHost& host);

    void LoadNote();
    void SaveNote();
    void OpenNotebook();
    void ConvertOldNotebook(const std::string& notebookName);
    void UpdateCaption();
    void SaveDescription();

    // Files of the current notebook (full paths in the program directory).
    std::filesystem::path notebookFile() const;
    std::filesystem::path noteFile(int note) const;

private:
    Context& m_ctx;
    MainState& m_state;
    MainView& m_view;
    NotebookHost& m_host;
};

// "01" .. "50".
std::string twoDigits(int note);

} // namespace zettlix
