// Moving notes between disk and editor: LoadNote, SaveNote, OpenNotebook and the notebook file's
// description and legacy layouts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "notebook/Crypto.h"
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

// What a command that replaces the note in the editor is about to do.
enum class LeaveFor {
    Switch,   // another note or notebook, a search walk: refused while the note is unsaved
    Quit,     // the user ends the program: asked whether to end anyway
    Shutdown, // a signal or the end of the session: saves what it can, never asks
};

// Why the editor's changes are not on disk after the last save.
enum class UnsavedReason { None, WriteFailed, TooLarge, LooksLocked, LockFailed };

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

    // False while the editor holds changes that SaveNote could not write (refused or failed):
    // a command that would replace the note in the editor must not go on then.
    bool noteSafeToLeave() const;
    UnsavedReason unsavedReason() const { return noteSafeToLeave() ? UnsavedReason::None
                                                                   : m_unsaved; }

    // The one guard of every command that replaces the note in the editor: saves the note and
    // tells whether it may go. When its changes cannot be written, the user is told why (in
    // German), its slot is selected again, and its text and modified flag stay; quitting asks
    // whether to end anyway. Ending without asking puts the text into a rescue file.
    bool leaveNote(LeaveFor purpose = LeaveFor::Switch);
    // The slot click: leaveNote, then note `index` becomes current, selected and loaded, and
    // the slot marks are refreshed. False when the note in the editor had to stay.
    bool switchToNote(int index);

    // Tells the editor how long the note may grow so that its file stays loadable; the note
    // password command calls it after the password changed (LockNote adds to the file).
    void applyTextLimit();
    // Characters the editor may hold under the current note password.
    int noteTextLimit() const;

    // Files of the current notebook (full paths in the program directory). The note file is
    // the existing one whatever the case of its name, else the name in the program's spelling.
    std::filesystem::path notebookFile() const;
    std::filesystem::path noteFile(int note) const;

    // The note passwords' cipher state of this run.
    Crypto::Session& cryptoSession() { return m_crypto; }

private:
    void refuseNote();
    bool readNoteFile(const std::filesystem::path& file, std::string& text);
    void showTooLarge(std::size_t length);
    void writeNoteFile(const std::filesystem::path& file, const std::string& bytes, int note,
                       bool locked);
    Crypto::NoteLocation noteLocation(int note) const;
    void writeProperties(int note);
    void refuseSave(UnsavedReason reason, const std::string& status);
    std::string unsavedText() const;
    void rescueNote();

    Context& m_ctx;
    MainState& m_state;
    MainView& m_view;
    NotebookHost& m_host;
    Crypto::Session m_crypto;
    UnsavedReason m_unsaved = UnsavedReason::None;
    std::string m_writeError; // description of the last failed write
};

// "01" .. "50".
std::string twoDigits(int note);

// A font size as the notebook file keeps it: the single-precision number in the regional
// form ("12", "9,75"), and read back; nothing for a text that is no positive number.
std::string fontSizeText(const RegionalFormat& regional, float size);
std::optional<float> parseFontSize(const RegionalFormat& regional, std::string_view text);

// A colour as signed 32-bit decimal text ("-2147483640"), and read back; values up to
// 4294967295 are taken as their 32-bit pattern, anything else gives nothing.
std::optional<std::int32_t> parseColor(std::string_view text);

} // namespace zettlix
