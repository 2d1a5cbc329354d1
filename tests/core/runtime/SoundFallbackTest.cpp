// The fallback chain of sounds: file or signal, then the default signal, then the bell.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/SoundFallback.h"

namespace zettlix {
namespace {

using Z_Alles::SoundAttempt;
using Kind = SoundAttempt::Kind;

// Every attempt in order while each one fails.
std::vector<SoundAttempt> chain(const SoundAttempt& request, bool audioOutput) {
    // The first attempt depends on whether there is audio output. Each further one follows only
    // from the attempt before, until nextSoundAttempt returns nothing.
    std::vector<SoundAttempt> attempts{Z_Alles::firstSoundAttempt(request, audioOutput)};
    while (auto next = Z_Alles::nextSoundAttempt(attempts.back())) attempts.push_back(*next);
    return attempts;
}

// With audio output, a file or a signal falls back to the default signal and then the bell. Asking
// for the default signal itself skips a repeat of it. Without audio output, only the bell is
// tried.
TEST(SoundFallback, EachSoundEndsAtTheBell) {
    const SoundAttempt file{Kind::File, Beep::Default, "/sounds/ding.wav"};
    const SoundAttempt question{Kind::Signal, Beep::Question, {}};
    const SoundAttempt defaultSignal{Kind::Signal, Beep::Default, {}};
    // A value-initialised attempt stands for the bell in the expected chains.
    const SoundAttempt bell{};
    struct Case {
        const char* what;
        SoundAttempt request;
        bool audioOutput;
        std::vector<SoundAttempt> expected;
    };
    const Case cases[] = {
        {"a wave file", file, true, {file, defaultSignal, bell}},
        {"a signal type", question, true, {question, defaultSignal, bell}},
        {"the default signal", defaultSignal, true, {defaultSignal, bell}},
        {"no audio output: a file rings the bell", file, false, {bell}},
        {"no audio output: a signal rings the bell", question, false, {bell}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);

        const std::vector<SoundAttempt> attempts = chain(c.request, c.audioOutput);

        // The sizes are checked first, so the loop below never indexes past the expected vector.
        ASSERT_EQ(attempts.size(), c.expected.size());
        for (std::size_t i = 0; i < attempts.size(); ++i)
            EXPECT_TRUE(attempts[i] == c.expected[i]) << "attempt " << i;
    }
}

// Little-endian bytes of the lowest count bytes of value; for example, le(0x1234, 2) gives the
// bytes 0x34 then 0x12.
std::string le(std::uint32_t value, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

// A RIFF chunk: the four-character id, the declared length, then the body. The pad byte after an
// odd body is added only when the declared length is the real one, so a length that claims more
// data than is present makes a truncated chunk.
std::string chunk(const std::string& id, const std::string& body, std::uint32_t length) {
    std::string out = id + le(length, 4) + body;
    if (body.size() % 2 == 1 && body.size() == length) out += '\0';
    return out;
}

// The usual case, where the declared length is the body's real size.
std::string chunk(const std::string& id, const std::string& body) {
    return chunk(id, body, static_cast<std::uint32_t>(body.size()));
}

// A format chunk with the given format tag, channel count and bits per sample. The rate, byte-rate
// and block-align fields have fixed values.
std::string fmt(std::uint32_t tag, std::uint32_t channels, std::uint32_t bits) {
    return chunk("fmt ", le(tag, 2) + le(channels, 2) + le(22050, 4) + le(44100, 4) +
                             le(2, 2) + le(bits, 2));
}

// The RIFF size counts the "WAVE" tag plus all chunks, as the RIFF layout requires.
std::string riff(const std::string& chunks) {
    return "RIFF" + le(static_cast<std::uint32_t>(4 + chunks.size()), 4) + "WAVE" + chunks;
}

// Only a wave file that is whole reaches the platform. It needs a format chunk before a non-empty,
// complete data chunk, a non-zero channel count, and format tag 1 (PCM) or 3 (float). Anything
// else, from a truncated file to plain text, is refused.
TEST(SoundFallback, OnlyCompleteWaveFilesReachThePlatform) {
    const std::string samples(100, '\x10');
    struct Case {
        const char* what;
        std::string bytes;
        bool playable;
    };
    // The odd-length LIST chunk checks that the pad byte is skipped when walking to the data
    // chunk.
    const Case cases[] = {
        {"16-bit PCM", riff(fmt(1, 1, 16) + chunk("data", samples)), true},
        {"8-bit stereo with a list chunk of odd length before the data",
         riff(fmt(1, 2, 8) + chunk("LIST", "abc") + chunk("data", samples)), true},
        {"32-bit float", riff(fmt(3, 1, 32) + chunk("data", samples)), true},
        {"data cut short", riff(fmt(1, 1, 16) + chunk("data", samples, 200)), false},
        {"a header and nothing else", std::string("RIFF\x10\0\0\0WAVEjunk", 16), false},
        {"no data chunk", riff(fmt(1, 1, 16)), false},
        {"data before its format", riff(chunk("data", samples) + fmt(1, 1, 16)), false},
        {"compressed (ADPCM)", riff(fmt(2, 1, 4) + chunk("data", samples)), false},
        {"no channels", riff(fmt(1, 0, 16) + chunk("data", samples)), false},
        {"empty data", riff(fmt(1, 1, 16) + chunk("data", "")), false},
        {"a text file", "Das ist kein Ton.", false},
        {"an empty file", "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Z_Alles::IsPlayableWave(c.bytes), c.playable) << c.what;
    }
}

} // namespace
} // namespace zettlix
