// The small text, number and file helpers of the support library (once ZIVI32.DLL). Text
// arguments are Windows-1252 bytes; positions are 1-based as the callers count them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zettlix::Zivi {

// Size of the file in bytes; 0 when it does not exist or cannot be read, and sizes beyond the
// 32-bit range give 2147483647 (callers only compare sizes and show them).
std::int32_t FileSize(const std::filesystem::path& file);

// 1-based position of the first match of `pattern` in `text` at or after `start`, 0 when none.
// "?" in the pattern matches any one character; every other character matches only itself
// (callers lower-case both sides to ignore case). A start below 1 counts as 1; an empty
// pattern matches nowhere.
std::int32_t QInstr2(std::int32_t start, std::string_view text, std::string_view pattern);

// Number of occurrences of `pattern` in `text`. Occurrences do not overlap: after a hit the
// count goes on behind it, so CR LF CR LF CR LF holds CR LF CR LF once. Empty pattern: 0.
std::int32_t InCount(std::string_view text, std::string_view pattern);

// The text with every blank (code 32) removed.
std::string Compact(std::string_view text);

// Character code (0..255) of the first character; 0 for an empty text.
std::int32_t ASCII(std::string_view text);

// For a text that starts with "(": the 1-based position of the ")" that closes it, counting
// nesting. 0 when the text does not start with "(" or the parenthesis is never closed.
std::int32_t PMatch(std::string_view text);

// 1-based position of the last occurrence of `pattern` that begins at or before `start`
// (exact match, no wildcard); 0 when none, when start < 1 or the pattern is empty.
std::int32_t QInstrB(std::int32_t start, std::string_view text, std::string_view pattern);

std::int16_t MinInt(std::int16_t a, std::int16_t b);
std::int16_t MaxInt(std::int16_t a, std::int16_t b);

// n! as the double nearest to the exact value, for n in 0..170. Outside that range the value
// does not exist as a finite double: n > 170 gives +infinity, n < 0 gives NaN.
double Factorial(std::int32_t n);

// Day number of a date written mm-dd-yyyy (two, two and four digits joined by hyphens): the
// days since 01.01.1901, which is day 0 (31.12.1970 is 25566), the scale of the calculator's
// date literals, so both can be mixed in one expression. Nothing for any other text or an
// impossible date.
std::optional<std::int32_t> Date2Num(std::string_view monthDayYear);

// Binary digits of n, most significant first, without leading zeros ("1" for 1, "0" for 0).
// A negative n gives the 32 digits of its two's complement.
std::string Num2Bin2(std::int32_t n);

} // namespace zettlix::Zivi
