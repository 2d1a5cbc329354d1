// Note passwords through the note store: the protection command, the unlock dialogue on slot
// switches, and what reaches the disk.
#include <gtest/gtest.h>
#include <sodium.h>

#include <set>

#include "core/notebook/NoteStoreFixture.h"
#include "notebook/Crypto.h"
#include "notebook/PasswordCommand.h"
#include "runtime/ConfigStore.h"

namespace zettlix::test {
namespace {

// Shown the first time a protected note is unlocked. kWrongPrompt follows each wrong answer. Both
// are compared after conversion with cp.
const std::string kFirstPrompt =
    "Die Notiz ist durch ein Kennwort geschützt.\r\n\r\nGeben Sie bitte das Kennwort ein.";
const std::string kWrongPrompt =
    "Das eingegebene Kennwort ist falsch. Sicherlich nur vertippt. Versuchen Sie es erneut.";

class Password : public NoteStoreFixture {
protected:
    // Selects the note, selects all of the editor text and types over it, so the note's content is
    // replaced rather than added to.
    void write(int note, const std::string& text) {
        click(note);
        view.editorWidget.setSelStart(0);
        view.editorWidget.setSelLength(static_cast<int>(editorText().size()));
        type(text);
    }
    // A new password is entered twice.
    void protect(const std::optional<std::string>& answer) {
        t.prompts.inputs.push_back(answer);
        // A confirmation is queued only for a new, non-empty password. An empty answer, a cancel,
        // or the current password are asked only once.
        if (answer && !answer->empty() && *answer != state.notePassword)
            t.prompts.inputs.push_back(answer);
        PulKennwortEingeben_Click(t.ctx, state, store);
    }
    // Note 2 saved under the password, then left for note 1.
    void protectedNoteTwo(const std::string& text, const std::string& password) {
        write(2, text);
        protect(password);
        click(1);
        // The records are cleared so that a test sees only what its own click produces.
        t.prompts.inputRequests.clear();
        t.sound.beeps.clear();
    }
    std::string ini(const std::string& section, const std::string& key) {
        return Z_Alles::IniRead(t.ctx, at("Zettlix.inf"), section, key, "");
    }
};

TEST_F(Password, ProtectionAsksMaskedWithTheCurrentPasswordAndMarksTheNote) {
    write(2, "Text");
    // modified is reset so the test can see that setting a password marks the note as modified.
    state.modified = false;

    protect("geheim");

    ASSERT_EQ(t.prompts.inputRequests.size(), 2u);
    const InputRequest& request = t.prompts.inputRequests[0];
    EXPECT_EQ(request.title, cp("Notiz schützen"));
    EXPECT_EQ(request.prompt, cp("Bitte ein Kennwort eingeben und »OK« wählen.\r\n\r\n"
                                 "Das Kennwort sollte mindestens vier Zeichen lang sein.\r\n\r\n"
                                 "»Abbrechen« wählen, um den Kennwortschutz aufzuheben."));
    EXPECT_EQ(request.defaultText, "");
    EXPECT_TRUE(request.masked);
    const InputRequest& again = t.prompts.inputRequests[1];
    EXPECT_EQ(again.title, cp("Notiz schützen"));
    EXPECT_EQ(again.prompt, cp("Bitte das Kennwort zur Bestätigung noch einmal eingeben:"));
    EXPECT_EQ(again.defaultText, "");
    EXPECT_TRUE(again.masked);
    EXPECT_TRUE(t.prompts.messages.empty());
    EXPECT_EQ(state.notePassword, "geheim");
    EXPECT_TRUE(state.modified);
    // The reduction of 37 equals the fixed part of the sealed file size checked in
    // SwitchingAwayAndBack: 4 + 8 + 9 + 16.
    EXPECT_EQ(view.editorWidget.m_maxLength, 31768 - 37);
}

// A typo in the second entry, or Cancel there, changes nothing: the note stays unprotected or
// keeps its old password, on disk too.
TEST_F(Password, ASecondEntryThatDiffersOrIsCancelledChangesNothing) {
    struct Case {
        const char* what;
        const char* before; // the note's password, empty for none
        std::optional<std::string> second;
        // Whether the mismatch message and its Exclamation beep are expected.
        bool told;
    };
    const Case cases[] = {
        {"typo, unprotected note", "", std::string("geheIm"), true},
        {"empty second entry", "", std::string(), true},
        {"cancelled, unprotected note", "", std::nullopt, false},
        {"typo, new password", "alt", std::string("nue"), true},
        {"cancelled, new password", "alt", std::nullopt, false},
    };
    // Each case uses a fresh note, 2 to 6, so its file name keeps the single-digit form
    // "Zettlix.t0n".
    int note = 2;
    for (const Case& c : cases) {
        const std::string file = "Zettlix.t0" + std::to_string(note);
        write(note++, "Kontonummer 4711");
        if (*c.before) protect(std::string(c.before));
        // Saving first records the note's starting file, so the comparison after the command shows
        // that nothing was written.
        store.SaveNote();
        const std::string onDisk = get(file);
        t.prompts.inputRequests.clear();
        t.prompts.messages.clear();
        t.sound.beeps.clear();
        state.modified = false;
        // The first entry, "neu" or "geheim", always differs from the current password, so a
        // second entry is asked in every case.
        t.prompts.inputs = {std::string(*c.before ? "neu" : "geheim"), c.second};

        PulKennwortEingeben_Click(t.ctx, state, store);
        store.SaveNote();

        EXPECT_EQ(t.prompts.inputRequests.size(), 2u) << c.what;
        EXPECT_EQ(state.notePassword, c.before) << c.what;
        EXPECT_FALSE(state.modified) << c.what;
        EXPECT_EQ(get(file), onDisk) << c.what;
        if (c.told) {
            ASSERT_EQ(t.prompts.messages.size(), 1u) << c.what;
            EXPECT_EQ(t.prompts.messages[0].title, cp("Notiz schützen"));
            EXPECT_EQ(t.prompts.messages[0].text,
                      cp("Die beiden Eingaben stimmen nicht überein.\r\n\r\n"
                         "Das Kennwort wurde nicht geändert."));
            EXPECT_EQ(t.sound.beeps, std::vector<Beep>{Beep::Exclamation}) << c.what;
        } else {
            EXPECT_TRUE(t.prompts.messages.empty()) << c.what;
        }
        // Leaving for note 1 saves the note before the next case starts.
        click(1);
    }
}

// Removing the protection (an empty answer or Cancel) and keeping the same password ask once.
TEST_F(Password, RemovingOrKeepingThePasswordAsksOnce) {
    // An empty answer and a cancel both remove the password, while "pw" keeps it. All three ask
    // once and mark the note modified.
    const std::optional<std::string> answers[] = {std::string(), std::nullopt,
                                                  std::string("pw")};
    for (const auto& answer : answers) {
        write(2, "Text");
        state.notePassword = "pw";
        t.prompts.inputRequests.clear();
        t.prompts.inputs = {answer};

        PulKennwortEingeben_Click(t.ctx, state, store);

        EXPECT_EQ(t.prompts.inputRequests.size(), 1u);
        // value_or maps a cancel to the empty password, which means no protection.
        EXPECT_EQ(state.notePassword, answer.value_or(""));
        EXPECT_TRUE(state.modified);
        click(1);
    }
}

TEST_F(Password, SwitchingAwayAndBackAsksForThePasswordOnce) {
    protectedNoteTwo("Kontonummer 4711", "geheim");
    t.prompts.inputs = {std::string("geheim")};

    click(2);

    EXPECT_EQ(editorText(), "Kontonummer 4711\r\n");
    EXPECT_EQ(state.notePassword, "geheim");
    ASSERT_EQ(t.prompts.inputRequests.size(), 1u);
    EXPECT_EQ(t.prompts.inputRequests[0].title, cp("Notiz geschützt"));
    EXPECT_EQ(t.prompts.inputRequests[0].prompt, cp(kFirstPrompt.c_str()));
    EXPECT_EQ(t.prompts.inputRequests[0].defaultText, "");
    EXPECT_TRUE(t.prompts.inputRequests[0].masked);
    // An Exclamation beep on reaching the protected note, followed by a Question beep with the
    // password box.
    EXPECT_EQ(t.sound.beeps, (std::vector<Beep>{Beep::Exclamation, Beep::Question}));
    const std::string file = get("Zettlix.t02");
    EXPECT_EQ(file.substr(0, 4), "..??");
    // Sealed layout, as the region offsets in the damage test also show: 4 marker bytes, an 8-byte
    // tag, the 9-byte check text, the note text without its final line break, then 16 bytes of
    // mac.
    EXPECT_EQ(file.size(), 4 + 8 + 9 + std::string("Kontonummer 4711").size() + 16);
}

TEST_F(Password, SamePasswordOnTheNextNoteOpensItWithoutAsking) {
    write(3, "drei");
    protect("pw");
    // Note 3 is sealed with "pw" before note 2 gets the same password. Once note 2 is unlocked,
    // moving to note 3 reuses that password, with only the Exclamation beep.
    protectedNoteTwo("zwei", "pw");
    t.prompts.inputs = {std::string("pw")};
    click(2);
    t.prompts.inputRequests.clear();
    t.sound.beeps.clear();

    click(3);

    EXPECT_EQ(editorText(), "drei\r\n");
    EXPECT_TRUE(t.prompts.inputRequests.empty());
    EXPECT_EQ(t.sound.beeps, std::vector<Beep>{Beep::Exclamation});
}

TEST_F(Password, WrongAnswersAndCancelKeepTheNoteLockedAndLeadToNoteOne) {
    struct Case {
        // The queued answers, the prompts expected in order, and the beeps expected in order.
        std::vector<std::optional<std::string>> answers;
        std::vector<std::string> prompts;
        std::vector<Beep> beeps;
    };
    // Three wrong answers give three prompts but only two Hand beeps, and no fourth prompt. Cancel
    // stops at once. An empty answer after a wrong one ends the dialogue without a further Hand
    // beep.
    const Case cases[] = {
        {{"a", "b", "c"},
         {kFirstPrompt, kWrongPrompt, kWrongPrompt},
         {Beep::Exclamation, Beep::Question, Beep::Hand, Beep::Hand}},
        {{std::nullopt}, {kFirstPrompt}, {Beep::Exclamation, Beep::Question}},
        {{"falsch", ""}, {kFirstPrompt, kWrongPrompt},
         {Beep::Exclamation, Beep::Question, Beep::Hand}},
    };
    protectedNoteTwo("Geheimnis", "richtig");
    const std::string before = get("Zettlix.t02");

    for (const Case& c : cases) {
        t.prompts.inputs.assign(c.answers.begin(), c.answers.end());
        t.prompts.inputRequests.clear();
        t.sound.beeps.clear();
        host.clicks.clear();

        click(2);

        std::vector<std::string> shown;
        for (const auto& r : t.prompts.inputRequests) shown.push_back(r.prompt);
        std::vector<std::string> expected;
        for (const auto& p : c.prompts) expected.push_back(cp(p.c_str()));
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(t.sound.beeps, c.beeps);
        // After the failure the store itself switches back to note 1, so the host sees a click on
        // 2 and then one on 1.
        EXPECT_EQ(host.clicks, (std::vector<int>{2, 1}));
        EXPECT_EQ(state.currentNote, 1);
        EXPECT_TRUE(state.notePassword.empty());
        EXPECT_EQ(get("Zettlix.t02"), before);
    }
}

// One damaged byte anywhere in a sealed note file: under the right password the note is
// reported as damaged, stays locked and its file untouched; no wrong-password prompt follows.
TEST_F(Password, DamagedByteInAnyRegionIsReportedAsDamagedNotAsAWrongPassword) {
    protectedNoteTwo("Geheimnis", "richtig");
    const std::string sealed = get("Zettlix.t02");
    struct Region {
        const char* name;
        std::size_t at;
    };
    // Offsets 1, 6, 14, 24 (4 + 8 + 9 + 3) and the last byte fall in the marker, tag, check text,
    // note body and mac.
    const Region regions[] = {{"marker", 1},      {"tag", 6},
                              {"check text", 14}, {"note", 4 + 8 + 9 + 3},
                              {"mac", sealed.size() - 1}};

    for (const Region& r : regions) {
        std::string damaged = sealed;
        // XOR with 0x20 flips one bit, so the damaged file keeps its length.
        damaged[r.at] = static_cast<char>(damaged[r.at] ^ 0x20);
        put("Zettlix.t02", damaged);
        t.prompts.inputs = {std::string("richtig")};
        t.prompts.inputRequests.clear();
        t.prompts.messages.clear();

        click(2);

        ASSERT_EQ(t.prompts.inputRequests.size(), 1u) << r.name;
        EXPECT_EQ(t.prompts.inputRequests[0].prompt, cp(kFirstPrompt.c_str())) << r.name;
        ASSERT_EQ(t.prompts.messages.size(), 1u) << r.name;
        EXPECT_NE(t.prompts.messages[0].text.find(
                      cp("Die Notizdatei ist beschädigt; die Notiz bleibt gesperrt.")),
                  std::string::npos)
            << r.name;
        EXPECT_EQ(state.currentNote, 1) << r.name;
        EXPECT_TRUE(state.notePassword.empty()) << r.name;
        // The damaged file is left exactly as it was; it is not rewritten or removed.
        EXPECT_EQ(get("Zettlix.t02"), damaged) << r.name;
    }
}

TEST_F(Password, DamagedNoteWithAWrongPasswordStillSaysThePasswordIsWrong) {
    protectedNoteTwo("Geheimnis", "richtig");
    std::string damaged = get("Zettlix.t02");
    // Byte 20 is the last byte of the check text, which covers offsets 12 to 20. With a wrong
    // password, the wrong-password prompt still comes first and no damage message appears; the
    // queued cancel then ends the dialogue.
    damaged[20] = static_cast<char>(damaged[20] ^ 1);
    put("Zettlix.t02", damaged);
    t.prompts.inputs = {std::string("falsch"), std::nullopt};

    click(2);

    ASSERT_EQ(t.prompts.inputRequests.size(), 2u);
    EXPECT_EQ(t.prompts.inputRequests[1].prompt, cp(kWrongPrompt.c_str()));
    EXPECT_TRUE(t.prompts.messages.empty());
    EXPECT_EQ(get("Zettlix.t02"), damaged);
}

TEST_F(Password, NoteOfTheOlderLayoutIsSealedAtItsNextSave) {
    protectedNoteTwo("Stand eins", "pw");
    // Turn the sealed file into the older layout under the same key and nonce.
    const Crypto::NoteLocation where{at("Zettlix.inf"), "Note02"};
    Crypto::Salt salt{};
    Crypto::Nonce nonce{};
    // The salt is stored once per notebook and the nonce per note, both as hex in Zettlix.inf, and
    // sodium_hex2bin decodes them into fixed-size arrays.
    const std::string saltHex = ini("Allgemein", "CryptSalt");
    const std::string nonceHex = ini("Note02", "CryptNonce");
    sodium_hex2bin(salt.data(), salt.size(), saltHex.data(), saltHex.size(), nullptr, nullptr,
                   nullptr);
    sodium_hex2bin(nonce.data(), nonce.size(), nonceHex.data(), nonceHex.size(), nullptr,
                   nullptr, nullptr);
    // In the older layout the check text and the note text with its "\r\n" are XORed with the
    // XChaCha20 stream and follow the marker directly, with no tag and no mac.
    std::string older = "MorgTauXyStand eins\r\n";
    auto* bytes = reinterpret_cast<unsigned char*>(older.data());
    crypto_stream_xchacha20_xor(bytes, bytes, older.size(), nonce.data(),
                                store.cryptoSession().keyFor("pw", salt));
    put("Zettlix.t02", "..??" + older);
    // The session forgets its state before the click; the unlock is then answered with "pw".
    store.cryptoSession().forget();
    t.prompts.inputs = {std::string("pw")};

    click(2);
    EXPECT_EQ(editorText(), "Stand eins\r\n");
    // The typed character makes the note modified, so leaving it saves it in the current layout:
    // the marker followed by the 8-byte tag.
    type("!");
    click(1);
    t.prompts.inputs = {std::string("pw")};
    click(2);

    EXPECT_EQ(get("Zettlix.t02").substr(0, 12), "..??\x7fZXAEAD1");
    EXPECT_EQ(editorText(), "!Stand eins\r\n");
}

TEST_F(Password, RightAnswerAfterAWrongOneOpensTheNote) {
    protectedNoteTwo("Geheimnis", "richtig");
    t.prompts.inputs = {std::string("falsch"), std::string("richtig")};

    click(2);

    EXPECT_EQ(editorText(), "Geheimnis\r\n");
    EXPECT_EQ(state.notePassword, "richtig");
    EXPECT_EQ(t.prompts.inputRequests.size(), 2u);
}

TEST_F(Password, CancellingTheProtectionBoxStoresTheNoteInClear) {
    protectedNoteTwo("offen", "pw");
    t.prompts.inputs = {std::string("pw")};
    click(2);

    protect(std::nullopt);
    click(1);

    // The protection box is preset, masked, with the current password "pw". Cancelling it removes
    // the protection, so the note is saved in clear text with its "\r\n".
    EXPECT_EQ(t.prompts.inputRequests.back().defaultText, "pw");
    EXPECT_TRUE(t.prompts.inputRequests.back().masked);
    EXPECT_EQ(get("Zettlix.t02"), "offen\r\n");
}

TEST_F(Password, CommandDoesNothingForNoteOneOrInReadOnlyMode) {
    write(1, "eins");
    state.modified = false;
    // Note 1 cannot be protected. The second call is for note 2, but in read-only mode, and it
    // must do nothing either.
    PulKennwortEingeben_Click(t.ctx, state, store);
    state.currentNote = 2;
    state.readOnly = true;
    PulKennwortEingeben_Click(t.ctx, state, store);

    EXPECT_TRUE(t.prompts.inputRequests.empty());
    EXPECT_FALSE(state.modified);
    EXPECT_TRUE(state.notePassword.empty());
}

TEST_F(Password, NoteOfTheWindowsCipherStaysLockedAndUntouched) {
    // The marker is followed by bytes other than the tag, a layout the store does not unlock: no
    // password is asked, and a message is shown instead.
    const std::string windowsFile = "..??\x8f\x13" "abcdefghijklmnop";
    put("Zettlix.t04", windowsFile);
    put("Zettlix.inf", "[Note04]\r\nHeader=Alt\r\n");
    state.notePassword = "vorher";

    click(4);

    EXPECT_TRUE(t.prompts.inputRequests.empty());
    ASSERT_EQ(t.prompts.messages.size(), 1u);
    EXPECT_EQ(t.prompts.messages[0].title, cp("Notiz geschützt"));
    EXPECT_EQ(state.currentNote, 1);
    EXPECT_TRUE(state.notePassword.empty());
    EXPECT_EQ(get("Zettlix.t04"), windowsFile);
    // The notebook file's original entries stay first; only further content may follow the first
    // section.
    EXPECT_EQ(get("Zettlix.inf").substr(0, 23), "[Note04]\r\nHeader=Alt\r\n[");
}

// Two versions of one note saved under the same password: were their keystreams the same,
// XORing the files would give the XOR of the two clear texts.
TEST_F(Password, EverySaveUsesAFreshNonceAndKeepsThePreviousOne) {
    const std::string first = "Erste Fassung der Notiz";
    const std::string second = "Zweite Fassung, gleich lang";
    write(2, first);
    protect("pw");
    click(1);
    const std::string c1 = get("Zettlix.t02");
    const std::string n1 = ini("Note02", "CryptNonce");
    t.prompts.inputs = {std::string("pw")};
    // Only the first first.size() characters of the second text are written, so both sealed files
    // have the same length and can be compared byte by byte.
    write(2, second.substr(0, first.size()));
    click(1);
    const std::string c2 = get("Zettlix.t02");

    ASSERT_EQ(c1.size(), c2.size());
    const std::string p1 = "MorgTauXy" + first + "\r\n";
    const std::string p2 = "MorgTauXy" + second.substr(0, first.size()) + "\r\n";
    std::size_t sameKeystream = 0;
    for (std::size_t i = 0; i < p1.size(); ++i) {
        // Offset 12 skips the marker and the tag. A reused keystream would make every position
        // match, while fewer than half matching still leaves room for chance agreements.
        if ((c1[12 + i] ^ c2[12 + i]) == (p1[i] ^ p2[i])) ++sameKeystream;
    }
    EXPECT_LT(sameKeystream, p1.size() / 2);
    // 48 hex digits hold a 24-byte nonce and 32 hex digits a 16-byte salt.
    EXPECT_EQ(n1.size(), 48u);
    EXPECT_NE(ini("Note02", "CryptNonce"), n1);
    // The nonce in use before this save is kept under CryptNoncePrev.
    EXPECT_EQ(ini("Note02", "CryptNoncePrev"), n1);
    EXPECT_EQ(ini("Allgemein", "CryptSalt").size(), 32u);
}

// A store over the same directories in a new run, as after a crash.
struct NextRun {
    // The host is pointed at this run's own state, view and store, as the fixture does. store is
    // declared last, so state, view and host exist when it is constructed.
    explicit NextRun(TestContext& t) : store(t.ctx, state, view, host) {
        host.state = &state;
        host.view = &view;
        host.store = &store;
        state.versionText = "8.020000";
    }
    MainState state;
    FakeMainView view;
    FakeNotebookHost host;
    NoteStore store;
};

TEST_F(Password, StopBetweenNonceAndNoteFileLeavesTheNoteReadable) {
    write(2, "Stand eins");
    protect("pw");
    click(1);
    t.prompts.inputs = {std::string("pw")};
    click(2);
    // Twice the nonce is stored and the program stops before the note file is replaced.
    const Crypto::NoteLocation where{at("Zettlix.inf"), "Note02"};
    // Each pass seals new text and stores a fresh nonce, while the note file is never replaced;
    // the stored nonce moves on twice past the one the file was sealed with.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(Crypto::LockNote(t.ctx, state, store.cryptoSession(), where, "Stand zwei"));
        Crypto::storeCipherState(t.ctx, store.cryptoSession(), where);
    }

