// Numbers as the calculator shows them: the ten display patterns of the Format menu and the
// plain text of a result in the entry line, both with the regional characters.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/RegionalFormat.h"

namespace zettlix {

// Captions of the Format menu, which are the patterns themselves.
const std::array<std::string, 10>& displayPatterns();
inline constexpr int kInitialPattern = 4;

// A number in a pattern of the numeric pattern language ("0", "#", "," grouping, "." decimal
// separator, "E+000" exponent). Rounds half away from zero on the 15-digit decimal value.
// An empty value gives empty text.
std::string formatPattern(std::optional<double> value, std::string_view pattern,
                          const RegionalFormat& regional);

// The plain text of a number: up to 15 significant digits, regional decimal separator, an
// exponent ("1,5E+20", "1E-06") outside 1E-5 to 1E15. An empty value gives empty text.
std::string formatPlain(std::optional<double> value, const RegionalFormat& regional);

} // namespace zettlix
