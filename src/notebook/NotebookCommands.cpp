// The notebook and note commands of the main window.
#include "notebook/NotebookCommands.h"

#include <system_error>

#include "runtime/ConfigStore.h"
#include "runtime/ErrorReport.h"
#include "runtime/FileSystem.h"
#include "runtime/RunError.h"
#include "runtime/Utilities.h"
#include "support/Cp1252.h"
#include "support/LineEnds.h"

namespace zettlix {
namespace fs = std::filesystem;
using namespace zettlix::literals;

namespace {

constexpr int kNotes = 50;

// The two characters after ".t" or ".p" name a note: "01" to "50".
bool isNoteCode(std::string_view code) {
    if (code.size() != 2 || code[0] < '0' || code[0] > '9' || code[1] < '0' || code[1] > '9') {
        return false;
    }
    const int note = (code[0] - '0') * 10 + (code[1] - '0');
    return note >= 1 && note <= kNotes;
}

// A path as text for a message.
std::string shown(const fs::path& path) {
    return cp1252::fromUtf8(path.native());
}

} // namespace

NotebookCommands::NotebookCommands(Context& ctx, MainState& state, MainView& view,
                                   NoteStore& store, NotebookCommandsHost& host,
                                   FileDialogs& dialogs)
    : m_ctx(ctx), m_state(state), m_view(view), m_store(store), m_host(host),
      m_dialogs(dialogs) {}

bool NotebookCommands::leaveNotebook() {
    if (!m_store.leaveNote()) return false;
    Z_Alles::runSkippingFailures({[&] { m_host.SaveLastState(); }});
    return true;
}

void NotebookCommands::mnuNBanlegen_Click() {
    // The entry is disabled in a read-only run; a shortcut must not get past that.
    if (m_state.readOnly) return;
    if (!leaveNotebook()) return;
    const auto chosen = m_dialogs.chooseNotebook(NotebookDialogMode::Create, {});
    if (!chosen) return;
    // An empty name would leave files named ".inf" and ".t01" behind.
    const std::string name = Z_Alles::SplitPath(*chosen, 1);
    if (name.empty()) return;
    m_state.notebookName = name;
    deleteNotebookFiles(name);
    Z_Alles::runSkippingFailures({[&] { m_store.OpenNotebook(); }});
}

void NotebookCommands::mnuNBoeffnen_Click() {
    if (!leaveNotebook()) return;
    const auto chosen = m_dialogs.chooseNotebook(NotebookDialogMode::Open,
                                                 Z_Alles::SplitPath(m_state.notebookName, 1));
    if (!chosen) return;
    const std::string name = Z_Alles::SplitPath(*chosen, 1);
    if (name.empty()) return;
    m_state.notebookName = name;
    Z_Alles::runSkippingFailures({[&] { m_store.OpenNotebook(); }});
}

void NotebookCommands::mnuNBbeschreiben_Click() {
    if (m_state.readOnly) return;
    Z_Alles::runSkippingFailures({
        [&] {
            InputRequest request;
            request.title = "Beschreibung";
            request.prompt = "Geben Sie bitte eine Beschreibung für den Notizblock »"_cp +
                             m_state.notebookName + "« ein."_cp;
            request.defaultText = m_state.description;
            const auto answer = m_ctx.prompts.input(request);
            if (answer && !answer->empty()) m_state.description = *answer;
        },
        [&] { m_store.SaveDescription(); },
        [&] { m_store.UpdateCaption(); },
    });
}

void NotebookCommands::deleteNotebookFiles(const std::string& notebookName) {
    const fs::path dir = Z_Alles::ProgramDir(m_ctx);
    // The name as its files spell it ("/" becomes "_"); it is compared literally, never as a
    // pattern, so "A[1]" or "A*" only ever meet their own files.
    const std::string prefix = fs_util::nameFromFile(fs_util::fileNameFor(notebookName));
    const fs::path notebookFile = fs_util::fileNameFor(notebookName + ".inf");
    std::vector<fs::path> doomed;
    std::error_code ec;
    fs::directory_iterator it(dir, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        std::error_code typeEc;
        // Only files (or links, which are removed themselves) directly in the program
        // directory; a directory of a matching name stays.
        const auto type = it->symlink_status(typeEc).type();
        if (typeEc || (type != fs::file_type::regular && type != fs::file_type::symlink)) {
            continue;
        }
        const fs::path name = it->path().filename();
        const std::string text = fs_util::nameFromFile(name);
        const bool isNotebookFile = fs_util::sameNameIgnoringCase(name, notebookFile);
        const bool isNoteOrLegacy =
            (fs_util::matchesPattern(name, prefix, ".t??") ||
             fs_util::matchesPattern(name, prefix, ".p??")) &&
            text.size() >= 2 && isNoteCode(std::string_view(text).substr(text.size() - 2));
        if (isNotebookFile || isNoteOrLegacy) doomed.push_back(it->path());
    }
    for (const fs::path& file : doomed) {
        std::error_code removeEc;
        fs::remove(file, removeEc);
    }
}

void NotebookCommands::PulLoeschen_Click() {
    if (m_state.readOnly) return;
    const int note = m_state.currentNote;
    if (note < 1 || note > kNotes) return;

    MessageRequest question;
    question.title = "Notiz löschen"_cp;
    question.text = "Soll die Notiz »"_cp + m_view.slotCaption(note) +
                    "« wirklich gelöscht werden?"_cp;
    question.buttons = Buttons::YesNo;
    question.icon = Icon::Exclamation;
    question.defaultButton = 1;
    Z_Alles::PlaySystemSound(m_ctx, "#SystemQuestion");
    if (m_ctx.prompts.message(question) != Answer::Yes) return;

    const fs::path dir = Z_Alles::ProgramDir(m_ctx);
    const std::string code = twoDigits(note);
    const fs::path legacy = fs_util::resolveIgnoringCase(
        dir / fs_util::fileNameFor(m_state.notebookName + ".p" + code));
    const fs::path noteFile = m_store.noteFile(note);
    // The empty property file makes the next opening reset the note's header, font and caret.
    bool emptied = false;
    const auto result = Z_Alles::runWithReport(
        m_ctx, "Es ist ein Fehler beim Löschen der Notiz aufgetreten."_cp,
        {[&] {
             if (auto failed = fs_util::atomicReplace(legacy, {})) {
                 throw runErrorFromErrorCode(failed, legacy);
             }
         },
         [&] {
             if (auto failed = fs_util::atomicReplace(noteFile, {})) {
                 throw runErrorFromErrorCode(failed, noteFile);
             }
             emptied = true;
         }});
    // Reloading a note file that could not be emptied would bring its text back under an
    // empty header, as if it had been deleted.
    if (result == Z_Alles::RunResult::Aborted || !emptied) return;

    Z_Alles::runSkippingFailures({
        [&] { m_store.LoadNote(); },
        [&] {
            m_view.setSlotCaption(note, {});
            m_view.setInfo({});
        },
        [&] {
            // The next SaveNote removes the empty note file and stores the empty header.
            m_state.modified = true;
            m_view.editor().setFocus();
        },
    });
}

void NotebookCommands::PulUmbennen_Click() {
    if (m_state.readOnly) return;
    const int note = m_state.currentNote;
    if (note < 1 || note > kNotes) return;
    // A note that could not be loaded is never saved, so its new name would be lost.
    if (!m_state.noteLoaded) return;

    InputRequest request;
    request.title = "Notiz umbennen";
    request.prompt = "Wie soll die Notiz Nr."_cp + std::to_string(note) + " ab jetzt heißen?"_cp;
    request.defaultText = m_view.slotCaption(note);
    const Rect window = m_view.windowRect();
    request.position = ScreenPoint{window.left + 2000, window.top + 3000};
    const auto answer = m_ctx.prompts.input(request);
    if (!answer || answer->empty()) return;

    m_view.setSlotCaption(note, *answer);
    // Shown as a load shows the header: without the "&" of an access key.
    m_view.setInfo(Z_Alles::ReplaceAll(*answer, "&", ""));
    m_state.modified = true;
    m_view.startSlotMarkTimer();
}

void NotebookCommands::mnuSpeichernAls_Click() {
    if (m_state.readOnly) return;
    SaveFileRequest request;
    request.title = "Notiz speichern als";
    request.filters = {{"Texte", "*.txt"}, {"Alles", "*.*"}};
    request.initialDirectory = Z_Alles::ProgramDir(m_ctx);
    request.fileName = "notiz.txt";
    const auto chosen = m_dialogs.chooseExportPath(request);
    // The dialog may have changed the current directory.
    Z_Alles::ChangeToProgramDir(m_ctx);
    if (!chosen || chosen->empty()) return;
    const fs::path file = *chosen;

    std::error_code ec;
    if (fs::symlink_status(file, ec).type() != fs::file_type::not_found && !ec) {
        Z_Alles::PlaySystemSound(m_ctx, "#SystemQuestion");
        MessageRequest question;
        question.title = "Datei speichern unter";
        question.text = "Soll die Datei »"_cp + shown(file) + "« überschrieben werden?"_cp;
        question.buttons = Buttons::OkCancel;
        question.icon = Icon::Question;
        if (m_ctx.prompts.message(question) != Answer::Ok) return;
    }

    // The text as shown in the editor: a protected note is written in clear.
    const std::string bytes = toCrLf(m_view.editor().text());
    HourglassGuard hourglass(m_ctx.pointer);
    Z_Alles::runWithReport(m_ctx, "Es ist ein Fehler beim Speichern der Datei aufgetreten.", {[&] {
                               if (auto failed = fs_util::atomicReplace(file, bytes)) {
                                   throw runErrorFromErrorCode(failed, file);
                               }
                           }});
    Z_Alles::ChangeToProgramDir(m_ctx);
}

} // namespace zettlix
