// Sorting the marked lines of the note editor (`PulOrdne_Click`), optionally removing repeated
// lines, with the order given by a collation behind a small interface.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "editing/EditingHost.h"
#include "runtime/Context.h"
#include "runtime/MainState.h"
#include "runtime/MainView.h"

namespace zettlix {

// The user's collation, ignoring case. Lines that compare equal keep the order in which they
// stood in the selection, so of two lines that differ only in case the later one comes last
// and is the one that survives duplicate removal.
class LineCollation {
public:
    virtual ~LineCollation() = default;
    // Below 0, 0 or above 0 as a sorts before, equal to or after b (Windows-1252 text).
    virtual int compare(std::string_view a, std::string_view b) const = 0;
    // Stable sort by compare; implementations may precompute keys for speed.
    virtual void sortLines(std::vector<std::string>& lines) const;
};

// A deterministic order for tests and for a platform without collation: the Windows-1252
// lower-case table, then byte values.
class CaseFoldCollation final : public LineCollation {
public:
    int compare(std::string_view a, std::string_view b) const override;
    void sortLines(std::vector<std::string>& lines) const override;
};

namespace sorting {

// The marked text split into lines at CR or CR LF, after a CR LF was appended: a text that
// ends with a line end gives a last empty line, and a lone LF stays inside its line.
std::vector<std::string> splitLines(std::string_view selText);

// Trims blanks off every line, then keeps of each run of neighbours that are equal ignoring
// case only the last one. This is the result of the scan that restarts at the first line
// after every removal, in one pass.
void removeDuplicates(std::vector<std::string>& lines);

// The lines joined by CR LF, without a line end after the last.
std::string joinLines(const std::vector<std::string>& lines);

// The whole command on a text: split, sort, optionally remove duplicates, join.
std::string sortBlock(std::string_view selText, bool dropDuplicates,
                      const LineCollation& collation);

} // namespace sorting

class Sorting {
public:
    Sorting(Context& ctx, MainState& state, MainView& view, const LineCollation& collation);

    // Index 0 sorts, 1 sorts and removes duplicates.
    void PulOrdne_Click(int index);

private:
    Context& m_ctx;
    MainState& m_state;
    MainView& m_view;
    const LineCollation& m_collation;
};

} // namespace zettlix
