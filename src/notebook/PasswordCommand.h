// The menu command "Mit Kenn&wort schützen..." / "Kenn&wort ändern..." of the main window.
#pragma once

#include "notebook/NoteStore.h"
#include "runtime/Context.h"
#include "runtime/MainState.h"

namespace zettlix {

// Asks for the note password of the current note and marks the note, so that the next
// SaveNote writes it enciphered, or in clear when the answer was empty or cancelled. Does
// nothing for note 1, in a read-only run and while no note is loaded.
void PulKennwortEingeben_Click(Context& ctx, MainState& state, NoteStore& store);

} // namespace zettlix
