// A one-line Qt text field seen as an EditField.
#include "calculator/qt/LineEditField.h"

#include <QEvent>
#include <QLineEdit>
#include <QValidator>

#include <algorithm>

#include "support/qt/QtText.h"

namespace zettlix {

namespace {

// Turns characters that Windows-1252 cannot hold into "?" as they are typed or pasted.
class Cp1252Validator final : public QValidator {
public:
    using QValidator::QValidator;
    // Never refuses input: when restrictToCp1252 changes the text, the changed text replaces it
    // and the cursor is clamped so that it cannot point past a shortened text. The result is
    // Acceptable in every case, so typing or pasting is never blocked.
    State validate(QString& input, int& pos) const override {
        const QString restricted = restrictToCp1252(input);
        if (restricted != input) {
            input = restricted;
            pos = std::min(pos, static_cast<int>(input.size()));
        }
        return Acceptable;
    }
};

} // namespace

// The validator is parented to the edit, so Qt deletes it with the edit. The filter lets this
// object see focus changes before the edit handles them.
LineEditField::LineEditField(QLineEdit* edit) : m_edit(edit) {
    edit->setValidator(new Cp1252Validator(edit));
    edit->installEventFilter(this);
}

// m_edit is a QPointer, so it turns null once the widget is destroyed. Every member then falls
// back to an empty text or 0, or does nothing.
std::string LineEditField::text() const { return m_edit ? fromQString(m_edit->text()) : ""; }

void LineEditField::setText(const std::string& text) {
    if (!m_edit) return;
    // A new text drops any mark saved on losing the focus, and the cursor goes to the start.
    m_remembered = false;
    m_edit->setText(toQString(text));
    m_edit->setCursorPosition(0);
}

// With nothing marked, the start is the cursor position and the length is 0.
int LineEditField::liveSelStart() const {
    return m_edit->hasSelectedText() ? m_edit->selectionStart() : m_edit->cursorPosition();
}

int LineEditField::liveSelLength() const {
    return m_edit->hasSelectedText() ? static_cast<int>(m_edit->selectedText().size()) : 0;
}

// After a FocusOut, the mark saved then is returned instead of the live one that Qt has already
// dropped.
int LineEditField::selStart() const {
    if (!m_edit) return 0;
    return m_remembered ? m_rememberedStart : liveSelStart();
}

void LineEditField::setSelStart(int start) {
    if (!m_edit) return;
    m_remembered = false;
    m_edit->setCursorPosition(std::clamp(start, 0, static_cast<int>(m_edit->text().size())));
}

int LineEditField::selLength() const {
    if (!m_edit) return 0;
    return m_remembered ? m_rememberedLength : liveSelLength();
}

void LineEditField::setSelLength(int length) {
    if (!m_edit) return;
    // The start is read before m_remembered is cleared, so a saved start still counts. The length
    // is clamped to the rest of the text: with text size 10, start 7 and length 5, three
    // characters are marked.
    const int start = selStart();
    m_remembered = false;
    const int size = static_cast<int>(m_edit->text().size());
    m_edit->setSelection(start, std::clamp(length, 0, size - start));
}

void LineEditField::setFocus() {
    if (m_edit) m_edit->setFocus(Qt::OtherFocusReason);
}

bool LineEditField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_edit) {
        // Runs before the field's own handler, which drops the mark on losing the focus.
        if (event->type() == QEvent::FocusOut) {
            m_rememberedStart = liveSelStart();
            m_rememberedLength = liveSelLength();
            m_remembered = true;
        } else if (event->type() == QEvent::FocusIn) {
            m_remembered = false;
        }
    }
    // The base result is false, so the event still reaches the edit.
    return QObject::eventFilter(watched, event);
}

} // namespace zettlix
