// Replacing the marked part of an edit field.
#include "editing/InsertAtCaret.h"

#include <algorithm>

namespace zettlix {

void InsertAtCaret(EditField& Field, const std::string& Insert) {
    const std::string text = Field.text();
    // A mark reported beyond the text (a field changed behind our back) is cut to the text,
    // so nothing of it is lost or duplicated.
    const std::size_t start = std::min<std::size_t>(std::max(Field.selStart(), 0), text.size());
    const std::size_t length =
        std::min<std::size_t>(std::max(Field.selLength(), 0), text.size() - start);
    Field.setText(text.substr(0, start) + Insert + text.substr(start + length));
    Field.setSelStart(static_cast<int>(start + Insert.size()));
    Field.setFocus();
}

} // namespace zettlix
