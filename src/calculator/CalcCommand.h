// "zettlix --calc EXPRESSION": the calculator for scripts, without any window or file.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "runtime/DateTime.h"
#include "runtime/RegionalFormat.h"

namespace zettlix {

// The first argument that asks for the command-line calculator.
inline constexpr const char* kCalcOption = "--calc";

// Runs the window's calculation on the arguments that follow "--calc" (UTF-8, joined by blanks
// when there are several) and prints the entry line's resulting text on `out`. Returns 0 on
// success; 1 with a German message on `err` and nothing on `out` when the expression is
// rejected or the calculation faults; 2 when no expression is given.
int runCalcCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   const DateTime& today,
                   const RegionalFormat& regional = RegionalFormat::german());

} // namespace zettlix
