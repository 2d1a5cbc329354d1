// INI parsing and in-place editing with the Windows profile rules, plus the locked, atomic
// file round trip.
#include "runtime/PrivateProfile.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "runtime/FileSystem.h"
#include "support/Cp1252.h"

namespace zettlix::private_profile {
namespace fs = std::filesystem;

namespace {

// The blanks that the profile functions trim around names and values.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\v';
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

struct Line {
    std::size_t begin = 0;
    std::size_t end = 0;  // end of the content, before the line end
    std::size_t next = 0; // after the line end (CR LF, CR or LF)
};

std::vector<Line> splitLines(std::string_view text) {
    std::vector<Line> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        Line line;
        line.begin = pos;
        while (pos < text.size() && text[pos] != '\r' && text[pos] != '\n') ++pos;
        line.end = pos;
        if (pos < text.size()) {
            if (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') pos += 2;
            else ++pos;
        }
        line.next = pos;
        lines.push_back(line);
    }
    return lines;
}

enum class Kind { Blank, Comment, Section, Key, Text };

struct Parsed {
    Kind kind = Kind::Blank;
    std::string_view name; // section name or key, trimmed
    std::string_view value; // trimmed, only for a key line
};

Parsed parseLine(std::string_view raw) {
    Parsed p;
    std::string_view s = trim(raw);
    if (s.empty()) return p;
    if (s.front() == ';') {
        p.kind = Kind::Comment;
        return p;
    }
    if (s.front() == '[') {
        // Without its "]" the header still names a section, up to the end of the line.
        p.kind = Kind::Section;
        const auto close = s.find(']');
        p.name = trim(close == std::string_view::npos ? s.substr(1) : s.substr(1, close - 1));
        return p;
    }
    auto eq = s.find('=');
    if (eq == std::string_view::npos) {
        p.kind = Kind::Text; // no key line: it neither hides a key nor takes a new value
        return p;
    }
    p.kind = Kind::Key;
    p.name = trim(s.substr(0, eq));
    p.value = trim(s.substr(eq + 1));
    return p;
}

std::string_view unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        return v.substr(1, v.size() - 2);
    }
    return v;
}

bool hasAnyOf(std::string_view s, std::string_view chars) {
    return s.find_first_of(chars) != std::string_view::npos;
}

constexpr std::string_view kLineBreakOrNul("\r\n\0", 3);

// Where a section's lines are and which of them holds the key.
struct Location {
    std::optional<std::size_t> header;
    std::optional<std::size_t> lastTextLine;
    std::optional<std::size_t> keyLine;
};

Location locate(std::string_view text, const std::vector<Line>& lines, std::string_view section,
                std::string_view key) {
    Location loc;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        Parsed p = parseLine(text.substr(lines[i].begin, lines[i].end - lines[i].begin));
        if (p.kind == Kind::Section) {
            if (loc.header) break; // a later section of the same name is never consulted
            if (cp1252::iequals(p.name, section)) loc.header = i;
            continue;
        }
        if (!loc.header || (p.kind != Kind::Key && p.kind != Kind::Text)) continue;
        // A new key goes behind the section's last line of text, key line or not.
        loc.lastTextLine = i;
        if (p.kind == Kind::Key && !loc.keyLine && cp1252::iequals(p.name, key)) {
            loc.keyLine = i;
        }
    }
    return loc;
}

// A value as it can stand on one line: a line break would start a new line of the file (a
// key of its own, or a section header), so it is stored as a blank; a NUL ends the text as
// the C interface of the profile functions does.
std::string storableValue(std::string_view value) {
    std::string v(value.substr(0, value.find('\0')));
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (v[i] == '\r' && i + 1 < v.size() && v[i + 1] == '\n') {
            v.replace(i, 2, " ");
        } else if (v[i] == '\r' || v[i] == '\n') {
            v[i] = ' ';
        }
    }
    return v;
}

bool endsWithLineEnd(std::string_view text) {
    return !text.empty() && (text.back() == '\r' || text.back() == '\n');
}

