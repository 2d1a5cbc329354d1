// Note passwords: XChaCha20-Poly1305 over check text and note, key by Argon2id with a salt per
// notebook, a fresh nonce per save kept in the notebook file, and the password dialogue.
#include "notebook/Crypto.h"

#include <sodium.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "runtime/ConfigStore.h"
#include "runtime/ErrorReport.h"
#include "runtime/RunError.h"
#include "support/Cp1252.h"

namespace zettlix::Crypto {
using namespace zettlix::literals;
using Z_Alles::IniRead;
using Z_Alles::IniWrite;

static_assert(kKeyBytes == crypto_stream_xchacha20_KEYBYTES);
static_assert(kNonceBytes == crypto_stream_xchacha20_NONCEBYTES);
static_assert(kSaltBytes == crypto_pwhash_SALTBYTES);
static_assert(kKeyBytes == crypto_aead_xchacha20poly1305_ietf_KEYBYTES);
static_assert(kNonceBytes == crypto_aead_xchacha20poly1305_ietf_NPUBBYTES);
static_assert(kMacBytes == crypto_aead_xchacha20poly1305_ietf_ABYTES);
static_assert(kSealedTag.size() == 8);

namespace {

constexpr std::string_view kGeneral = "Allgemein";

bool sodiumReady() {
    return sodium_init() >= 0;
}

template <std::size_t N>
std::string toHex(const std::array<unsigned char, N>& bytes) {
    std::string hex(2 * N + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), bytes.data(), N);
    hex.pop_back();
    return hex;
}

template <std::size_t N>
std::optional<std::array<unsigned char, N>> fromHex(std::string_view hex) {
    std::array<unsigned char, N> bytes{};
    std::size_t length = 0;
    const char* end = nullptr;
    if (hex.size() != 2 * N) return std::nullopt;
    if (sodium_hex2bin(bytes.data(), N, hex.data(), hex.size(), nullptr, &length, &end) != 0 ||
        length != N || end != hex.data() + hex.size()) {
        return std::nullopt;
    }
    return bytes;
}

// XChaCha20 keystream XORed over the bytes in place from the given block on: keeps the length,
// its own inverse. Block 0 is the older layout's; the sealed layout's cipher text starts at
// block 1, after the block that keys Poly1305.
void applyKeystream(std::string& bytes, const Nonce& nonce, const unsigned char* key,
                    std::uint64_t block = 0) {
    auto* data = reinterpret_cast<unsigned char*>(bytes.data());
    crypto_stream_xchacha20_xor_ic(data, data, bytes.size(), nonce.data(), block, key);
}

bool startsWithCheckText(std::string_view clear) {
    return clear.size() >= kCheckText.size() &&
           sodium_memcmp(clear.data(), kCheckText.data(), kCheckText.size()) == 0;
}

std::size_t differingBytes(std::string_view a, std::string_view b) {
    std::size_t differ = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) differ += a[i] != b[i];
    return differ + (a.size() > b.size() ? a.size() - b.size() : b.size() - a.size());
}

constexpr std::size_t kHeaderBytes = kLockedMarker.size() + kSealedTag.size();

std::string sealedHeader() {
    return std::string(kLockedMarker) + std::string(kSealedTag);
}

// The sealed layout, recognised even with a byte or two of its header damaged (twelve random
// bytes of the older layout match it that closely with a chance of about 1 in 10^24).
bool isSealed(std::string_view text) {
    return text.size() >= kHeaderBytes &&
           differingBytes(text.substr(0, kHeaderBytes), sealedHeader()) <= 2;
}

enum class Opened { Yes, WrongKey, Damaged };

