// Moving notes between disk and editor, opening a notebook, converting its legacy files and
// keeping its description.
#include "notebook/NoteStore.h"

#include <charconv>
#include <cstdio>
#include <system_error>

#include "notebook/Crypto.h"
#include "notebook/Rescue.h"
#include "runtime/ConfigStore.h"
#include "runtime/ErrorReport.h"
#include "runtime/FileSystem.h"
#include "runtime/RunError.h"
#include "runtime/Utilities.h"
#include "support/Cp1252.h"

namespace zettlix {
namespace fs = std::filesystem;
using namespace zettlix::literals;
using Z_Alles::IniRead;
using Z_Alles::IniWrite;

namespace {

constexpr int kNotes = 50;

// Ending anyway rescues the changes (see rescueNote).
std::string quitAnyway() {
    return "\r\n\r\nTrotzdem beenden? Die Änderungen kommen dann in eine Rettungsdatei; beim "
           "nächsten Start sagt Zettlix, wo sie liegt."_cp;
}

std::string section(int note) {
    return "Note" + twoDigits(note);
}

// Trim of the Windows program: blanks only.
std::string trimBlanks(std::string_view s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(' ');
    return std::string(s.substr(first, last - first + 1));
}

bool isLineSpace(char c) {
    return c == ' ' || c == '\r' || c == '\n';
}

std::string trimTrailingLineSpace(std::string s) {
    while (!s.empty() && isLineSpace(s.back())) s.pop_back();
    return s;
}

bool onlyLineSpace(std::string_view s) {
    for (char c : s) {
        if (!isLineSpace(c)) return false;
    }
    return true;
}

std::string boolText(bool value) {
    return value ? "True" : "False";
}

// The first line of a file and where the line after it starts; CR LF, CR or LF end a line.
std::pair<std::string_view, std::size_t> firstLine(std::string_view bytes) {
    const auto end = bytes.find_first_of("\r\n");
    if (end == std::string_view::npos) return {bytes, bytes.size()};
    std::size_t next = end + 1;
    if (bytes[end] == '\r' && next < bytes.size() && bytes[next] == '\n') ++next;
    return {bytes.substr(0, end), next};
}

std::vector<std::string_view> lines(std::string_view bytes) {
    std::vector<std::string_view> out;
    while (!bytes.empty()) {
        auto [line, next] = firstLine(bytes);
        out.push_back(line);
        bytes.remove_prefix(next);
    }
    return out;
}

// A notebook file with no write permission at all is the Windows read-only attribute: the
// profile functions leave it alone, so nothing may be moved into it.
bool notebookFileWritable(const fs::path& file) {
    std::error_code ec;
    const fs::path real = fs_util::resolveIgnoringCase(file);
    const auto status = fs::status(real, ec);
    if (ec || !fs::exists(status)) return true;
    const auto writeBits = fs::perms::owner_write | fs::perms::group_write |
                           fs::perms::others_write;
    return (status.permissions() & writeBits) != fs::perms::none;
}

// The description of an older notebook: a plain-text notebook file whose first line is ".."
// followed by the description.
std::optional<std::string> legacyDescription(const fs::path& file) {
    const fs::path real = fs_util::resolveIgnoringCase(file);
    if (!Z_Alles::FileExists(real)) return std::nullopt;
    const auto read = fs_util::readWholeFile(real);
    if (!read.ok()) return std::nullopt;
    const auto line = firstLine(read.bytes).first;
    if (line.substr(0, 2) != "..") return std::nullopt;
    return std::string(line.substr(2));
}

// Removes the legacy description line and keeps whatever else the file holds.
void dropFirstLine(const fs::path& file) {
    const fs::path real = fs_util::resolveIgnoringCase(file);
    const auto read = fs_util::readWholeFile(real);
    if (!read.ok()) return;
    const auto [line, next] = firstLine(read.bytes);
    if (line.substr(0, 2) != "..") return;
    (void)fs_util::atomicReplace(real, std::string_view(read.bytes).substr(next));
}

} // namespace

std::string twoDigits(int note) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", note);
    return buf;
}

std::string fontSizeText(const RegionalFormat& regional, float size) {
    // Seven significant digits, as the Windows program printed a single-precision number.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(size));
    std::string text = buf;
    for (char& c : text) {
        if (c == '.') c = regional.decimalSeparator;
    }
    return text;
}

