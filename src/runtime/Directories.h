// Where the program keeps its files: the Linux counterparts of the Windows, program and system
// directories.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace zettlix {

struct Directories {
    std::filesystem::path windowsDir; // settings: DIDIDER.INI, WIN.INI
    std::filesystem::path programDir; // notebooks, NetWatch.Ini, Tips.Inf, READONLY.TXT
    std::filesystem::path systemDir;  // read-only resources (manual, default tips file)
};

} // namespace zettlix
