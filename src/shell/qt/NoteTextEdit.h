// The note editor widget and its adapter to the core's NoteEditor: the core sees Windows-1252
// text with CR LF line ends and positions that count a line end as two characters; the widget
// holds "\n". Input is cut to Windows-1252 ("?") and to the note's size limit as it enters.
#pragma once

#include <QPlainTextEdit>

#include <functional>

#include "runtime/MainView.h"

namespace zettlix {

class NoteTextEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit NoteTextEdit(QWidget* parent = nullptr);

    // Length as the core counts it: a line end is two characters.
    int modelLength() const;
    int modelPosition(int widgetPosition) const;
    // A core position inside a CR LF pair maps to the end of that line.
    int widgetPosition(int modelPosition) const;

    void setMaxLength(int characters) { m_maxLength = characters; }
    int maxLength() const { return m_maxLength; }

    // Keys that the window's menu entries claim while the editor has the focus.
    void setShortcutClaim(std::function<bool(const QKeySequence&)> claim) {
        m_claim = std::move(claim);
    }

    // Text as it may enter in place of the marked part: line ends as "\n", characters that
    // Windows-1252 cannot hold as "?", and cut where the note would outgrow its limit.
    QString admit(const QString& text);

signals:
    // Input was refused or cut at the size limit.
    void overflow();
    // After the widget's own double-click handling.
    void doubleClicked();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    // Every copy from the note (its own keys, the context menu, the mouse selection) puts the
    // text with CR LF line ends on the clipboard, as the note file holds it.
    QMimeData* createMimeDataFromSelection() const override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    int m_maxLength = 0; // 0: no limit
    std::function<bool(const QKeySequence&)> m_claim;
};

// The core's view of one editor widget.
class QtNoteEditor final : public NoteEditor {
public:
    explicit QtNoteEditor(NoteTextEdit& widget) : m_widget(widget) {}

    std::string text() const override;
    void setText(const std::string& text) override;
    int selStart() const override;
    void setSelStart(int start) override;
    int selLength() const override;
    void setSelLength(int length) override;
    void setFocus() override;

    FontSpec font() const override { return m_font; }
    void setFont(const FontSpec& font) override;
    std::int32_t foreColor() const override { return m_fore; }
    void setForeColor(std::int32_t color) override;
    std::int32_t backColor() const override { return m_back; }
    void setBackColor(std::int32_t color) override;
    void setReadOnly(bool readOnly) override;
    void setMaxLength(int characters) override;

    NoteTextEdit& widget() { return m_widget; }

private:
    void applyColors();

    NoteTextEdit& m_widget;
    FontSpec m_font;
    std::int32_t m_fore = kSystemWindowText;
    std::int32_t m_back = kSystemWindow;
};

} // namespace zettlix
