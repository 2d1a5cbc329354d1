// Find and Find again across the notes of the open notebook, with "?" as a one-character
// wildcard and case ignored.
#pragma once

#include <cstdint>

#include "editing/EditingHost.h"
#include "runtime/Context.h"
#include "runtime/MainState.h"
#include "runtime/MainView.h"

namespace zettlix {

class Search {
public:
    static constexpr int kNotes = 50;

    Search(Context& ctx, MainState& state, MainView& view, EditingHost& host);

    void PulSuche_Click();     // asks for the search text, then searches
    void mnuSucheWdhg_Click(); // searches again from the caret

private:
    // The 1-based position of the next hit in the note then shown, or 0 when there is none.
    std::int32_t searchFromCaret();
    // Marks the hit at the 1-based position of the note now shown.
    void found(int position);
    void notFound();

    Context& m_ctx;
    MainState& m_state;
    MainView& m_view;
    EditingHost& m_host;
};

} // namespace zettlix
