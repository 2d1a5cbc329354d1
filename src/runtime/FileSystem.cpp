// File helpers: atomic replacement with POSIX calls, case-insensitive look-ups by the
// Windows-1252 letter table, and notebook name <-> file name mapping.
#include "runtime/FileSystem.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

#include "support/Cp1252.h"

namespace zettlix::fs_util {
namespace fs = std::filesystem;

namespace {

// Reads errno as it is now, so it must be called straight after the failing call, before anything
// else can change errno.
std::error_code lastError() {
    return {errno, std::system_category()};
}

// Closes the descriptor on every path out of a function unless released.
class FdGuard {
public:
    explicit FdGuard(int fd) : m_fd(fd) {}
    ~FdGuard() {
        if (m_fd >= 0) ::close(m_fd);
    }
    FdGuard(const FdGuard&) = delete;
    FdGuard& operator=(const FdGuard&) = delete;
    int get() const { return m_fd; }
    // Gives up ownership. Callers that close the descriptor themselves, to check the result of
    // close, release it first so it is not closed a second time.
    int release() {
        int fd = m_fd;
        m_fd = -1;
        return fd;
    }

private:
    int m_fd;
};

// Loops because write may accept fewer bytes than asked for. EINTR is retried. A write of zero
// bytes counts as an I/O error, which keeps the loop from spinning forever.
std::error_code writeAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return lastError();
        }
        if (n == 0) return std::make_error_code(std::errc::io_error);
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return {};
}

// Takes three draws of 32 bits and four nibbles from each, lowest first. That makes twelve
// lower-case hex digits, exactly the length isWriteLeftoverName checks for.
std::string randomSuffix() {
    std::random_device rd;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string s;
    for (int i = 0; i < 3; ++i) {
        auto v = rd();
        for (int j = 0; j < 4; ++j) {
            s.push_back(kHex[v & 0xF]);
            v >>= 4;
        }
    }
    return s;
}

// Bytes that are not valid UTF-8 are kept apart from every real character, so that a broken
// name only ever matches itself.
constexpr char32_t kRawByteBase = 0xDC00;

// Strict decoding: truncated sequences, bad continuation bytes, overlong forms, surrogates and
// values above 0x10FFFF are all rejected. A rejected lead byte becomes kRawByteBase plus the byte,
// and decoding resumes at the next byte. "\xC3\xA9" gives U+00E9, while a lone "\xC3" at the end
// gives 0xDCC3. Because real surrogates are rejected, such values never equal a decoded character.
std::u32string decodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        int extra = -1;
        char32_t cp = b;
        if (b < 0x80) {
            extra = 0;
        } else if ((b >> 5) == 0x6) {
            extra = 1;
            cp = b & 0x1F;
        } else if ((b >> 4) == 0xE) {
            extra = 2;
            cp = b & 0x0F;
        } else if ((b >> 3) == 0x1E) {
            extra = 3;
            cp = b & 0x07;
        }
        // The last continuation byte must still lie inside the string.
        bool ok = extra >= 0 && i + static_cast<std::size_t>(extra) < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((c & 0xC0) != 0x80) ok = false;
            else cp = (cp << 6) | (c & 0x3F);
        }
        if (ok && extra > 0) {
            // Smallest value allowed for each sequence length. "\xC0\x80" decodes to 0, which is
            // below 0x80, so it is kept as two raw bytes.
            static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
            if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) ok = false;
        }
        if (!ok) {
            out.push_back(kRawByteBase + b);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

// Only characters that Windows-1252 can encode are lowered, by going to the byte, through
// cp1252::lower and back. All other characters stay as they are and so compare with case.
char32_t foldCodePoint(char32_t cp) {
    if (auto byte = cp1252::fromUnicode(cp)) {
        char lowered = cp1252::lower(static_cast<char>(*byte));
        return cp1252::toUnicode(static_cast<unsigned char>(lowered));
    }
    return cp;
}

// A file name from disk, each character that Windows-1252 knows in its lower-case form.
std::u32string foldFileName(const fs::path& name) {
    std::u32string s = decodeUtf8(name.native());
    for (auto& c : s) c = foldCodePoint(c);
    return s;
}

// Windows-1252 text in the same folded form.
std::u32string foldCp1252(std::string_view text) {
    std::u32string s;
    s.reserve(text.size());
    for (char c : text) {
        s.push_back(cp1252::toUnicode(static_cast<unsigned char>(cp1252::lower(c))));
    }
    return s;
}

bool wildcardMatch(std::u32string_view name, std::u32string_view pattern) {
    std::size_t n = 0, p = 0;
    std::size_t starP = std::u32string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == U'?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == U'*') {
            starP = p++;
            starN = n;
        } else if (starP != std::u32string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == U'*') ++p;
    return p == pattern.size();
}

