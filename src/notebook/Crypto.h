// Note passwords: the password dialogue, unlocking a protected note on load and locking it on
// save with XChaCha20-Poly1305 under an Argon2id key, and the cipher state kept while the
// program runs.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "runtime/Context.h"
#include "runtime/MainState.h"

namespace zettlix::Crypto {

// The clear start of a protected note file, and the text enciphered in front of the note.
inline constexpr std::string_view kLockedMarker = "..??";
inline constexpr std::string_view kCheckText = "MorgTauXy";
// Follows the marker in a note locked with an authentication tag. Notes locked before it
// existed (marker, then the bare XChaCha20 cipher text) still open and get it at their next save.
inline constexpr std::string_view kSealedTag = "\x7fZXAEAD1";
inline constexpr std::size_t kMacBytes = 16; // crypto_aead_xchacha20poly1305_ietf_ABYTES

// Notebook file keys, values as lower-case hex. The salt of the key derivation is one per
// notebook, in section "Allgemein". The nonce of the note file on disk and the one before it
// are in the note's section: the previous one still opens the file when the program stopped
// between storing a new nonce and replacing the note file.
inline constexpr std::string_view kSaltKey = "CryptSalt";
inline constexpr std::string_view kNonceKey = "CryptNonce";
inline constexpr std::string_view kPreviousNonceKey = "CryptNoncePrev";

inline constexpr std::size_t kKeyBytes = 32;   // crypto_stream_xchacha20_KEYBYTES
inline constexpr std::size_t kNonceBytes = 24; // crypto_stream_xchacha20_NONCEBYTES
inline constexpr std::size_t kSaltBytes = 16;  // crypto_pwhash_SALTBYTES

using Salt = std::array<unsigned char, kSaltBytes>;
using Nonce = std::array<unsigned char, kNonceBytes>;

// Where a note's cipher values are kept: the notebook file and the note's section.
struct NoteLocation {
    std::filesystem::path notebookFile;
    std::string section; // "Note" + NN

    auto operator<=>(const NoteLocation&) const = default;
};

// The cipher state of one program run, owned by the note store: the key derived for the note
// password (kept in guarded memory and wiped when replaced), the nonce of the text locked last
// until it is stored, and the nonce each note file on disk is known to be under.
class Session {
public:
    Session();
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The key for the password under the salt: derived once, then kept while neither changes.
    // Nothing when the library cannot derive it (out of memory).
    const unsigned char* keyFor(std::string_view password, const Salt& salt);
    // Wipes the kept key and password.
    void forget();

    struct Pending {
        NoteLocation where;
        Nonce nonce{};
        Salt salt{};
        bool newSalt = false; // the notebook file has no salt yet
    };
    std::optional<Pending> pending;
    std::map<NoteLocation, Nonce> onDisk;
    // A salt made for a notebook file that does not keep it yet.
    std::map<std::filesystem::path, Salt> newSalts;

private:
    unsigned char* m_secret = nullptr; // sodium_malloc'd: the key and the password it is for
    std::size_t m_secretSize = 0;
    Salt m_salt{};
};

// The clear text of a note file, or nothing when the note stays locked; runs the password
// dialogue for a protected note. A text without the marker clears the note password. A note
// whose authentication fails under the right password is reported as damaged, not as a wrong
// password, and stays locked.
std::optional<std::string> UnlockNote(Context& ctx, MainState& state, Session& session,
                                      const NoteLocation& where, const std::string& text);

// The text to write to the note file: unchanged without a note password, else the marker, the
// sealed tag, the enciphered check text and note under a fresh nonce, and the authentication
// tag over all of it. Nothing when it cannot be locked
// (a damaged salt in the notebook file, no memory for the key): then nothing may be written.
std::optional<std::string> LockNote(Context& ctx, MainState& state, Session& session,
                                    const NoteLocation& where, const std::string& text);

// Stores the salt and the nonce of the text LockNote returned last, keeping the nonce of the
// file still on disk as the previous one. Runs before the note file is replaced; throws a
// RunError when the notebook file does not keep them, so the note file is left as it is.
void storeCipherState(const Context& ctx, Session& session, const NoteLocation& where);

// The note file now holds the text LockNote returned last.
void noteWritten(Session& session, const NoteLocation& where);

// Asks for a new note password in a masked input box prefilled with the current one; stores
// the answer in the password and returns it (empty on an empty answer or cancel).
const std::string& AskNotePassword(Context& ctx, std::string& password);

// Overwrites a secret text in memory before it takes the new value.
void replaceSecret(std::string& secret, std::string_view value);

// True for a note file text that holds a protected note: the marker and at least one more
// character, or the start of a sealed note with a byte or two damaged.
bool isLockedText(std::string_view text);

// How many bytes LockNote adds to a note under the current note password (marker, tag, check
// text and authentication tag), so that the editor can keep the written file within the load
// limit.
std::size_t lockOverhead(const MainState& state);

} // namespace zettlix::Crypto
