// What the editing commands need of the main window beyond its widgets (note store and slot
// click), and of the platform's dialogs. `Main` implements the first, the Qt layer the second.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "runtime/MainState.h"

namespace zettlix {

class EditingHost {
public:
    virtual ~EditingHost() = default;
    virtual void SaveNote() = 0;
    virtual void LoadNote() = 0;
    virtual void OptNotiz_Click(int index) = 0; // select a slot as a click would
    // Saves the note before a command replaces it in the editor; false (the user told why)
    // while its changes could not be saved: leaving or reloading the note would lose them.
    virtual bool leaveNote() = 0;
    // Characters the note may hold (CR LF counting two) so that its file stays loadable.
    virtual int noteTextLimit() const = 0;
    // Input was cut at that limit (sound and status text).
    virtual void Text_Overflow() = 0;
};

// What the font dialog shows and returns: the font and the text colour.
struct FontChoice {
    FontSpec font;
    std::int32_t color = kSystemWindowText;

    bool operator==(const FontChoice&) const = default;
};

class EditingDialogs {
public:
    virtual ~EditingDialogs() = default;
    // Nothing when the user cancelled. Sizes offered are 4 to 25 points.
    virtual std::optional<FontChoice> chooseFont(const FontChoice& preset) = 0;
    // The colour as picked (0x00BBGGRR), or nothing when the user cancelled.
    virtual std::optional<std::int32_t> chooseColor(std::int32_t preset) = 0;
    // The colour a system colour 0x800000nn currently stands for, as 0x00BBGGRR; other values
    // are returned unchanged.
    virtual std::int32_t resolveColor(std::int32_t color) const = 0;
    // Runs the special-characters dialog modally; the collected characters (Windows-1252),
    // empty after "&Abbrechen".
    virtual std::string runSonderzeichen() = 0;
};

} // namespace zettlix
