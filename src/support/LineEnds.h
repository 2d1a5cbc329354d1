// Line ends as the program's files and editor model keep them.
#pragma once

#include <string>
#include <string_view>

namespace zettlix {

// Every lone CR and every lone LF becomes CR LF; CR LF pairs stay.
std::string toCrLf(std::string_view text);

} // namespace zettlix
