// The user's collation for sorting lines: QCollator for the system locale, German under the
// C/POSIX locale, case ignored.
#pragma once

#include <QCollator>
#include <QLocale>

#include "editing/Sorting.h"

namespace zettlix {

class QtCollation final : public LineCollation {
public:
    // The system locale, or German when the system has none (C/POSIX).
    static QLocale sortLocale();

    explicit QtCollation(const QLocale& locale = sortLocale());

    int compare(std::string_view a, std::string_view b) const override;
    // Computes each line's sort key once; equal lines keep their order.
    void sortLines(std::vector<std::string>& lines) const override;

private:
    QCollator m_collator;
};

} // namespace zettlix