    NextRun next(t);
    next.state.currentNote = 2;
    t.prompts.inputs = {std::string("pw")};
    // The new run must still open the old file with "pw" and show the last text that was actually
    // written.
    next.store.LoadNote();

    EXPECT_EQ(next.view.editorWidget.text(), "Stand eins\r\n");
    EXPECT_EQ(next.state.notePassword, "pw");
}

// Scans every file below the directories each time the mouse pointer changes, which the note
// store does around the backup and the note file's replacement.
class ScanningPointer final : public MousePointer {
public:
    // Directories scanned at every pointer change, the strings that must not appear in any file,
    // each hit as "file: string", and the names of all files looked at.
    std::vector<std::filesystem::path> roots;
    std::vector<std::string> secrets;
    std::vector<std::string> leaks;
    std::set<std::string> seen;

    Pointer current() const override { return m_pointer; }
    void set(Pointer p) override {
        m_pointer = p;
        for (const auto& root : roots) {
            // Scanning at each pointer change also catches files that exist only during a save,
            // such as the backup.
            for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
                if (!entry.is_regular_file()) continue;
                seen.insert(entry.path().filename().string());
                const std::string bytes = readFile(entry.path());
                for (const auto& secret : secrets) {
                    if (bytes.find(secret) != std::string::npos) {
                        leaks.push_back(entry.path().filename().string() + ": " + secret);
                    }
                }
            }
        }
    }

private:
    Pointer m_pointer = Pointer::Default;
};