std::optional<float> parseFontSize(const RegionalFormat& regional, std::string_view text) {
    std::string s = trimBlanks(text);
    int separators = 0;
    for (char& c : s) {
        // A file written under another number format still gives its size.
        if (c == regional.decimalSeparator || c == '.' || c == ',') {
            c = '.';
            ++separators;
        }
    }
    if (s.empty() || separators > 1) return std::nullopt;
    float value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    if (!(value > 0.0f) || value > 16384.0f) return std::nullopt;
    return value;
}

std::optional<std::int32_t> parseColor(std::string_view text) {
    const std::string s = trimBlanks(text);
    const char* begin = s.data();
    if (!s.empty() && s.front() == '+') ++begin;
    long long value = 0;
    const auto [end, ec] = std::from_chars(begin, s.data() + s.size(), value);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    if (value < INT32_MIN || value > static_cast<long long>(UINT32_MAX)) return std::nullopt;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

NoteStore::NoteStore(Context& ctx, MainState& state, MainView& view, NotebookHost& host)
    : m_ctx(ctx), m_state(state), m_view(view), m_host(host) {}

fs::path NoteStore::notebookFile() const {
    return Z_Alles::ProgramDir(m_ctx) / fs_util::fileNameFor(m_state.notebookName + ".inf");
}

fs::path NoteStore::noteFile(int note) const {
    const fs::path name = fs_util::fileNameFor(m_state.notebookName + ".t" + twoDigits(note));
    return fs_util::resolveIgnoringCase(Z_Alles::ProgramDir(m_ctx) / name);
}

int NoteStore::noteTextLimit() const {
    return static_cast<int>(kMaxNoteFileBytes - Crypto::lockOverhead(m_state));
}

void NoteStore::applyTextLimit() {
    m_view.editor().setMaxLength(noteTextLimit());
}

// A note that could not be loaded: shown empty and read-only, and never saved over.
void NoteStore::refuseNote() {
    m_state.noteLoaded = false;
    m_state.modified = false;
    m_state.loadedText.clear();
    m_view.editor().setReadOnly(true);
}

void NoteStore::showTooLarge(std::size_t length) {
    MessageRequest request;
    request.title = "Notiz zu umfangreich";
    request.text = "Die gewählte Notiz ist "_cp + std::to_string(length / 1024) +
                   " Kilobyte groß.\r\n\r\n"_cp + "Leider können nur Zettlix bis "_cp +
                   std::to_string(30000 / 1024) + " Kilobyte verarbeitet werden.";
    request.buttons = Buttons::Ok;
    request.icon = Icon::None;
    m_ctx.prompts.message(request);
}

// The whole note file, or false when it could not be read (reported) or is too large (told).
bool NoteStore::readNoteFile(const fs::path& file, std::string& text) {
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    if (!ec && size > kMaxNoteFileBytes) {
        showTooLarge(size);
        return false;
    }
    std::size_t tooLarge = 0;
    const auto result = Z_Alles::runWithReport(
        m_ctx, "Es ist ein Fehler beim Laden der Notiz aufgetreten.", {[&] {
            std::error_code statusEc;
            if (fs::exists(file, statusEc) && !fs::is_regular_file(file, statusEc)) {
                throw RunError(75);
            }
            auto read = fs_util::readWholeFile(file);
            if (!read.ok()) throw runErrorFromErrorCode(read.error, file);
            // The file may have grown since its size was taken.
            if (read.bytes.size() > kMaxNoteFileBytes) tooLarge = read.bytes.size();
            else text = std::move(read.bytes);
        }});
    if (result != Z_Alles::RunResult::Succeeded) return false;
    if (tooLarge > 0) {
        showTooLarge(tooLarge);
        return false;
    }
    return true;
}

void NoteStore::LoadNote() {
    LoadingGuard loading(m_state);
    HourglassGuard hourglass(m_ctx.pointer);
    NoteEditor& editor = m_view.editor();
    editor.setText({});

    const int note = m_state.currentNote;
    if (note < 1 || note > kNotes) {
        refuseNote();
        return;
    }
    const fs::path file = noteFile(note);
    std::string text;
    std::error_code ec;
    // A name that exists but cannot be read is not a missing note: it must not be replaced.
    if (fs::symlink_status(file, ec).type() != fs::file_type::not_found && !ec) {
        std::string raw;
        if (!readNoteFile(file, raw)) {
            refuseNote();
            return;
        }
        auto clear = Crypto::UnlockNote(m_ctx, m_state, m_crypto, noteLocation(note), raw);
        if (!clear) {
            refuseNote();
            // Note 1 cannot be protected; should its file carry the marker anyway, selecting
            // it again would never end.
            if (note != 1) m_host.OptNotiz_Click(1);
            return;
        }
        text = trimTrailingLineSpace(std::move(*clear));
    } else {
        (void)Crypto::UnlockNote(m_ctx, m_state, m_crypto, noteLocation(note), {});
    }

    const fs::path inf = notebookFile();
    const std::string sec = section(note);
    const FontAndColors& memo = m_state.fontMemo;
    const std::string header = IniRead(m_ctx, inf, sec, "Header", "");
    const std::string fontName = IniRead(m_ctx, inf, sec, "FontName", trimBlanks(memo.font.name));
    const std::string fontSize =
        IniRead(m_ctx, inf, sec, "FontSize", fontSizeText(m_ctx.regional, memo.font.size));
    const std::string fontBold = IniRead(m_ctx, inf, sec, "FontBold", boolText(memo.font.bold));
    const std::string foreColor =
        IniRead(m_ctx, inf, sec, "ForeColor", std::to_string(memo.foreColor));
    const std::string backColor =
        IniRead(m_ctx, inf, sec, "BackColor", std::to_string(memo.backColor));
    // A read-only run (a shared installation in use by someone else) writes nothing to the
    // notebook, not even the load stamp: it would create or rewrite the other user's file.
    if (!m_state.readOnly) IniWrite(m_ctx, inf, sec, "Load", m_ctx.clock.now().formatStamp());

    const std::string title = trimBlanks(header);
    m_view.setInfo(Z_Alles::ReplaceAll(title, "&", ""));
    m_view.setSlotCaption(note, title);

    editor.setText({});
    // Only name, size and bold are kept with a note; italic, underline and strikethrough start
    // from the defaults, so one note's style never carries over into the next.
    FontSpec font = memo.font;
    font.name = fontName.empty() ? memo.font.name : fontName;
    font.size = parseFontSize(m_ctx.regional, fontSize).value_or(memo.font.size);
    font.bold = Z_Alles::ParseBoolean(m_ctx.regional, fontBold);
    editor.setFont(font);
    editor.setForeColor(parseColor(foreColor).value_or(memo.foreColor));
    editor.setBackColor(parseColor(backColor).value_or(memo.backColor));
    editor.setSelStart(0);
    // An empty note stays empty: it shows "keine Eingaben" and the caret on its first line.
    editor.setText(text.empty() ? text : text + "\r\n");

    m_state.noteLoaded = true;
    editor.setReadOnly(m_state.readOnly);
    applyTextLimit();
    m_state.modified = false;
    editor.setFocus();
    m_state.loadedText = editor.text();
    m_view.startSlotMarkTimer();
}

Crypto::NoteLocation NoteStore::noteLocation(int note) const {
    return {notebookFile(), section(note)};
}

void NoteStore::writeNoteFile(const fs::path& file, const std::string& bytes, int note,
                              bool locked) {
    // The nonce goes into the notebook file first: should the program stop before the note
    // file is replaced, the nonce kept as the previous one still opens the old file.
    if (locked) Crypto::storeCipherState(m_ctx, m_crypto, noteLocation(note));
    Z_Alles::MakeBackup(m_ctx, file, 1);
    if (auto ec = fs_util::atomicReplace(file, bytes, fs_util::FolderFlush::No)) {
        throw runErrorFromErrorCode(ec, file);
    }
    // Done before the command returns, overlapping the notebook file's flush.
    Z_Alles::FlushFolder(m_ctx, fs_util::replaceFolder(file));
    if (locked) Crypto::noteWritten(m_crypto, noteLocation(note));
    Z_Alles::MakeBackup(m_ctx, file, 0);
}

void NoteStore::writeProperties(int note) {
    const fs::path inf = notebookFile();
    const std::string sec = section(note);
    NoteEditor& editor = m_view.editor();
    const FontSpec font = editor.font();
    IniWrite(m_ctx, inf, sec, "Header", trimBlanks(m_view.slotCaption(note)));
    IniWrite(m_ctx, inf, sec, "FontName", trimBlanks(font.name));
    IniWrite(m_ctx, inf, sec, "FontSize", fontSizeText(m_ctx.regional, font.size));
    IniWrite(m_ctx, inf, sec, "FontBold", boolText(font.bold));
    IniWrite(m_ctx, inf, sec, "ForeColor", std::to_string(editor.foreColor()));
    IniWrite(m_ctx, inf, sec, "BackColor", std::to_string(editor.backColor()));
    IniWrite(m_ctx, inf, sec, "CrsrPos", std::to_string(editor.selStart()));
    IniWrite(m_ctx, inf, sec, "Save", m_ctx.clock.now().formatStamp());
    IniWrite(m_ctx, inf, sec, "Vers", m_state.versionText);
}

void NoteStore::refuseSave(UnsavedReason reason, const std::string& status) {
    m_unsaved = reason;
    Z_Alles::PlaySystemSound(m_ctx, "#SystemExclamation");
    m_view.setStatus(status);
}

bool NoteStore::noteSafeToLeave() const {
    return !m_state.modified || m_state.readOnly || !m_state.noteLoaded;
}

// Why the note cannot be left, as the user is told.
std::string NoteStore::unsavedText() const {
    switch (unsavedReason()) {
    case UnsavedReason::WriteFailed:
        return m_writeError.empty()
                   ? "Die Notiz konnte nicht gespeichert werden."
                   : "Die Notiz konnte nicht gespeichert werden: " + m_writeError + ".";
    case UnsavedReason::TooLarge:
        return "Die Notiz ist zu umfangreich, um gespeichert zu werden. "
               "Kürzen Sie sie bitte."_cp;
    case UnsavedReason::LooksLocked:
        return "Die Notiz beginnt mit »..??« und wurde nicht gespeichert, denn so beginnen "
               "nur Notizen mit Kennwort: sie ließe sich nicht wieder öffnen. Ändern Sie bitte "
               "den Anfang der Notiz."_cp;
    case UnsavedReason::LockFailed:
        return "Die Notiz konnte nicht mit ihrem Kennwort geschützt werden und wurde deshalb "
               "nicht gespeichert."_cp;
    case UnsavedReason::None: break;
    }
    return "Die Notiz konnte nicht gespeichert werden.";
}

bool NoteStore::leaveNote(LeaveFor purpose) {
    Z_Alles::runSkippingFailures({[&] { SaveNote(); }});
    if (noteSafeToLeave()) return true;
    if (purpose == LeaveFor::Shutdown) {
        Z_Alles::runSkippingFailures({[&] { rescueNote(); }});
        return true;
    }

    MessageRequest request;
    request.title = "Notiz nicht gespeichert";
    request.icon = Icon::Exclamation;
    if (purpose == LeaveFor::Quit) {
        request.text = unsavedText() + quitAnyway();
        request.buttons = Buttons::YesNo;
        request.defaultButton = 2;
        Z_Alles::PlaySystemSound(m_ctx, "#SystemQuestion");
        if (m_ctx.prompts.message(request) == Answer::Yes) {
            Z_Alles::runSkippingFailures({[&] { rescueNote(); }});
            return true;
        }
    } else {
        request.text = unsavedText() + "\r\n\r\nDie Notiz bleibt mit Ihren Änderungen "
                                       "geöffnet."_cp;
        request.buttons = Buttons::Ok;
        Z_Alles::PlaySystemSound(m_ctx, "#SystemExclamation");
        m_ctx.prompts.message(request);
    }
    // A click has already moved the option to another slot.
    Z_Alles::runSkippingFailures({
        [&] { m_view.selectSlot(m_state.currentNote); },
        [&] { m_view.editor().setFocus(); },
    });
    return false;
}

// The program ends with the note's changes not on disk: they go into a rescue file. A protected
// note is never put there in clear: only enciphered as its note file would be, which opens
// only when the notebook file keeps the cipher values; otherwise a notice says it was lost.
void NoteStore::rescueNote() {
    const std::string text = m_view.editor().text();
    if (onlyLineSpace(text)) return;
    const int note = m_state.currentNote;
    const std::string& notebook = m_state.notebookName;
    if (m_state.notePassword.empty()) {
        (void)Rescue::write(m_ctx, Rescue::Kind::Text, notebook, note, text);
        return;
    }
    std::string bytes;
    Z_Alles::runSkippingFailures({[&] {
        auto locked = Crypto::LockNote(m_ctx, m_state, m_crypto, noteLocation(note), text);
        if (!locked) return;
        Crypto::storeCipherState(m_ctx, m_crypto, noteLocation(note));
        bytes = std::move(*locked);
    }});
    if (!bytes.empty() && Rescue::write(m_ctx, Rescue::Kind::LockedNote, notebook, note, bytes))
        return;
    (void)Rescue::write(m_ctx, Rescue::Kind::NotRescued, notebook, note, {});
}

bool NoteStore::switchToNote(int index) {
    if (index < 1 || index > kNotes) return false;
    Z_Alles::IniBatch batch(m_ctx); // save and load stamp: one replace of the notebook file
    if (!leaveNote()) return false;
    Z_Alles::runSkippingFailures({
        [&] {
            m_state.currentNote = index;
            m_view.selectSlot(index);
        },
        [&] { LoadNote(); },
        [&] { m_view.startSlotMarkTimer(); },
    });
    return true;
}

void NoteStore::SaveNote() {
    if (!m_state.modified || m_state.readOnly) return;
    // Nothing is saved while a load is under way, nor over a note that could not be loaded.
    if (m_state.loading > 0 || !m_state.noteLoaded) return;
    const int note = m_state.currentNote;
    if (note < 1 || note > kNotes) return;
    HourglassGuard hourglass(m_ctx.pointer);
    Z_Alles::IniBatch batch(m_ctx); // the note's nine properties: one replace

    const std::string clear = m_view.editor().text();
    const bool empty = onlyLineSpace(clear);
    const bool locked = !empty && !m_state.notePassword.empty();
    bool lockFailed = false;
    std::string bytes;
    if (!empty) {
        // A file above the limit, or an unprotected note that starts like a protected one,
        // could never be loaded again. Trailing line ends and blanks are dropped at load
        // anyway; without them the note may still do.
        const auto tooLarge = [](const std::string& b) { return b.size() > kMaxNoteFileBytes; };
        const auto looksLocked = [this](const std::string& b) {
            return m_state.notePassword.empty() && Crypto::isLockedText(b);
        };
        const auto lock = [&](const std::string& text) {
            auto result = Crypto::LockNote(m_ctx, m_state, m_crypto, noteLocation(note), text);
            lockFailed = !result;
            return result ? std::move(*result) : std::string();
        };
        bytes = lock(clear);
        if (!lockFailed && (tooLarge(bytes) || looksLocked(bytes))) {
            bytes = lock(trimTrailingLineSpace(clear));
        }
        // Never written in clear instead.
        if (lockFailed) {
            refuseSave(UnsavedReason::LockFailed,
                       "Kennwortschutz nicht möglich, Notiz nicht gespeichert"_cp);
            return;
        }
        // Kept in the editor instead, with the flag still set.
        if (tooLarge(bytes)) {
            refuseSave(UnsavedReason::TooLarge, "Notiz zu umfangreich, nicht gespeichert"_cp);
            return;
        }
        if (looksLocked(bytes)) {
            refuseSave(UnsavedReason::LooksLocked,
                       "Notiz beginnt mit »..??«, nicht gespeichert"_cp);
            return;
        }
    }

    const fs::path file = noteFile(note);
    m_unsaved = UnsavedReason::WriteFailed;
    m_writeError.clear();
    const auto written = Z_Alles::runWithReport(
        m_ctx, "Es ist ein Fehler beim Speichern der Notiz aufgetreten.", {[&] {
            try {
                if (!empty) {
                    writeNoteFile(file, bytes, note, locked);
                    return;
                }
                std::error_code ec;
                if (fs::symlink_status(file, ec).type() == fs::file_type::not_found) return;
                if (!fs::remove(file, ec) && ec) throw runErrorFromErrorCode(ec, file);
            } catch (const std::exception& e) {
                // Kept for the message of a command that then may not leave the note.
                m_writeError = runErrorFromException(e).description();
                throw;
            }
        }});
    if (written == Z_Alles::RunResult::Aborted) return;
    writeProperties(note);
    // A note whose file was not written stays modified, so it is not lost at the next switch.
    if (written == Z_Alles::RunResult::Succeeded) {
        m_state.modified = false;
        m_unsaved = UnsavedReason::None;
        // Undo goes back to what is on disk: the text of the last load would undo every
        // change since then, and saving that could empty the note.
        m_state.loadedText = clear;
    }
}

void NoteStore::OpenNotebook() {
    LoadingGuard loading(m_state);
    UpdateCaption();
    m_state.currentNote = 0;
    ConvertOldNotebook(m_state.notebookName);
    const fs::path inf = notebookFile();
    for (int i = 1; i <= kNotes; ++i) {
        m_view.setSlotCaption(i, trimBlanks(IniRead(m_ctx, inf, section(i), "Header", "")));
    }
    m_host.RestoreLastState();
    if (m_state.currentNote < 1 || m_state.currentNote > kNotes) m_state.currentNote = 1;
    m_host.Form_Resize();
    LoadNote();
    m_state.modified = false;
    m_view.selectSlot(m_state.currentNote);
}

void NoteStore::ConvertOldNotebook(const std::string& notebookName) {
    // Read-only runs may not write the notebook file, so the legacy files must stay as well.
    if (m_state.readOnly) return;
    const fs::path dir = Z_Alles::ProgramDir(m_ctx);
    const std::string prefix = fs_util::nameFromFile(fs_util::fileNameFor(notebookName));
    if (fs_util::listMatching(dir, prefix, ".p??").empty()) return;
    const fs::path inf = dir / fs_util::fileNameFor(notebookName + ".inf");
    if (!notebookFileWritable(inf)) return;

    const FontAndColors& memo = m_state.fontMemo;
    for (int i = 1; i <= kNotes; ++i) {
        const fs::path name = fs_util::fileNameFor(notebookName + ".p" + twoDigits(i));
        const auto legacy = fs_util::findIgnoringCase(dir, name);
        // Only notes that have a property file get its values or the defaults.
        if (!legacy || !Z_Alles::FileExists(*legacy)) continue;
        const auto read = fs_util::readWholeFile(*legacy);
        if (!read.ok()) continue;

        std::string header;
        std::string fontName = memo.font.name;
        std::string fontSize = fontSizeText(m_ctx.regional, memo.font.size);
        std::string fontBold = boolText(memo.font.bold);
        std::string foreColor = std::to_string(memo.foreColor);
        std::string crsrPos = "0";
        for (std::string_view line : lines(read.bytes)) {
            const auto eq = line.find('=');
            if (eq == std::string_view::npos) continue;
            const std::string key = cp1252::lower(line.substr(0, eq));
            const std::string value(line.substr(eq + 1));
            if (key == "header") header = value;
            else if (key == "fontname") fontName = value;
            else if (key == "fontsize") fontSize = value;
            else if (key == "fontbold") fontBold = value;
            else if (key == "forecolor") foreColor = value;
            else if (key == "crsrpos") {
                crsrPos = value;
                break;
            }
        }

        const std::string sec = section(i);
        IniWrite(m_ctx, inf, sec, "Header", trimBlanks(header));
        IniWrite(m_ctx, inf, sec, "FontName", trimBlanks(fontName));
        IniWrite(m_ctx, inf, sec, "FontSize", trimBlanks(fontSize));
        IniWrite(m_ctx, inf, sec, "FontBold", trimBlanks(fontBold));
        IniWrite(m_ctx, inf, sec, "ForeColor", trimBlanks(foreColor));
        IniWrite(m_ctx, inf, sec, "CrsrPos", trimBlanks(crsrPos));
        // The legacy file goes only once its values are in the notebook file.
        static constexpr std::string_view kMissing = "\x01";
        if (IniRead(m_ctx, inf, sec, "Header", kMissing) == kMissing ||
            IniRead(m_ctx, inf, sec, "CrsrPos", kMissing) == kMissing) {
            continue;
        }
        std::error_code ec;
        fs::remove(*legacy, ec);
    }
}

void NoteStore::UpdateCaption() {
    const fs::path inf = notebookFile();
    std::string description = IniRead(m_ctx, inf, "Allgemein", "Info", "");
    bool fromLegacy = false;
    if (description.empty()) {
        if (auto legacy = legacyDescription(inf)) {
            description = *legacy;
            fromLegacy = true;
        }
    }
    description = trimBlanks(description);
    if (description.empty()) description = "Zettlix " + m_state.notebookName;
    m_state.description = description;

    if (!m_state.readOnly) {
        IniWrite(m_ctx, inf, "Allgemein", "Info", description);
        // The legacy line goes once the description is stored in its place.
        if (fromLegacy && !IniRead(m_ctx, inf, "Allgemein", "Info", "").empty()) {
            dropFirstLine(inf);
        }
    }
    m_view.setCaption(m_state.readOnly ? description + " - nur Leserechte" : description);
}

void NoteStore::SaveDescription() {
    if (m_state.readOnly) return;
    IniWrite(m_ctx, notebookFile(), "Allgemein", "Info", m_state.description);
}

} // namespace zettlix
