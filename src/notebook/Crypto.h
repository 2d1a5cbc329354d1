// Note passwords: the locked-note marker, unlocking on load and locking on save.
#pragma once

#include <optional>
#include <string>

#include "runtime/Context.h"
#include "runtime/MainState.h"

namespace zettlix::Crypto {

// The clear text of a note file, or nothing when the note stays locked. A file without the
// marker clears the note password.
std::optional<std::string> UnlockNote(Context& ctx, MainState& state, const std::string& text);

// The text to write to the note file: unchanged without a note password.
std::string LockNote(Context& ctx, MainState& state, const std::string& text);

} // namespace zettlix::Crypto
