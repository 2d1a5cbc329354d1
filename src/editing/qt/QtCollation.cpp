// Sorting lines by the user's collation.
#include "editing/qt/QtCollation.h"

#include <algorithm>
#include <numeric>

#include "support/qt/QtText.h"

namespace zettlix {

// Under the C/POSIX locale the collator would have no language rules, so German (Germany) is used
// instead.
QLocale QtCollation::sortLocale() {
    const QLocale system = QLocale::system();
    if (system.language() == QLocale::C) return QLocale(QLocale::German, QLocale::Germany);
    return system;
}

// Numeric mode is off, so digits compare as characters: "10" sorts before "9".
QtCollation::QtCollation(const QLocale& locale) : m_collator(locale) {
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
    m_collator.setNumericMode(false);
}

int QtCollation::compare(std::string_view a, std::string_view b) const {
    return m_collator.compare(toQString(a), toQString(b));
}

// `sortKey` is computed once per line instead of once per comparison. Indices are sorted with
// `stable_sort`, so lines the collator ranks equal keep their input order. The strings are then
// moved into their new order.
void QtCollation::sortLines(std::vector<std::string>& lines) const {
    std::vector<QCollatorSortKey> keys;
    keys.reserve(lines.size());
    for (const std::string& line : lines) keys.push_back(m_collator.sortKey(toQString(line)));
    std::vector<std::size_t> order(lines.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&keys](std::size_t a, std::size_t b) {
        return keys[a].compare(keys[b]) < 0;
    });
    std::vector<std::string> sorted;
    sorted.reserve(lines.size());
    // Each line is moved out exactly once, because `order` is a permutation of the indices. The
    // moved-from vector is then replaced wholesale.
    for (std::size_t i : order) sorted.push_back(std::move(lines[i]));
    lines = std::move(sorted);
}

} // namespace zettlix
