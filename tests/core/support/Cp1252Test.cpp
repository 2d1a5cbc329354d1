/*
 * Tests the conversions between Windows-1252 bytes, Unicode code points and UTF-8, plus the code
 * page's case tables and the comparison built on them.
 */
#include <gtest/gtest.h>

#include "support/Cp1252.h"

namespace zettlix {
namespace {

using namespace zettlix::literals;

// All 256 bytes survive the trip, including unassigned ones, which map to their C1 control code
// points as checked below.
TEST(Cp1252, EveryByteRoundTripsThroughUtf8) {
    std::string all;
    for (int i = 0; i < 256; ++i) all.push_back(static_cast<char>(i));

    std::string back = cp1252::fromUtf8(cp1252::toUtf8(all));

    EXPECT_EQ(back, all);
}

// fromUnicode returns an empty optional for code points that have no byte in the page.
TEST(Cp1252, MapsTheHighRangeByTheCodePageTable) {
    EXPECT_EQ(cp1252::toUnicode(0x80), U'\u20AC');
    EXPECT_EQ(cp1252::toUnicode(0x9F), U'\u0178');
    EXPECT_EQ(cp1252::toUnicode(0x81), U'\u0081'); // unassigned: kept as its C1 control
    EXPECT_EQ(cp1252::toUnicode(0xE4), U'\u00E4');
    EXPECT_EQ(cp1252::fromUnicode(U'\u2026'), 0x85);
    EXPECT_FALSE(cp1252::fromUnicode(U'\u0100').has_value());
}

// Each character without a byte, and each malformed byte, becomes one "?", so a four-byte sequence
// still gives a single "?".
TEST(Cp1252, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    EXPECT_EQ(cp1252::fromUtf8("a\xC4\x80" "b"), "a?b");            // U+0100
    EXPECT_EQ(cp1252::fromUtf8("\xF0\x9F\x98\x80"), "?");           // one emoji, one "?"
    EXPECT_EQ(cp1252::fromUtf8("x\xFFy"), "x?y");                   // malformed byte
    EXPECT_EQ(cp1252::fromUtf8("Stra\xC3\x9F" "e"), "Stra\xDF" "e"); // ß
}

// Each pair is checked both ways: upper maps the first byte to the second, and lower maps it back.
TEST(Cp1252, CaseTableCoversTheCodePageLetters) {
    struct Case {
        unsigned char lower;
        unsigned char upper;
    };
    const Case pairs[] = {{'a', 'A'}, {'z', 'Z'}, {0xE4, 0xC4}, {0xF6, 0xD6}, {0xFC, 0xDC},
                          {0xE0, 0xC0}, {0xFE, 0xDE}, {0x9A, 0x8A}, {0x9C, 0x8C}, {0x9E, 0x8E},
                          {0xFF, 0x9F}};
    for (const Case& c : pairs) {
        EXPECT_EQ(static_cast<unsigned char>(cp1252::upper(static_cast<char>(c.lower))), c.upper);
        EXPECT_EQ(static_cast<unsigned char>(cp1252::lower(static_cast<char>(c.upper))), c.lower);
    }
}

// Bytes without a case partner in the page stay unchanged in both directions. That is why upper
// keeps ß and "Straße" does not equal "STRASSE" below.
TEST(Cp1252, CaseTableLeavesNonLettersAlone) {
    const unsigned char unchanged[] = {0xDF /* ß */, 0xB5 /* µ */, 0xF7 /* ÷ */, 0xD7 /* × */,
                                       '1', '~', 0x80};
    for (unsigned char c : unchanged) {
        EXPECT_EQ(static_cast<unsigned char>(cp1252::upper(static_cast<char>(c))), c) << int(c);
        EXPECT_EQ(static_cast<unsigned char>(cp1252::lower(static_cast<char>(c))), c) << int(c);
    }
}

TEST(Cp1252, CompareIgnoringCase) {
    EXPECT_TRUE(cp1252::iequals("Müller"_cp, "MÜLLER"_cp));
    EXPECT_FALSE(cp1252::iequals("Straße"_cp, "STRASSE"_cp));
    EXPECT_EQ(cp1252::upper("straße"_cp), "STRAßE"_cp);
}

} // namespace
} // namespace zettlix
