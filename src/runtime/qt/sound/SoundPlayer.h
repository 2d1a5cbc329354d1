// What the sound module (zettlix-sound.so, Qt Multimedia) does for QtSound: tell whether there
// is an audio output, and play wave files.
#pragma once

#include <QString>

#include <functional>

namespace zettlix {

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Asked once: the first look makes the audio backend connect.
    virtual bool hasAudioOutput() = 0;
    // Loads the wave file and plays it once it has loaded; `settled` then says, once, whether
    // it plays. A file that reports an error or is still loading when its time is up does not
    // play. A new sound replaces the one before, whose outcome then never comes.
    virtual void play(const QString& file, std::function<void(bool played)> settled) = 0;
};

// Changes whenever the class above changes, so that a module of another build is refused.
inline constexpr int kSoundPlayerInterface = 1;
using MakeSoundPlayer = SoundPlayer* (*)(int interfaceVersion);
inline constexpr char kMakeSoundPlayer[] = "zettlix_make_sound_player";

} // namespace zettlix