// The file a replace writes: a link's target, for replacing the link itself would cut it off
// from the file the user linked to.
fs::path replaceTarget(const fs::path& path) {
    // lstat is used only to see whether the path is a link. weakly_canonical resolves the whole
    // chain, and also gives a path for a target that does not exist. On error the path itself is
    // used.
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        std::error_code ec;
        fs::path real = fs::weakly_canonical(path, ec);
        if (!ec) return real;
    }
    return path;
}

fs::path folderOf(const fs::path& file) {
    fs::path dir = file.parent_path();
    // A bare file name has an empty parent, which is turned into "." so that open and rename work
    // in the current folder.
    return dir.empty() ? fs::path(".") : dir;
}

} // namespace

fs::path replaceFolder(const fs::path& path) {
    return folderOf(replaceTarget(path));
}

void flushFolder(const fs::path& dir) {
    // O_DIRECTORY makes open fail on anything but a folder. Every failure here is silently
    // ignored.
    int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) return;
    (void)::fsync(dirFd);
    ::close(dirFd);
}

std::error_code atomicReplace(const fs::path& path, std::string_view bytes,
                              FolderFlush folderFlush) {
    // A dangling or planted link: its target is neither replaced nor created.
    if (auto refused = linkRefusal(path, true)) return refused;
    const fs::path target = replaceTarget(path);

    struct stat st {};
    bool exists = false;
    // stat follows links, so this looks at the target. A directory is refused, ENOENT means a new
    // file, and any other error is returned.
    if (::stat(target.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return std::make_error_code(std::errc::is_a_directory);
        exists = true;
    } else if (errno != ENOENT) {
        return lastError();
    }

    const fs::path dir = folderOf(target);
    // The temporary file lies in the target's own folder, so the rename never crosses file
    // systems. "notes.txt" gives ".notes.txt.~" plus twelve hex digits, the shape
    // isWriteLeftoverName recognizes.
    const std::string base = "." + target.filename().native() + ".~";

    fs::path temp;
    int fd = -1;
    // O_EXCL never opens an existing file. On EEXIST a new suffix is tried, up to 16 times; any
    // other error ends at once. If all 16 collide, the result is file_exists.
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temp = dir / (base + randomSuffix());
        // A new file gets the usual 0666 less the umask; an existing one its own bits below.
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, exists ? 0600 : 0666);
        if (fd < 0 && errno != EEXIST) return lastError();
    }
    if (fd < 0) return std::make_error_code(std::errc::file_exists);
    FdGuard guard(fd);

    // Closes and removes the temporary file, so a failed write leaves nothing behind and the
    // target untouched.
    auto fail = [&](std::error_code ec) {
        ::close(guard.release());
        ::unlink(temp.c_str());
        return ec;
    };

    if (exists) {
        // Group first: a change of owner may clear the set-id bits that fchmod then restores.
        // Either may be refused (not owner, file system without modes); the write still counts.
        if (st.st_gid != ::getegid()) (void)::fchown(fd, static_cast<uid_t>(-1), st.st_gid);
        (void)::fchmod(fd, st.st_mode & 07777);
    }
    if (auto ec = writeAll(fd, bytes)) return fail(ec);
    if (::fsync(fd) != 0) return fail(lastError());
    // The result of close is checked because some file systems report write errors only there. The
    // guard is released first so it does not close the descriptor again.
    if (::close(guard.release()) != 0) {
        auto ec = lastError();
        ::unlink(temp.c_str());
        return ec;
    }
    // rename swaps the target in one step. If it fails, the temporary file is removed and the old
    // file stays as it was.
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        auto ec = lastError();
        ::unlink(temp.c_str());
        return ec;
    }
    if (folderFlush == FolderFlush::Yes) flushFolder(dir);
    return {};
}

