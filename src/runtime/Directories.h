// Where the program keeps its files: the Linux counterparts of the Windows, program and system
// directories.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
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

// Creates the Windows and program directories; the first failure, if any.
std::error_code ensureDirectories(const Directories& dirs);

} // namespace zettlix
