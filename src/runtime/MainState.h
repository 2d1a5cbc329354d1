// The main window's shared state: what the note store, the editing commands, printing and the
// shell all work on. Owned by `Main`, passed by reference.
#pragma once

#include <cstdint>
#include <string>

namespace zettlix {

// Colours are 0x00BBGGRR or a system colour 0x800000nn, kept as the signed value the files hold.
inline constexpr std::int32_t kSystemWindow = static_cast<std::int32_t>(0x80000005u);
inline constexpr std::int32_t kSystemWindowText = static_cast<std::int32_t>(0x80000008u);
inline constexpr std::int32_t kSystemButtonFace = static_cast<std::int32_t>(0x8000000Fu);

struct FontSpec {
    std::string name = "Courier New"; // Windows-1252
    float size = 12.0f;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;

    bool operator==(const FontSpec&) const = default;
};

struct FontAndColors {
    FontSpec font;
    std::int32_t foreColor = kSystemWindowText;
    std::int32_t backColor = kSystemWindow;
};

struct MainState {
    std::string notebookName = "Zettlix"; // Windows-1252, no path or extension
    int currentNote = 1;                  // 1..50; 0 only while a notebook opens
    bool modified = false;
    std::string loadedText;               // Undo: the editor text of the last load or save
    std::string notePassword;             // the password of the note in the editor
    bool readOnly = false;                // ReadOnlyMode, decided once at start-up
    std::string searchText;
    std::string description;              // notebook description, the window caption
    int activeEditor = 0;                 // 0 without word wrap, 1 with
    int visibleSlots = 0;
    FontAndColors fontMemo;               // FontMemo: defaults of a note without properties
    std::int32_t optMemoBackColor = kSystemButtonFace; // OptMemo: default slot back colour
    std::string versionText;              // VersionText of this program

    // False while the note in the editor could not be loaded (too large, unreadable, locked):
    // the editor is read-only then and nothing may be saved over that slot.
    bool noteLoaded = true;
    // Above 0 while a note or notebook is being loaded or opened; no save may run and the
    // program's own changes of the editor text do not set the modified flag.
    int loading = 0;
};

// Holds MainState::loading above 0 for its lifetime; nests.
class LoadingGuard {
public:
    explicit LoadingGuard(MainState& state) : m_state(state) { ++m_state.loading; }
    ~LoadingGuard() { --m_state.loading; }
    LoadingGuard(const LoadingGuard&) = delete;
    LoadingGuard& operator=(const LoadingGuard&) = delete;

private:
    MainState& m_state;
};

} // namespace zettlix
