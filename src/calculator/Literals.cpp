// Literal conversions of the calculator window.
#include "calculator/Literals.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

#include "calculator/DisplayPattern.h"
#include "support/Cp1252.h"

namespace zettlix {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// One pass over the prefixes of one base. Returns false when a value leaves the 32-bit range.
bool convertBase(std::string& text, std::string_view prefixes, std::string_view digitSet,
                 int base, bool walkToEnd) {
    for (;;) {
        std::size_t p = std::string::npos;
        for (char prefix : prefixes) {
            p = text.find(prefix);
            if (p != std::string::npos) break;
        }
        if (p == std::string::npos) return true;
        const std::size_t n = text.size();
        // Positions from here on count from 1, as the walk is defined.
        const std::size_t pos = p + 1;
        std::size_t j = pos;
        // The character right after the prefix is taken unchecked; the test looks one ahead.
        for (;;) {
            ++j;
            const bool inside = walkToEnd ? j <= n : j < n;
            if (!inside) break;
            // Past the end of the text the test counts as passed.
            const bool passes =
                j + 1 > n || digitSet.find(cp1252::lower(text[j])) != std::string_view::npos;
            if (!passes) break;
        }
        const auto value = RadixValue(std::string_view(text).substr(pos, j - pos), base);
        if (!value) return false;
        const std::size_t end = std::min(j, n); // last replaced position, 1-based
        text = text.substr(0, pos - 1) + std::to_string(*value) + text.substr(end);
    }
}

struct NamedConstant {
    std::string_view name;
    std::string_view value;
};

// Exact by definition: the IAU light-year and astronomical unit, and the 2019 SI values of the
// Avogadro and Planck constants. Written out in full and followed by zeros, like the text of
// PI, so that digits typed right after a name land behind the significant ones instead of
// continuing an exponent ("_LJ5" is the light-year, not 9.46E+155).
constexpr std::array<NamedConstant, 4> kNamedConstants{{
    {"_LJ", "9460730472580800.000000"},
    {"_AE", "149597870700.000000"},
    {"_AVO", "602214076000000000000000.000000"},
    {"_PW", ".000000000000000000000000000000000662607015000000000"},
}};

// Reads unsigned digits at pos; advances pos. Nothing when there are none or too many.
std::optional<int> readNumber(std::string_view text, std::size_t& pos, std::size_t maxDigits,
                              std::size_t* digitCount = nullptr) {
    std::size_t start = pos;
    int value = 0;
    while (pos < text.size() && isDigit(text[pos]) && pos - start < maxDigits) {
        value = value * 10 + (text[pos] - '0');
        ++pos;
    }
    if (pos == start || (pos < text.size() && isDigit(text[pos]))) return std::nullopt;
    if (digitCount) *digitCount = pos - start;
    return value;
}

void skipBlanks(std::string_view text, std::size_t& pos) {
    while (pos < text.size() && text[pos] == ' ') ++pos;
}

} // namespace

std::optional<std::int32_t> RadixValue(std::string_view digits, int base) {
    static constexpr std::string_view kDigitSet = "123456789abcdefghijklmnop";
    double sum = 0;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t found = kDigitSet.find(cp1252::lower(digits[i]));
        const double digit =
            found == std::string_view::npos ? 0.0 : static_cast<double>(found + 1);
        sum += digit * std::pow(static_cast<double>(base), static_cast<double>(n - 1 - i));
    }
    if (!(sum <= 2147483647.0)) return std::nullopt;
    return static_cast<std::int32_t>(sum);
}

std::optional<std::string> ConvertRadixLiterals(std::string_view text) {
    std::string s(text);
    if (!convertBase(s, "$&", "0123456789abcdef", 16, true)) return std::nullopt;
    if (!convertBase(s, "%", "01", 2, false)) return std::nullopt;
    return s;
}

std::string ConvertDateLiterals(std::string_view text, const DateTime& today,
                                const RegionalFormat& regional) {
    std::string s(text);
    for (;;) {
        const std::size_t open = s.find('{');
        const std::size_t close = s.find('}');
        if (open == std::string::npos || close == std::string::npos || close < open) return s;
        std::string inner = s.substr(open + 1, close - open - 1);
        if (cp1252::lower(inner) == "heute") inner = formatRegionalDate(today, regional);
        if (const auto date = parseRegionalDate(inner, regional)) {
            // 25202 days lie between 01.01.1901 and 01.01.1970.
            const double days = static_cast<double>(date->daysSinceEpoch() + 25202) +
                                date->secondsSinceMidnight() / 86400.0;
            inner = formatPlain(days, regional) + " ";
        }
        s = s.substr(0, open) + inner + s.substr(close + 1);
    }
}

