// The program's command line before any window: the calculator for scripts, the usage text
// and the version are answered without the GUI libraries; every other command line starts
// the window program, which lies beside the launcher or in <prefix>/libexec/zettlix.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/DateTime.h"
#include "runtime/RegionalFormat.h"

namespace zettlix::launcher {

inline constexpr const char* kGuiProgramName = "zettlix-gui";

// The German usage text of "--help" and the "Zettlix 8.2.0" of "--version", both UTF-8.
std::string usageText();
std::string versionText();

// Answers "--calc", "--help" and "--version" given as the first argument (args without the
// program name); nothing for every other command line, which belongs to the window program.
std::optional<int> answerCommandLine(const std::vector<std::string>& args, std::ostream& out,
                                     std::ostream& err, const DateTime& today,
                                     const RegionalFormat& regional);

// Where the window program may lie, in the order tried: the installed place relative to the
// launcher's folder (bin/../libexec/zettlix), then beside the launcher (the build tree).
std::vector<std::filesystem::path> guiCandidates(const std::filesystem::path& launcher,
                                                 const std::filesystem::path& installedRelative);

// The German message when the window program is missing (nothing found among `tried`) or
// cannot be run (`found`).
std::string notFoundMessage(const std::vector<std::filesystem::path>& tried);
std::string cannotRunMessage(const std::filesystem::path& found);

// What the C library knows of the user's locale, as far as numbers and dates go.
struct LocaleFacts {
    bool posix = true;        // the locale is C or POSIX (or unknown): German conventions
    std::string decimal;      // RADIXCHAR, UTF-8
    std::string group;        // THOUSEP, UTF-8
    std::string dateFormat;   // D_FMT, strftime conversions ("%d.%m.%Y")
};

// The locale name that governs a category, as the C library picks it: LC_ALL, then the
// category's own variable, then LANG. `lookup` returns an environment variable or nothing.
template <typename Lookup>
std::string localeNameFor(const char* categoryVariable, Lookup lookup) {
    for (const char* name : {"LC_ALL", categoryVariable, "LANG"}) {
        if (auto value = lookup(name); value && !value->empty()) return *value;
    }
    return {};
}

// Whether a locale name means the C conventions ("C", "POSIX", "C.UTF-8", empty).
bool isPosixLocaleName(std::string_view name);

// The regional formats of the window program from the C library's facts: the same decimal
// and grouping characters, a short date in Qt pattern letters with a four-digit year.
RegionalFormat regionalFormatFrom(const LocaleFacts& facts);

// A strftime date format ("%m/%d/%y") in Qt pattern letters ("MM/dd/yy").
std::string qtDatePattern(std::string_view strftimeFormat);

} // namespace zettlix::launcher
