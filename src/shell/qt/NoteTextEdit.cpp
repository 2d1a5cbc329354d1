// The note editor widget and its CR LF adapter.
#include "shell/qt/NoteTextEdit.h"

#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <climits>

#include "editing/EditCommands.h"
#include "runtime/qt/QtColors.h"
#include "support/qt/QtText.h"

namespace zettlix {
namespace {

// Lone CR, lone LF and the Unicode separators all become one "\n" of the widget.
QString normalizeLineEnds(const QString& text) {
    // A CR followed by an LF makes one "\n": the LF is skipped by advancing i. So "a\r\nb" becomes
    // "a\nb", while "a\r\rb" keeps two line ends as "a\n\nb".
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r') {
            out += u'\n';
            if (i + 1 < text.size() && text.at(i + 1) == u'\n') ++i;
        } else if (c == QChar::LineSeparator || c == QChar::ParagraphSeparator) {
            out += u'\n';
        } else {
            out += c;
        }
    }
    return out;
}

// Only a key whose text starts with a tab or a printable character, with neither Ctrl nor Meta
// held, counts as typing. Keys whose text starts with a control character below 0x20 or with DEL
// (0x7F) stay with the widget and never pass through admit.
bool isTyping(const QKeyEvent* event) {
    const QString text = event->text();
    if (text.isEmpty()) return false;
    if (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) return false;
    const QChar first = text.at(0);
    return first == u'\t' || (first.unicode() >= 0x20 && first.unicode() != 0x7F);
}

} // namespace

NoteTextEdit::NoteTextEdit(QWidget* parent) : QPlainTextEdit(parent) {}

// characterCount counts every block end, including the final one, so subtracting one gives the
// widget's length with one character per line end; each of the blockCount - 1 line ends then adds
// one more for the CR. Example: "ab\ncd" has characterCount 6 and 2 blocks, so the result is 5 + 1
// = 6, the length of "ab\r\ncd".
int NoteTextEdit::modelLength() const {
    const QTextDocument* doc = document();
    return (doc->characterCount() - 1) + (doc->blockCount() - 1);
}

// The block number of the containing block is the number of line ends before the position, and
// each of them adds one character for the CR. Example: in "ab\ncd", widget position 4 (before "d")
// lies in block 1 and becomes 5, which is before "d" in "ab\r\ncd".
int NoteTextEdit::modelPosition(int widgetPosition) const {
    const QTextDocument* doc = document();
    widgetPosition = std::clamp(widgetPosition, 0, doc->characterCount() - 1);
    return widgetPosition + doc->findBlock(widgetPosition).blockNumber();
}

// A block's start in core positions is its widget position plus its block number. The search finds
// the last block starting at or before the position, and the offset is capped at the end of that
// block's line. Example: in "ab\r\ncd", position 3 (between CR and LF) gives block 0 and offset 3,
// capped to 2; position 4 gives block 1 and widget position 3.
int NoteTextEdit::widgetPosition(int modelPosition) const {
    const QTextDocument* doc = document();
    if (modelPosition <= 0) return 0;
    // The last block whose start, counted in the core's positions, is not after the position.
    int lo = 0;
    int hi = doc->blockCount() - 1;
    while (lo < hi) {
        // Rounding mid up ensures lo = mid always moves forward, so the loop cannot stall when hi
        // is lo + 1.
        const int mid = (lo + hi + 1) / 2;
        if (doc->findBlockByNumber(mid).position() + mid <= modelPosition) {
            lo = mid;
        } else {
            hi = mid - 1;
        }
    }
    const QTextBlock block = doc->findBlockByNumber(lo);
    const int offset = modelPosition - (block.position() + lo);
    return block.position() + std::min(offset, block.length() - 1);
}

