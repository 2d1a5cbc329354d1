// Where a sound goes that cannot be played: a wave file or a signal falls back to the default
// signal, and that to the bell of the display; without any audio output every sound rings the
// bell at once.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "runtime/Platform.h"

namespace zettlix::Z_Alles {

struct SoundAttempt {
    enum class Kind { File, Signal, Bell };
    Kind kind = Kind::Bell;
    Beep signal = Beep::Default;  // the signal type of Kind::Signal
    std::filesystem::path file;   // the wave file of Kind::File
    bool operator==(const SoundAttempt&) const = default;
};

// A sound still loading after this long counts as failed: a broken wave file may stay
// "loading" for ever.
inline constexpr int kSoundLoadTimeoutMs = 1500;

// What to try first for a requested file or signal.
SoundAttempt firstSoundAttempt(const SoundAttempt& request, bool audioOutput);

// What to try after this attempt failed; nothing after the bell.
std::optional<SoundAttempt> nextSoundAttempt(const SoundAttempt& failed);

// Whether these bytes are a complete wave file the platform can decode: "RIFF" "WAVE" with a
// PCM or float "fmt " chunk, then a "data" chunk that lies wholly in the file. The platform's
// decoder waits for ever for the rest of a truncated or foreign file, so such files never
// reach it.
bool IsPlayableWave(std::string_view bytes);

} // namespace zettlix::Z_Alles
