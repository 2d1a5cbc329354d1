// The display patterns of the calculator and the numeric pattern formatter.
#include "calculator/DisplayPattern.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace zettlix {

namespace {

// The 15 significant decimal digits of |value| without trailing zeros, and the position of the
// decimal point relative to them: value = 0.digits x 10^point. Zero gives ("0", 1).
struct Decimal {
    std::string digits;
    int point = 1;
};

// "%.14e" gives one digit, a point, 14 digits and an exponent. For example, 1234.5 prints
// "1.23450000000000e+03", which becomes digits "12345" and point 3 + 1 = 4, that is 0.12345 x
// 10^4.
Decimal toDecimal(double value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
    Decimal d;
    const std::string s = buf;
    const std::size_t e = s.find('e');
    d.digits = s.substr(0, 1) + s.substr(2, e - 2);
    d.point = std::atoi(s.c_str() + e + 1) + 1;
    // Rounded to 15 digits, the largest doubles would become 1.79769313486232E+308, which no
    // double holds and which would fault when read back: their last digit is rounded down.
    if (d.point == 309 && d.digits == "179769313486232") d.digits = "179769313486231";
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits == "0") d.point = 1;
    return d;
}

// Adds one in the last place of a digit string; a carry out of the front adds a digit.
void incrementDigits(std::string& digits) {
    // Works from the last digit: "199" becomes "200", and "99" becomes "100".
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

bool allZero(std::string_view digits) {
    return digits.find_first_not_of('0') == std::string_view::npos;
}

// A separator goes before each digit that still has a multiple of three digits after it: "1234567"
// with '.' becomes "1.234.567".
std::string groupThousands(const std::string& digits, char separator) {
    std::string out;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out.push_back(separator);
        out.push_back(digits[i]);
    }
    return out;
}

struct PatternLayout {
    int minIntegerDigits = 0;  // "0" before the decimal separator
    bool grouping = false;     // "," between placeholders
    int minDecimals = 0;       // "0" after the decimal separator
    int maxDecimals = 0;       // "0" and "#" after it
    bool hasDecimalPoint = false;
    bool scientific = false;
    bool exponentSignAlways = false;
    int exponentDigits = 0;
};

// For example, "#,###,###.00" gives grouping, a decimal point and exactly 2 decimals. "0.000E+000"
// gives 1 integer digit, 3 decimals, a scientific layout with a sign always shown and 3 exponent
// digits. Parsing stops at the exponent.
PatternLayout parsePattern(std::string_view pattern) {
    PatternLayout layout;
    bool afterPoint = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if ((c == 'E' || c == 'e') && i + 1 < pattern.size() &&
            (pattern[i + 1] == '+' || pattern[i + 1] == '-')) {
            layout.scientific = true;
            layout.exponentSignAlways = pattern[i + 1] == '+';
            for (std::size_t k = i + 2; k < pattern.size() && pattern[k] == '0'; ++k) {
                ++layout.exponentDigits;
            }
            break;
        }
        if (c == '.') {
            afterPoint = true;
            layout.hasDecimalPoint = true;
        } else if (c == ',' && !afterPoint) {
            layout.grouping = true;
        } else if (c == '0' || c == '#') {
            if (afterPoint) {
                ++layout.maxDecimals;
                // The minimum is the position of the last '0', so a '#' that comes before a '0'
                // also becomes required.
                if (c == '0') layout.minDecimals = layout.maxDecimals;
            } else if (c == '0') {
                ++layout.minIntegerDigits;
            }
        }
    }
    return layout;
}

// Drops optional trailing decimals ("#") that are zero.
void trimOptionalDecimals(std::string& fraction, int minDecimals) {
    while (static_cast<int>(fraction.size()) > minDecimals && fraction.back() == '0') {
        fraction.pop_back();
    }
}

std::string formatFixedLayout(double value, const PatternLayout& layout,
                              const RegionalFormat& regional) {
    const Decimal d = toDecimal(value);
    std::string integer;
    std::string fraction;
    if (d.point > 0) {
        integer = d.digits.substr(0, std::min<std::size_t>(d.digits.size(), d.point));
        // Pads with zeros when the point lies past the digits: 1200 has digits "12" and point 4,
        // giving "1200".
        integer.resize(static_cast<std::size_t>(d.point), '0');
        if (static_cast<int>(d.digits.size()) > d.point) fraction = d.digits.substr(d.point);
    } else {
        // 0.00123 has digits "123" and point -2, giving the fraction "00123".
        fraction = std::string(static_cast<std::size_t>(-d.point), '0') + d.digits;
    }
    const auto decimals = static_cast<std::size_t>(layout.maxDecimals);
    if (fraction.size() > decimals) {
        // Rounding uses the 15 digits, not the binary value. 2.675 gives digits "2675", so with 2
        // decimals "267" rounds up to "268", which splits into "2" and "68".
        const bool roundUp = fraction[decimals] >= '5';
        fraction.resize(decimals);
        if (roundUp) {
            std::string all = integer + fraction;
            incrementDigits(all);
            // The carry can lengthen the integer part: 9.996 with 2 decimals turns "999" into
            // "1000", which splits into "10" and "00".
            integer = all.substr(0, all.size() - decimals);
            fraction = all.substr(all.size() - decimals);
        }
    }
    fraction.resize(decimals, '0');
    // The zero test runs before optional decimals are trimmed and leading zeros are removed, while
    // every kept digit is still present.
    const bool zero = allZero(integer) && allZero(fraction);
    trimOptionalDecimals(fraction, layout.minDecimals);

    const std::size_t firstDigit = integer.find_first_not_of('0');
    // Leading zeros are dropped, so without a '0' in the pattern a value below 1 has no integer
    // part: 0.5 with "#.##" gives only the separator and "5".
    integer = firstDigit == std::string::npos ? std::string() : integer.substr(firstDigit);
    if (static_cast<int>(integer.size()) < layout.minIntegerDigits) {
        integer.insert(0, static_cast<std::size_t>(layout.minIntegerDigits) - integer.size(), '0');
    }
    if (layout.grouping) integer = groupThousands(integer, regional.groupSeparator);

    // A value that rounds to zero shows no sign.
    std::string out = value < 0 && !zero ? "-" : "";
    out += integer;
    // The separator is omitted when every optional decimal was trimmed, but a pattern with a point
    // and no decimal places keeps it.
    if (layout.hasDecimalPoint && (!fraction.empty() || layout.maxDecimals == 0)) {
        out.push_back(regional.decimalSeparator);
    }
    out += fraction;
    return out;
}

