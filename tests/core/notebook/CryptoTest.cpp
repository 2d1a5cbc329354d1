// The note cipher on its own: which texts open, the layout of a locked text, the nonce kept
// per save, and the notebook values it stores.
#include <gtest/gtest.h>
#include <sodium.h>

#include "fakes/Fakes.h"
#include "notebook/Crypto.h"
#include "runtime/ConfigStore.h"
#include "runtime/RunError.h"

namespace zettlix::test {
namespace {

// The fixture's note is section Note02 of Zettlix.inf in the program folder. The state and the
// session live on across the calls within one test.
class CryptoTest : public ::testing::Test {
protected:
    Crypto::NoteLocation where() const {
        return {t.ctx.dirs.programDir / "Zettlix.inf", "Note02"};
    }
    // lockAndStore locks a note, stores the cipher state and then reports the note written, the
    // same order a successful save uses.
    std::string lockAndStore(const std::string& text) {
        auto locked = Crypto::LockNote(t.ctx, state, session, where(), text);
        EXPECT_TRUE(locked.has_value());
        Crypto::storeCipherState(t.ctx, session, where());
        Crypto::noteWritten(session, where());
        // A failed lock gives an empty string after the EXPECT above records the failure, so the
        // test can go on.
        return locked.value_or("");
    }

