// The user's regional formats from the system locale, as the core's plain value.
#pragma once

#include <QLocale>

#include "runtime/RegionalFormat.h"

namespace zettlix {

// German conventions under the C/POSIX locale; otherwise the system locale's decimal and
// grouping characters, short date (always with a four-digit year) and time form.
RegionalFormat systemRegionalFormat();

// The locale that widgets showing numbers use, by the same rule: German under C/POSIX,
// otherwise the system locale.
QLocale regionalLocale();

} // namespace zettlix