// The marked part is measured in core positions because the incoming text replaces it, so its
// length does not count against the limit. The result may be empty, which callers treat as refused
// input.
QString NoteTextEdit::admit(const QString& text) {
    const QString clean = restrictToCp1252(normalizeLineEnds(text));
    if (m_maxLength <= 0) return clean;
    const QTextCursor cursor = textCursor();
    const int marked =
        modelPosition(cursor.selectionEnd()) - modelPosition(cursor.selectionStart());
    // The core cuts, on the text as the note holds it.
    QString crlf = clean;
    crlf.replace(u'\n', QStringLiteral("\r\n"));
    const NoteFit fit = fitIntoNote(fromQString(crlf), static_cast<std::size_t>(modelLength()),
                                    static_cast<std::size_t>(std::max(marked, 0)),
                                    static_cast<std::size_t>(m_maxLength));
    if (!fit.cut) return clean;
    emit overflow();
    // A cut result is converted back to the widget's "\n" line ends before it is inserted.
    return toQString(fit.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// When the claim says a key belongs to a menu entry, the override event is ignored and the base
// class never sees it. The key then goes to the shortcut instead of being taken by the editor as
// ordinary input.
bool NoteTextEdit::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride && m_claim) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (m_claim(QKeySequence(key->keyCombination()))) {
            // Leave the key to the window's menu entry.
            event->ignore();
            return true;
        }
    }
    return QPlainTextEdit::event(event);
}

