// Note passwords: the locked-note marker, unlocking on load and locking on save.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/Context.h"
#include "runtime/MainState.h"

namespace zettlix::Crypto {

// The clear start of a protected note file, and the text enciphered in front of the note.
inline constexpr std::string_view kLockedMarker = "..??";
inline constexpr std::string_view kCheckText = "MorgTauXy";

// The clear text of a note file, or nothing when the note stays locked. A file without the
// marker clears the note password.
std::optional<std::string> UnlockNote(Context& ctx, MainState& state, const std::string& text);

// The text to write to the note file: unchanged without a note password.
std::string LockNote(Context& ctx, MainState& state, const std::string& text);

// True for a note file text that holds a protected note: the marker and at least one more
// character.
bool isLockedText(std::string_view text);

// How many bytes LockNote adds to a note under the current note password (marker and check
// text), so that the editor can keep the written file within the load limit.
std::size_t lockOverhead(const MainState& state);

} // namespace zettlix::Crypto
