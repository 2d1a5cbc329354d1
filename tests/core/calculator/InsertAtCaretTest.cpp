// Replacing the marked part of an edit field.
#include <gtest/gtest.h>

#include "editing/InsertAtCaret.h"

namespace zettlix {
namespace {

TEST(InsertAtCaret, ReplacesTheMarkAndPutsTheCaretBehindTheInsert) {
    // Each row gives the text, the mark as start and length, the text to insert, the expected text
    // and the caret. The caret is start plus the insert's length: "abcdef" with start 2, length 2
    // and "XY" gives "abXYef" with the caret at 4.
    const struct {
        const char* text;
        int start;
        int length;
        const char* insert;
        const char* result;
        int caret;
    } cases[] = {
        {"abcdef", 2, 2, "XY", "abXYef", 4},
        {"abcdef", 2, 0, "XY", "abXYcdef", 4},
        {"abcdef", 0, 6, "", "", 0},
        {"abc", 3, 0, "\r\n", "abc\r\n", 5},
        {"", 0, 0, "SIN", "SIN", 3},
    };

    for (const auto& c : cases) {
        MemoryEditField field;
        field.setText(c.text);
        field.setSelStart(c.start);
        field.setSelLength(c.length);

        InsertAtCaret(field, c.insert);

        EXPECT_EQ(field.m_text, c.result) << c.text << " " << c.start;
        EXPECT_EQ(field.m_selStart, c.caret) << c.text << " " << c.start;
        EXPECT_EQ(field.m_selLength, 0);
        EXPECT_EQ(field.m_focusCount, 1);
    }
}

// With "abc", start 2 and length 10, only "c" lies in the mark. "Z" replaces it and the caret
// lands at 3.
TEST(InsertAtCaret, AMarkBeyondTheTextIsCutToIt) {
    MemoryEditField field;
    field.m_text = "abc";
    field.m_selStart = 2;
    field.m_selLength = 10;

    InsertAtCaret(field, "Z");

    EXPECT_EQ(field.m_text, "abZ");
    EXPECT_EQ(field.m_selStart, 3);
}

} // namespace
} // namespace zettlix
