// The user's regional formats from the system locale, as the core's plain value.
#pragma once

#include "runtime/RegionalFormat.h"

namespace zettlix {

// German conventions under the C/POSIX locale; otherwise the system locale's decimal and
// grouping characters, short date (always with a four-digit year) and time form.
RegionalFormat systemRegionalFormat();

} // namespace zettlix
