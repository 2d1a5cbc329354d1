// The dialogs of the editing commands on Qt: the font dialog, Qt's colour dialog, the
// special-characters dialog, and the palette behind system colours.
#pragma once

#include <QPointer>
#include <QWidget>

#include "editing/EditingHost.h"

namespace zettlix {

class QtEditingDialogs final : public EditingDialogs {
public:
    explicit QtEditingDialogs(QWidget* parent = nullptr) : m_parent(parent) {}

    std::optional<FontChoice> chooseFont(const FontChoice& preset) override;
    std::optional<std::int32_t> chooseColor(std::int32_t preset) override;
    std::int32_t resolveColor(std::int32_t color) const override;
    std::string runSonderzeichen() override;

private:
    QPointer<QWidget> m_parent;
};

} // namespace zettlix
