// The note password contract that LoadNote and SaveNote rely on.
#include <gtest/gtest.h>

#include "fakes/Fakes.h"
#include "notebook/Crypto.h"

namespace zettlix::test {
namespace {

TEST(Crypto, UnlockNoteOpensOnlyTextsWithoutTheMarker) {
    struct Case {
        const char* text;
        bool opens;
    };
    const Case cases[] = {{"", true},       {"Text", true},     {"..??", true},
                          {"..?x Text", true}, {" ..??x", true}, {"..??x", false},
                          {"..??\r\n", false}};
    TestContext t;

    for (const Case& c : cases) {
        MainState state;
        state.notePassword = "vorher";
        const auto result = Crypto::UnlockNote(t.ctx, state, c.text);

        EXPECT_EQ(result.has_value(), c.opens) << c.text;
        if (c.opens) {
            EXPECT_EQ(*result, c.text);
            EXPECT_TRUE(state.notePassword.empty()) << c.text;
        }
    }
}

TEST(Crypto, LockNoteWithoutPasswordKeepsTheText) {
    TestContext t;
    MainState state;

    const std::string locked = Crypto::LockNote(t.ctx, state, "Text\r\n");

    EXPECT_EQ(locked, "Text\r\n");
    EXPECT_EQ(Crypto::lockOverhead(state), 0u);
}

} // namespace
} // namespace zettlix::test
