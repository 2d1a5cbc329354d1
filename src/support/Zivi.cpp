// The support library's helpers: text search and counting, number helpers, file size.
#include "support/Zivi.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace zettlix::Zivi {

namespace {

constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();

std::int32_t clampToInt32(std::size_t value) {
    return value > static_cast<std::size_t>(kInt32Max) ? kInt32Max
                                                       : static_cast<std::int32_t>(value);
}

// Precondition: at + pattern.size() <= text.size(); QInstr2 ensures it by never passing `last`.
bool matchesAt(std::string_view text, std::size_t at, std::string_view pattern) {
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '?' && pattern[i] != text[at + i]) return false;
    }
    return true;
}

// n! for 0..170, each the double nearest to the exact product: the products are built as
// exact decimal digits and converted once, so 170! reads 7.257415615307999E+306 and prints
// with 15 digits as 7.257415615308E+306.
std::array<double, 171> buildFactorials() {
    std::array<double, 171> table{};
    std::string digits = "1"; // least significant digit first
    table[0] = 1.0;
    for (int n = 1; n <= 170; ++n) {
        int carry = 0;
        // Multiplies the least-significant-first digit string by n with carry; e.g. "021" (120)
        // times 6 gives 0, then 12 (write 2, carry 1), then 1*6+1 = 7, so "027" (720).
        for (char& d : digits) {
            int v = (d - '0') * n + carry;
            d = static_cast<char>('0' + v % 10);
            carry = v / 10;
        }
        while (carry > 0) {
            digits.push_back(static_cast<char>('0' + carry % 10));
            carry /= 10;
        }
        std::string mostFirst(digits.rbegin(), digits.rend());
        double value = 0;
        // from_chars converts the exact decimal digits once, so no rounding builds up across the
        // products.
        std::from_chars(mostFirst.data(), mostFirst.data() + mostFirst.size(), value);
        table[static_cast<std::size_t>(n)] = value;
    }
    return table;
}

// Counts days in 400-year eras of 146097 days on a calendar whose year starts in March, so
// February's leap day is the last day of its year; Date2Num subtracts two results, so the fixed
// origin cancels.
std::int64_t daysFromCivil(std::int64_t y, std::int64_t m, std::int64_t d) {
    y -= m <= 2 ? 1 : 0;
    // Floor division for negative years, needed only for January or February of year 0, where y
    // becomes -1.
    std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    std::int64_t yoe = y - era * 400;
    // Month index with March as 0; e.g. January gives (153*10+2)/5 = 306 days before it.
    std::int64_t doy = (153 * ((m + 9) % 12) + 2) / 5 + d - 1;
    std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe;
}

bool allDigits(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Precondition: only digits; Date2Num passes at most four, so no overflow.
int toInt(std::string_view s) {
    int v = 0;
    for (char c : s) v = v * 10 + (c - '0');
    return v;
}

} // namespace

std::int32_t FileSize(const std::filesystem::path& file) {
    std::error_code ec;
    // A directory or a missing path gives 0; the error_code overloads keep both calls from
    // throwing.
    if (!std::filesystem::is_regular_file(file, ec)) return 0;
    std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) return 0;
    return size > static_cast<std::uintmax_t>(kInt32Max) ? kInt32Max
                                                         : static_cast<std::int32_t>(size);
}

std::int32_t QInstr2(std::int32_t start, std::string_view text, std::string_view pattern) {
    if (pattern.empty()) return 0;
    std::size_t from = start < 1 ? 0 : static_cast<std::size_t>(start) - 1;
    // Also guards the scan below: a start past the end, or too little text left for the pattern,
    // gives 0.
    if (from >= text.size() || text.size() - from < pattern.size()) return 0;
    std::size_t last = text.size() - pattern.size();
    for (std::size_t at = from; at <= last; ++at) {
        if (matchesAt(text, at, pattern)) return clampToInt32(at + 1);
    }
    return 0;
}

std::int32_t InCount(std::string_view text, std::string_view pattern) {
    if (pattern.empty()) return 0;
    std::int32_t count = 0;
    // The next search begins behind the whole hit, which keeps hits from overlapping.
    for (std::size_t at = text.find(pattern); at != std::string_view::npos;
         at = text.find(pattern, at + pattern.size())) {
        if (count == kInt32Max) break;
        ++count;
    }
    return count;
}

std::string Compact(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c != ' ') out.push_back(c);
    }
    return out;
}

std::int32_t ASCII(std::string_view text) {
    // Through unsigned char, so bytes 0x80..0xFF give 128..255, not negative values.
    return text.empty() ? 0 : static_cast<unsigned char>(text.front());
}

std::int32_t PMatch(std::string_view text) {
    if (text.empty() || text.front() != '(') return 0;
    // The first character is "(" and the loop returns as soon as depth reaches 0, so depth never
    // drops below zero; e.g. "(a(b))c" gives 6.
    std::size_t depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '(') {
            ++depth;
        } else if (text[i] == ')' && --depth == 0) {
            return clampToInt32(i + 1);
        }
    }
    return 0;
}

std::int32_t QInstrB(std::int32_t start, std::string_view text, std::string_view pattern) {
    if (pattern.empty() || start < 1 || pattern.size() > text.size()) return 0;
    // Clamps the start to the last possible beginning; e.g. "abcabc", "bc", start 10 gives from =
    // min(9, 4) = 4, rfind finds 4, result 5.
    std::size_t from = std::min(static_cast<std::size_t>(start) - 1,
                                text.size() - pattern.size());
    std::size_t at = text.rfind(pattern, from);
    return at == std::string_view::npos ? 0 : clampToInt32(at + 1);
}

std::int16_t MinInt(std::int16_t a, std::int16_t b) { return std::min(a, b); }
std::int16_t MaxInt(std::int16_t a, std::int16_t b) { return std::max(a, b); }

double Factorial(std::int32_t n) {
    // Built on the first call only; the function-local static is initialised once.
    static const std::array<double, 171> table = buildFactorials();
    if (n < 0) return std::numeric_limits<double>::quiet_NaN();
    if (n > 170) return std::numeric_limits<double>::infinity();
    return table[static_cast<std::size_t>(n)];
}

std::optional<std::int32_t> Date2Num(std::string_view text) {
    if (text.size() != 10 || text[2] != '-' || text[5] != '-') return std::nullopt;
    std::string_view mm = text.substr(0, 2), dd = text.substr(3, 2), yyyy = text.substr(6, 4);
    if (!allDigits(mm) || !allDigits(dd) || !allDigits(yyyy)) return std::nullopt;
    int month = toInt(mm), day = toInt(dd), year = toInt(yyyy);
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1) return std::nullopt;
    // Gregorian rule: 02-29-1900 is rejected, 02-29-2000 accepted.
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    int monthDays = month == 2 && leap ? 29 : kDays[month - 1];
    if (day > monthDays) return std::nullopt;
    // Dates before 1901 give negative numbers, e.g. 12-31-1900 gives -1.
    return static_cast<std::int32_t>(daysFromCivil(year, month, day) -
                                     daysFromCivil(1901, 1, 1));
}

std::string Num2Bin2(std::int32_t n) {
    // Read as unsigned, the bits of a negative n are its two's complement, and the right shift
    // ends after at most 32 steps.
    auto bits = static_cast<std::uint32_t>(n);
    if (bits == 0) return "0";
    std::string out;
    while (bits != 0) {
        // Lowest bit first, reversed below; 5 collects "101".
        out.push_back((bits & 1U) != 0 ? '1' : '0');
        bits >>= 1;
    }
    std::reverse(out.begin(), out.end());
    return out;
}

} // namespace zettlix::Zivi
