// Qt implementations of the platform interfaces.
#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

#include "runtime/Platform.h"

namespace zettlix {

class QtClock final : public Clock {
public:
    DateTime now() const override;
    double secondsSinceMidnight() const override;
    double secondsSinceSystemStart() const override;
};

// Message and input boxes open in front of the window that is active when they appear (the
// open modal dialog, if any), block the whole program and take the keyboard focus, so a key
// meant for another window can never answer them.
class QtPrompts final : public Prompts {
public:
    // The owner of boxes that appear while none of the program's windows is active.
    void setParentWindow(QWidget* window) { m_parent = window; }
    Answer message(const MessageRequest& request) override;
    std::optional<std::string> input(const InputRequest& request) override;

    // The program is ending on a signal: the open boxes close as if dismissed, and every later
    // one is answered at once the same way, so nothing waits for a human.
    void answerAllAtOnce();
    bool answeringAtOnce() const { return m_atOnce; }
    // The window a box shown now belongs to.
    QWidget* ownerWindow() const;

private:
    QPointer<QWidget> m_parent;
    bool m_atOnce = false;
};

namespace Z_Alles {
struct SoundAttempt;
}

// Sounds through Qt Multimedia, which the sound module (zettlix-sound.so) brings in with the
// first sound. A sound's outcome is known only once it has loaded: one that fails falls back
// to the default signal and then to the bell of the display, as does every sound where no
// audio output or no sound module exists. The category "zettlix.sound" tells at info level
// what was asked for and what was played (QT_LOGGING_RULES="zettlix.sound.info=true").
class QtSound final : public Sound {
public:
    // `audioOutput` replaces the look for an audio output, `moduleFolder` the places the sound
    // module is looked for (tests).
    explicit QtSound(std::optional<bool> audioOutput = std::nullopt,
                     std::optional<QString> moduleFolder = std::nullopt);
    ~QtSound() override;
    void beep(Beep type) override;
    bool playFile(const std::filesystem::path& file) override;

private:
    bool hasAudioOutput();
    void start(const Z_Alles::SoundAttempt& attempt);
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

class QtClipboard final : public Clipboard {
public:
    std::string text() const override;
    void setText(const std::string& text) override;
};

class QtPointer final : public MousePointer {
public:
    Pointer current() const override { return m_current; }
    void set(Pointer pointer) override;

private:
    Pointer m_current = Pointer::Default;
};

// Seconds since system start read from /proc/uptime; 0 when unavailable.
double readUptimeSeconds();

} // namespace zettlix
