// The note password menu command.
#include "notebook/PasswordCommand.h"

#include "notebook/Crypto.h"

namespace zettlix {

void PulKennwortEingeben_Click(Context& ctx, MainState& state, NoteStore& store) {
    // The menu entry is disabled in these cases; a shortcut or a stale menu must not get past.
    if (state.currentNote < 2 || state.readOnly || !state.noteLoaded) return;
    Crypto::AskNotePassword(ctx, state.notePassword);
    if (state.notePassword.empty()) store.cryptoSession().forget();
    state.modified = true;
    // Protection adds to the note file, so the editor's limit follows the password.
    store.applyTextLimit();
}

} // namespace zettlix
