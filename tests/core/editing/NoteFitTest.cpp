// The note's size limit as input meets it: the one cut that the editor widget and the editing
// commands share.
#include <gtest/gtest.h>

#include "editing/EditCommands.h"

namespace zettlix {
namespace {

TEST(NoteFit, CutsWhereTheNoteWouldOutgrowItsLimitNeverInsideALineEnd) {
    struct Case {
        const char* insert;
        std::size_t length, marked, limit;
        const char* kept;
        bool cut;
    };
    const Case cases[] = {
        {"abc", 5, 0, 10, "abc", false},       // room enough
        {"abcdef", 5, 0, 10, "abcde", true},   // cut at the limit
        {"ab\r\ncd", 7, 0, 10, "ab", true},    // half a line end is dropped
        {"ab\r\ncd", 6, 0, 10, "ab\r\n", true},
        {"abcdef", 10, 4, 10, "abcd", true},   // the marked part makes room
        {"x", 10, 0, 10, "", true},            // full
        {"x", 12, 0, 10, "", true},            // above the limit already
        {"", 10, 0, 10, "", false},
    };
    for (const Case& c : cases) {
        const NoteFit fit = fitIntoNote(c.insert, c.length, c.marked, c.limit);

        EXPECT_EQ(fit.text, c.kept) << c.insert << " " << c.length;
        EXPECT_EQ(fit.cut, c.cut) << c.insert << " " << c.length;
    }
}

} // namespace
} // namespace zettlix
