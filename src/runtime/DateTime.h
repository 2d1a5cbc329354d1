// A local calendar date and time without time zone, as the program reads it off the clock.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zettlix {

struct DateTime {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    auto operator<=>(const DateTime&) const = default;

    DateTime date() const { return {year, month, day, 0, 0, 0}; }

    // Days since 01.01.1970 (negative before), proleptic Gregorian calendar.
    std::int64_t daysSinceEpoch() const;
    static DateTime fromDaysSinceEpoch(std::int64_t days);
    // Seconds since 01.01.1970 00:00:00 of this local time.
    std::int64_t secondsSinceEpoch() const;
    static DateTime fromSecondsSinceEpoch(std::int64_t seconds);

    double secondsSinceMidnight() const { return hour * 3600.0 + minute * 60.0 + second; }

    // "dd.mm.yyyy" and "dd.mm.yyyy hh:nn:ss": the fixed forms the program writes to its files.
    std::string formatDate() const;
    std::string formatStamp() const;
    // Reads "dd.mm.yyyy" with an optional " hh:nn:ss"; nothing when it is no valid date.
    static std::optional<DateTime> parseStamp(std::string_view text);

    static bool isValidDate(int year, int month, int day);
    static int daysInMonth(int year, int month);
};

} // namespace zettlix
