// The small interfaces through which the core reaches the platform; Qt implements them in
// runtime/qt, the tests in tests/fakes.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "runtime/DateTime.h"

namespace zettlix {

class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime now() const = 0;
    DateTime today() const { return now().date(); }
    // Seconds since local midnight, with fractions (the Windows "Timer").
    virtual double secondsSinceMidnight() const = 0;
    // Seconds since the system started (uptime).
    virtual double secondsSinceSystemStart() const = 0;
};

enum class Buttons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class Icon { None, Critical, Question, Exclamation, Information };
enum class Answer { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

struct MessageRequest {
    std::string title;   // Windows-1252
    std::string text;    // Windows-1252, line breaks as CR LF
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
    int defaultButton = 1; // 1 = first button, 2 = second, 3 = third
    bool systemModal = false;
};

// A point on the screen in twips, from its top left corner.
struct ScreenPoint {
    double left = 0;
    double top = 0;
};

struct InputRequest {
    std::string title;
    std::string prompt;
    std::string defaultText;
    bool masked = false; // passwords: never shown in clear
    std::optional<ScreenPoint> position; // top left corner of the box; centred when absent
};

class Prompts {
public:
    virtual ~Prompts() = default;
    virtual Answer message(const MessageRequest& request) = 0;
    // The text typed, or nothing when the user cancelled.
    virtual std::optional<std::string> input(const InputRequest& request) = 0;
};

// The signal types of the system beep.
enum class Beep { Default, Hand, Question, Exclamation, Asterisk };

class Sound {
public:
    virtual ~Sound() = default;
    virtual void beep(Beep type) = 0;
    // Plays a wave file; false when it cannot be played (caller falls back to a beep).
    virtual bool playFile(const std::filesystem::path& file) = 0;
};

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual std::string text() const = 0; // Windows-1252
    virtual void setText(const std::string& text) = 0;
};

enum class Pointer { Default, Hourglass };

class MousePointer {
public:
    virtual ~MousePointer() = default;
    virtual Pointer current() const = 0;
    virtual void set(Pointer pointer) = 0;
};

// Sets the hourglass for the lifetime of the guard and restores the previous pointer.
class HourglassGuard {
public:
    explicit HourglassGuard(MousePointer& pointer) : m_pointer(pointer), m_previous(pointer.current()) {
        m_pointer.set(Pointer::Hourglass);
    }
    ~HourglassGuard() { m_pointer.set(m_previous); }
    HourglassGuard(const HourglassGuard&) = delete;
    HourglassGuard& operator=(const HourglassGuard&) = delete;

private:
    MousePointer& m_pointer;
    Pointer m_previous;
};

} // namespace zettlix
