// Reading and writing single INI values byte-compatibly with the Windows profile functions
// (GetPrivateProfileStringA, WritePrivateProfileStringA), so INI and notebook files move
// freely between a Windows installation and this one.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace zettlix::private_profile {

// The read buffer of the program: one of its 250 characters holds the terminating zero.
inline constexpr std::size_t kBufferSize = 250;

// The value of the key in the section of the INI text, with a pair of enclosing quotes
// removed; nothing when the section or the key is missing. Only the first section of a name
// counts, and in it the first key of a name. Names match without regard to case.
std::optional<std::string> findValue(std::string_view contents, std::string_view section,
                                     std::string_view key);

// The INI text with the key set to the value: an existing key line is rewritten where it
// stands, a new key follows the last key line of its section, a new section goes to the end.
// Every other byte stays. Nothing when the names cannot be stored (see isStorableSection and
// isStorableKey). Line breaks in the value are stored as blanks and a NUL ends it.
std::optional<std::string> withValue(std::string_view contents, std::string_view section,
                                     std::string_view key, std::string_view value);

// Names that would read back as another section or key, or as no line at all, are refused:
// a section holding "]", CR, LF or NUL; an empty key, or one holding "=", CR, LF or NUL, or
// beginning with ";" (a comment) or "[" (a section header). Blanks and tabs around a name
// never count.
bool isStorableSection(std::string_view section);
bool isStorableKey(std::string_view key);

// GetPrivateProfileStringA: the value, or the default (less its trailing blanks) when the
// file, section or key is missing; cut to bufferSize - 1 characters. Reads without a lock:
// files are only ever replaced whole, so a reader sees either the old or the new file.
std::string getProfileString(const std::filesystem::path& file, std::string_view section,
                             std::string_view key, std::string_view defaultValue,
                             std::size_t bufferSize = kBufferSize);

// WritePrivateProfileStringA for a key and value (an empty value is stored as "Key=").
// Holds an exclusive lock on the file itself from reading to replacing, so that copies of
// the program sharing the file never drop each other's keys, and replaces the file
// atomically (written beside, flushed, renamed; the folder is not flushed, see README); no
// lock file is left beside it. A file whose mode has no write permission at all (the Windows
// read-only attribute) is left alone. Returns the failure; an unchanged value leaves the file
// as it is.
std::error_code writeProfileString(const std::filesystem::path& file, std::string_view section,
                                   std::string_view key, std::string_view value);

// The writes one command makes to one INI file, kept until the command ends and then stored
// with one replace. The file afterwards holds exactly the bytes that the same writes made
// one by one with writeProfileString would have left: the kept writes are applied, in their
// order, to the file as it is under the lock at commit time.
class PendingProfile {
public:
    explicit PendingProfile(std::filesystem::path file);

    const std::filesystem::path& file() const { return m_file; }
    bool empty() const { return m_edits.empty(); }

    // Checks the write as writeProfileString would (names, read-only file, unreadable
    // contents) and keeps it; a write that it would refuse is refused here at once, so that
    // reads never see it.
    std::error_code write(std::string_view section, std::string_view key,
                          std::string_view value);
    // getProfileString on the file with the kept writes applied. The file is read again
    // whenever it changed on disk since it was last read.
    std::string read(std::string_view section, std::string_view key,
                     std::string_view defaultValue, std::size_t bufferSize = kBufferSize);
    // Stores the kept writes and forgets them. The file is replaced once, and not at all
    // when its bytes would stay the same. Should that replace fail, the writes are made one
    // by one as writeProfileString makes them, so a failure leaves what separate writes
    // failing at that point would have left. Returns the first failure.
    std::error_code commit();

private:
    struct Edit {
        std::string section;
        std::string key;
        std::string value;
    };
    struct Seen {
        bool exists = false;
        unsigned long long device = 0;
        unsigned long long inode = 0;
        long long size = 0;
        long long modifiedNs = 0;
        long long changedNs = 0;
        bool operator==(const Seen&) const = default;
    };
    static Seen look(const std::filesystem::path& file);
    std::error_code refresh();

    std::filesystem::path m_file;
    std::vector<Edit> m_edits;
    std::string m_contents; // the file as last read, with the kept writes applied
    Seen m_seen;
    bool m_read = false;
};

} // namespace zettlix::private_profile