std::string ConvertNamedConstants(std::string_view text) {
    std::string s(text);
    for (const NamedConstant& c : kNamedConstants) {
        std::size_t from = 0;
        std::size_t quotes = 0;
        for (;;) {
            const std::string upper = cp1252::upper(s);
            const std::size_t p = upper.find(c.name, from);
            if (p == std::string::npos) break;
            // As for PI: a name inside quoted text stays, and so do its later occurrences.
            quotes += static_cast<std::size_t>(std::count(s.begin() + static_cast<long>(from),
                                                          s.begin() + static_cast<long>(p), '"'));
            if (quotes % 2 != 0) break;
            s.replace(p, c.name.size(), c.value);
            from = p + c.value.size();
        }
    }
    return s;
}

std::string formatRegionalDate(const DateTime& date, const RegionalFormat& regional) {
    const std::string& pattern = regional.shortDatePattern;
    std::string out;
    for (std::size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        std::size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c) ++run;
        char buf[16];
        if (c == 'd') {
            std::snprintf(buf, sizeof buf, run >= 2 ? "%02d" : "%d", date.day);
            out += buf;
        } else if (c == 'M') {
            std::snprintf(buf, sizeof buf, run >= 2 ? "%02d" : "%d", date.month);
            out += buf;
        } else if (c == 'y') {
            if (run <= 2) {
                std::snprintf(buf, sizeof buf, "%02d", date.year % 100);
            } else {
                std::snprintf(buf, sizeof buf, "%04d", date.year);
            }
            out += buf;
        } else if (c == '\'') {
            // Quoted literal text.
            std::size_t end = pattern.find('\'', i + 1);
            if (end == std::string::npos) end = pattern.size();
            out += pattern.substr(i + 1, end - i - 1);
            i = end + 1;
            continue;
        } else {
            out.append(run, c);
        }
        i += run;
    }
    return out;
}

std::optional<DateTime> parseRegionalDate(std::string_view text,
                                          const RegionalFormat& regional) {
    // The order of day, month and year and the separator come from the pattern.
    std::vector<char> order;
    char separator = '.';
    bool separatorSeen = false;
    for (char c : regional.shortDatePattern) {
        if (c == 'd' || c == 'M' || c == 'y') {
            if (order.empty() || order.back() != c) order.push_back(c);
        } else if (!separatorSeen && c != '\'') {
            separator = c;
            separatorSeen = true;
        }
    }
    if (order.size() != 3) order = {'d', 'M', 'y'};

    DateTime dt;
    std::size_t pos = 0;
    skipBlanks(text, pos);
    for (std::size_t k = 0; k < 3; ++k) {
        if (k > 0) {
            if (pos >= text.size() || text[pos] != separator) return std::nullopt;
            ++pos;
        }
        std::size_t digits = 0;
        const auto number = readNumber(text, pos, order[k] == 'y' ? 4 : 2, &digits);
        if (!number) return std::nullopt;
        if (order[k] == 'd') {
            dt.day = *number;
        } else if (order[k] == 'M') {
            dt.month = *number;
        } else if (digits <= 2) {
            dt.year = *number < 30 ? 2000 + *number : 1900 + *number;
        } else if (digits == 4 && *number > 0) {
            // The short date writes four digits: they are the year as written, 0050 too.
            dt.year = *number;
        } else {
            return std::nullopt; // three digits are neither the full nor the short form
        }
    }
    if (!DateTime::isValidDate(dt.year, dt.month, dt.day)) return std::nullopt;
    dt.hour = dt.minute = dt.second = 0;

    const std::size_t beforeTime = pos;
    skipBlanks(text, pos);
    if (pos < text.size() && pos > beforeTime) {
        const auto hour = readNumber(text, pos, 2);
        if (!hour || pos >= text.size() || text[pos] != ':') return std::nullopt;
        ++pos;
        const auto minute = readNumber(text, pos, 2);
        if (!minute) return std::nullopt;
        std::optional<int> second = 0;
        if (pos < text.size() && text[pos] == ':') {
            ++pos;
            second = readNumber(text, pos, 2);
            if (!second) return std::nullopt;
        }
        if (*hour > 23 || *minute > 59 || *second > 59) return std::nullopt;
        dt.hour = *hour;
        dt.minute = *minute;
        dt.second = *second;
        skipBlanks(text, pos);
    }
    if (pos != text.size()) return std::nullopt;
    return dt;
}

} // namespace zettlix
