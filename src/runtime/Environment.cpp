// Case-insensitive environment look-up.
#include "runtime/Environment.h"

#include <cstring>
#include <strings.h>

extern char** environ;

namespace zettlix {
namespace {

bool sameIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && ::strncasecmp(a.data(), b.data(), a.size()) == 0;
}

} // namespace

// Walks environ once and returns at once on an exact name. Until then it keeps the first name that
// matches without regard to case, in environment order. If both "user" and "USER" are set, asking
// for "USER" gives the exact one. Entries without "=" are skipped.
std::optional<std::string> SystemEnvironment::get(std::string_view name) const {
    std::optional<std::string> found;
    for (char** e = environ; e && *e; ++e) {
        std::string_view entry(*e);
        auto eq = entry.find('=');
        if (eq == std::string_view::npos) continue;
        std::string_view key = entry.substr(0, eq);
        if (key == name) return std::string(entry.substr(eq + 1));
        if (!found && sameIgnoringAsciiCase(key, name)) found = std::string(entry.substr(eq + 1));
    }
    return found;
}

std::optional<std::string> MapEnvironment::get(std::string_view name) const {
    // The exact key is tried first. After that comes the first key, in the map's sorted byte
    // order, that matches without regard to case. So "PATH" is found before "Path", because 'A'
    // sorts before 'a'.
    if (auto it = variables.find(std::string(name)); it != variables.end()) return it->second;
    for (const auto& [key, value] : variables) {
        if (sameIgnoringAsciiCase(key, name)) return value;
    }
    return std::nullopt;
}

} // namespace zettlix
