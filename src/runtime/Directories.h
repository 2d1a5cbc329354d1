// Where the program keeps its files: the Linux counterparts of the Windows, program and system
// directories.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace zettlix {

struct Directories {
    std::filesystem::path windowsDir; // settings: DIDIDER.INI, WIN.INI
    std::filesystem::path programDir; // notebooks, NetWatch.Ini, Tips.Inf, READONLY.TXT
    std::filesystem::path systemDir;  // read-only resources (manual, default tips file)
};

class Environment;

// Windows directory: $ZETTLIX_CONFIG, else $XDG_CONFIG_HOME/zettlix, else ~/.config/zettlix.
// Program directory: $ZETTLIX_HOME, else $XDG_DATA_HOME/zettlix, else ~/.local/share/zettlix.
// System directory: the resource folder the application passes in. Empty and relative XDG
// values are ignored, as the XDG rules ask. Relative values ("ZETTLIX_HOME=nb") are made
// absolute against the current folder at the call, so the call belongs before anything
// changes the current folder.
Directories resolveDirectories(const Environment& env, const std::filesystem::path& resourceDir);

// The user's state folder for the program: $XDG_STATE_HOME/zettlix, else
// ~/.local/state/zettlix; empty when no absolute folder is known.
std::filesystem::path stateDirectory(const Environment& env);

// Creates the Windows and program directories; the first failure, if any.
std::error_code ensureDirectories(const Directories& dirs);

struct Context;
struct MainState;

namespace Z_Alles {

// True when this user cannot create files in the folder (no write permission, a read-only
// mount); a folder that does not exist yet is not read-only.
bool folderReadOnly(const std::filesystem::path& dir);

// At start, before anything is written: a program folder this user cannot write to makes the
// run read-only, like a write-protected notebook file; DIDIDER.INI or NetWatch.Ini as a link
// the file layer will not write through is reported, for their settings will not be kept.
void CheckStartFolders(const Context& ctx, MainState& state);

// Once the notebook name is known: a name the file system cannot hold (too long with the
// program's temporary names, characters it rejects) is refused with a message and the
// notebook "Zettlix" opened instead; a notebook file that is a refused link is reported and
// the run read-only. True when the run became read-only.
bool CheckNotebookFiles(const Context& ctx, MainState& state);

} // namespace Z_Alles

} // namespace zettlix
