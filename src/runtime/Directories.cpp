// Where the program keeps its files on Linux, from the environment and the XDG conventions.
#include "runtime/Directories.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <vector>

#include "runtime/ConfigStore.h"
#include "runtime/Context.h"
#include "runtime/Environment.h"
#include "runtime/FileSystem.h"
#include "runtime/MainState.h"
#include "support/Cp1252.h"

namespace zettlix {
namespace fs = std::filesystem;

namespace {

// An unset variable and one set to empty text both count as absent.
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
    // A failed lookup, a missing entry and an empty home field all end at "/", so the result is
    // never empty.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &result) == 0 && result &&
        result->pw_dir && *result->pw_dir) {
        return fs::path(result->pw_dir);
    }
    return fs::path("/");
}

// A relative folder is taken from the current folder at start, once: the program changes
// the current folder to the program directory right after.
fs::path absoluteNow(const fs::path& path) {
    // An empty path stays empty. If making the path absolute fails, the relative path is returned
    // unchanged.
    if (path.empty() || path.is_absolute()) return path;
    std::error_code ec;
    fs::path absolute = fs::absolute(path, ec);
    return ec ? path : absolute;
}

} // namespace

fs::path stateDirectory(const Environment& env) {
    if (auto xdg = absoluteXdg(env, "XDG_STATE_HOME")) return *xdg / "zettlix";
    fs::path home = homeDir(env);
    // A relative $HOME gives no state folder. The "/" fallback of homeDir is absolute and yields
    // /.local/state/zettlix.
    if (!home.is_absolute()) return {};
    return home / ".local" / "state" / "zettlix";
}

Directories resolveDirectories(const Environment& env, const fs::path& resourceDir) {
    Directories dirs;
    // $ZETTLIX_CONFIG and $ZETTLIX_HOME are taken even when relative, unlike the XDG variables;
    // the loop below makes them absolute.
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
    // The system directory is not created. The loop goes on after a failure so the second folder
    // is still tried, and only the first error is kept.
    for (const auto* dir : {&dirs.windowsDir, &dirs.programDir}) {
        std::error_code ec;
        fs::create_directories(*dir, ec);
        if (ec && !first) first = ec;
    }
    return first;
}

namespace Z_Alles {
using namespace zettlix::literals;

namespace {

// atomicReplace writes "." + name + ".~" + twelve hex digits beside the file.
constexpr std::size_t kTempNameExtra = 1 + 2 + 12;

void tellRefused(const Context& ctx, const fs::path& file, const std::error_code& why,
                 std::string_view consequence) {
    MessageRequest request;
    request.title = "Zettlix";
    // The message shows the file name in guillemets, then the system's text for the error, then a
    // blank line and the consequence.
    request.text = "»"_cp + fs_util::nameFromFile(file.filename()) + "«: "_cp + why.message() +
                   "\r\n\r\n" + std::string(consequence);
    request.buttons = Buttons::Ok;
    request.icon = Icon::Exclamation;
    ctx.prompts.message(request);
}

// Whether the folder can hold a file of this name and the temporary name written beside it.
bool nameFits(const fs::path& dir, const fs::path& fileName, bool mayProbe) {
    errno = 0;
    long nameMax = ::pathconf(dir.c_str(), _PC_NAME_MAX);
    // When pathconf gives no usable limit (zero or below), NAME_MAX is used.
    if (nameMax <= 0) nameMax = NAME_MAX;
    // The temporary name adds 15 bytes, so with a limit of 255 a name of at most 240 bytes fits.
    // Bytes are counted, not characters.
    if (fileName.native().size() + kTempNameExtra > static_cast<std::size_t>(nameMax)) {
        return false;
    }
    std::error_code ec;
    // A name already present counts as fitting, a dangling link included since symlink_status does
    // not follow it. Any name also fits when probing is not allowed.
    if (!mayProbe || fs::exists(fs::symlink_status(dir / fileName, ec))) return true;
    // Characters the file system rejects (a Windows share, FAT) only show when a file is made.
    const fs::path probe = dir / ("." + fileName.native() + ".~000000000000");
    // O_EXCL and O_NOFOLLOW make the probe fail rather than open anything already there. A probe
    // that is made is removed at once.
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          0600);
    if (fd >= 0) {
        ::close(fd);
        ::unlink(probe.c_str());
        return true;
    }
    // Only errors about the name itself refuse it. Other errors, such as no permission or an
    // existing probe file, leave the name accepted.
    return errno != ENAMETOOLONG && errno != EINVAL && errno != EILSEQ;
}

} // namespace

bool folderReadOnly(const fs::path& dir) {
    std::error_code ec;
    if (!fs::exists(dir, ec)) return false;
    // Checks write and search permission for the real user; a read-only mount fails this check as
    // well.
    return ::access(dir.c_str(), W_OK | X_OK) != 0;
}

void CheckStartFolders(const Context& ctx, MainState& state) {
    // This only ever sets readOnly and never clears it.
    if (folderReadOnly(ProgramDir(ctx))) state.readOnly = true;
    const fs::path files[] = {
        fs_util::resolveIgnoringCase(WindowsDir(ctx) / "DIDIDER.INI"),
        fs_util::resolveIgnoringCase(ProgramDir(ctx) / "NetWatch.Ini"),
    };
    for (const fs::path& file : files) {
        if (auto refused = fs_util::linkRefusal(file, true)) {
            tellRefused(ctx, file, refused,
                        "Zettlix speichert darin nichts, bis die Datei erreichbar ist oder "_cp
                        "ersetzt wird."_cp);
        }
    }
}

bool CheckNotebookFiles(const Context& ctx, MainState& state) {
    const fs::path dir = ProgramDir(ctx);
    const fs::path inf = fs_util::fileNameFor(state.notebookName + ".inf");
    // The probe file is made only when the run may write; a read-only run checks the length alone.
    if (!nameFits(dir, inf, !state.readOnly)) {
        MessageRequest request;
        request.title = "Zettlix";
        request.text = "Der Name »"_cp + state.notebookName +
                       "« ist für einen Notizblock in diesem Ordner zu lang oder enthält "_cp
                       "Zeichen, die das Dateisystem nicht zulässt.\r\n\r\nZettlix öffnet "_cp
                       "stattdessen den Notizblock »Zettlix«."_cp;
        request.buttons = Buttons::Ok;
        request.icon = Icon::Exclamation;
        ctx.prompts.message(request);
        // The fallback name is not checked again for length, and the link check below runs on
        // whichever name is now set.
        state.notebookName = "Zettlix";
    }
    const fs::path file =
        fs_util::resolveIgnoringCase(dir / fs_util::fileNameFor(state.notebookName + ".inf"));
    auto refused = fs_util::linkRefusal(file, true);
    // A run that was already read-only gets no message and returns false, so true means this call
    // made the run read-only.
    if (!refused || state.readOnly) return false;
    tellRefused(ctx, file, refused,
                "Der Notizblock wird nur mit Leserechten geöffnet."_cp);
    state.readOnly = true;
    return true;
}

} // namespace Z_Alles

} // namespace zettlix
