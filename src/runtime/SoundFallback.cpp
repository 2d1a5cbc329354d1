// The fallback chain of the platform's sounds.
#include "runtime/SoundFallback.h"

#include <cstdint>

namespace zettlix::Z_Alles {

SoundAttempt firstSoundAttempt(const SoundAttempt& request, bool audioOutput) {
    // Without audio output the default attempt, a bell, is returned, so no file or signal is
    // tried.
    if (!audioOutput) return SoundAttempt{};
    return request;
}

// The chain runs file, then default signal, then bell; a non-default signal also steps to the
// default signal, and a failed default signal steps to the bell.
std::optional<SoundAttempt> nextSoundAttempt(const SoundAttempt& failed) {
    using Kind = SoundAttempt::Kind;
    switch (failed.kind) {
    case Kind::File: return SoundAttempt{Kind::Signal, Beep::Default, {}};
    case Kind::Signal:
        if (failed.signal != Beep::Default) return SoundAttempt{Kind::Signal, Beep::Default, {}};
        return SoundAttempt{};
    case Kind::Bell: break;
    }
    return std::nullopt;
}

namespace {

// Builds a little-endian number from count bytes, e.g. 10 00 00 00 gives 16; callers keep at +
// count within bytes.
std::uint32_t le(std::string_view bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

} // namespace

bool IsPlayableWave(std::string_view bytes) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
        return false;
    bool format = false;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string_view id = bytes.substr(at, 4);
        const std::uint64_t length = le(bytes, at + 4, 4);
        const std::size_t body = at + 8;
        // A chunk claiming more bytes than remain marks a truncated file.
        if (body + length > bytes.size()) return false;
        if (id == "fmt ") {
            // The tag sits at body offset 0, the channel count at 2 and the bits per sample at 14
            // of the "fmt " chunk.
            if (length < 16) return false;
            const std::uint32_t tag = le(bytes, body, 2);
            const std::uint32_t channels = le(bytes, body + 2, 2);
            const std::uint32_t bits = le(bytes, body + 14, 2);
            format = (tag == 1 || tag == 3 || tag == 0xFFFE) && channels > 0 &&
                     (bits == 8 || bits == 16 || bits == 24 || bits == 32);
            if (!format) return false;
        } else if (id == "data") {
            // A "data" chunk before any "fmt " chunk, or an empty one, is refused.
            return format && length > 0;
        }
        // Chunks are padded to even length: a chunk at 12 with length 5 puts the next at 12 + 8 +
        // 5 + 1 = 26.
        at = body + static_cast<std::size_t>(length) + (length & 1);
    }
    return false;
}

} // namespace zettlix::Z_Alles