TEST(PasswordOnDisk, NoClearTextOrPasswordInAnyFileDuringOrAfterSaves) {
    TestContext t;
    ScanningPointer scanner;
    scanner.roots = {t.ctx.dirs.programDir, t.ctx.dirs.windowsDir};
    scanner.secrets = {"Tresorcode", "Zahlenschloss", "Kennwort123"};
    // The test's own parts are used, except that the scanner stands in as mouse pointer, so every
    // pointer change made by the store triggers a scan.
    Context ctx{t.clock,    t.prompts,   t.sound,          t.clipboard,     scanner,
                t.env,      t.ctx.dirs,  t.ctx.regional,   t.ctx.version,   t.ctx.programName};
    MainState state;
    FakeMainView view;
    FakeNotebookHost host;
    NoteStore store(ctx, state, view, host);
    host.state = &state;
    host.view = &view;
    host.store = &store;
    // User edits mark the note modified, but text the store sets while loading is nonzero does
    // not.
    view.editorWidget.onChange = [&] {
        if (state.loading == 0) state.modified = true;
    };
    const auto replaceText = [&](const std::string& text) {
        view.editorWidget.setSelStart(0);
        view.editorWidget.setSelLength(static_cast<int>(view.editorWidget.text().size()));
        view.editorWidget.userTypes(text);
    };
    // Note 5 is protected, left, unlocked, edited and saved explicitly, then edited again and
    // left, so several sealed saves happen under the scanner.
    host.OptNotiz_Click(5);
    replaceText("Tresorcode 1234");
    t.prompts.inputs = {std::string("Kennwort123"), std::string("Kennwort123")};
    PulKennwortEingeben_Click(ctx, state, store);
    host.OptNotiz_Click(1);
    t.prompts.inputs = {std::string("Kennwort123")};
    host.OptNotiz_Click(5);

    replaceText("Zahlenschloss 9876");
    store.SaveNote();
    replaceText("Tresorcode und Zahlenschloss");
    host.OptNotiz_Click(1);

    // The streamed message is built only when the expectation fails, that is when leaks has at
    // least one entry.
    EXPECT_TRUE(scanner.leaks.empty()) << scanner.leaks.front();
    // Shows that a scan ran while the backup file existed.
    EXPECT_TRUE(scanner.seen.count("Zettlix.BAK")) << "the backup was looked at";
    std::set<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(t.ctx.dirs.programDir)) {
        const std::string name = entry.path().filename().string();
        left.insert(name);
    }
    // Afterwards only the notebook file and note 5's file are left in the program directory.
    EXPECT_EQ(left, (std::set<std::string>{"Zettlix.inf", "Zettlix.t05"}));
}

} // namespace
} // namespace zettlix::test
