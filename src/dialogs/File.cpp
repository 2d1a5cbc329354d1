// The load/save file dialog's logic: listing, information on the highlighted file, the name
// field's rules, and OK with its overwrite question.
#include "dialogs/File.h"

#include <algorithm>
#include <ctime>
#include <sys/stat.h>

#include "runtime/ConfigStore.h"
#include "runtime/ErrorReport.h"
#include "runtime/FileSystem.h"
#include "runtime/Utilities.h"
#include "support/Cp1252.h"
#include "support/Zivi.h"

namespace zettlix {
namespace fs = std::filesystem;
using namespace zettlix::literals;

namespace {

constexpr std::size_t kMaxDescription = 199;

bool replacedInName(char c) {
    // Blank, * ? \ . , ; : | ^ acute and grave accent; "/" and NUL could not be file names.
    static constexpr std::string_view kReplaced{" *?\\.,;:|^\xB4`/\0", 14};
    return kReplaced.find(c) != std::string_view::npos;
}

std::string shown(const fs::path& path) {
    return cp1252::fromUtf8(path.native());
}

// The file's modification time on the local clock.
std::optional<DateTime> modified(const fs::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return std::nullopt;
    std::tm tm{};
    if (!::localtime_r(&st.st_mtime, &tm)) return std::nullopt;
    return DateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                    tm.tm_hour,        tm.tm_min,     tm.tm_sec};
}

std::string firstLine(const std::string& bytes) {
    return bytes.substr(0, bytes.find_first_of("\r\n"));
}

} // namespace

