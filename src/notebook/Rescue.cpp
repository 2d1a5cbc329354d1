// Rescue files of notes that could not be saved at a forced end, and their announcement.
#include "notebook/Rescue.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include "runtime/ConfigStore.h"
#include "runtime/Directories.h"
#include "runtime/ErrorReport.h"
#include "runtime/FileSystem.h"
#include "support/Cp1252.h"

namespace zettlix::Rescue {
namespace fs = std::filesystem;
using namespace zettlix::literals;

namespace {

// Every rescue file name starts with one of these two prefixes. unannounced finds the files by
// them, and kindOf separates them, since "Gerettet " is not the start of "Nicht gerettet ".
constexpr std::string_view kRescuedPrefix = "Gerettet ";
constexpr std::string_view kNotRescuedPrefix = "Nicht gerettet ";
// The settings section where each announced rescue file's key stores the time of its announcement.
constexpr std::string_view kSection = "Gerettet";

// Pads to two digits, so 7 gives "07". A value of 100 or more keeps all its digits.
std::string twoDigits(int value) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", value);
    return buf;
}

// The notebook name as part of a file name and of a settings key.
std::string safeName(std::string_view notebook) {
    std::string name(notebook);
    for (char& c : name) {
        const auto u = static_cast<unsigned char>(c);
        // Control characters, path separators and the characters that would break a settings key
        // become "_". For example, "A/B=C" gives "A_B_C".
        if (u < 0x20 || c == '/' || c == '\\' || c == '=' || c == '[' || c == ']') c = '_';
    }
    return name;
}

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// A name with the "Nicht gerettet " prefix is NotRescued whatever its extension. Otherwise ".txt"
// in any case gives Text, and any other extension, such as ".t07", gives LockedNote.
Kind kindOf(const fs::path& file) {
    const std::string name = fs_util::nameFromFile(file.filename());
    if (startsWith(name, kNotRescuedPrefix)) return Kind::NotRescued;
    return cp1252::lower(fs_util::nameFromFile(file.extension())) == ".txt" ? Kind::Text
                                                                            : Kind::LockedNote;
}

// The settings key that remembers an announced rescue file.
std::string keyFor(const fs::path& file) {
    // The same characters as in safeName become "_", so two file names that differ only in these
    // characters share one key.
    std::string key = fs_util::nameFromFile(file.filename());
    for (char& c : key) {
        if (c == '=' || c == '[' || c == ']') c = '_';
    }
    return key;
}

// The text of a NotRescued file in place of the note: it names the note and the time of the forced
// end, and holds none of the note's text.
std::string notice(std::string_view notebook, int note, const DateTime& when) {
    return "Notiz "_cp + twoDigits(note) + " des Notizblocks »"_cp + std::string(notebook) +
           "« ist mit einem Kennwort geschützt. Als Zettlix am "_cp + when.formatDate() +
           " um " + when.formatStamp().substr(11) +
           " beendet werden musste, konnten ihre letzten Änderungen weder gespeichert noch "
           "verschlüsselt gerettet werden. In Klartext werden sie nie abgelegt.\r\n"
           "Die Notizdatei hat den zuletzt gespeicherten Stand.\r\n"_cp;
}

// A new, empty file of this user only, or the errno why none could be made.
int reserve(const fs::path& path) {
    // O_EXCL with O_NOFOLLOW fails if any file or link already has this name, so an existing file
    // is never opened or overwritten. A new file gets mode 0600.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          0600);
    if (fd < 0) return errno;
    ::close(fd);
    return 0;
}

// Creates the folder if it is missing. It then tries the plain name and then "stem (2).ext" up to
// "stem (100).ext", and returns the first path that was reserved and filled.
std::optional<fs::path> writeInto(const fs::path& folder, const std::string& name,
                                  std::string_view bytes) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        fs::create_directories(folder, ec);
        if (ec) return std::nullopt;
        // Nobody else needs to list what was rescued.
        fs::permissions(folder, fs::perms::owner_all, ec);
    }
    const fs::path base = fs_util::fileNameFor(name);
    const std::string stem = base.stem().native();
    const std::string extension = base.extension().native();
    // For example, "x.txt" is tried first, then "x (2).txt", "x (3).txt", and so on. Only EEXIST
    // moves on to the next number; any other error gives up on this folder.
    for (int copy = 1; copy <= 100; ++copy) {
        const fs::path path =
            folder / (copy == 1 ? base.native()
                                : stem + " (" + std::to_string(copy) + ")" + extension);
        const int error = reserve(path);
        // Taken, by an earlier rescue or by a link (O_EXCL never follows one).
        if (error == EEXIST) continue;
        if (error != 0) return std::nullopt;
        // The reserved file keeps its mode 0600 through the replacement.
        if (fs_util::atomicReplace(path, bytes)) {
            ::unlink(path.c_str());
            return std::nullopt;
        }
        return path;
    }
    return std::nullopt;
}

} // namespace