// Holds an exclusive flock on the INI file itself from reading to replacing. Replacing by
// rename retires the locked inode, so a writer that waited for the lock checks, once it holds
// it, that the path still names the file it locked, and starts over on the new file if not.
// A missing file is created empty so that there is something to lock. Failing to lock (a file
// system without flock, a folder without write access) is not fatal: the write goes ahead as
// the Windows program's would.
class ProfileLock {
public:
    explicit ProfileLock(const fs::path& file) : m_file(file) {
        // Writers hold the lock for one read and one replace; a holder that never lets go
        // (a hung network mount) must not freeze the program, so give up after a while.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (openFile() && lockBefore(giveUp) && !namesLockedFile() &&
               std::chrono::steady_clock::now() < giveUp) {
            release(); // a writer before us replaced the file: lock the new one
        }
    }
    ~ProfileLock() { release(); }
    ProfileLock(const ProfileLock&) = delete;
    ProfileLock& operator=(const ProfileLock&) = delete;

    // After a failed write: the empty file that locking created goes again.
    void removeCreatedFile() {
        if (m_created && namesLockedFile()) ::unlink(m_file.c_str());
        m_created = false;
    }

private:
    bool lockBefore(std::chrono::steady_clock::time_point giveUp) {
        auto delay = std::chrono::milliseconds(1);
        for (;;) {
            if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0) return true;
            if (errno == EINTR) continue;
            if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() >= giveUp) return false;
            std::this_thread::sleep_for(delay);
            if (delay < std::chrono::milliseconds(20)) delay *= 2;
        }
    }

    bool openFile() {
        // A link the file layer refuses is not opened, nor its missing target created; the
        // write itself then reports the refusal.
        if (fs_util::linkRefusal(m_file, true)) return false;
        const char* path = m_file.c_str();
        // Read-write where possible: network file systems lock only files open for writing.
        m_fd = ::open(path, O_RDWR | O_NONBLOCK | O_CLOEXEC);
        if (m_fd < 0 && errno != ENOENT) m_fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (m_fd < 0 && errno == ENOENT) {
            m_fd = ::open(path, O_RDWR | O_CREAT | O_EXCL | O_NONBLOCK | O_CLOEXEC, 0666);
            m_created = m_fd >= 0;
            // Another writer created it just now, or the path is a link to a missing file.
            if (m_fd < 0 && errno == EEXIST) {
                m_fd = ::open(path, O_RDWR | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
            }
        }
        return m_fd >= 0;
    }

    bool namesLockedFile() const {
        struct stat held {};
        struct stat named {};
        return ::fstat(m_fd, &held) == 0 && ::stat(m_file.c_str(), &named) == 0 &&
               held.st_dev == named.st_dev && held.st_ino == named.st_ino;
    }

    void release() {
        if (m_fd >= 0) ::close(m_fd); // releases the lock
        m_fd = -1;
        m_created = false;
    }

    fs::path m_file;
    int m_fd = -1;
    bool m_created = false;
};

// The Windows read-only attribute has its counterpart in a mode without any write bit; it
// protects the file even from root, as the attribute does on Windows. Replacing by rename
// would otherwise ignore the file's own permissions entirely.
std::error_code checkWritable(const fs::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) {
        if (errno == ENOENT) return {};
        return {errno, std::system_category()};
    }
    if ((st.st_mode & 0222) == 0) return std::make_error_code(std::errc::permission_denied);
    if (::access(file.c_str(), W_OK) != 0) return {errno, std::system_category()};
    return {};
}

} // namespace

bool isStorableSection(std::string_view section) {
    return !hasAnyOf(section, std::string_view("]\r\n\0", 4));
}

bool isStorableKey(std::string_view key) {
    std::string_view k = trim(key);
    if (k.empty() || k.front() == ';' || k.front() == '[') return false;
    return !hasAnyOf(k, std::string_view("=\r\n\0", 4));
}

