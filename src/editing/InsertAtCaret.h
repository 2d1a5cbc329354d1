// Replacing the marked part of an edit field, shared by paste, date and time insertion, the
// special characters and the calculator's help list.
#pragma once

#include <string>

#include "editing/EditField.h"

namespace zettlix {

// Replaces the marked text of Field by Insert (with nothing marked Insert goes in at the caret),
// puts the caret behind the inserted text with nothing marked, and focuses Field.
void InsertAtCaret(EditField& Field, const std::string& Insert);

} // namespace zettlix