namespace {

class RefusedCategory final : public std::error_category {
public:
    const char* name() const noexcept override { return "zettlix-refused"; }
    // The texts are written in UTF-8 and converted, because the header promises Windows-1252
    // messages.
    std::string message(int value) const override {
        switch (static_cast<Refused>(value)) {
        case Refused::DanglingLink:
            return cp1252::fromUtf8(
                "Die Datei ist eine symbolische Verknüpfung auf ein Ziel, das nicht erreichbar "
                "ist (etwa ein nicht eingehängtes Netzlaufwerk); sie wird nicht durch eine neue "
                "Datei ersetzt.");
        case Refused::SharedLink:
            return cp1252::fromUtf8(
                "Die Datei ist eine symbolische Verknüpfung in einem Ordner, den auch andere "
                "Benutzer ändern können; Zettlix liest und schreibt nicht durch sie.");
        }
        return "?";
    }
};

} // namespace

const std::error_category& refusedCategory() {
    // A single function-local instance is returned, so every error_code made with it names the
    // same category object.
    static const RefusedCategory category;
    return category;
}

std::error_code make_error_code(Refused refused) {
    return {static_cast<int>(refused), refusedCategory()};
}

bool privateFolder(const fs::path& dir) {
    struct stat st {};
    // An empty folder path means the current folder.
    if (::stat(dir.empty() ? "." : dir.c_str(), &st) != 0) return false;
    // A folder owned by root counts as this user's own.
    const bool owner = st.st_uid == ::geteuid() || st.st_uid == 0;
    return owner && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

std::error_code linkRefusal(const fs::path& path, bool forWriting) {
    struct stat link {};
    // No link, or lstat failing, means nothing to refuse; any real error shows up later when the
    // file is opened.
    if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return {};
    const bool ownLink = link.st_uid == ::geteuid() || link.st_uid == 0;
    // A link owned by another user, or lying in a folder others can write, is refused for reading
    // as well as for writing.
    if (!ownLink || !privateFolder(path.parent_path())) return Refused::SharedLink;
    struct stat target {};
    // stat follows the link. Only ENOENT while writing counts as dangling; other stat failures
    // pass.
    if (forWriting && ::stat(path.c_str(), &target) != 0 && errno == ENOENT) {
        return Refused::DanglingLink;
    }
    return {};
}

bool isWriteLeftoverName(const fs::path& fileName) {
    const std::string& name = fileName.native();
    constexpr std::string_view kBackup = ".BAK~";
    // "x.BAK~" matches, but a name that is exactly ".BAK~" does not.
    if (name.size() > kBackup.size() && name.ends_with(kBackup)) return true;
    constexpr std::size_t kSuffix = 2 + 12; // ".~" and randomSuffix()
    // The minimum is 16 characters: a leading dot, at least one name character, ".~" and twelve
    // digits, as in ".a.~0123456789ab".
    if (name.size() < 1 + 1 + kSuffix || name.front() != '.') return false;
    const std::string_view tail = std::string_view(name).substr(name.size() - kSuffix);
    if (!tail.starts_with(".~")) return false;
    return std::all_of(tail.begin() + 2, tail.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
    });
}

std::vector<fs::path> removeWriteLeftovers(const fs::path& dir) {
    std::vector<fs::path> removed;
    // Entries are listed through the opened folder descriptor, and fstatat and unlinkat act
    // relative to that same descriptor rather than to the path.
    const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) return removed;
    DIR* listing = ::fdopendir(dirFd);
    if (!listing) {
        ::close(dirFd);
        return removed;
    }
    while (const dirent* entry = ::readdir(listing)) {
        if (!isWriteLeftoverName(entry->d_name)) continue;
        struct stat st {};
        // AT_SYMLINK_NOFOLLOW makes a link with a leftover name look like a link, so the
        // regular-file test skips it.
        if (::fstatat(dirFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) continue;
        if (::unlinkat(dirFd, entry->d_name, 0) == 0) removed.emplace_back(entry->d_name);
    }
    ::closedir(listing); // closes dirFd too
    // Sorted so the result does not depend on the order readdir happens to give.
    std::sort(removed.begin(), removed.end());
    return removed;
}

