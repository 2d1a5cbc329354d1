// Calendar arithmetic for DateTime (days-from-civil after H. Hinnant).
#include "runtime/DateTime.h"

#include <cstdio>

namespace zettlix {

// Only the month and day are checked against the calendar, and any year is accepted; daysInMonth
// gives the month's length, so 29.02.2023 fails while 29.02.2024 passes.
bool DateTime::isValidDate(int y, int m, int d) {
    return m >= 1 && m <= 12 && d >= 1 && d <= daysInMonth(y, m);
}

int DateTime::daysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m < 1 || m > 12) return 0;
    // Gregorian rule: 1900 is not a leap year but 2000 is. The C++ remainder keeps this right for
    // negative years too, since -4 % 4 is 0.
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : kDays[m - 1];
}

std::int64_t DateTime::daysSinceEpoch() const {
    // Years count from March, so the leap day falls last. Worked for 01.01.1970: y is 1969, era 4,
    // yoe 369, mp 10, doy 306 and doe 135080, and 4 * 146097 + 135080 - 719468 gives 0.
    std::int64_t y = year - (month <= 2 ? 1 : 0);
    // Floor division for negative years, so each era of 400 years (146097 days) starts at a
    // multiple of 400.
    std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    std::int64_t yoe = y - era * 400;
    std::int64_t mp = (month + 9) % 12;
    std::int64_t doy = (153 * mp + 2) / 5 + day - 1;
    std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

DateTime DateTime::fromDaysSinceEpoch(std::int64_t z) {
    z += 719468;
    std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    std::int64_t doe = z - era * 146097;
    std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    std::int64_t y = yoe + era * 400;
    std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    std::int64_t mp = (5 * doy + 2) / 153;
    std::int64_t d = doy - (153 * mp + 2) / 5 + 1;
    std::int64_t m = mp < 10 ? mp + 3 : mp - 9;
    DateTime out;
    out.year = static_cast<int>(y + (m <= 2 ? 1 : 0));
    out.month = static_cast<int>(m);
    out.day = static_cast<int>(d);
    return out;
}

std::int64_t DateTime::secondsSinceEpoch() const {
    return daysSinceEpoch() * 86400 + hour * 3600 + minute * 60 + second;
}

DateTime DateTime::fromSecondsSinceEpoch(std::int64_t s) {
    // Rounds down for negative seconds, which keeps rest in 0..86399. For example, -1 gives day -1
    // and rest 86399, that is 31.12.1969 23:59:59.
    std::int64_t days = s >= 0 ? s / 86400 : -((-s + 86399) / 86400);
    std::int64_t rest = s - days * 86400;
    DateTime out = fromDaysSinceEpoch(days);
    out.hour = static_cast<int>(rest / 3600);
    out.minute = static_cast<int>(rest % 3600 / 60);
    out.second = static_cast<int>(rest % 60);
    return out;
}

std::string DateTime::formatDate() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", day, month, year);
    return buf;
}

std::string DateTime::formatStamp() const {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02d.%02d.%04d %02d:%02d:%02d", day, month, year, hour, minute,
                  second);
    return buf;
}

std::optional<DateTime> DateTime::parseStamp(std::string_view text) {
    std::string s(text);
    DateTime dt;
    int consumed = 0;
    // %n stores how many characters the date took, so whatever text follows can be checked for a
    // time.
    if (std::sscanf(s.c_str(), "%d.%d.%d%n", &dt.day, &dt.month, &dt.year, &consumed) != 3) {
        return std::nullopt;
    }
    if (!isValidDate(dt.year, dt.month, dt.day)) return std::nullopt;
    std::string rest = s.substr(static_cast<std::size_t>(consumed));
    if (!rest.empty()) {
        if (std::sscanf(rest.c_str(), " %d:%d:%d", &dt.hour, &dt.minute, &dt.second) != 3 ||
            dt.hour < 0 || dt.hour > 23 || dt.minute < 0 || dt.minute > 59 || dt.second < 0 ||
            dt.second > 59) {
            return std::nullopt;
        }
    }
    return dt;
}

} // namespace zettlix