std::string groupedNumber(const RegionalFormat& regional, long long value) {
    if (value == 0) return {};
    const bool negative = value < 0;
    const unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(value)
                                                  : static_cast<unsigned long long>(value);
    const std::string digits = std::to_string(magnitude);
    std::string out;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += regional.groupSeparator;
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

File::File(const Context& ctx, FileView& view, bool readOnly)
    : m_ctx(ctx), m_view(view), m_readOnly(readOnly) {}

std::string File::cleanName(std::string_view name) {
    std::string out(name.substr(0, kMaxNameLength));
    for (char& c : out) {
        if (replacedInName(c)) c = '_';
    }
    return out;
}

void File::setBezeichnung(const std::string& name) {
    m_view.setName(name);
}

void File::setOk(bool visible, bool enabled) {
    m_okVisible = visible;
    m_okEnabled = enabled;
    m_view.setOkVisible(visible);
    m_view.setOkEnabled(enabled);
}

void File::setSelect(bool visible, bool enabled) {
    m_selectVisible = visible;
    m_selectEnabled = enabled;
    m_view.setSelectVisible(visible);
    m_view.setSelectEnabled(enabled);
}

// OK and "&Auswählen" are available for a name, "&Auswählen" never in a read-only run.
void File::enableForName(const std::string& name) {
    setOk(m_okVisible, !name.empty());
    setSelect(m_selectVisible, !name.empty() && !m_readOnly);
}

void File::Form_Load() {
    m_dir = Z_Alles::ProgramDir(m_ctx);
    m_view.setHinweise({});
    m_view.setInfo({});
}

void File::Form_Paint() {
    m_view.processEvents();
    const std::string name = m_view.name();
    if (m_mode == Mode::Speichern) {
        m_view.setCaption("Datei speichern unter");
        m_view.setNameEditable(true);
        // No notebook without a name: OK waits for one.
        setOk(!m_readOnly, !name.empty());
        setSelect(!m_readOnly, !m_readOnly && !name.empty());
    } else {
        m_view.setCaption("Datei laden");
        m_view.setNameEditable(false);
        setOk(true, false);
        setSelect(true, !m_readOnly);
    }
    if (!name.empty()) m_view.setName(Z_Alles::SplitPath(name, 1));
    m_view.setNameMaxLength(kMaxNameLength);

    if (m_kuerzel.empty() || m_kuerzel.front() != '.') m_kuerzel = "." + m_kuerzel;
    if (m_kuerzel.size() > 4) m_kuerzel.resize(4);
    readList();

    const std::string wanted = m_view.name() + m_kuerzel;
    for (std::size_t i = 0; i < m_files.size(); ++i) {
        if (cp1252::iequals(fs_util::nameFromFile(m_files[i].filename()), wanted)) {
            m_view.highlight(static_cast<int>(i));
            Datei1_Click();
            break;
        }
    }
}

void File::readList() {
    m_files = fs_util::listMatching(m_dir, "", "*" + m_kuerzel);
    std::stable_sort(m_files.begin(), m_files.end(), [](const fs::path& a, const fs::path& b) {
        return cp1252::lower(fs_util::nameFromFile(a.filename())) <
               cp1252::lower(fs_util::nameFromFile(b.filename()));
    });
    std::vector<std::string> names;
    names.reserve(m_files.size());
    for (const fs::path& file : m_files) names.push_back(fs_util::nameFromFile(file.filename()));
    m_view.setEntries(names);
}

// Only the excluded file itself, whatever the case of its name; a notebook whose name merely
// overlaps it ("s", "AlteTips") stays choosable.
bool File::isExcluded(const fs::path& fileName) const {
    return !m_ausschluss.empty() &&
           cp1252::iequals(fs_util::nameFromFile(fileName), m_ausschluss);
}

std::string File::hinweise(const fs::path& file) const {
    std::string text = shown(file);
    if (const auto when = modified(file)) {
        const double age = static_cast<double>(m_ctx.clock.now().secondsSinceEpoch() -
                                               when->secondsSinceEpoch());
        text += "\r\nVom: " + when->formatStamp().substr(0, 16) + " - " +
                Z_Alles::FormatDuration(m_ctx.regional, age) + " alt";
    }
    text += "\r\nGröße: "_cp + groupedNumber(m_ctx.regional, Zivi::FileSize(file)) + " Bytes";
    return text;
}

// The legacy layout's first line "..", else the description a current notebook file keeps
// in its section "Allgemein": the dialog is there to tell notebooks apart.
std::string File::description(const fs::path& file) const {
    const auto read = fs_util::readWholeFile(file);
    if (!read.ok()) return {};
    const std::string line = firstLine(read.bytes);
    std::string text;
    if (line.compare(0, 2, "..") == 0) text = line.substr(2, kMaxDescription);
    else text = Z_Alles::IniRead(m_ctx, file, "Allgemein", "Info", "").substr(0, kMaxDescription);
    return Z_Alles::ReplaceAll(text, "~", "\r\n");
}

// The path, date and size of a file highlighted before would read as if they belonged to the
// excluded one.
void File::refuseExcluded() {
    m_view.setHinweise({});
    m_view.setInfo("Keine gültige Datei."_cp);
}

void File::Datei1_Click() {
    const int index = m_view.highlighted();
    if (index < 0 || static_cast<std::size_t>(index) >= m_files.size()) return;
    const fs::path& file = m_files[static_cast<std::size_t>(index)];
    if (isExcluded(file.filename())) {
        m_view.highlight(-1);
        refuseExcluded();
        return;
    }
    m_view.setHinweise(hinweise(file));
    const std::string entry = fs_util::nameFromFile(file.filename());
    const std::string name = entry.substr(0, entry.find('.'));
    m_view.setName(name);
    enableForName(name);
    m_view.setInfo({});
    m_view.setInfo(description(file));
}

void File::Datei1_LostFocus() {
    m_view.setHinweise({});
    m_view.setInfo({});
}

void File::Datei1_DblClick() {
    if (m_okVisible && m_okEnabled) befOk_Click();
}

void File::Datei1_MouseUp(int button) {
    if (button == 2) m_view.showMenu();
}

void File::Bezeichnung_Change() {
    const std::string typed = m_view.name();
    const std::string clean = cleanName(typed);
    if (clean != typed) m_view.setName(clean);
    enableForName(clean);
}

void File::Bezeichnung_GotFocus() {
    if (m_mode == Mode::Laden) m_view.focusList();
}

void File::befOk_Click() {
    Z_Alles::runWithReport(m_ctx, "Es ist ein Fehler aufgetreten.", {[&] {
        m_view.setNameMaxLength(kMaxNameLength);
        // The question below is about exactly the file the caller is going to use.
        const std::string name = cleanName(Z_Alles::SplitPath(m_view.name(), 1));
        if (name.empty()) return;
        const fs::path fileName = fs_util::fileNameFor(name + m_kuerzel);
        if (isExcluded(fileName)) {
            refuseExcluded();
            return;
        }
        // An existing file keeps the spelling it has on disk.
        const auto existing = fs_util::findIgnoringCase(m_dir, fileName);
        const fs::path path = existing ? *existing : m_dir / fileName;
        if (m_mode == Mode::Speichern && existing) {
            Z_Alles::PlaySystemSound(m_ctx, "#SystemQuestion");
            MessageRequest question;
            question.title = "Datei speichern unter";
            question.text = "Datei »"_cp + shown(path) + "« besteht bereits.\r\n\r\n"_cp +
                            "Möchten Sie, dass diese Datei überschrieben wird?"_cp;
            question.buttons = Buttons::YesNo;
            question.icon = Icon::Exclamation;
            // A notebook named here loses all its notes on "Ja": Enter alone must not do that.
            question.defaultButton = 2;
            if (m_ctx.prompts.message(question) != Answer::Yes) return;
        }
        m_result = FileChoice{path, name};
        m_view.setName(shown(path));
        m_view.hideDialog();
    }});
}

void File::befAbbruch_Click() {
    m_result.reset();
    m_view.setName({});
    m_view.hideDialog();
}

void File::Form_QueryUnload() {
    befAbbruch_Click();
}

} // namespace zettlix
