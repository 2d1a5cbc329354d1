// Fuzz target for a whole calculation of the calculator's entry line: the radix, date and
// constant literal conversions in front of the evaluator. Whatever is typed, the calculation
// ends with a finite value, a rejection with the value 0, or a fault; it never crashes or hangs.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "calculator/Calculation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zettlix;
    const std::string entry(reinterpret_cast<const char*>(data), size);
    const Calculation c =
        calculateEntry(entry, DateTime{2026, 12, 13, 10, 30, 15}, RegionalFormat::german());
    if (c.value && !std::isfinite(*c.value)) std::abort();
    if (c.rejected && (!c.value || *c.value != 0)) std::abort();
    return 0;
}