FileBytes readWholeFile(const fs::path& path) {
    FileBytes result;
    // The link is judged only when there is one, and the file opened is the one judged.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0 && errno == ELOOP) {
        if (auto refused = linkRefusal(path, false)) {
            result.error = refused;
            return result;
        }
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    }
    if (fd < 0) {
        result.error = lastError();
        return result;
    }
    FdGuard guard(fd);
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        result.error = lastError();
        return result;
    }
    if (S_ISDIR(st.st_mode)) {
        result.error = std::make_error_code(std::errc::is_a_directory);
        return result;
    }
    // Space is reserved only for regular files with a size. Reading goes on to end of file anyway,
    // so files that report size 0 are still read whole.
    if (S_ISREG(st.st_mode) && st.st_size > 0) {
        result.bytes.reserve(static_cast<std::size_t>(st.st_size));
    }
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            result.error = lastError();
            // On a read error the partial bytes are dropped, so an error always comes with empty
            // bytes.
            result.bytes.clear();
            return result;
        }
        if (n == 0) break;
        result.bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return result;
}

bool sameNameIgnoringCase(const fs::path& a, const fs::path& b) {
    // The exact comparison comes first, which spares both decodings for equal names.
    return a == b || foldFileName(a) == foldFileName(b);
}

std::optional<fs::path> findIgnoringCase(const fs::path& dir, const fs::path& name) {
    if (name.empty()) return std::nullopt;
    const fs::path listDir = dir.empty() ? fs::path(".") : dir;
    std::error_code ec;
    // An exact entry wins, even a dangling link, because symlink_status does not follow links. It
    // is returned as dir / name, so an empty dir stays empty.
    if (fs::symlink_status(listDir / name, ec).type() != fs::file_type::not_found && !ec) {
        return dir / name;
    }
    const auto wanted = foldFileName(name);
    std::optional<fs::path> best;
    fs::directory_iterator it(listDir, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        fs::path entry = it->path().filename();
        if (foldFileName(entry) != wanted) continue;
        // Several spellings of one name: take the same one every time.
        if (!best || entry.native() < best->native()) best = entry;
    }
    if (!best) return std::nullopt;
    return dir / *best;
}

fs::path resolveIgnoringCase(const fs::path& path) {
    // An empty path, or one without a file name such as "dir/", is returned unchanged.
    if (path.empty() || !path.has_filename()) return path;
    if (auto found = findIgnoringCase(path.parent_path(), path.filename())) return *found;
    return path;
}

bool matchesPattern(const fs::path& fileName, std::string_view literalPrefix,
                    std::string_view wildcardTail) {
    const auto name = foldFileName(fileName);
    const auto prefix = foldCp1252(literalPrefix);
    // The prefix is compared character by character after folding, never as a pattern, so "*" in
    // it matches only "*".
    if (name.size() < prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return false;
    const auto tail = foldCp1252(wildcardTail);
    return wildcardMatch(std::u32string_view(name).substr(prefix.size()), tail);
}

std::vector<fs::path> listMatching(const fs::path& dir, std::string_view literalPrefix,
                                   std::string_view wildcardTail) {
    std::vector<fs::path> found;
    std::error_code ec;
    fs::directory_iterator it(dir, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        std::error_code typeEc;
        // is_regular_file follows links. An entry whose type cannot be read counts as not a file.
        if (!it->is_regular_file(typeEc)) continue;
        if (matchesPattern(it->path().filename(), literalPrefix, wildcardTail)) {
            found.push_back(it->path());
        }
    }
    // Sorted by full path; all entries share the one folder, so this is name order.
    std::sort(found.begin(), found.end());
    return found;
}

fs::path fileNameFor(std::string_view cp1252Name) {
    std::string name(cp1252Name);
    for (char& c : name) {
        // These two bytes cannot appear inside a path component.
        if (c == '/' || c == '\0') c = '_';
    }
    // Only exactly "." or ".." is changed, so ".." becomes "__" while "..." stays as it is.
    if (name == "." || name == "..") std::replace(name.begin(), name.end(), '.', '_');
    return fs::path(cp1252::toUtf8(name));
}

std::string nameFromFile(const fs::path& fileName) {
    return cp1252::fromUtf8(fileName.native());
}

} // namespace zettlix::fs_util