// Opens a note file text under one key and nonce; the clear text (check text first) on success.
Opened openLocked(const std::string& text, const Nonce& nonce, const unsigned char* key,
                  std::string& clear) {
    if (!isSealed(text)) {
        clear = text.substr(kLockedMarker.size());
        applyKeystream(clear, nonce, key);
        return startsWithCheckText(clear) ? Opened::Yes : Opened::WrongKey;
    }
    const std::string_view header = std::string_view(text).substr(0, kHeaderBytes);
    const std::string_view sealed = std::string_view(text).substr(kHeaderBytes);
    if (sealed.size() >= kMacBytes) {
        clear.assign(sealed.size() - kMacBytes, '\0');
        unsigned long long length = 0;
        const auto* in = reinterpret_cast<const unsigned char*>(sealed.data());
        const auto* ad = reinterpret_cast<const unsigned char*>(header.data());
        if (crypto_aead_xchacha20poly1305_ietf_decrypt(
                reinterpret_cast<unsigned char*>(clear.data()), &length, nullptr, in,
                sealed.size(), ad, header.size(), nonce.data(), key) == 0 &&
            startsWithCheckText(clear)) {
            return Opened::Yes;
        }
    }
    // The tag does not match. Under the right key the check text still reads (nearly) right,
    // for the stream cipher changes only the damaged bytes; under a wrong key six or more of
    // its nine bytes matching has a chance of about 1 in 10^13.
    clear.assign(sealed.substr(0, std::min(sealed.size(), kCheckText.size())));
    applyKeystream(clear, nonce, key, 1);
    const bool rightKey = clear.size() == kCheckText.size() &&
                          differingBytes(clear, kCheckText) <= 3;
    return rightKey ? Opened::Damaged : Opened::WrongKey;
}

void wipe(std::string& s) {
    s.resize(s.capacity());
    sodium_memzero(s.data(), s.size());
    s.clear();
}

std::optional<Nonce> readNonce(const Context& ctx, const NoteLocation& where,
                               std::string_view key) {
    return fromHex<kNonceBytes>(IniRead(ctx, where.notebookFile, where.section, key, ""));
}

void tellCannotOpen(Context& ctx, const std::string& reason) {
    MessageRequest request;
    request.title = "Notiz geschützt"_cp;
    request.text = reason + "\r\n\r\n" + "Die Notiz bleibt unverändert."_cp;
    request.buttons = Buttons::Ok;
    request.icon = Icon::Exclamation;
    ctx.prompts.message(request);
}

// Writes the value and reads it back: the profile functions report no failure of their own.
void storeChecked(const Context& ctx, const std::filesystem::path& file, std::string_view section,
                  std::string_view key, const std::string& value) {
    IniWrite(ctx, file, section, key, value);
    // On disk before the note file it opens is replaced, whatever command is under way.
    Z_Alles::IniCommit(ctx, file);
    if (IniRead(ctx, file, section, key, "") != value) {
        throw RunError(75, "Fehler beim Zugriff auf Pfad/Datei: Schlüssel der Notiz nicht "_cp
                           "gespeichert");
    }
}

} // namespace

Session::Session() {
    (void)sodiumReady();
}

Session::~Session() {
    forget();
}

void Session::forget() {
    if (m_secret) sodium_free(m_secret); // sodium_free wipes the memory first
    m_secret = nullptr;
    m_secretSize = 0;
    sodium_memzero(m_salt.data(), m_salt.size());
}

const unsigned char* Session::keyFor(std::string_view password, const Salt& salt) {
    // The key, then the password it was derived from.
    const std::size_t size = kKeyBytes + password.size();
    if (m_secret && m_secretSize == size && m_salt == salt &&
        (password.empty() ||
         sodium_memcmp(m_secret + kKeyBytes, password.data(), password.size()) == 0)) {
        return m_secret;
    }
    forget();
    if (!sodiumReady()) return nullptr;
    auto* secret = static_cast<unsigned char*>(sodium_malloc(size));
    if (!secret) return nullptr;
    if (crypto_pwhash(secret, kKeyBytes, password.data(), password.size(), salt.data(),
                      crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE,
                      crypto_pwhash_ALG_ARGON2ID13) != 0) {
        sodium_free(secret);
        return nullptr;
    }
    if (!password.empty()) std::memcpy(secret + kKeyBytes, password.data(), password.size());
    m_secret = secret;
    m_secretSize = size;
    m_salt = salt;
    return m_secret;
}

