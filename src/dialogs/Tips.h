// The tips window `Tips`: one randomly chosen tip of the day from "Tips.Inf", without repeating
// the recent ones, and the installation of the default tips file into the program directory.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "runtime/Context.h"

namespace zettlix {

class RandomSource;

// What the tips window's logic needs of its window. Text is Windows-1252.
class TipsView {
public:
    virtual ~TipsView() = default;
    virtual void setCaption(const std::string& text) = 0;
    virtual void setHeading(const std::string& text) = 0; // bezTip0
    virtual void setTip(const std::string& text) = 0;     // bezTip, line breaks as CR LF
    virtual void setNextEnabled(bool enabled) = 0;        // befNext
    // strgAutoTip; setting it from here does not run strgAutoTip_Click.
    virtual void setAutoTipChecked(bool checked) = 0;
    virtual void hideWindow() = 0; // ends the modal run
};

namespace tips {

inline constexpr std::string_view kFileName = "Tips.Inf";
inline constexpr std::string_view kSection = "Tips";
// What "{URL}" in a tip stands for.
inline constexpr std::string_view kHomePage = "https://zettlix.example.org";
// Tip numbers have four digits in the keys and in "Zuletzt".
inline constexpr int kMaxTips = 9999;
// After this many tries the choice gives up and takes tip 1.
inline constexpr int kMaxTries = 999;

// ProgramDir + "Tips.Inf".
std::filesystem::path tipsFile(const Context& ctx);

// "Tip" + the number with four digits: "Tip0007".
std::string tipKey(int number);

// The stored tip as shown: trimmed, "~" as a paragraph break, "{URL}" as the home page, and a
// full stop added unless it ends in ".", "!" or "?". An empty tip stays empty.
std::string displayText(std::string_view storedTip);

// Copies the resource folder's default "Tips.Inf" into a program directory that has none
// (matched without regard to case). Nothing happens when one is there; the failure, if any.
std::error_code installDefaultTips(const Context& ctx);

} // namespace tips

class Tips {
public:
    Tips(const Context& ctx, TipsView& view, RandomSource& random);

    // The design captions of the window and its controls (Windows-1252).
    static std::string designCaption();  // "Willkommen"
    static std::string designHeading();  // "Wussten Sie schon..."
    static std::string autoTipCaption(); // "&Tips bei jedem Programm-Start anzeigen"
    static std::string nextCaption();    // "&Nächster Tip"
    static std::string closeCaption();   // "&Schließen"

    void Form_Load();
    void befNext_Click();
    void befAbbrechen_Click();
    // The user ticked or cleared the check box.
    void strgAutoTip_Click(bool checked);
    // The close box: acts as "&Schließen"; returns true, the unload is cancelled.
    bool Form_QueryUnload();

    const std::filesystem::path& tipsFile() const { return m_tipsFile; }
    // The number of the tip shown, 0 in the empty state or before the first one.
    int shownTip() const { return m_shownTip; }
    bool autoTipChecked() const { return m_autoTipChecked; }

private:
    // Sets the check box as Basic does: a change runs its click handler.
    void setAutoTip(bool checked);
    void showEmptyState();
    int chooseTip(int count, const std::string& recent);

    const Context& m_ctx;
    TipsView& m_view;
    RandomSource& m_random;
    std::filesystem::path m_tipsFile;
    int m_shownTip = 0;
    bool m_autoTipChecked = false;
};

} // namespace zettlix
