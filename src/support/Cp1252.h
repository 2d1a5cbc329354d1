// Windows-1252 text: the program's own encoding, its letter case table and UTF-8 round trips.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zettlix::cp1252 {

// Unicode code point of one Windows-1252 byte. The five unassigned codes map to the C1 control
// of the same value so that every byte survives a round trip.
char32_t toUnicode(unsigned char byte);

// The Windows-1252 byte of a code point, or nothing when the code page cannot hold it.
std::optional<unsigned char> fromUnicode(char32_t codePoint);

// Windows-1252 bytes to UTF-8 (file names on disk, messages on a terminal).
std::string toUtf8(std::string_view text);

// UTF-8 to Windows-1252; characters the code page cannot hold and malformed bytes become "?".
std::string fromUtf8(std::string_view utf8);

// Letter case by the Windows-1252 table: one character never becomes two, so "ß" and "µ" stay.
char upper(char c);
char lower(char c);
std::string upper(std::string_view text);
std::string lower(std::string_view text);

// Case-insensitive comparison by that table.
bool iequals(std::string_view a, std::string_view b);

} // namespace zettlix::cp1252

namespace zettlix::literals {

// German program texts are written in the sources as UTF-8 and used as Windows-1252:
// "Schlüssel"_cp.
inline std::string operator""_cp(const char* text, std::size_t size) {
    return cp1252::fromUtf8(std::string_view(text, size));
}

} // namespace zettlix::literals
