// Standard descriptions of the Windows run-time error numbers and the mapping of errno values and
// exceptions onto them.
#include "runtime/RunError.h"

#include <cerrno>
#include <new>

#include "runtime/FileSystem.h"
#include "support/Cp1252.h"

namespace zettlix {

using namespace zettlix::literals;

namespace {

// Pairs a run-time error number with its German text, kept in UTF-8 here and converted to
// Windows-1252 only when runErrorDescription looks it up.
struct Described {
    int number;
    const char* text; // UTF-8
};

// Searched front to back by runErrorDescription; each number appears once, and a number missing
// here gets the text of an application-defined error.
constexpr Described kDescriptions[] = {
    {3, "Return ohne GoSub"},
    {5, "Unzulässiger Prozeduraufruf oder ungültiges Argument"},
    {6, "Überlauf"},
    {7, "Nicht genügend Speicher"},
    {9, "Index außerhalb des gültigen Bereichs"},
    {11, "Division durch Null"},
    {13, "Typen unverträglich"},
    {28, "Nicht genügend Stapelspeicher"},
    {52, "Dateiname oder -nummer falsch"},
    {53, "Datei nicht gefunden"},
    {54, "Dateimodus falsch"},
    {55, "Datei bereits geöffnet"},
    {57, "Geräte-E/A-Fehler"},
    {58, "Datei existiert bereits"},
    {61, "Datenträger voll"},
    {62, "Einlesen hinter Dateiende"},
    {63, "Falsche Datensatznummer"},
    {64, "Dateiname falsch"},
    {67, "Zu viele Dateien"},
    {68, "Gerät nicht verfügbar"},
    {70, "Zugriff verweigert"},
    {71, "Datenträger nicht bereit"},
    {74, "Umbenennen bei Angabe unterschiedlicher Laufwerke nicht möglich"},
    {75, "Fehler beim Zugriff auf Pfad/Datei"},
    {76, "Pfad nicht gefunden"},
    {380, "Unzulässiger Eigenschaftswert"},
    {482, "Druckerfehler"},
};

// Several errno values share one run-time number, e.g. EACCES, EPERM, EROFS and ETXTBSY all give
// 70 (access denied).
int numberOfErrno(int err) {
    switch (err) {
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
        return 70;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return 61;
    case ENOENT: return 53;
    case ENOTDIR: return 76;
    case ENAMETOOLONG:
    case EILSEQ:
        return 64;
    case EINVAL:
    case EBADF:
        return 52;
    case EIO:
    case ESTALE:
        return 57;
    case ENOMEDIUM: return 71;
    case ENODEV:
    case ENXIO:
        return 68;
    case ENOMEM: return 7;
    case EEXIST: return 58;
    case EMFILE:
    case ENFILE:
        return 67;
    case EXDEV: return 74;
    case EOVERFLOW:
    case ERANGE:
        return 6;
    case EDOM: return 5;
    // Any errno not listed above counts as a failed access to a path or file.
    default: return 75;
    }
}

} // namespace

// Delegates so that the description always comes from the table, or its application-defined
// fallback.
RunError::RunError(int number) : RunError(number, runErrorDescription(number)) {}

std::string runErrorDescription(int number) {
    for (const auto& d : kDescriptions) {
        if (d.number == number) return cp1252::fromUtf8(d.text);
    }
    return "Anwendungs- oder objektdefinierter Fehler"_cp;
}

RunError runErrorFromErrno(int err, const std::filesystem::path& path) {
    int number = numberOfErrno(err);
    // The disk may have room: a limit on the size of one file (ulimit -f) stopped the write.
    if (err == EFBIG) return RunError(number, cp1252::fromUtf8(kFileTooLargeText));
    // For "/no/such/dir/a.txt" whose folder is missing this gives 76 instead of 53; an
    // is_directory that fails also yields false and so 76, while a bare "a.txt" has no parent path
    // and stays 53.
    if (err == ENOENT && path.has_parent_path()) {
        std::error_code ec;
        if (!std::filesystem::is_directory(path.parent_path(), ec)) number = 76;
    }
    return RunError(number);
}

RunError runErrorFromErrorCode(const std::error_code& code, const std::filesystem::path& path) {
    // Both categories carry errno values on this platform, so they share the errno mapping.
    if (code.category() == std::generic_category() || code.category() == std::system_category()) {
        return runErrorFromErrno(code.value(), path);
    }
    // A file the file layer refused: its own German reason says why.
    if (code.category() == fs_util::refusedCategory()) return RunError(75, code.message());
    return RunError(75);
}

RunError runErrorFromException(const std::exception& error) {
    // The order matters: a RunError keeps its own number, and filesystem_error is tested before
    // its base system_error so that path1 can still turn a missing folder into 76.
    if (auto run = dynamic_cast<const RunError*>(&error)) return *run;
    if (auto fs = dynamic_cast<const std::filesystem::filesystem_error*>(&error)) {
        return runErrorFromErrorCode(fs->code(), fs->path1());
    }
    if (auto sys = dynamic_cast<const std::system_error*>(&error)) {
        return runErrorFromErrorCode(sys->code());
    }
    // A length_error, like bad_alloc, is reported as memory exhaustion (7).
    if (dynamic_cast<const std::bad_alloc*>(&error) ||
        dynamic_cast<const std::length_error*>(&error)) {
        return RunError(7);
    }
    if (dynamic_cast<const std::out_of_range*>(&error)) return RunError(9);
    if (dynamic_cast<const std::overflow_error*>(&error)) return RunError(6);
    return RunError(5);
}

} // namespace zettlix