std::optional<std::string> findValue(std::string_view contents, std::string_view section,
                                     std::string_view key) {
    section = trim(section);
    key = trim(key);
    if (key.empty() || hasAnyOf(key, kLineBreakOrNul) || hasAnyOf(section, kLineBreakOrNul)) {
        return std::nullopt;
    }
    const auto lines = splitLines(contents);
    const Location loc = locate(contents, lines, section, key);
    if (!loc.keyLine) return std::nullopt;
    const Line& line = lines[*loc.keyLine];
    Parsed p = parseLine(contents.substr(line.begin, line.end - line.begin));
    return std::string(unquote(p.value));
}

std::optional<std::string> withValue(std::string_view contents, std::string_view section,
                                     std::string_view key, std::string_view value) {
    if (!isStorableSection(section) || !isStorableKey(key)) return std::nullopt;
    section = trim(section);
    key = trim(key);
    const std::string v = storableValue(value);

    const auto lines = splitLines(contents);
    const Location loc = locate(contents, lines, section, key);
    std::string out;
    out.reserve(contents.size() + key.size() + v.size() + section.size() + 8);

    if (loc.keyLine) {
        // The key keeps the spelling it has in the file.
        const Line& line = lines[*loc.keyLine];
        Parsed p = parseLine(contents.substr(line.begin, line.end - line.begin));
        out.append(contents.substr(0, line.begin));
        out.append(p.name).append("=").append(v);
        // The file's last line, without a line end, gets one when it is rewritten.
        out.append(line.next == line.end ? std::string_view("\r\n") : contents.substr(line.end));
        return out;
    }
    if (loc.header) {
        const Line& after = lines[loc.lastTextLine ? *loc.lastTextLine : *loc.header];
        out.append(contents.substr(0, after.next));
        if (after.next == after.end) out.append("\r\n"); // that line ended the file
        out.append(key).append("=").append(v).append("\r\n");
        out.append(contents.substr(after.next));
        return out;
    }
    out.append(contents);
    if (!out.empty() && !endsWithLineEnd(out)) out.append("\r\n");
    out.append("[").append(section).append("]\r\n");
    out.append(key).append("=").append(v).append("\r\n");
    return out;
}

namespace {

std::string valueOrDefault(std::optional<std::string> found, std::string_view defaultValue,
                           std::size_t bufferSize) {
    std::string result;
    if (found) {
        result = std::move(*found);
    } else {
        std::string_view d = defaultValue;
        while (!d.empty() && d.back() == ' ') d.remove_suffix(1);
        result = std::string(d);
    }
    const std::size_t limit = bufferSize == 0 ? 0 : bufferSize - 1;
    if (result.size() > limit) result.resize(limit);
    return result;
}

// INI files are flushed before the rename but their folder is not: a crash leaves the old or
// the new file, and one flush less per file and command counts on slow disks (see README).
constexpr fs_util::FolderFlush kIniFolderFlush = fs_util::FolderFlush::No;

struct StoreResult {
    std::error_code error;
    bool replaceFailed = false; // the checks passed and only the replace itself failed
};

// The one locked round trip of every INI write: read the present contents under the lock,
// apply the changes, and replace the file when its bytes change.
template <class Apply>
StoreResult storeLocked(const fs::path& file, Apply apply) {
    ProfileLock lock(file);
    auto fail = [&lock](std::error_code ec, bool replaceFailed = false) {
        lock.removeCreatedFile();
        return StoreResult{ec, replaceFailed};
    };
    if (auto ec = checkWritable(file)) return fail(ec);
    auto current = fs_util::readWholeFile(file);
    const bool isNew = current.error == std::errc::no_such_file_or_directory;
    // Anything but a missing file means the present contents are unknown; writing now could
    // drop every other key.
    if (!current.ok() && !isNew) return fail(current.error);
    std::optional<std::string> updated = apply(std::string_view(current.bytes));
    if (!updated) return fail(std::make_error_code(std::errc::invalid_argument));
    if (!isNew && *updated == current.bytes) return {};
    if (auto ec = fs_util::atomicReplace(file, *updated, kIniFolderFlush)) return fail(ec, true);
    return {};
}

} // namespace

