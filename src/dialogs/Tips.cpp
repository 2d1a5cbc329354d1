// The tips window's logic and the default tips file.
#include "dialogs/Tips.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "runtime/ConfigStore.h"
#include "runtime/ErrorReport.h"
#include "runtime/FileSystem.h"
#include "runtime/RandomSource.h"
#include "runtime/Utilities.h"
#include "runtime/WindowPlacement.h"
#include "support/Cp1252.h"

namespace zettlix {
namespace {

using namespace zettlix::literals;
namespace fs = std::filesystem;

// The key lives in the program section, which is why the reads and writes below pass an empty file
// and section, unlike the tip reads that go to "Tips.Inf".
constexpr std::string_view kAutoTipKey = "AutoTip";

// Every tip setting is read from the "Tips" section of the given file, with the fallback passed on
// for a key that is missing.
std::string readTips(const Context& ctx, const fs::path& file, std::string_view key,
                     std::string_view fallback) {
    return Z_Alles::IniRead(ctx, file, tips::kSection, key, fallback);
}

bool autoTipSetting(const Context& ctx) {
    // A missing key counts as "1", so tips show at start until the user clears the box.
    return Z_Alles::Val(Z_Alles::IniRead(ctx, {}, {}, kAutoTipKey, "1")) != 0;
}

// "Anzahl" as a whole number (Basic's assignment to an integer: halves to the even one),
// kept within what four-digit tip numbers can address.
int tipCount(const Context& ctx, const fs::path& file) {
    // nearbyint uses the current rounding mode, which by default rounds halves to even: "2.5"
    // gives 2 and "3.5" gives 4.
    const double value = std::nearbyint(Z_Alles::Val(readTips(ctx, file, "Anzahl", "0")));
    // The negated comparison catches negative values and NaN alike: "-3" gives 0, and the window
    // then shows its empty state.
    if (!(value >= 0)) return 0;
    // "12000" is cut to 9999, the largest number four digits can write.
    return static_cast<int>(std::min<double>(value, tips::kMaxTips));
}

// Only spaces are removed; tabs and line breaks at either end stay.
std::string trimBlanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return std::string(text);
}

std::string fourDigits(int number) {
    char buffer[16];
    // Pads to four digits, so 7 gives "0007". The fixed width keeps every "Zuletzt" entry at five
    // characters, ".NNNN", which the trimming in befNext_Click relies on.
    std::snprintf(buffer, sizeof buffer, "%04d", number);
    return buffer;
}

} // namespace

namespace tips {

fs::path tipsFile(const Context& ctx) { return Z_Alles::ProgramDir(ctx) / kFileName; }

std::string tipKey(int number) { return "Tip" + fourDigits(number); }

std::string displayText(std::string_view storedTip) {
    // Trimming comes first so the end-punctuation check below sees the real last character.
    std::string text = trimBlanks(storedTip);
    // "~" becomes two CR LF pairs, a blank line between paragraphs, as the tip label expects.
    text = Z_Alles::ReplaceAll(text, "~", "\r\n\r\n");
    text = Z_Alles::ReplaceAll(text, "{URL}", kHomePage);
    // An empty tip (the fallback when no tip could be found) shows nothing, not a lone ".".
    if (!text.empty() && text.back() != '.' && text.back() != '!' && text.back() != '?')
        text += '.';
    return text;
}

std::error_code installDefaultTips(const Context& ctx) {
    const fs::path dir = Z_Alles::ProgramDir(ctx);
    // A copy from a Windows disk may be spelt "TIPS.INF"; it is the user's and stays.
    if (fs_util::findIgnoringCase(dir, fs::path(std::string(kFileName)))) return {};
    const fs::path source =
        fs_util::resolveIgnoringCase(Z_Alles::SystemDir(ctx) / std::string(kFileName));
    const fs_util::FileBytes bytes = fs_util::readWholeFile(source);
    // A source that cannot be read returns its error and nothing is written.
    if (!bytes.ok()) return bytes.error;
    return fs_util::atomicReplace(dir / std::string(kFileName), bytes.bytes);
}

} // namespace tips

Tips::Tips(const Context& ctx, TipsView& view, RandomSource& random)
    : m_ctx(ctx), m_view(view), m_random(random) {}

