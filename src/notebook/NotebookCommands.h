// The notebook and note commands of the main window: create, open and describe a notebook,
// delete, rename and export the current note.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "notebook/NoteStore.h"
#include "runtime/Context.h"
#include "runtime/MainState.h"
#include "runtime/MainView.h"

namespace zettlix {

// How the notebook dialog is used: naming a new notebook or picking an existing one.
enum class NotebookDialogMode { Create, Open };

// What the platform's save dialog is asked to show.
struct SaveFileRequest {
    std::string title;                                       // Windows-1252
    std::vector<std::pair<std::string, std::string>> filters; // name and pattern, in order
    std::filesystem::path initialDirectory;
    std::string fileName; // Windows-1252
};

// The dialogs the notebook commands need; the Qt layer implements them.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // The program's own dialog `File` on the program directory's "*.Inf" files, "Tips.Inf"
    // excluded; `name` is the preset of the name field. The chosen notebook name (Windows-1252,
    // no directory or extension), or nothing when the user cancelled.
    virtual std::optional<std::string> chooseNotebook(NotebookDialogMode mode,
                                                      const std::string& name) = 0;
    // The platform's save dialog, which must not ask about overwriting itself. The chosen
    // path as the user wrote it, or nothing when cancelled.
    virtual std::optional<std::filesystem::path> chooseExportPath(
        const SaveFileRequest& request) = 0;
};

// What the commands need of the main window beyond its widgets and the note store.
class NotebookCommandsHost {
public:
    virtual ~NotebookCommandsHost() = default;
    virtual void SaveLastState() = 0;
};

class NotebookCommands {
public:
    NotebookCommands(Context& ctx, MainState& state, MainView& view, NoteStore& store,
                     NotebookCommandsHost& host, FileDialogs& dialogs);

    void mnuNBanlegen_Click();
    void mnuNBoeffnen_Click();
    void mnuNBbeschreiben_Click();
    void PulLoeschen_Click();
    void PulUmbennen_Click();
    void mnuSpeichernAls_Click();

    // Deletes the notebook file, the note files (".t01" to ".t50") and the legacy property
    // files (".p01" to ".p50") of the notebook from the program directory, names matched
    // literally and without regard to case. Nothing else is touched.
    void deleteNotebookFiles(const std::string& notebookName);

private:
    // Saves the note in the editor and the remembered state; false when the note's changes
    // could not be written (the user is told why), so the notebook must not be changed.
    bool leaveNotebook();

    Context& m_ctx;
    MainState& m_state;
    MainView& m_view;
    NoteStore& m_store;
    NotebookCommandsHost& m_host;
    FileDialogs& m_dialogs;
};

} // namespace zettlix
