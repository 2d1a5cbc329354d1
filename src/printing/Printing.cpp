// Printing a note: the question for a marked part, the page loop with header lines and status
// texts, the error reports, and the printer set-up.
#include "printing/Printing.h"

#include <algorithm>
#include <system_error>

#include "printing/Z_TextAnDrucker.h"
#include "runtime/ErrorReport.h"
#include "runtime/FileSystem.h"
#include "runtime/RunError.h"
#include "runtime/Utilities.h"
#include "support/Cp1252.h"

namespace zettlix {
using namespace zettlix::literals;

namespace {

// Only spaces are stripped, not tabs; an empty or all-blank caption gives an empty string, so "
// Einkauf " becomes "Einkauf".
std::string trimBlanks(std::string_view s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(' ');
    return std::string(s.substr(first, last - first + 1));
}

// Pads only numbers below 10, so 5 gives "05" and 12 stays "12"; the result names the document, as
// in "<notebook> Notiz 05".
std::string twoDigitNote(int note) {
    return (note < 10 ? "0" : "") + std::to_string(note);
}

} // namespace

Printing::Printing(Context& ctx, MainState& state, MainView& view, PrinterSystem& printers)
    : m_ctx(ctx), m_state(state), m_view(view), m_printers(printers) {}

// What BezInfo shows above the editor: the note's header without the "&" of accelerators.
std::string Printing::noteHeader() const {
    // The caption is trimmed first and then loses every "&", so " &Einkauf " becomes "Einkauf".
    return Z_Alles::ReplaceAll(trimBlanks(m_view.slotCaption(m_state.currentNote)), "&", "");
}

// Runs in order: the question about a marked part, the target, the printer, a small top margin,
// one pass of the loop per page, then finish, which is reached even after an Abort so the job is
// closed.
void Printing::PulDrucken_Click() {
    NoteEditor& editor = m_view.editor();
    std::string text = editor.text();
    const int selStart = editor.selStart();
    const int selLength = editor.selLength();
    // The question comes only when more than 3 characters are marked; its default button 2 is No,
    // so Enter prints the whole note.
    if (selLength > 3) {
        Z_Alles::PlaySystemSound(m_ctx, "#SystemQuestion");
        MessageRequest request;
        request.title = "Notiz drucken";
        request.text = "Möchten Sie nur den markierten Textteil drucken?"_cp;
        request.buttons = Buttons::YesNo;
        request.icon = Icon::Question;
        request.defaultButton = 2;
        if (m_ctx.prompts.message(request) == Answer::Yes) {
            // The start is clamped to the text's size so that substr cannot throw; substr itself
            // cuts a length that runs past the end.
            const auto start = std::min<std::size_t>(static_cast<std::size_t>(selStart),
                                                     text.size());
            text = text.substr(start, static_cast<std::size_t>(selLength));
        }
    }

    constexpr std::string_view context = "Es ist ein Fehler beim Drucken aufgetreten.";
    const FontSpec editorFont = editor.font();
    const std::string header = noteHeader();
    const std::string document =
        m_state.notebookName + " Notiz " + twoDigitNote(m_state.currentNote);
    std::optional<PrintTarget> where;
    // The target may ask whether a chosen file is to be overwritten; a No, or a failure that
    // leaves it unset, ends the command before any printer is started.
    Z_Alles::runWithReport(m_ctx, context, {[&] { where = target(document); }});
    if (!where) return;

    HourglassGuard hourglass(m_ctx.pointer);
    PrinterSurface* printer = nullptr;
    auto result = Z_Alles::runWithReport(m_ctx, context, {
        [&] { printer = &m_printers.begin(document, *where); },
    });
    // Without a printer there is nothing to go on with, whatever the answer was.
    if (!printer) return;
    // ScaleLeft -1.5 puts CurrentX 0 1.5 cm inside the printable area's left edge, which is where
    // the header lines and the text start.
    result = Z_Alles::runWithReport(m_ctx, context, {
        [&] { printer->setScaleLeft(-1.5); },
        [&] {
            // A blank line in a 1-point font moves CurrentY down by one tiny line height, so the
            // first header does not sit right at the top edge.
            FontSpec tiny = printer->font();
            tiny.size = 1;
            printer->setFont(tiny);
            printer->print(" ", true);
        },
        [&] { printer->setFont(editorFont); },
    });

    int page = 1;
    // The loop ends when the user chose Abort in an error report, or when TextAnDrucker has left
    // nothing over.
    while (result != Z_Alles::RunResult::Aborted && !text.empty()) {
        const std::size_t before = text.size();
        result = Z_Alles::runWithReport(m_ctx, context, {
            [&] { m_view.setStatus("Drucke gerade Seite " + std::to_string(page) + " ..."); },
            [&] {
                FontSpec large = editorFont;
                // The header line is 2 points larger than the editor's font, e.g. 10 gives 12.
                large.size = editorFont.size + 2;
                printer->setFont(large);
                printer->setCurrentX(0);
                const std::string date =
                    Z_Alles::formatDatePattern(m_ctx.clock.today(),
                                               m_ctx.regional.shortDatePattern);
                // The line reads "<header> vom <short date> , Seite 2" and ends with a line end,
                // so the text starts below it.
                printer->print(header + " vom " + date + " , Seite " + std::to_string(page),
                               true);
            },
            [&] {
                printer->setFont(editorFont);
                printer->setCurrentX(0);
                // An empty line in the editor's font separates the header from the text.
                printer->print({}, true);
            },
            [&] { text = Z_TextAnDrucker::TextAnDrucker(m_ctx, *printer, text, 0); },
            [&] { printer->endDoc(); },
        });
        ++page;
        // Each page takes something off the text; should a failure skip that, stop rather than
        // print the same page for ever.
        if (text.size() >= before) break;
    }

    int pages = 0;
    // A failure here is skipped and leaves pages at 0, so no message about a file follows.
    Z_Alles::runSkippingFailures({[&] { pages = m_printers.finish(); }});
    m_view.setStatus("Bereit");
    // Only a file that got at least one page is reported; the "no printer" sentence is added only
    // when the file was not chosen in the set-up.
    if (where->file && pages > 0) {
        MessageRequest request;
        request.title = "Notiz drucken";
        request.text = (m_chosen.file ? std::string() : "Es ist kein Drucker eingerichtet. "_cp) +
                       "Die Seiten wurden in die Datei"_cp + "\r\n»"_cp +
                       cp1252::fromUtf8(where->file->string()) + "«\r\ngedruckt."_cp;
        request.buttons = Buttons::Ok;
        request.icon = Icon::Information;
        m_ctx.prompts.message(request);
    }
}

// A chosen file is used as it is when nothing lies at its path, and otherwise only after a Yes.
std::optional<PrintTarget> Printing::target(const std::string& document) {
    namespace fs = std::filesystem;
    if (m_chosen.file) {
        std::error_code ec;
        // symlink_status sees a dangling link as something that is there, and an error in the
        // check also leads to the question, not straight to the file.
        if (fs::symlink_status(*m_chosen.file, ec).type() == fs::file_type::not_found) {
            return m_chosen;
        }
        Z_Alles::PlaySystemSound(m_ctx, "#SystemQuestion");
        MessageRequest question;
        question.title = "Notiz drucken";
        question.text = "Die Datei »"_cp + cp1252::fromUtf8(m_chosen.file->string()) +
                        "« besteht bereits.\r\n\r\nSoll sie überschrieben werden?"_cp;
        question.buttons = Buttons::YesNo;
        question.icon = Icon::Exclamation;
        question.defaultButton = 2;
        if (m_ctx.prompts.message(question) != Answer::Yes) return std::nullopt;
        return m_chosen;
    }
    // An empty target means the default printer.
    if (m_printers.hasPrinter()) return PrintTarget{};
    const fs::path folder = m_printers.pdfFolder();
    std::error_code ec;
    // Errors in creating the folder are ignored here.
    fs::create_directories(folder, ec);
    return PrintTarget{pdfFileFor(folder, document)};
}

void Printing::PulDruckerEinrichten_Click() {
    if (!m_printers.hasPrinter()) {
        // The set-up could only choose a file, which every print command then rewrote: without
        // a printer each print command gets a file of its own instead.
        MessageRequest message;
        message.title = "Druckereinrichtung";
        message.text = "Es ist kein Drucker eingerichtet.\r\n\r\n"
                       "Beim Drucken kommen die Seiten in eine neue PDF-Datei im Ordner\r\n»"_cp +
                       cp1252::fromUtf8(m_printers.pdfFolder().string()) + "«."_cp;
        message.buttons = Buttons::Ok;
        message.icon = Icon::Information;
        m_ctx.prompts.message(message);
        return;
    }
    // A cancelled dialog leaves the earlier choice in place; a failure is skipped without a
    // report.
    Z_Alles::runSkippingFailures({[&] {
        if (auto chosen = m_printers.setUp()) m_chosen = *chosen;
    }});
}

// With the name "Notizen Notiz 05" the first try is "Notizen Notiz 05.pdf", then "Notizen Notiz 05
// (2).pdf", and so on, each passed through fs_util::fileNameFor.
std::filesystem::path pdfFileFor(const std::filesystem::path& folder, const std::string& name) {
    std::filesystem::path candidate;
    for (int n = 1;; ++n) {
        const std::string suffix = n == 1 ? std::string() : " (" + std::to_string(n) + ")";
        candidate = folder / fs_util::fileNameFor(name + suffix + ".pdf");
        std::error_code ec;
        if (!std::filesystem::exists(std::filesystem::symlink_status(candidate, ec))) {
            return candidate;
        }
        // After 9999 taken names the search stops with RunError 58.
        if (n >= 9999) throw RunError(58); // never over a file that is there

    }
}

} // namespace zettlix
