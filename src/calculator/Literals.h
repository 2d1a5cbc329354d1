// The literals that the calculator window converts before the evaluator sees the line:
// hexadecimal ("$FF", "&FF"), binary ("%1010"), dates ("{31.12.1970}", "{Heute}") and the
// named physical constants of the help list ("_LJ", "_AE", "_AVO", "_PW").
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/DateTime.h"
#include "runtime/RegionalFormat.h"

namespace zettlix {

// Sum of digit values times powers of the base; each character's value is its position in
// "123456789abcdefghijklmnop" (any other, "0" included, is 0). Nothing when the sum leaves
// the 32-bit range.
std::optional<std::int32_t> RadixValue(std::string_view digits, int base);

// Replaces every "$"/"&" hexadecimal and "%" binary literal by its decimal value. Nothing when
// a literal's value leaves the 32-bit range; the caller then keeps its text as it was.
std::optional<std::string> ConvertRadixLiterals(std::string_view text);

// Replaces every "{...}" by its contents; a date (with an optional time of day) in the regional
// format becomes the days since 01.01.1901 followed by a blank, "Heute" stands for today.
std::string ConvertDateLiterals(std::string_view text, const DateTime& today,
                                const RegionalFormat& regional);

// Replaces the named constants of the help list (any case) by their SI values written out in
// full, except inside quoted text.
std::string ConvertNamedConstants(std::string_view text);

// A date in the regional short date pattern ("dd.MM.yyyy", Qt pattern letters).
std::string formatRegionalDate(const DateTime& date, const RegionalFormat& regional);

// Reads a date in the regional short date order and separators, with an optional time of day
// ("h:mm" or "h:mm:ss") after blanks; surrounding blanks are allowed. The year has four
// digits, as the short date writes it (0001 to 9999), or one or two: 00-29 mean 2000-2029,
// 30-99 mean 1930-1999. A year of three digits is no date.
std::optional<DateTime> parseRegionalDate(std::string_view text, const RegionalFormat& regional);

} // namespace zettlix