void replaceSecret(std::string& secret, std::string_view value) {
    wipe(secret);
    secret.assign(value);
}

std::optional<std::string> UnlockNote(Context& ctx, MainState& state, Session& session,
                                      const NoteLocation& where, const std::string& text) {
    if (!isLockedText(text)) {
        replaceSecret(state.notePassword, {});
        session.forget();
        session.onDisk.erase(where);
        return text;
    }
    Z_Alles::PlaySystemSound(ctx, "#SystemExclamation");

    const auto salt =
        fromHex<kSaltBytes>(IniRead(ctx, where.notebookFile, kGeneral, kSaltKey, ""));
    const auto current = readNonce(ctx, where, kNonceKey);
    if (!salt || !current || !sodiumReady()) {
        // Locked by another cipher (the Windows program's), or its values are gone: no
        // password can open it here, and asking for one would only mislead.
        replaceSecret(state.notePassword, {});
        session.forget();
        tellCannotOpen(ctx, "Diese Notiz ist mit einem Kennwortschutz verschlüsselt, den "_cp
                            "Zettlix hier nicht öffnen kann (etwa aus der Windows-Fassung)."_cp);
        return std::nullopt;
    }
    std::optional<Nonce> nonces[] = {current, readNonce(ctx, where, kPreviousNonceKey)};

    std::string clear;
    bool open = false;
    int tries = 0;
    for (;;) {
        if (!state.notePassword.empty()) {
            const unsigned char* key = session.keyFor(state.notePassword, *salt);
            if (!key) {
                replaceSecret(state.notePassword, {});
                tellCannotOpen(ctx, "Für die Prüfung des Kennworts ist nicht genügend "_cp
                                    "Speicher frei."_cp);
                return std::nullopt;
            }
            bool damaged = false;
            for (const auto& nonce : nonces) {
                if (!nonce) continue;
                const Opened opened = openLocked(text, *nonce, key, clear);
                if (opened == Opened::Yes) {
                    open = true;
                    session.onDisk[where] = *nonce;
                    break;
                }
                damaged = damaged || opened == Opened::Damaged;
            }
            if (!open && damaged) {
                // The password is right: asking again would blame the user for the disk.
                wipe(clear);
                replaceSecret(state.notePassword, {});
                session.forget();
                tellCannotOpen(ctx, "Die Notizdatei ist beschädigt; die Notiz bleibt "_cp
                                    "gesperrt."_cp);
                return std::nullopt;
            }
        }
        if (open) break;
        if (++tries > 3) break;

        InputRequest request;
        request.title = "Notiz geschützt"_cp;
        request.masked = true;
        if (tries == 1) {
            request.prompt = "Die Notiz ist durch ein Kennwort geschützt.\r\n\r\n"_cp
                             "Geben Sie bitte das Kennwort ein."_cp;
            Z_Alles::PlaySystemSound(ctx, "#SystemQuestion");
        } else {
            request.prompt = "Das eingegebene Kennwort ist falsch. Sicherlich nur vertippt. "_cp
                             "Versuchen Sie es erneut."_cp;
            Z_Alles::PlaySystemSound(ctx, "#SystemHand");
        }
        auto answer = ctx.prompts.input(request);
        replaceSecret(state.notePassword, answer ? std::string_view(*answer) : "");
        if (answer) wipe(*answer);
        if (state.notePassword.empty()) break;
    }
    if (!open) {
        wipe(clear);
        // A rejected answer never stays as the password.
        replaceSecret(state.notePassword, {});
        session.forget();
        return std::nullopt;
    }
    std::string note = clear.substr(kCheckText.size());
    wipe(clear);
    return note;
}