// A read-only editor passes every key to the base class, which keeps caret movement and copying
// working.
void NoteTextEdit::keyPressEvent(QKeyEvent* event) {
    if (isReadOnly()) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    // Shift+Enter counts as Enter here, but Ctrl+Enter and Meta+Enter fall through to the later
    // branches.
    const bool enter = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
                       !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
    if (enter) {
        // Shift+Enter would insert a line separator inside the paragraph; a line end here is
        // always a new paragraph, one CR LF in the note.
        const QString admitted = admit(QStringLiteral("\n"));
        if (!admitted.isEmpty()) {
            textCursor().insertText(admitted);
            ensureCursorVisible();
        }
        event->accept();
        return;
    }
    // When admit leaves the text unchanged, the widget inserts it in its usual way. Otherwise the
    // admitted text is inserted instead, and an empty result swallows the key so nothing is typed.
    if (isTyping(event)) {
        const QString text = event->text();
        const QString admitted = admit(text);
        if (admitted == text) {
            QPlainTextEdit::keyPressEvent(event);
        } else {
            if (!admitted.isEmpty()) {
                textCursor().insertText(admitted);
                ensureCursorVisible();
            }
            event->accept();
        }
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

// Only the committed string is checked; preedit text passes unchanged because it does not enter
// the note yet.
void NoteTextEdit::inputMethodEvent(QInputMethodEvent* event) {
    const QString commit = event->commitString();
    if (commit.isEmpty() || isReadOnly()) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    const QString admitted = admit(commit);
    if (admitted == commit) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    // The event is rebuilt with the same preedit, attributes and replacement range, so only the
    // committed text differs.
    QInputMethodEvent changed(event->preeditString(), event->attributes());
    changed.setCommitString(admitted, event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&changed);
}

// Pasted and dropped text passes through admit like typed text, and data without text is ignored.
void NoteTextEdit::insertFromMimeData(const QMimeData* source) {
    if (isReadOnly() || !source || !source->hasText()) return;
    const QString admitted = admit(source->text());
    if (admitted.isEmpty()) return;
    textCursor().insertText(admitted);
    ensureCursorVisible();
}

QMimeData* NoteTextEdit::createMimeDataFromSelection() const {
    QString text = textCursor().selectedText();
    // selectedText marks line ends with Unicode separators, so each one becomes CR LF before the
    // text goes on the clipboard.
    text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    text.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
    auto* data = new QMimeData;
    data->setText(text);
    return data;
}

std::string QtNoteEditor::text() const {
    // toRawText keeps no-break spaces (toPlainText would turn them into blanks).
    QString raw = m_widget.document()->toRawText();
    raw.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    raw.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
    return fromQString(raw);
}

// Line ends are normalised before loading, and the caret then moves to the start of the note.
void QtNoteEditor::setText(const std::string& text) {
    m_widget.setPlainText(normalizeLineEnds(toQString(text)));
    QTextCursor cursor = m_widget.textCursor();
    cursor.setPosition(0);
    m_widget.setTextCursor(cursor);
}

int QtNoteEditor::selStart() const {
    return m_widget.modelPosition(m_widget.textCursor().selectionStart());
}

// The wanted position is capped at the note's length. setPosition without KeepAnchor clears the
// selection, so the selection length afterwards is 0.
void QtNoteEditor::setSelStart(int start) {
    QTextCursor cursor = m_widget.textCursor();
    cursor.setPosition(m_widget.widgetPosition(std::min(start, m_widget.modelLength())));
    m_widget.setTextCursor(cursor);
}

int QtNoteEditor::selLength() const {
    const QTextCursor cursor = m_widget.textCursor();
    return m_widget.modelPosition(cursor.selectionEnd()) -
           m_widget.modelPosition(cursor.selectionStart());
}

// The selection starts at the current selection start. A negative length counts as 0 and the end
// is capped at the note's length. Example: in "ab\r\ncd", start 1 with length 2 ends at core
// position 3, inside the CR LF, which maps back to widget position 2; the selection is just "b"
// and selLength then reads 1.
void QtNoteEditor::setSelLength(int length) {
    QTextCursor cursor = m_widget.textCursor();
    const int start = m_widget.modelPosition(cursor.selectionStart());
    const int end = std::clamp(start + std::max(length, 0), start, m_widget.modelLength());
    cursor.setPosition(cursor.selectionStart());
    cursor.setPosition(m_widget.widgetPosition(end), QTextCursor::KeepAnchor);
    m_widget.setTextCursor(cursor);
}

void QtNoteEditor::setFocus() { m_widget.setFocus(Qt::OtherFocusReason); }

// The spec is kept exactly as given for font(). A size of 0 or less leaves the widget's point size
// unchanged.
void QtNoteEditor::setFont(const FontSpec& font) {
    m_font = font;
    QFont f(toQString(font.name));
    if (font.size > 0) f.setPointSizeF(font.size);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setStrikeOut(font.strikeout);
    m_widget.setFont(f);
}

void QtNoteEditor::setForeColor(std::int32_t color) {
    m_fore = color;
    applyColors();
}

void QtNoteEditor::setBackColor(std::int32_t color) {
    m_back = color;
    applyColors();
}

// Both stored colours are reapplied together, so setting one colour never resets the other. The
// application palette is passed to toQColor along with each stored value.
void QtNoteEditor::applyColors() {
    QPalette palette = m_widget.palette();
    const QPalette system = QGuiApplication::palette();
    palette.setColor(QPalette::Text, toQColor(m_fore, system));
    palette.setColor(QPalette::Base, toQColor(m_back, system));
    m_widget.setPalette(palette);
}

void QtNoteEditor::setReadOnly(bool readOnly) {
    m_widget.setReadOnly(readOnly);
    // A read-only note can still be read with the keyboard: caret, marking and copying.
    if (readOnly) {
        // These flags are set after setReadOnly because setReadOnly sets the interaction flags
        // itself.
        m_widget.setTextInteractionFlags(Qt::TextSelectableByMouse |
                                         Qt::TextSelectableByKeyboard);
    }
}

// The limit applies only to input that passes through admit; setText loads text of any length, and
// 0 or less means no limit.
void QtNoteEditor::setMaxLength(int characters) { m_widget.setMaxLength(characters); }

void NoteTextEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    QPlainTextEdit::mouseDoubleClickEvent(event);
    // The signal is emitted after the base class has handled the click, so the double-clicked word
    // is already selected when listeners run.
    emit doubleClicked();
}

} // namespace zettlix
