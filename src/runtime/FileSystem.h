// File helpers of the core: atomic replacement, whole-file reads, look-ups that ignore case
// as Windows file names do, and the mapping between notebook names and file names.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace zettlix::fs_util {

// Failures are returned, never thrown: an empty std::error_code means success, otherwise it
// carries the errno (system category) of the failing call, for the caller to map onto a
// run-time error number.

// Whether a replace also flushes the folder, which makes the rename itself durable. Without
// it the file is still replaced atomically: after a crash it holds the old or the new bytes.
enum class FolderFlush { Yes, No };

// Replaces the file's contents with the bytes as one step: the bytes go to a temporary file in
// the same directory, are flushed to disk and renamed over the target; then the folder is
// flushed unless asked not to. An existing target keeps its permission bits; a symbolic link
// is followed and its target replaced. On failure the old file stays untouched and no
// temporary file is left behind.
std::error_code atomicReplace(const std::filesystem::path& path, std::string_view bytes,
                              FolderFlush folderFlush = FolderFlush::Yes);

// The folder in which a replace of the path renames: that of the file a link points to.
std::filesystem::path replaceFolder(const std::filesystem::path& path);

// Flushes the folder, which makes the renames in it durable. A folder that cannot be synced
// (some network file systems) is not a failure: the renames are done either way.
void flushFolder(const std::filesystem::path& dir);

// Files the file layer refuses to touch, with German texts (Windows-1252) as their messages.
// atomicReplace and readWholeFile refuse a link that linkRefusal refuses.
enum class Refused {
    // A symbolic link whose target does not exist (a share that is not mounted): writing would
    // put a new file in its place or beside the mount point.
    DanglingLink = 1,
    // A symbolic link another user may have planted: the folder or the link belongs to or can
    // be written by someone else, so the link may point at any file of this user.
    SharedLink,
};
const std::error_category& refusedCategory();
std::error_code make_error_code(Refused refused);

// True when no other user can change the entries of the folder: it belongs to this user (or
// root) and neither its group nor others may write it.
bool privateFolder(const std::filesystem::path& dir);

// Whether a symbolic link as the last component may be followed: empty for no link or a link
// of this user in a private folder; SharedLink otherwise; DanglingLink for a link to nothing
// when the file is to be written.
std::error_code linkRefusal(const std::filesystem::path& path, bool forWriting);

// True for a name this program gives a file only while writing it: the temporary file of
// atomicReplace (".<name>.~" and twelve hex digits) and the partial backup copy ("X.BAK~").
bool isWriteLeftoverName(const std::filesystem::path& fileName);

// Removes the leftovers of writes that were killed midway from the directory: regular files of
// this user with a leftover name, never links or other users' files. Only safe while no other
// copy of the program can be writing there. Returns the names removed.
std::vector<std::filesystem::path> removeWriteLeftovers(const std::filesystem::path& dir);

struct FileBytes {
    std::string bytes;
    std::error_code error;
    bool ok() const { return !error; }
};

// The whole contents of a file; a link that linkRefusal refuses is not read through.
FileBytes readWholeFile(const std::filesystem::path& path);

// The entry of the directory whose name equals the given one without regard to case
// (Windows-1252 letter table); an exact match wins. Nothing when there is none or the
// directory cannot be read.
std::optional<std::filesystem::path> findIgnoringCase(const std::filesystem::path& dir,
                                                      const std::filesystem::path& name);

// The existing file the path names, its last component matched without regard to case; the
// path itself when it exists as given or nothing matches. The directory part is used as given.
std::filesystem::path resolveIgnoringCase(const std::filesystem::path& path);

// True when the two file names are equal without regard to case.
bool sameNameIgnoringCase(const std::filesystem::path& a, const std::filesystem::path& b);

// Windows wildcard match on file names, without regard to case: "?" is exactly one character,
// "*" any run of characters. The literal prefix never acts as a pattern, so a notebook name
// holding "*" or "?" matches only itself: matchesPattern("A*.t01", "A*", ".t??").
bool matchesPattern(const std::filesystem::path& fileName, std::string_view literalPrefix,
                    std::string_view wildcardTail);

// The entries of a directory whose names match the literal prefix followed by the wildcard
// tail (both Windows-1252), sorted by name; regular files only. An unreadable directory gives
// an empty list.
std::vector<std::filesystem::path> listMatching(const std::filesystem::path& dir,
                                                std::string_view literalPrefix,
                                                std::string_view wildcardTail);
inline std::vector<std::filesystem::path> listMatching(const std::filesystem::path& dir,
                                                       std::string_view pattern) {
    return listMatching(dir, {}, pattern);
}

// The file name (one path component, UTF-8 on disk) for a Windows-1252 name: "Büro.inf".
// "/" and NUL become "_", and a name of dots only ("." or "..") has its dots replaced by "_",
// so the result never leaves its directory.
std::filesystem::path fileNameFor(std::string_view cp1252Name);

// The Windows-1252 name of a file name found on disk; characters the code page cannot hold
// become "?".
std::string nameFromFile(const std::filesystem::path& fileName);

} // namespace zettlix::fs_util

template <>
struct std::is_error_code_enum<zettlix::fs_util::Refused> : std::true_type {};