    TestContext t;
    MainState state;
    Crypto::Session session;
};

TEST_F(CryptoTest, UnlockNoteOpensOnlyTextsWithoutTheMarker) {
    struct Case {
        const char* text;
        bool opens;
    };
    const Case cases[] = {{"", true},       {"Text", true},     {"..??", true},
                          {"..?x Text", true}, {" ..??x", true}, {"..??x", false},
                          {"..??\r\n", false}};

    for (const Case& c : cases) {
        // The password is set again before each case to show that UnlockNote clears it every time,
        // refused texts included.
        state.notePassword = "vorher";
        const auto result = Crypto::UnlockNote(t.ctx, state, session, where(), c.text);

        EXPECT_EQ(result.has_value(), c.opens) << c.text;
        if (c.opens) EXPECT_EQ(*result, c.text);
        EXPECT_TRUE(state.notePassword.empty()) << c.text;
    }
}

TEST_F(CryptoTest, LockNoteWithoutPasswordKeepsTheText) {
    // Without a password the text passes through unchanged, the overhead is 0 and no nonce waits
    // to be stored.
    const auto locked = Crypto::LockNote(t.ctx, state, session, where(), "Text\r\n");

    EXPECT_EQ(locked, "Text\r\n");
    EXPECT_EQ(Crypto::lockOverhead(state), 0u);
    EXPECT_FALSE(session.pending.has_value());
}

TEST_F(CryptoTest, LockedTextIsMarkerTagCipherAndMacAndOpensSilently) {
    state.notePassword = "pw";

    const std::string locked = lockAndStore("Grüße\r\n");
    const auto opened = Crypto::UnlockNote(t.ctx, state, session, where(), locked);

    EXPECT_EQ(locked.substr(0, 12), "..??\x7fZXAEAD1");
    // The expected size is the 4-byte marker, an 8-byte tag, the 9-byte check text, the note
    // itself and a 16-byte MAC.
    EXPECT_EQ(locked.size(), 4 + 8 + 9 + std::string("Grüße\r\n").size() + 16);
    // The check text must not appear in the clear.
    EXPECT_EQ(locked.find("MorgTauXy"), std::string::npos);
    EXPECT_EQ(opened, "Grüße\r\n");
    // The password is already in the state, so opening asks for nothing and shows no message.
    EXPECT_TRUE(t.prompts.inputRequests.empty());
    EXPECT_TRUE(t.prompts.messages.empty());
    EXPECT_EQ(t.sound.beeps, std::vector<Beep>{Beep::Exclamation});
    // The overhead is 4 + 8 + 9 + 16 = 37 bytes over the plain note.
    EXPECT_EQ(Crypto::lockOverhead(state), 37u);
}

// The layout written before the authentication tag: marker, then XChaCha20 over check text and
// note from block 0, under the nonce the notebook file names.
TEST_F(CryptoTest, NoteOfTheOlderLayoutOpensAndIsSealedAtItsNextLock) {
    state.notePassword = "pw";
    ASSERT_TRUE(Crypto::LockNote(t.ctx, state, session, where(), "x"));
    Crypto::storeCipherState(t.ctx, session, where());
    // The salt and the nonce are read back as hex from the notebook file and turned into bytes.
    // sodium_hex2bin returns 0 on success.
    const auto salt = Z_Alles::IniRead(t.ctx, where().notebookFile, "Allgemein", "CryptSalt", "");
    const auto nonceHex =
        Z_Alles::IniRead(t.ctx, where().notebookFile, "Note02", "CryptNonce", "");
    Crypto::Salt saltBytes{};
    Crypto::Nonce nonce{};
    ASSERT_EQ(sodium_hex2bin(saltBytes.data(), saltBytes.size(), salt.data(), salt.size(),
                             nullptr, nullptr, nullptr), 0);
    ASSERT_EQ(sodium_hex2bin(nonce.data(), nonce.size(), nonceHex.data(), nonceHex.size(),
                             nullptr, nullptr, nullptr), 0);
    // The older plain form is the check text followed by the note, with no MAC.
    std::string older = "MorgTauXyAlte Notiz\r\n";
    auto* bytes = reinterpret_cast<unsigned char*>(older.data());
    // XChaCha20 XORs its keystream from block 0 in place. The key comes from the password and the
    // stored salt.
    crypto_stream_xchacha20_xor(bytes, bytes, older.size(), nonce.data(),
                                session.keyFor("pw", saltBytes));
    // The marker goes in front without being encrypted.
    older.insert(0, "..??");
    // A fresh session holds no cached key or pending nonce, like a new program run.
    Crypto::Session fresh;

    const auto opened = Crypto::UnlockNote(t.ctx, state, fresh, where(), older);
    // Locking the opened text again writes the current layout with its tag.
    const auto relocked = Crypto::LockNote(t.ctx, state, fresh, where(), *opened);

    EXPECT_EQ(opened, "Alte Notiz\r\n");
    EXPECT_TRUE(t.prompts.inputRequests.empty());
    ASSERT_TRUE(relocked.has_value());
    EXPECT_EQ(relocked->substr(0, 12), "..??\x7fZXAEAD1");
}

TEST_F(CryptoTest, SaltIsMadeOnceAndNonceRotatesOnlyWhenStored) {
    state.notePassword = "pw";
    const auto inf = where().notebookFile;
    const auto read = [&](const char* section, const char* key) {
        return Z_Alles::IniRead(t.ctx, inf, section, key, "");
    };

    const std::string first = lockAndStore("a");
    const std::string salt = read("Allgemein", "CryptSalt");
    const std::string nonce1 = read("Note02", "CryptNonce");
    (void)Crypto::LockNote(t.ctx, state, session, where(), "b"); // refused save: not stored
    const std::string second = lockAndStore("a");

    // The same text locked twice differs because the nonce differs.
    EXPECT_NE(first, second);
    EXPECT_EQ(read("Allgemein", "CryptSalt"), salt);
    // Storing keeps the nonce written before under CryptNoncePrev and writes a new CryptNonce. The
    // salt stays as it was.
    EXPECT_EQ(read("Note02", "CryptNoncePrev"), nonce1);
    EXPECT_NE(read("Note02", "CryptNonce"), nonce1);
}

TEST_F(CryptoTest, DamagedSaltIsNeverReplaced) {
    state.notePassword = "pw";
    // A salt that is not valid hex makes locking fail. The value is left in the file rather than
    // replaced by a new salt.
    Z_Alles::IniWrite(t.ctx, where().notebookFile, "Allgemein", "CryptSalt", "kaputt");

    const auto locked = Crypto::LockNote(t.ctx, state, session, where(), "Text");

    EXPECT_FALSE(locked.has_value());
    EXPECT_EQ(Z_Alles::IniRead(t.ctx, where().notebookFile, "Allgemein", "CryptSalt", ""),
              "kaputt");
}

TEST_F(CryptoTest, StoringFailsWhenTheNotebookFileCannotBeWritten) {
    state.notePassword = "pw";
    ASSERT_TRUE(Crypto::LockNote(t.ctx, state, session, where(), "Text"));
    // A directory at the notebook file's path makes the write fail. storeCipherState reports this
    // by throwing RunError.
    std::filesystem::create_directory(where().notebookFile); // unwritable as a file

    EXPECT_THROW(Crypto::storeCipherState(t.ctx, session, where()), RunError);
}

TEST_F(CryptoTest, ReplaceSecretLeavesOnlyTheNewValue) {
    std::string secret = "altes Kennwort, lang genug für den Heapspeicher";

    // Afterwards the string holds only the new value.
    Crypto::replaceSecret(secret, "neu");

    EXPECT_EQ(secret, "neu");
}

} // namespace
} // namespace zettlix::test
