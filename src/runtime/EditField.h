// Platform interface: what the program's commands need of an edit control (text, marked part,
// caret, focus). Positions count from 0 and a line end counts as two characters (CR LF), as on
// Windows.
#pragma once

#include <algorithm>
#include <string>

namespace zettlix {

class EditField {
public:
    virtual ~EditField() = default;

    // Windows-1252 text with CR LF line ends. Setting it puts the caret at 0, nothing marked.
    virtual std::string text() const = 0;
    virtual void setText(const std::string& text) = 0;

    // Start of the marked part, or the caret when nothing is marked. Setting it moves the caret
    // there and clears the mark; values beyond the text stop at its end.
    virtual int selStart() const = 0;
    virtual void setSelStart(int start) = 0;

    // Length of the marked part from selStart; setting it marks that many characters (at most
    // up to the end of the text).
    virtual int selLength() const = 0;
    virtual void setSelLength(int length) = 0;

    virtual void setFocus() = 0;
};

// The marked text (VB's SelText).
inline std::string selectedText(const EditField& field) {
    const std::string text = field.text();
    const auto start = std::min(static_cast<std::size_t>(std::max(field.selStart(), 0)), text.size());
    return text.substr(start, static_cast<std::size_t>(std::max(field.selLength(), 0)));
}

// An edit field held in memory: the model the widgets adapt to, and a stand-in for tests.
class MemoryEditField final : public EditField {
public:
    std::string m_text;
    int m_selStart = 0;
    int m_selLength = 0;
    int m_focusCount = 0;

    std::string text() const override { return m_text; }
    void setText(const std::string& text) override {
        m_text = text;
        m_selStart = 0;
        m_selLength = 0;
    }
    int selStart() const override { return m_selStart; }
    void setSelStart(int start) override {
        m_selStart = std::clamp(start, 0, static_cast<int>(m_text.size()));
        m_selLength = 0;
    }
    int selLength() const override { return m_selLength; }
    void setSelLength(int length) override {
        m_selLength = std::clamp(length, 0, static_cast<int>(m_text.size()) - m_selStart);
    }
    void setFocus() override { ++m_focusCount; }
};

} // namespace zettlix