std::optional<std::string> LockNote(Context& ctx, MainState& state, Session& session,
                                    const NoteLocation& where, const std::string& text) {
    if (state.notePassword.empty()) return text;
    if (!sodiumReady()) return std::nullopt;

    Session::Pending pending;
    pending.where = where;
    const std::string stored = IniRead(ctx, where.notebookFile, kGeneral, kSaltKey, "");
    if (!stored.empty()) {
        // A damaged salt is never replaced: the notes locked under it would be lost for good.
        const auto salt = fromHex<kSaltBytes>(stored);
        if (!salt) return std::nullopt;
        pending.salt = *salt;
    } else {
        auto made = session.newSalts.find(where.notebookFile);
        if (made == session.newSalts.end()) {
            Salt salt;
            randombytes_buf(salt.data(), salt.size());
            made = session.newSalts.emplace(where.notebookFile, salt).first;
        }
        pending.salt = made->second;
        pending.newSalt = true;
    }
    const unsigned char* key = session.keyFor(state.notePassword, pending.salt);
    if (!key) return std::nullopt;
    randombytes_buf(pending.nonce.data(), pending.nonce.size());

    std::string clear;
    clear.reserve(kCheckText.size() + text.size());
    clear.append(kCheckText);
    clear.append(text);
    const std::string header = sealedHeader();
    std::string bytes = header;
    bytes.resize(header.size() + clear.size() + kMacBytes);
    unsigned long long length = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(
        reinterpret_cast<unsigned char*>(bytes.data() + header.size()), &length,
        reinterpret_cast<const unsigned char*>(clear.data()), clear.size(),
        reinterpret_cast<const unsigned char*>(header.data()), header.size(), nullptr,
        pending.nonce.data(), key);
    wipe(clear);
    bytes.resize(header.size() + static_cast<std::size_t>(length));
    session.pending = pending;
    return bytes;
}

void storeCipherState(const Context& ctx, Session& session, const NoteLocation& where) {
    if (!session.pending || session.pending->where != where) throw RunError(5);
    const Session::Pending& pending = *session.pending;
    const std::filesystem::path& file = where.notebookFile;
    if (pending.newSalt) {
        // Another note may have stored it since; a different salt would make the key wrong.
        const std::string stored = IniRead(ctx, file, kGeneral, kSaltKey, "");
        if (stored.empty()) storeChecked(ctx, file, kGeneral, kSaltKey, toHex(pending.salt));
        else if (stored != toHex(pending.salt)) throw RunError(5);
        session.newSalts.erase(file);
    }
    // The nonce the file on disk is under: what this run opened or wrote there, else the one
    // the notebook file names for it.
    std::string previous;
    if (auto known = session.onDisk.find(where); known != session.onDisk.end()) {
        previous = toHex(known->second);
    } else {
        previous = IniRead(ctx, file, where.section, kNonceKey, "");
    }
    const std::string next = toHex(pending.nonce);
    if (!previous.empty() && previous != next) {
        storeChecked(ctx, file, where.section, kPreviousNonceKey, previous);
    }
    storeChecked(ctx, file, where.section, kNonceKey, next);
}

void noteWritten(Session& session, const NoteLocation& where) {
    if (!session.pending || session.pending->where != where) return;
    session.onDisk[where] = session.pending->nonce;
    session.pending.reset();
}

const std::string& AskNotePassword(Context& ctx, std::string& password) {
    InputRequest request;
    request.title = "Notiz schützen"_cp;
    request.prompt = "Bitte ein Kennwort eingeben und »OK« wählen.\r\n\r\n"_cp
                     "Das Kennwort sollte mindestens vier Zeichen lang sein.\r\n\r\n"_cp
                     "»Abbrechen« wählen, um den Kennwortschutz aufzuheben."_cp;
    request.defaultText = password;
    request.masked = true;
    auto answer = ctx.prompts.input(request);
    wipe(request.defaultText);
    replaceSecret(password, answer ? std::string_view(*answer) : "");
    if (answer) wipe(*answer);
    return password;
}

bool isLockedText(std::string_view text) {
    return (text.size() >= 5 && text.substr(0, kLockedMarker.size()) == kLockedMarker) ||
           isSealed(text);
}

std::size_t lockOverhead(const MainState& state) {
    return state.notePassword.empty() ? 0 : kHeaderBytes + kCheckText.size() + kMacBytes;
}

} // namespace zettlix::Crypto
