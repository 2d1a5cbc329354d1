// Sorting the marked lines: splitting, order, duplicate removal and the editor afterwards.
#include <random>

#include "EditingFixture.h"

namespace zettlix::test {
namespace {

// One row of the sortBlock table: the marked text, whether equal neighbouring lines are merged,
// and the exact block expected back.
struct SortCase {
    const char* name;
    std::string selection;
    bool dropDuplicates;
    std::string expected;
};

class SortBlock : public ::testing::TestWithParam<SortCase> {};

// Each case runs sortBlock with a CaseFoldCollation, so upper and lower case compare equal. The
// returned string is compared byte for byte, line ends included.
TEST_P(SortBlock, GivesTheDocumentedBlock) {
    const SortCase& c = GetParam();
    CaseFoldCollation collation;

    const std::string block = sorting::sortBlock(c.selection, c.dropDuplicates, collation);

    EXPECT_EQ(block, c.expected);
}

// Trace of TrailingLineEndSortsFirst: "b\r\na\r\n" splits into "b", "a" and an empty last line.
// The empty line sorts first, and joining with CR LF gives "\r\na\r\nb". LoneLfStaysInItsLine
// shows that only CR LF or a lone CR ends a line. Output lines are always joined with CR LF, so
// "b\ra" comes back as "a\r\nb".
INSTANTIATE_TEST_SUITE_P(
    Cases, SortBlock,
    ::testing::Values(
        // Case does not decide the order; equal lines keep their order in the selection.
        SortCase{"CaseIgnored", "Birne\r\napfel\r\nApfel", false, "apfel\r\nApfel\r\nBirne"},
        SortCase{"TrailingLineEndSortsFirst", "b\r\na\r\n", false, "\r\na\r\nb"},
        SortCase{"OneLineUnchanged", "zeile ohne Ende", false, "zeile ohne Ende"},
        SortCase{"NothingMarked", "", false, ""},
        SortCase{"LoneLfStaysInItsLine", "b\nz\r\na", false, "a\r\nb\nz"},
        SortCase{"LoneCrEndsALine", "b\ra", false, "a\r\nb"},
        SortCase{"LastTwoComparedToo", "b\r\na\r\nb", true, "a\r\nb"},
        SortCase{"ThreeEqualBecomeOne", "x\r\nX\r\nx", true, "x"},
        SortCase{"LaterOfCaseTwinsSurvives", "Apfel\r\napfel", true, "apfel"},
        SortCase{"TrimmedNeighboursMerge", "a\r\n a  ", true, "a"},
        // Trimming comes after sorting: a line sorting between keeps both.
        SortCase{"TrimmedApartStayApart", " b\r\na\r\nb", true, "b\r\na\r\nb"},
        SortCase{"EmptyLinesMerge", "\r\n\r\nb", true, "\r\nb"}),
    [](const auto& info) { return std::string(info.param.name); });

// The documented scan: remove the first of the first equal neighbours, start again at 0.
std::vector<std::string> restartingScan(std::vector<std::string> items) {
    // Spaces are trimmed at both ends, but tabs are not. A line of spaces only becomes empty.
    for (auto& s : items) {
        const auto first = s.find_first_not_of(' ');
        // For " a  ", first is 1 and find_last_not_of gives 1, so the length is 1 - 1 + 1 = 1 and
        // the result is "a".
        s = first == std::string::npos ? "" : s.substr(first, s.find_last_not_of(' ') - first + 1);
    }
    // Neighbours compare equal after cp1252 lower-casing, which matches the case folding used for
    // sorting.
    std::size_t i = 0;
    while (i + 1 < items.size()) {
        if (cp1252::lower(items[i]) == cp1252::lower(items[i + 1])) {
            // Erasing the earlier of the two equal lines keeps the later one. "Apfel", "apfel"
            // therefore leaves "apfel".
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
            // After each removal the scan starts again at index 0, which costs quadratic time.
            // removeDuplicates must give the same list, whatever way it gets there.
            i = 0;
        } else {
            ++i;
        }
    }
    return items;
}

TEST(RemoveDuplicates, GivesTheResultOfTheRestartingScan) {
    // The fixed seed makes all 500 rounds the same on every run. A failure can then be repeated
    // from its round number.
    std::mt19937 random(4711);
    // The words mix case twins, padded forms, an empty word and a blank-only word. This exercises
    // trimming and case folding together.
    const std::vector<std::string> words = {"a", "A", " a", "b", "B ", "", " ", "c"};
    for (int round = 0; round < 500; ++round) {
        // random() % 12 gives 0 to 11 items, so empty lists and single-item lists occur too.
        std::vector<std::string> items(random() % 12);
        for (auto& item : items) item = words[random() % words.size()];

        std::vector<std::string> fast = items;
        sorting::removeDuplicates(fast);

        EXPECT_EQ(fast, restartingScan(items)) << "round " << round;
    }
}

// 40000 lines is more than 32767, the largest signed 16-bit value. A line count or index held in
// 16 bits would wrap here.
TEST(SortBlock, SortsEveryLineBeyond32767) {
    std::string selection;
    const int lines = 40000;
    // The numbers count down from 140000 to 100001, so the input is in reverse order. Every number
    // has six digits, which makes text order the same as numeric order.
    for (int i = lines; i > 0; --i) selection += std::to_string(100000 + i) + "\r\n";
    // Dropping the final "\r\n" keeps an empty line from sorting to the front.
    selection.resize(selection.size() - 2);
    CaseFoldCollation collation;

    const auto sorted = sorting::splitLines(sorting::sortBlock(selection, false, collation));

    ASSERT_EQ(sorted.size(), static_cast<std::size_t>(lines));
    EXPECT_EQ(sorted.front(), "100001");
    EXPECT_EQ(sorted.back(), "140000");
}

class SortingCommand : public EditingFixture {};

TEST_F(SortingCommand, ReplacesTheSelectionAndPutsTheCaretAtItsStart) {
    // show selects 7 characters from offset 8, the length of "vorher\r\n".
    show("vorher\r\nc\r\nb\r\na\r\nnachher\r\n", 8, 7); // "c\r\nb\r\na"

    // Index 0 sorts without merging duplicates.
    editing.sorting().PulOrdne_Click(0);

    EXPECT_EQ(text(), "vorher\r\na\r\nb\r\nc\r\nnachher\r\n");
    // The selection collapses to a caret at offset 8, where the sorted block now starts.
    EXPECT_EQ(selStart(), 8);
    EXPECT_EQ(selLength(), 0);
    EXPECT_TRUE(state.modified);
    EXPECT_EQ(t.pointer.pointer, Pointer::Default);
}

TEST_F(SortingCommand, IndexOneRemovesDuplicates) {
    // All 9 characters are marked, including the final line end, so the lines are "b", "a", "B"
    // and an empty one. Sorted this gives "", "a", "b", "B". Then "b" is dropped as the earlier
    // twin, leaving "\r\na\r\nB".
    show("b\r\na\r\nB\r\n", 0, 9);

    editing.sorting().PulOrdne_Click(1);

    EXPECT_EQ(text(), "\r\na\r\nB");
}

TEST_F(SortingCommand, NothingMarkedKeepsTheTextButSetsTheFlag) {
    // Only a caret at 3 is set here, with no selection.
    show("x\r\ny\r\n", 3);

    editing.sorting().PulOrdne_Click(0);

    EXPECT_EQ(text(), "x\r\ny\r\n");
    EXPECT_TRUE(state.modified);
}

TEST_F(SortingCommand, NoteThatCouldNotBeLoadedStaysUntouched) {
    show("b\r\na", 0, 4);
    // With noteLoaded false the command changes nothing, not even the modified flag.
    state.noteLoaded = false;

    editing.sorting().PulOrdne_Click(0);

    EXPECT_EQ(text(), "b\r\na");
    EXPECT_FALSE(state.modified);
}

} // namespace
} // namespace zettlix::test
