// Windows-1252 conversion tables and case mapping.
#include "support/Cp1252.h"

#include <array>

namespace zettlix::cp1252 {
namespace {

// Code points for the bytes 0x80 to 0x9F, indexed by byte minus 0x80; toUnicode reads it by index
// and fromUnicode searches it in order, and every byte outside that range is its own code point.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Per-byte upper and lower case tables, filled at compile time; each starts as the identity, so
// any byte without a pair (digits, punctuation, unpaired letters) maps to itself in both
// directions.
struct CaseTables {
    std::array<unsigned char, 256> up{};
    std::array<unsigned char, 256> down{};
    constexpr CaseTables() {
        for (int i = 0; i < 256; ++i) {
            up[i] = static_cast<unsigned char>(i);
            down[i] = static_cast<unsigned char>(i);
        }
        // Sets both directions at once, so up and down stay inverse for every paired byte.
        auto pair = [this](int lowerCode, int upperCode) {
            up[lowerCode] = static_cast<unsigned char>(upperCode);
            down[upperCode] = static_cast<unsigned char>(lowerCode);
        };
        // ASCII letters sit 32 below their lower case, e.g. 'a' (0x61) pairs with 'A' (0x41).
        for (int c = 'a'; c <= 'z'; ++c) pair(c, c - 32);
        // The same offset of 32 pairs 0xE0..0xFE with 0xC0..0xDE, e.g. 0xE4 with 0xC4; skipping
        // 0xF7 also leaves 0xD7 unpaired.
        for (int c = 0xE0; c <= 0xFE; ++c) {
            if (c != 0xF7) pair(c, c - 32); // division sign and multiplication sign are no letters
        }
        // These pairs lie in the 0x80..0x9F block and in 0xFF, where the offset of 32 does not
        // hold, so each is set by hand.
        pair(0x9A, 0x8A); // š Š
        pair(0x9C, 0x8C); // œ Œ
        pair(0x9E, 0x8E); // ž Ž
        pair(0xFF, 0x9F); // ÿ Ÿ
    }
};

// One constexpr instance, so the tables need no run-time set-up before upper or lower is called.
constexpr CaseTables kCase;

// Only the one- to three-byte forms are written, which covers every value toUnicode yields, since
// all of them are below 0x10000. Example: 0xE4 gives 0xC0|(0xE4>>6) = 0xC3, then 0x80|(0xE4&0x3F)
// = 0xA4.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

} // namespace

char32_t toUnicode(unsigned char byte) {
    if (byte >= 0x80 && byte < 0xA0) return kHighControls[byte - 0x80];
    return byte;
}

std::optional<unsigned char> fromUnicode(char32_t cp) {
    // The C1 code points 0x80..0x9F miss this fast path, so they map back only when the table
    // lists them.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<unsigned char>(cp);
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == cp) return static_cast<unsigned char>(0x80 + i);
    }
    return std::nullopt;
}

std::string toUtf8(std::string_view text) {
    std::string out;
    // A quarter extra room because every byte from 0x80 up grows to two or three UTF-8 bytes.
    out.reserve(text.size() + text.size() / 4);
    for (char c : text) appendUtf8(out, toUnicode(static_cast<unsigned char>(c)));
    return out;
}

std::string fromUtf8(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        auto b0 = static_cast<unsigned char>(s[i]);
        char32_t cp = 0;
        std::size_t len = 0;
        if (b0 < 0x80) {
            cp = b0;
            len = 1;
        } else if ((b0 & 0xE0) == 0xC0) {
            cp = b0 & 0x1F;
            len = 2;
        } else if ((b0 & 0xF0) == 0xE0) {
            cp = b0 & 0x0F;
            len = 3;
        } else if ((b0 & 0xF8) == 0xF0) {
            cp = b0 & 0x07;
            len = 4;
        }
        // A lead byte that is a continuation byte or 0xF8 and above leaves len at 0; a sequence
        // cut off by the end of the text also fails.
        bool ok = len != 0 && i + len <= s.size();
        for (std::size_t k = 1; ok && k < len; ++k) {
            auto b = static_cast<unsigned char>(s[i + k]);
            if ((b & 0xC0) != 0x80) ok = false;
            else cp = (cp << 6) | (b & 0x3F);
        }
        if (!ok) {
            out.push_back('?');
            ++i;
            continue;
        }
        // A valid four-byte sequence decodes above 0xFFFF, which fromUnicode rejects, so it
        // becomes one "?".
        auto mapped = fromUnicode(cp);
        out.push_back(mapped ? static_cast<char>(*mapped) : '?');
        i += len;
    }
    return out;
}

// Indexing through unsigned char keeps bytes from 0x80 up from turning into negative indices where
// char is signed.
char upper(char c) { return static_cast<char>(kCase.up[static_cast<unsigned char>(c)]); }
char lower(char c) { return static_cast<char>(kCase.down[static_cast<unsigned char>(c)]); }

std::string upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = upper(c);
    return out;
}

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = lower(c);
    return out;
}

bool iequals(std::string_view a, std::string_view b) {
    // Case mapping never changes the length, so texts of different lengths can never match.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

} // namespace zettlix::cp1252
