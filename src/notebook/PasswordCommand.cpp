// The note password menu command.
#include "notebook/PasswordCommand.h"

#include "notebook/Crypto.h"
#include "runtime/ErrorReport.h"
#include "support/Cp1252.h"

namespace zettlix {
namespace {

using namespace zettlix::literals;

// A new password is typed blind: a second entry that must match keeps a typo from locking the
// note for good.
bool confirmedTwice(Context& ctx, const std::string& password) {
    InputRequest request;
    request.title = "Notiz schützen"_cp;
    request.prompt = "Bitte das Kennwort zur Bestätigung noch einmal eingeben:"_cp;
    request.masked = true;
    auto again = ctx.prompts.input(request);
    // Cancel leaves everything as it was, without a word.
    if (!again) return false;
    const bool same = *again == password;
    Crypto::replaceSecret(*again, "");
    if (same) return true;
    Z_Alles::PlaySystemSound(ctx, "#SystemExclamation");
    MessageRequest message;
    message.title = "Notiz schützen"_cp;
    message.text = "Die beiden Eingaben stimmen nicht überein.\r\n\r\n"_cp
                   "Das Kennwort wurde nicht geändert."_cp;
    message.buttons = Buttons::Ok;
    message.icon = Icon::Exclamation;
    ctx.prompts.message(message);
    return false;
}

} // namespace

void PulKennwortEingeben_Click(Context& ctx, MainState& state, NoteStore& store) {
    // The menu entry is disabled in these cases; a shortcut or a stale menu must not get past.
    if (state.currentNote < 2 || state.readOnly || !state.noteLoaded) return;
    std::string answer = state.notePassword;
    Crypto::AskNotePassword(ctx, answer);
    // An empty answer or Cancel removes the protection at once; the current password kept as
    // it was needs no second entry.
    const bool changed = !answer.empty() && answer != state.notePassword;
    if (changed && !confirmedTwice(ctx, answer)) {
        Crypto::replaceSecret(answer, "");
        return;
    }
    Crypto::replaceSecret(state.notePassword, answer);
    Crypto::replaceSecret(answer, "");
    if (state.notePassword.empty()) store.cryptoSession().forget();
    state.modified = true;
    // Protection adds to the note file, so the editor's limit follows the password.
    store.applyTextLimit();
}

} // namespace zettlix
