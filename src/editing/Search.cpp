// Search across the notes of the notebook.
#include "editing/Search.h"

#include <string>

#include "runtime/ErrorReport.h"
#include "support/Cp1252.h"
#include "support/Zivi.h"

namespace zettlix {
namespace {

using namespace zettlix::literals;

const std::string kTitle = "Notiz suchen";

std::int32_t findIn(const std::string& text, const std::string& lowerPattern) {
    return Zivi::QInstr2(1, cp1252::lower(text), lowerPattern);
}

} // namespace

Search::Search(Context& ctx, MainState& state, MainView& view, EditingHost& host)
    : m_ctx(ctx), m_state(state), m_view(view), m_host(host) {}

void Search::PulSuche_Click() {
    InputRequest request;
    request.title = kTitle;
    request.prompt = "Bitte einen Suchtext eingeben.\r\rAls Platzhalter ist »?« erlaubt.\r\r"
                     "Groß-/Kleinschrift wird ignoriert."_cp;
    request.defaultText = m_state.searchText;
    const auto answer = m_ctx.prompts.input(request);
    if (!answer || answer->empty()) return;
    m_state.searchText = *answer;
    mnuSucheWdhg_Click();
}

void Search::mnuSucheWdhg_Click() {
    if (m_state.searchText.empty()) return;
    m_view.setStatus("Suche Text...");
    // Changes that could not be saved would be lost by switching or reloading the note, so
    // then only the note in the editor is searched.
    const bool mayLeave = m_host.leaveNote();
    const std::string pattern = cp1252::lower(m_state.searchText);
    NoteEditor& editor = m_view.editor();
    editor.setFocus();

    const int s = editor.selStart();
    if (s + 2 <= static_cast<int>(editor.text().size())) editor.setSelStart(s + 1);
    const int p = editor.selStart();
    const std::string text = editor.text();
    const std::int32_t k =
        findIn(text.substr(std::min<std::size_t>(static_cast<std::size_t>(p), text.size())),
               pattern);
    if (k > 0) {
        found(p + k);
        return;
    }

    if (mayLeave) {
        // The walk keeps its own count: a protected note that stays locked sends the main
        // window to note 1, and the walk must go on from the note it reached, not from there.
        int note = m_state.currentNote;
        for (int step = 0; step < kNotes; ++step) {
            note = note % kNotes + 1;
            m_host.OptNotiz_Click(note);
            if (m_state.currentNote != note || !m_state.noteLoaded) continue;
            const std::int32_t hit = findIn(m_view.editor().text(), pattern);
            if (hit > 0) {
                found(hit);
                return;
            }
        }
    }

    m_view.editor().setSelStart(0);
    const std::int32_t hit = findIn(m_view.editor().text(), pattern);
    if (hit > 0) {
        found(hit);
        return;
    }
    notFound(mayLeave);
}

void Search::found(int position) {
    m_view.setStatus("Bereit");
    NoteEditor& editor = m_view.editor();
    editor.setSelStart(position - 1);
    editor.setSelLength(static_cast<int>(m_state.searchText.size()));
}

void Search::notFound(bool reload) {
    if (reload) m_host.LoadNote();
    m_view.setStatus("Bereit");
    Z_Alles::PlaySystemSound(m_ctx, "#SystemExclamation");
    MessageRequest request;
    request.title = kTitle;
    request.text = "»"_cp + m_state.searchText + "« nicht gefunden."_cp;
    request.icon = Icon::Exclamation;
    request.buttons = Buttons::Ok;
    m_ctx.prompts.message(request);
}

} // namespace zettlix
