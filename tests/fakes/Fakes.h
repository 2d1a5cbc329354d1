// Test implementations of the platform interfaces and a ready-made context around them.
#pragma once

#include <deque>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "runtime/Context.h"
#include "runtime/Platform.h"

namespace zettlix::test {

class FakeClock final : public Clock {
public:
    DateTime current{2026, 12, 13, 10, 30, 15};
    double uptime = 3600;
    double fractionOfSecond = 0;

    DateTime now() const override { return current; }
    double secondsSinceMidnight() const override {
        return current.secondsSinceMidnight() + fractionOfSecond;
    }
    double secondsSinceSystemStart() const override { return uptime; }
};

// Answers message and input boxes in the scripted order and records what was shown. Without a
// scripted answer a message box returns its default button and an input box its default text.
class ScriptedPrompts final : public Prompts {
public:
    std::deque<Answer> answers;
    std::deque<std::optional<std::string>> inputs;
    std::vector<MessageRequest> messages;
    std::vector<InputRequest> inputRequests;

    Answer message(const MessageRequest& request) override;
    std::optional<std::string> input(const InputRequest& request) override;
};

class FakeSound final : public Sound {
public:
    std::vector<Beep> beeps;
    std::vector<std::filesystem::path> played;
    bool filesPlayable = true;

    void beep(Beep type) override { beeps.push_back(type); }
    bool playFile(const std::filesystem::path& file) override {
        if (!filesPlayable) return false;
        played.push_back(file);
        return true;
    }
};

class FakeClipboard final : public Clipboard {
public:
    std::string content;
    std::string text() const override { return content; }
    void setText(const std::string& text) override { content = text; }
};

class FakePointer final : public MousePointer {
public:
    Pointer pointer = Pointer::Default;
    std::vector<Pointer> history;
    Pointer current() const override { return pointer; }
    void set(Pointer p) override {
        pointer = p;
        history.push_back(p);
    }
};

// A fresh directory below the system's temporary folder, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// Fakes plus a context whose Windows, program and system directories are fresh temporary ones.
struct TestContext {
    FakeClock clock;
    ScriptedPrompts prompts;
    FakeSound sound;
    FakeClipboard clipboard;
    FakePointer pointer;
    MapEnvironment env;
    TempDir root;
    Context ctx;

    TestContext();
};

// Whole-file helpers for byte-exact checks.
std::string readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, std::string_view bytes);

} // namespace zettlix::test