std::string formatScientificLayout(double value, const PatternLayout& layout,
                                   const RegionalFormat& regional) {
    Decimal d = toDecimal(value);
    const int integerDigits = std::max(layout.minIntegerDigits, 1);
    const auto kept = static_cast<std::size_t>(integerDigits + layout.maxDecimals);
    // Zero keeps exponent 0 instead of taking one from the point.
    int exponent = d.digits == "0" ? 0 : d.point - integerDigits;
    if (d.digits.size() > kept) {
        // For example, 12345 with "0.000E+000" keeps "1234", rounds it to "1235" and gives
        // "1.235E+004" with '.' as the separator.
        const bool roundUp = d.digits[kept] >= '5';
        d.digits.resize(kept);
        if (roundUp) {
            incrementDigits(d.digits);
            // A carry out of the front, as when 9.9996 turns "9999" into "10000", drops the extra
            // digit and raises the exponent, giving 1.000E+001.
            if (d.digits.size() > kept) {
                d.digits.pop_back();
                ++exponent;
            }
        }
    }
    d.digits.resize(kept, '0');
    std::string fraction = d.digits.substr(static_cast<std::size_t>(integerDigits));
    trimOptionalDecimals(fraction, layout.minDecimals);

    std::string out = value < 0 && !allZero(d.digits) ? "-" : "";
    out += d.digits.substr(0, static_cast<std::size_t>(integerDigits));
    if (layout.hasDecimalPoint && !fraction.empty()) out.push_back(regional.decimalSeparator);
    out += fraction;
    out.push_back('E');
    if (exponent < 0) {
        out.push_back('-');
    } else if (layout.exponentSignAlways) {
        out.push_back('+');
    }
    std::string expDigits = std::to_string(std::abs(exponent));
    if (static_cast<int>(expDigits.size()) < layout.exponentDigits) {
        const auto missing = static_cast<std::size_t>(layout.exponentDigits) - expDigits.size();
        expDigits.insert(0, missing, '0');
    }
    return out + expDigits;
}

} // namespace

// The array holds the plain integer, the scientific pattern, the grouped integer and, in slots 3
// to 9, grouped patterns with 1 to 7 fixed decimals. It is built once, on the first call.
const std::array<std::string, 10>& displayPatterns() {
    static const std::array<std::string, 10> patterns = [] {
        std::array<std::string, 10> p;
        p[0] = "0";
        p[1] = "0.000E+000";
        p[2] = "#,###,###";
        for (int i = 1; i <= 7; ++i) {
            p[static_cast<std::size_t>(2 + i)] = "#,###,###." + std::string(i, '0');
        }
        return p;
    }();
    return patterns;
}

std::string formatPattern(std::optional<double> value, std::string_view pattern,
                          const RegionalFormat& regional) {
    // No value, infinity and NaN all give empty text.
    if (!value || !std::isfinite(*value)) return {};
    const PatternLayout layout = parsePattern(pattern);
    return layout.scientific ? formatScientificLayout(*value, layout, regional)
                           : formatFixedLayout(*value, layout, regional);
}

std::string formatPlain(std::optional<double> value, const RegionalFormat& regional) {
    if (!value || !std::isfinite(*value)) return {};
    // Negative zero also compares equal to 0, so it prints as "0" without a sign.
    if (*value == 0) return "0";
    const Decimal d = toDecimal(*value);
    const int exponent = d.point - 1;
    std::string out = *value < 0 ? "-" : "";
    // Exponents of 15 or more, or below -5, use scientific form: 1.5e-7 gives "1,5E-07" with ','
    // as the separator. Values in range stay fixed: 0.000123 has point -3 and gives "0,000123".
    if (exponent >= 15 || exponent < -5) {
        out.push_back(d.digits[0]);
        if (d.digits.size() > 1) {
            out.push_back(regional.decimalSeparator);
            out += d.digits.substr(1);
        }
        char buf[16];
        // The exponent always has at least two digits, and the widest result, "E+308", fits easily
        // in the buffer.
        std::snprintf(buf, sizeof buf, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        return out + buf;
    }
    if (d.point <= 0) {
        out += "0";
        out.push_back(regional.decimalSeparator);
        out += std::string(static_cast<std::size_t>(-d.point), '0') + d.digits;
        return out;
    }
    std::string integer = d.digits.substr(0, std::min<std::size_t>(d.digits.size(), d.point));
    integer.resize(static_cast<std::size_t>(d.point), '0');
    out += integer;
    if (static_cast<int>(d.digits.size()) > d.point) {
        out.push_back(regional.decimalSeparator);
        out += d.digits.substr(static_cast<std::size_t>(d.point));
    }
    return out;
}

} // namespace zettlix