// The Windows directory comes first, then the state directory if there is one. write uses the
// first folder that takes the file, and unannounced scans both.
std::vector<fs::path> folders(const Context& ctx) {
    std::vector<fs::path> out{ctx.dirs.windowsDir};
    if (fs::path state = stateDirectory(ctx.env); !state.empty()) out.push_back(state);
    return out;
}

// Note 7 of notebook "A" as a LockedNote gives "Gerettet A Notiz 07 " plus a "YYYY-MM-DD HH-MM-SS"
// stamp plus ".t07". Colons are avoided in the time.
std::string fileName(Kind kind, std::string_view notebook, int note, const DateTime& when) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d-%02d-%02d", when.year, when.month,
                  when.day, when.hour, when.minute, when.second);
    const std::string extension = kind == Kind::LockedNote ? ".t" + twoDigits(note) : ".txt";
    const std::string_view prefix = kind == Kind::NotRescued ? kNotRescuedPrefix
                                                             : kRescuedPrefix;
    return std::string(prefix) + safeName(notebook) + " Notiz " + twoDigits(note) + " " +
           stamp + extension;
}

std::optional<fs::path> write(const Context& ctx, Kind kind, std::string_view notebook,
                              int note, std::string_view bytes) {
    // A single clock reading names the file and dates the notice, so the two always agree.
    const DateTime when = ctx.clock.now();
    const std::string name = fileName(kind, notebook, note, when);
    // For NotRescued, `bytes` is never written; only the notice is.
    const std::string text = kind == Kind::NotRescued ? notice(notebook, note, when)
                                                      : std::string(bytes);
    for (const fs::path& folder : folders(ctx)) {
        if (auto path = writeInto(folder, name, text)) return path;
    }
    return std::nullopt;
}

// A rescue file counts as unannounced while its key in the section reads as empty.
std::vector<fs::path> unannounced(const Context& ctx) {
    std::vector<fs::path> out;
    for (const fs::path& folder : folders(ctx)) {
        for (std::string_view prefix : {kRescuedPrefix, kNotRescuedPrefix}) {
            for (const fs::path& file : fs_util::listMatching(folder, prefix, "*")) {
                if (Z_Alles::IniRead(ctx, {}, kSection, keyFor(file), "").empty())
                    out.push_back(file);
            }
        }
    }
    return out;
}

// All unannounced files share one message. After the message returns, each file's key gets the
// current stamp, so later runs no longer list it.
void announce(const Context& ctx) {
    const std::vector<fs::path> files = unannounced(ctx);
    if (files.empty()) return;
    std::string list;
    for (const fs::path& file : files) {
        list += "\r\n»"_cp + cp1252::fromUtf8(file.native()) + "«"_cp;
        if (kindOf(file) == Kind::LockedNote)
            list += " (verschlüsselt wie die Notizdatei)"_cp;
        else if (kindOf(file) == Kind::NotRescued)
            list += " (mit Kennwort geschützt: nicht gerettet)"_cp;
    }
    MessageRequest request;
    request.title = "Gerettete Notizen";
    request.text = "Zettlix musste beendet werden, als eine Notiz nicht gespeichert werden "
                   "konnte. Was in ihr stand, liegt jetzt hier:\r\n"_cp +
                   list +
                   "\r\n\r\nDie Notizdateien selbst haben den zuletzt gespeicherten Stand. Wie "
                   "Sie den Text zurückholen, sagt die Anleitung unter »Gerettete Notizen«."_cp;
    request.buttons = Buttons::Ok;
    request.icon = Icon::Exclamation;
    Z_Alles::PlaySystemSound(ctx, "#SystemExclamation");
    ctx.prompts.message(request);
    const std::string stamp = ctx.clock.now().formatStamp();
    for (const fs::path& file : files) Z_Alles::IniWrite(ctx, {}, kSection, keyFor(file), stamp);
}

} // namespace zettlix::Rescue
