// Note passwords: the locked-note marker, unlocking on load and locking on save. The cipher and
// the password dialogue are not in place yet: texts pass through unchanged, and a note file
// that carries the marker stays locked rather than being shown or saved over.
#include "notebook/Crypto.h"

namespace zettlix::Crypto {

std::optional<std::string> UnlockNote(Context& ctx, MainState& state, const std::string& text) {
    (void)ctx;
    if (!isLockedText(text)) {
        state.notePassword.clear();
        return text;
    }
    return std::nullopt;
}

std::string LockNote(Context& ctx, MainState& state, const std::string& text) {
    (void)ctx;
    (void)state;
    return text;
}

bool isLockedText(std::string_view text) {
    return text.size() >= 5 && text.substr(0, kLockedMarker.size()) == kLockedMarker;
}

std::size_t lockOverhead(const MainState& state) {
    return state.notePassword.empty() ? 0 : kLockedMarker.size() + kCheckText.size();
}

} // namespace zettlix::Crypto
