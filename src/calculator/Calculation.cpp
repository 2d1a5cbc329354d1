// One calculation of the calculator's entry line.
#include "calculator/Calculation.h"

#include <algorithm>
#include <exception>

#include "calculator/Literals.h"
#include "calculator/Z_Evaluate2.h"

namespace zettlix {

Calculation calculateEntry(const std::string& entry, const DateTime& today,
                           const RegionalFormat& regional) {
    std::string s = entry;
    std::replace(s.begin(), s.end(), ',', '.');
    if (auto converted = ConvertRadixLiterals(s)) s = std::move(*converted);
    s = ConvertDateLiterals(s, today, regional);
    s = ConvertNamedConstants(s);

    Calculation result;
    const std::string before = s;
    try {
        result.value = Z_Evaluate2::Evaluate(s, today);
        result.rejected = s == "%" + before;
    } catch (const std::exception&) {
        // Faults end the calculation without a message; the caller shows an empty value.
        result.value.reset();
    }
    return result;
}

} // namespace zettlix
