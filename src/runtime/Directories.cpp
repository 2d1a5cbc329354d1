// Where the program keeps its files on Linux, from the environment and the XDG conventions.
#include "runtime/Directories.h"

#include <pwd.h>
#include <unistd.h>
#include <vector>

#include "runtime/Environment.h"

namespace zettlix {
namespace fs = std::filesystem;

namespace {

std::optional<fs::path> nonEmpty(const Environment& env, std::string_view name) {
    auto value = env.get(name);
    if (!value || value->empty()) return std::nullopt;
    return fs::path(*value);
}

std::optional<fs::path> absoluteXdg(const Environment& env, std::string_view name) {
    auto value = nonEmpty(env, name);
    if (!value || !value->is_absolute()) return std::nullopt;
    return value;
}

fs::path homeDir(const Environment& env) {
    if (auto home = nonEmpty(env, "HOME")) return *home;
    // Without $HOME (started by a service manager) the password database still knows it.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* result = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &result) == 0 && result &&
        result->pw_dir && *result->pw_dir) {
        return fs::path(result->pw_dir);
    }
    return fs::path("/");
}

// A relative folder is taken from the current folder at start, once: the program changes
// the current folder to the program directory right after.
fs::path absoluteNow(const fs::path& path) {
    if (path.empty() || path.is_absolute()) return path;
    std::error_code ec;
    fs::path absolute = fs::absolute(path, ec);
    return ec ? path : absolute;
}

} // namespace

Directories resolveDirectories(const Environment& env, const fs::path& resourceDir) {
    Directories dirs;
    if (auto config = nonEmpty(env, "ZETTLIX_CONFIG")) {
        dirs.windowsDir = *config;
    } else if (auto xdg = absoluteXdg(env, "XDG_CONFIG_HOME")) {
        dirs.windowsDir = *xdg / "zettlix";
    } else {
        dirs.windowsDir = homeDir(env) / ".config" / "zettlix";
    }
    if (auto home = nonEmpty(env, "ZETTLIX_HOME")) {
        dirs.programDir = *home;
    } else if (auto xdg = absoluteXdg(env, "XDG_DATA_HOME")) {
        dirs.programDir = *xdg / "zettlix";
    } else {
        dirs.programDir = homeDir(env) / ".local" / "share" / "zettlix";
    }
    dirs.systemDir = resourceDir;
    for (fs::path* dir : {&dirs.windowsDir, &dirs.programDir, &dirs.systemDir})
        *dir = absoluteNow(*dir);
    return dirs;
}

std::error_code ensureDirectories(const Directories& dirs) {
    std::error_code first;
    for (const auto* dir : {&dirs.windowsDir, &dirs.programDir}) {
        std::error_code ec;
        fs::create_directories(*dir, ec);
        if (ec && !first) first = ec;
    }
    return first;
}

} // namespace zettlix
