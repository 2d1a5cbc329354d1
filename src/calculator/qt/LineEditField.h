// A one-line Qt text field seen as an EditField. It keeps the marked part while the field has
// lost the focus, as the Windows control does, so that a choice in another control can still
// replace it.
#pragma once

#include <QObject>
#include <QPointer>

#include "editing/EditField.h"

class QLineEdit;

namespace zettlix {

class LineEditField final : public QObject, public EditField {
    Q_OBJECT
public:
    // Also restricts what enters the field to characters Windows-1252 can hold.
    explicit LineEditField(QLineEdit* edit);

    std::string text() const override;
    void setText(const std::string& text) override;
    int selStart() const override;
    void setSelStart(int start) override;
    int selLength() const override;
    void setSelLength(int length) override;
    void setFocus() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int liveSelStart() const;
    int liveSelLength() const;

    QPointer<QLineEdit> m_edit;
    bool m_remembered = false;
    int m_rememberedStart = 0;
    int m_rememberedLength = 0;
};

} // namespace zettlix