std::string Tips::designCaption() { return "Willkommen"; }
std::string Tips::designHeading() { return "Wussten Sie schon..."; }
std::string Tips::autoTipCaption() { return "&Tips bei jedem Programm-Start anzeigen"; }
std::string Tips::nextCaption() { return "&Nächster Tip"_cp; }
std::string Tips::closeCaption() { return "&Schließen"_cp; }

void Tips::Form_Load() {
    // Auto-tip is set before the first tip is chosen, so an empty tips file ends with the box
    // cleared by showEmptyState rather than set from the stored value.
    Z_Alles::runSkippingFailures({
        [&] { m_tipsFile = tips::tipsFile(m_ctx); },
        [&] { setAutoTip(autoTipSetting(m_ctx)); },
        [&] { befNext_Click(); },
    });
}

void Tips::befNext_Click() {
    // The path is taken here as well in case Form_Load's first step did not set it.
    if (m_tipsFile.empty()) m_tipsFile = tips::tipsFile(m_ctx);
    // A missing file is treated like zero tips.
    const int count = Z_Alles::FileExists(m_tipsFile) ? tipCount(m_ctx, m_tipsFile) : 0;
    if (count < 1) {
        showEmptyState();
        return;
    }
    // "Zuletzt" holds the recently shown tips as ".NNNN" entries, newest first.
    std::string recent = readTips(m_ctx, m_tipsFile, "Zuletzt", ".0000");
    m_view.setHeading(readTips(m_ctx, m_tipsFile, "Frage", "???"));
    m_view.setCaption(readTips(m_ctx, m_tipsFile, "Header", "Willkommen"));

    const int k = chooseTip(count, recent);

    // The last ten shown (fewer with few tips); a single tip keeps nothing, so it may repeat.
    const int remembered = count > 10 ? 10 : count - 1;
    recent = "." + fourDigits(k) + recent;
    // With 4 tips, ".0002.0003.0001" plus tip 4 gives ".0004.0002.0003.0001", cut to 15
    // characters: ".0004.0002.0003". With one tip the list is cut to empty.
    recent.resize(std::min<std::size_t>(recent.size(), 5 * static_cast<std::size_t>(remembered)));
    Z_Alles::IniWrite(m_ctx, m_tipsFile, tips::kSection, "Zuletzt", recent);

    m_shownTip = k;
    // A missing key yields "", which displayText leaves empty.
    m_view.setTip(tips::displayText(readTips(m_ctx, m_tipsFile, tips::tipKey(k), "")));
}

int Tips::chooseTip(int count, const std::string& recent) {
    // The generator is reseeded from the clock on every choice.
    m_random.seed(m_ctx.clock.secondsSinceMidnight());
    int tries = 0;
    for (;;) {
        // Tip n gets half the chance of the others, as it always did.
        int k = static_cast<int>(m_random.next() * (count - 1 + 0.5)) + 1;
        // The count rises before any check, so 998 candidates at most are tried before tip 1 is
        // taken, whether or not it is recent or present.
        if (++tries >= tips::kMaxTries) return 1;
        // A tip whose key is missing or empty is rejected like a recent one.
        if (readTips(m_ctx, m_tipsFile, tips::tipKey(k), "").empty()) k = 0;
        if (k > 0 && recent.find("." + fourDigits(k)) == std::string::npos) return k;
    }
}

void Tips::showEmptyState() {
    m_shownTip = 0;
    m_view.setHeading("Keine Tips gefunden !");
    m_view.setTip("");
    m_view.setNextEnabled(false);
    // If the box was on, this writes " 0" to the settings through strgAutoTip_Click.
    setAutoTip(false);
}

void Tips::setAutoTip(bool checked) {
    // Only a change runs the click handler, so nothing is written when the value stays the same;
    // since the field starts false, a stored "off" writes nothing at load.
    if (checked == m_autoTipChecked) return;
    m_view.setAutoTipChecked(checked);
    strgAutoTip_Click(checked);
}

void Tips::strgAutoTip_Click(bool checked) {
    m_autoTipChecked = checked;
    Z_Alles::IniWrite(m_ctx, {}, {}, kAutoTipKey, checked ? " 1" : " 0");
}

void Tips::befAbbrechen_Click() { m_view.hideWindow(); }

bool Tips::Form_QueryUnload() {
    // Closing hides the window, just like "&Schließen".
    befAbbrechen_Click();
    return true;
}

} // namespace zettlix