std::string getProfileString(const fs::path& file, std::string_view section,
                             std::string_view key, std::string_view defaultValue,
                             std::size_t bufferSize) {
    auto read = fs_util::readWholeFile(file);
    std::optional<std::string> found;
    if (read.ok()) found = findValue(read.bytes, section, key);
    return valueOrDefault(std::move(found), defaultValue, bufferSize);
}

std::error_code writeProfileString(const fs::path& file, std::string_view section,
                                   std::string_view key, std::string_view value) {
    if (!isStorableSection(section) || !isStorableKey(key)) {
        return std::make_error_code(std::errc::invalid_argument);
    }
    return storeLocked(file, [&](std::string_view contents) {
               return withValue(contents, section, key, value);
           }).error;
}

PendingProfile::PendingProfile(fs::path file) : m_file(std::move(file)) {}

PendingProfile::Seen PendingProfile::look(const fs::path& file) {
    Seen seen;
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return seen;
    seen.exists = true;
    seen.device = st.st_dev;
    seen.inode = st.st_ino;
    seen.size = st.st_size;
    seen.modifiedNs = st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec;
    seen.changedNs = st.st_ctim.tv_sec * 1000000000LL + st.st_ctim.tv_nsec;
    return seen;
}

// Reads the file again when it is not the one last read (another copy of the program wrote
// it), and applies the kept writes to it.
std::error_code PendingProfile::refresh() {
    const Seen now = look(m_file);
    if (m_read && now == m_seen) return {};
    auto current = fs_util::readWholeFile(m_file);
    if (!current.ok() && current.error != std::errc::no_such_file_or_directory) {
        return current.error;
    }
    std::string contents = std::move(current.bytes);
    for (const Edit& edit : m_edits) {
        if (auto updated = withValue(contents, edit.section, edit.key, edit.value)) {
            contents = std::move(*updated);
        }
    }
    m_contents = std::move(contents);
    m_seen = now;
    m_read = true;
    return {};
}

std::error_code PendingProfile::write(std::string_view section, std::string_view key,
                                      std::string_view value) {
    if (!isStorableSection(section) || !isStorableKey(key)) {
        return std::make_error_code(std::errc::invalid_argument);
    }
    // A link the file layer refuses would refuse the write at commit time too.
    if (auto ec = fs_util::linkRefusal(m_file, true)) return ec;
    if (auto ec = checkWritable(m_file)) return ec;
    if (auto ec = refresh()) return ec;
    auto updated = withValue(m_contents, section, key, value);
    if (!updated) return std::make_error_code(std::errc::invalid_argument);
    m_contents = std::move(*updated);
    m_edits.push_back({std::string(section), std::string(key), std::string(value)});
    return {};
}

std::string PendingProfile::read(std::string_view section, std::string_view key,
                                 std::string_view defaultValue, std::size_t bufferSize) {
    if (refresh()) return getProfileString(m_file, section, key, defaultValue, bufferSize);
    return valueOrDefault(findValue(m_contents, section, key), defaultValue, bufferSize);
}

std::error_code PendingProfile::commit() {
    if (m_edits.empty()) return {};
    const std::vector<Edit> edits = std::move(m_edits);
    m_edits.clear();
    m_read = false;
    const StoreResult stored = storeLocked(m_file, [&](std::string_view contents) {
        std::optional<std::string> updated(contents);
        for (const Edit& edit : edits) {
            updated = withValue(*updated, edit.section, edit.key, edit.value);
            if (!updated) break;
        }
        return updated;
    });
    if (!stored.replaceFailed) return stored.error;
    // One by one, as separate writes: those that still fit (a nearly full disk, a size
    // limit) are stored, the others fail as they would have.
    std::error_code first;
    for (const Edit& edit : edits) {
        const auto ec = writeProfileString(m_file, edit.section, edit.key, edit.value);
        if (ec && !first) first = ec;
    }
    return first;
}

} // namespace zettlix::private_profile
