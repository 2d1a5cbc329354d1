// The about box's logic: its texts, the title's size rule and the frames, the statistics.
#include "dialogs/Info.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <system_error>
#include <utility>

#include "runtime/ConfigStore.h"
#include "runtime/ErrorReport.h"
#include "runtime/StartupWatch.h"
#include "runtime/Utilities.h"
#include "support/Cp1252.h"

namespace zettlix {

using namespace zettlix::literals;
namespace fs = std::filesystem;

namespace {

// InfoView expects CR LF line ends, so makerNote and sysInfo join their lines with this rather
// than with a bare newline.
constexpr const char* kLineBreak = "\r\n";
// The key codes that Form_KeyDown takes as closing the box: space, Escape and Enter.
constexpr int kKeySpace = 32;
constexpr int kKeyEscape = 27;
constexpr int kKeyReturn = 13;

// A directory as the about box shows it: Windows-1252 text in lower case.
std::string shownDirectory(const fs::path& dir) {
    // The path's string is converted to Windows-1252 first and then lower-cased in that encoding.
    return cp1252::lower(cp1252::fromUtf8(dir.string()));
}

} // namespace

InfoSources InfoSources::ofThisProcess(fs::path programFile) {
    // When the current directory cannot be read, the error_code overload returns an empty path
    // instead of throwing, so sysInfo then shows an empty directory.
    std::error_code ec;
    fs::path current = fs::current_path(ec);
    return {std::move(programFile), std::move(current),
            [](const fs::path& dir) { return GetDriveType(dir); }};
}

Info::Info(const Context& ctx, InfoView& view, InfoSources sources)
    : m_ctx(ctx), m_view(view), m_sources(std::move(sources)) {}

void Info::Form_Load() {
    // Each setter runs as its own step, so a failing sysInfo(), for example, still leaves the
    // caption and both notes set.
    Z_Alles::runSkippingFailures({
        [&] { m_view.setCaption(versionLine()); },
        [&] { m_view.setMakerNote(makerNote()); },
        [&] { m_view.setSecondNote(secondNote()); },
        [&] { m_view.setSysInfo(sysInfo()); },
    });
}

void Info::befAbbrechen_Click() { m_view.closeDialog(); }

bool Info::Form_KeyDown(int keyCode) {
    // Any other key returns false and is left to the caller.
    if (keyCode != kKeySpace && keyCode != kKeyEscape && keyCode != kKeyReturn) return false;
    m_view.closeDialog();
    return true;
}

void Info::bezHinweis2_DblClick() {
    MessageRequest request;
    request.title = m_ctx.programName + ", Anwender-Statistik";
    request.text = Z_Alles::StatisticsReport(m_ctx, 0);
    request.buttons = Buttons::Ok;
    request.icon = Icon::Information;
    m_ctx.prompts.message(request);
}

std::string Info::versionNumber() const {
    char buf[64];
    // Minor is padded to two digits and revision to four: major 8, minor 2 and revision 0 give
    // "8.02.0000".
    std::snprintf(buf, sizeof buf, "%d.%02d.%04d", m_ctx.version.major, m_ctx.version.minor,
                  m_ctx.version.revision);
    return buf;
}

std::string Info::versionLine() const {
    std::string line = m_ctx.programName + ", Version 32-Bit " + versionNumber();
    if (const std::optional<DateTime> date = fileDate(m_sources.programFile))
        line += " vom " + date->formatDate();
    return line;
}

std::string Info::sysInfo() const {
    // Lines are joined with real line breaks rather than "~", so that a "~" in a directory
    // name is shown as it is.
    std::string text;
    // Every line, even an empty one, ends in kLineBreak, so the text ends with a break and
    // line("") adds a blank line.
    auto line = [&text](const std::string& s) { text += s + kLineBreak; };
    auto driveName = [this](const fs::path& dir) {
        // Without a driveType function the name is empty, and the line reads "Aktueller -Ordner:
        // ...".
        return m_sources.driveType ? driveTypeName(m_sources.driveType(dir)) : std::string();
    };
    const std::string user = Z_Alles::UserName(m_ctx);
    if (!user.empty()) line("Benutzername oder Rechnerstation: " + user);
    line("Aktueller " + driveName(m_sources.currentDir) +
         "-Ordner: " + shownDirectory(m_sources.currentDir));
    const fs::path programDir = Z_Alles::ProgramDir(m_ctx);
    line("Programm " + driveName(programDir) + "-Ordner: " + shownDirectory(programDir));
    line("");
    line("Version 32-Bit");
    line(versionNumber());
    return text;
}

std::string Info::makerNote() {
    return Z_Alles::ReplaceAll("Ein Programm des Zettlix-Projekts:~Notizblöcke, Suche, "
                               "Druck und Taschenrechner."_cp,
                               "~", kLineBreak);
}

std::string Info::secondNote() { return "Doppelklick hier zeigt die Anwender-Statistik."; }

TitlePlacement Info::placeTitle(double windowWidth, double currentSize,
                                const std::function<TextExtent(double size)>& measure) {
    double size = currentSize;
    const double widthNow = measure(currentSize).width;
    if (widthNow > 0) {
        // The size scales linearly to the free width: a window of 9000 with size 20 measuring 3600
        // gives 20 × 7200 / 3600 = 40, which is under the 45-point cap.
        const double scaled = currentSize * (windowWidth - kTitleMargin) / widthNow;
        // A window too narrow for any title keeps the current size, as a refused size would.
        if (std::isfinite(scaled) && scaled > 0) size = std::min(scaled, kMaxTitleSize);
    }
    // The text is measured again at the chosen size, so the centring uses the width and height
    // that are actually drawn.
    const TextExtent extent = measure(size);
    return {size, (windowWidth - extent.width) / 2, (kTitleAreaHeight - extent.height) / 2};
}

TwipRect Info::frameAround(const TwipRect& labels) {
    // Labels at left 500 and top 600, measuring 2000 by 300, give a frame at 400, 500 that
    // measures 2200 by 500.
    return {labels.left - kFrameDistance, labels.top - kFrameDistance,
            labels.width + 2 * kFrameDistance, labels.height + 2 * kFrameDistance};
}

std::optional<DateTime> Info::fileDate(const fs::path& file) {
    struct stat st {};
    // An empty path, a failed stat, or anything other than a regular file (a directory, say) gives
    // no date.
    if (file.empty() || ::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    std::tm local{};
    const std::time_t when = st.st_mtime;
    if (!::localtime_r(&when, &local)) return {};
    // tm counts years from 1900 and months from 0, hence the offsets.
    return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                    local.tm_hour, local.tm_min, local.tm_sec};
}

} // namespace zettlix
