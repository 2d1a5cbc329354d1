// A run-time failure with the Windows run-time error number that the error report's hints use,
// and the mapping of this platform's failures onto those numbers.
#pragma once

#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace zettlix {

class RunError : public std::runtime_error {
public:
    RunError(int number, std::string description)
        : std::runtime_error(description), m_number(number),
          m_description(std::move(description)) {}
    // The number with its standard German description.
    explicit RunError(int number);
    int number() const { return m_number; }
    // German description text (Windows-1252).
    const std::string& description() const { return m_description; }

private:
    int m_number;
    std::string m_description;
};

// The standard German description of a Windows run-time error number (Windows-1252); numbers
// without a text of their own get the text of an application-defined error.
std::string runErrorDescription(int number);

// The description of EFBIG (UTF-8): a file would grow past the size allowed for one file.
inline constexpr const char* kFileTooLargeText =
    "Datei zu groß (Größengrenze für Dateien erreicht)";

// The run-time error of a failed system call. ENOENT gives 53 (file not found), or 76 (path not
// found) when a path is given and its directory does not exist; EFBIG gives 61 with its own
// description.
RunError runErrorFromErrno(int err, const std::filesystem::path& path = {});

// The same for an error code of the standard library; codes outside the system's own numbers
// count as a failed access to a path or file (75).
RunError runErrorFromErrorCode(const std::error_code& code,
                               const std::filesystem::path& path = {});

// The run-time error an exception stands for: a RunError itself, a system or file-system error
// by its code, memory exhaustion as 7, an index out of range as 9, an overflow as 6 and any
// other standard exception as 5 (invalid procedure call).
RunError runErrorFromException(const std::exception& error);

} // namespace zettlix
