// The user's regional number and date conventions, handed to the core as a plain value.
#pragma once

#include <string>

namespace zettlix {

struct RegionalFormat {
    char decimalSeparator = ',';
    char groupSeparator = '.';
    // Short date in Qt/ICU pattern letters ("dd.MM.yyyy"), long time likewise ("HH:mm:ss").
    std::string shortDatePattern = "dd.MM.yyyy";
    std::string longTimePattern = "HH:mm:ss";

    // The German conventions: used under the C/POSIX locale and by every test.
    static RegionalFormat german() { return {}; }
};

} // namespace zettlix
