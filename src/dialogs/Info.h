// The about box `Info`: program, version and date of the program file, user name, the current
// and program directory with their drive types, and the usage statistics on a double click.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "runtime/Context.h"
#include "runtime/DateTime.h"
#include "runtime/DriveType.h"

namespace zettlix {

// What the about box's logic needs of its window. Text is Windows-1252, lines end in CR LF.
class InfoView {
public:
    virtual ~InfoView() = default;
    virtual void setCaption(const std::string& text) = 0;
    virtual void setMakerNote(const std::string& text) = 0;  // bezHinweis1
    virtual void setSecondNote(const std::string& text) = 0; // bezHinweis2
    virtual void setSysInfo(const std::string& text) = 0;
    virtual void closeDialog() = 0;
};

// Where the about box looks: the program file whose date it shows, the current directory,
// and how drive types are found. Tests pin them; the application takes this process's own.
struct InfoSources {
    std::filesystem::path programFile;
    std::filesystem::path currentDir;
    std::function<DriveType(const std::filesystem::path&)> driveType;

    static InfoSources ofThisProcess(std::filesystem::path programFile);
};

// A rectangle in twips.
struct TwipRect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

// Size and place of the painted title, in points and twips.
struct TitlePlacement {
    double size = 0;
    double x = 0;
    double y = 0;
};

// Width and height of the title text at a font size, in twips.
struct TextExtent {
    double width = 0;
    double height = 0;
};

class Info {
public:
    static constexpr double kTitleAreaHeight = 1200; // twips at the top of the window
    static constexpr double kTitleMargin = 1800;     // twips left free beside the title
    static constexpr double kMaxTitleSize = 45;      // points
    static constexpr double kFrameDistance = 100;    // twips between a frame and its labels
    // 0x00BBGGRR: colours 8 and 15 of the 16-colour palette, and red.
    static constexpr std::int32_t kDarkGrey = 0x808080;
    static constexpr std::int32_t kWhite = 0xFFFFFF;
    static constexpr std::int32_t kRed = 0x0000FF;
    static constexpr int kShadowOffsetPixels = 2;

    Info(const Context& ctx, InfoView& view, InfoSources sources);

    // Fills caption, notes and SysInfo; a failing step is skipped.
    void Form_Load();
    void befAbbrechen_Click();
    // Space, Escape and Enter close the window; true when the key was used.
    bool Form_KeyDown(int keyCode);
    // The usage statistics in a message box.
    void bezHinweis2_DblClick();

    // The painted title: the program's name.
    const std::string& title() const { return m_ctx.programName; }
    // "Zettlix, Version 32-Bit 8.02.0000 vom 24.06.2026", the date only while the program
    // file exists.
    std::string versionLine() const;
    // The lines of SysInfo, each ended by a line break.
    std::string sysInfo() const;
    static std::string makerNote();
    static std::string secondNote();

    // Font size and position of the title: it fills the window but for kTitleMargin, at most
    // kMaxTitleSize points, centred in the window's width and in the top kTitleAreaHeight.
    // A size that cannot be computed keeps the current one.
    static TitlePlacement placeTitle(double windowWidth, double currentSize,
                                     const std::function<TextExtent(double size)>& measure);
    // The sunken frame drawn around labels: kFrameDistance outside their rectangle.
    static TwipRect frameAround(const TwipRect& labels);

    // The program file's date of last change in local time; nothing when it does not exist.
    static std::optional<DateTime> fileDate(const std::filesystem::path& file);

private:
    std::string versionNumber() const;

    const Context& m_ctx;
    InfoView& m_view;
    InfoSources m_sources;
};

} // namespace zettlix
