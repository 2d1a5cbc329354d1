/*
 * Checks DateTime's conversions and text forms. Day and second counts relative to 1 January 1970
 * must convert back to the same date or count, including dates before that day. Formatting uses
 * the fixed dd.mm.yyyy and dd.mm.yyyy hh:mm:ss forms, and parseStamp accepts either form but
 * returns an empty optional for text, a day that does not exist, or a time out of range.
 */
#include <gtest/gtest.h>

#include "runtime/DateTime.h"

namespace zettlix {
namespace {

// The dates include the leap days of 1600 and 2000, which are divisible by 400, the year 2100,
// which is not a leap year, and dates before 1970, whose day counts are negative.
TEST(DateTime, DaysRoundTripAcrossCenturiesAndLeapDays) {
    const DateTime dates[] = {{1901, 1, 1}, {1899, 12, 30}, {1970, 1, 1}, {2000, 2, 29},
                              {2100, 3, 1}, {2026, 12, 31}, {1600, 2, 29}};
    for (const DateTime& d : dates) {
        EXPECT_EQ(DateTime::fromDaysSinceEpoch(d.daysSinceEpoch()), d) << d.formatDate();
    }
    // These two lines fix day 0 as 1 January 1970, with days before it counting down from -1.
    EXPECT_EQ((DateTime{1970, 1, 2}.daysSinceEpoch()), 1);
    EXPECT_EQ((DateTime{1969, 12, 31}.daysSinceEpoch()), -1);
}

TEST(DateTime, FormatsTheFixedFileForms) {
    DateTime t{2026, 3, 7, 9, 5, 1};

    EXPECT_EQ(t.formatDate(), "07.03.2026");
    EXPECT_EQ(t.formatStamp(), "07.03.2026 09:05:01");
}

TEST(DateTime, ParsesStampsAndRejectsNonsense) {
    EXPECT_EQ(DateTime::parseStamp("07.03.2026 09:05:01"), (DateTime{2026, 3, 7, 9, 5, 1}));
    // A date without a time is accepted, and the time parts then compare as zero.
    EXPECT_EQ(DateTime::parseStamp("29.02.2024"), (DateTime{2024, 2, 29}));
    EXPECT_FALSE(DateTime::parseStamp("29.02.2023").has_value());
    EXPECT_FALSE(DateTime::parseStamp("gestern").has_value());
    EXPECT_FALSE(DateTime::parseStamp("01.01.2020 25:00:00").has_value());
}

TEST(DateTime, SecondsRoundTripBeforeAndAfterEpoch) {
    // -86401 is 23:59:59 on 30 December 1969. It round-trips only if negative seconds are split
    // into days rounded toward the past.
    for (std::int64_t s : {0LL, 1LL, -1LL, 86399LL, -86401LL, 1'765'000'000LL}) {
        EXPECT_EQ(DateTime::fromSecondsSinceEpoch(s).secondsSinceEpoch(), s);
    }
}

} // namespace
} // namespace zettlix
