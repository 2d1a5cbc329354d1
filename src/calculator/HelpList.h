// The calculator's help list: every operator, function and constant with a short German note.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/DateTime.h"
#include "runtime/RegionalFormat.h"

namespace zettlix {

// The 52 lines in the order they are shown; one names today's date in the regional format.
std::vector<std::string> helpListLines(const DateTime& today, const RegionalFormat& regional);

// The keyword that choosing a line inserts: its text up to the first blank.
std::string helpKeyword(std::string_view line);

} // namespace zettlix
