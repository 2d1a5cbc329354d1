// One calculation of the calculator's entry line: literal conversions, then the evaluator.
// Shared by the window and the command line.
#pragma once

#include <optional>
#include <string>

#include "runtime/DateTime.h"
#include "runtime/RegionalFormat.h"

namespace zettlix {

struct Calculation {
    // Empty when the evaluator faulted (overflow, a value outside a function's domain, ...).
    std::optional<double> value;
    // The evaluator rejected the expression (its error exit); the value is then 0.
    bool rejected = false;
};

// Converts "," to ".", then the radix literals (a literal out of range leaves the text as it
// was), the date literals and the named constants, and evaluates the result.
Calculation calculateEntry(const std::string& entry, const DateTime& today,
                           const RegionalFormat& regional);

} // namespace zettlix
