// Rescue files: the text of a note that could not be saved when the program had to end without
// asking (a signal, the end of the session), and the message at the next start that says where
// they lie.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/Context.h"
#include "runtime/DateTime.h"

namespace zettlix::Rescue {

enum class Kind {
    Text,       // the editor's text, Windows-1252 with CR LF like a note file
    LockedNote, // a protected note, enciphered exactly as its note file would be
    NotRescued, // a protected note that could not be enciphered: only a German notice
};

// The folders tried in turn: the settings folder, then the user's state folder
// ($XDG_STATE_HOME/zettlix, else ~/.local/state/zettlix).
std::vector<std::filesystem::path> folders(const Context& ctx);

// "Gerettet Zettlix Notiz 05 2026-12-13 10-15-00.txt" (Windows-1252). A protected note's file
// ends in its note file's extension (".t05"); a note that could not be rescued leaves
// "Nicht gerettet ... .txt". In the notebook name "/", "\", "=", "[", "]" and control
// characters become "_", so that the name is one file name and one settings key.
std::string fileName(Kind kind, std::string_view notebook, int note, const DateTime& when);

// Writes a new file with mode 0600, never over an earlier one (" (2)", " (3)", ... when the
// name is taken), atomically, in the first folder that takes it. For NotRescued the bytes are
// ignored and the file holds a German notice. The file's path, or nothing when no folder took
// it.
std::optional<std::filesystem::path> write(const Context& ctx, Kind kind,
                                           std::string_view notebook, int note,
                                           std::string_view bytes);

// The rescue files of the folders not yet announced, in folder and name order.
std::vector<std::filesystem::path> unannounced(const Context& ctx);

// When the main window shows: tells the user in one message where the rescue files not yet
// announced lie, and notes them as announced in section "Gerettet" of DIDIDER.INI.
void announce(const Context& ctx);

} // namespace zettlix::Rescue
