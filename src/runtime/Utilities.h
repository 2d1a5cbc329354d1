// Small shared helpers of Z_Alles: taking paths apart, the backup copy kept while a file is
// rewritten, text replacement, numbers, durations and names for messages, fonts as text, version.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/Context.h"
#include "runtime/DateTime.h"
#include "runtime/RegionalFormat.h"

namespace zettlix::Z_Alles {

// One part of a path (Windows-1252 text; "/" and "\" both separate directories): -1 the
// directory without its trailing separator, 0 with it, 1 the base name (up to the first "."),
// 2 the extension (after the first "."), 3 the file name; any other part gives empty text.
std::string SplitPath(std::string_view path, int part);

// The backup name of a file: its directory, its base name (up to the first ".") and ".BAK".
std::filesystem::path backupPathFor(const std::filesystem::path& path);

// Deletes the backup of the file and, with mode 1, copies the file to it. Errors are ignored;
// a file that is itself its own backup name is left alone.
void MakeBackup(const Context& ctx, const std::filesystem::path& path, int mode);

// Replaces Find without regard to case; the inserted text is never searched again, and at most
// (length of text - 1) replacements are made. An empty Find leaves the text as it is.
std::string ReplaceAll(std::string_view text, std::string_view find, std::string_view replaceWith);

// The absolute value with a precision fitting its size, or with a unit prefix from 1000 on:
// "2,5 M", "1,5 k", "0,050 ". Ends in a blank or the prefix.
std::string FormatMagnitude(const RegionalFormat& regional, double x);

// A duration in words: "1 Sekunde", "60 Sekunden", "1,5 Minuten", "27,8 Stunden", ...
std::string FormatDuration(const RegionalFormat& regional, double seconds);

// Capitals at the start and after separators, lower case elsewhere: "Meier-Müller".
std::string ProperCase(std::string_view text);

// What FontDescription needs of a text control; the Qt layer fills it.
struct FontInfo {
    std::string name; // Windows-1252
    double size = 0;  // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    std::optional<std::int32_t> colour; // 0x00BBGGRR; nothing when it could not be read
};

// "Arial;10;-1;0;0;0;": name, size, bold, italic, underline, colour, each followed by ";".
std::string FontDescription(const RegionalFormat& regional, const FontInfo& font);

// True for "richtig"/"true" in any case and for a number that rounds to 1 or -1. A numeric text
// is: optional blanks, an optional sign, digits with at most one regional decimal separator,
// an optional exponent (E, optional sign, digits), optional blanks.
bool ParseBoolean(const RegionalFormat& regional, std::string_view value);
bool ParseBoolean(double value);

struct ProgramVersionInfo {
    std::string VersionText; // "8.010086"
    float VersionNumber = 0; // 8.010086
};

// The program's version as text and number; the application keeps the result.
ProgramVersionInfo ProgramVersion(const Version& version);

// A number in a fixed-point form with the given number of decimals and the regional separator,
// rounded half away from zero on its 15-digit decimal value (like Format with "0.0").
std::string formatFixed(const RegionalFormat& regional, double value, int decimals);

// A date and time in a Qt-style pattern ("dd.MM.yyyy", "HH:mm:ss", "h:mm:ss AP", 'literal').
std::string formatDatePattern(const DateTime& when, std::string_view pattern);

// The local short date, a blank and the long time: "13.12.2026 10:30:15" in German.
std::string formatRegionalDateTime(const RegionalFormat& regional, const DateTime& when);

} // namespace zettlix::Z_Alles
