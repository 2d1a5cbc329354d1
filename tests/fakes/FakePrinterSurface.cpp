// The fake printer.
#include "fakes/FakePrinterSurface.h"

#include <fstream>

#include "runtime/RunError.h"

namespace zettlix::test {

// Every character has the same width: "abc" at 10 points is 3 × 0.02 × 10 = 0.6 cm, whatever the
// characters are.
double FakePrinterSurface::textWidth(std::string_view text) const {
    return static_cast<double>(text.size()) * kWidthPerPoint * m_font.size;
}

// The text is ignored, so every line is 0.05 cm per point of font size, which is 0.5 cm at 10
// points.
double FakePrinterSurface::textHeight(std::string_view) const {
    return kHeightPerPoint * m_font.size;
}

void FakePrinterSurface::print(std::string_view text, bool lineEnd) {
    // The check comes before anything is recorded, so a failing print leaves the page and the
    // position as they were.
    if (!failOn.empty() && text.find(failOn) != std::string_view::npos) throw RunError(482);
    pages.back().push_back({std::string(text), m_x, m_y, textWidth(text), textHeight(text),
                            m_font.size, lineEnd});
    m_x += textWidth(text);
    // A line end moves back to the left margin set by setScaleLeft and down by this text's line
    // height.
    if (lineEnd) {
        m_x = m_left;
        m_y += textHeight(text);
    }
}

void FakePrinterSurface::endDoc() {
    ++endDocs;
    // The ended page stays in pages, and an empty page in progress starts at the left margin and
    // the top.
    pages.emplace_back();
    m_x = m_left;
    m_y = 0;
}

std::vector<std::string> FakePrinterSurface::pageTexts() const {
    std::vector<std::string> out;
    // The last page is still in progress, so it is left out.
    for (std::size_t i = 0; i + 1 < pages.size(); ++i) {
        std::string page;
        for (const auto& p : pages[i]) page += p.text + (p.lineEnd ? "\n" : "");
        out.push_back(page);
    }
    return out;
}

PrinterSurface& FakePrinterSystem::begin(const std::string& name, const PrintTarget& target) {
    ++begins;
    documentName = name;
    // The target and the counter are recorded before the failure, so a failed begin still shows up
    // in targets and begins.
    targets.push_back(target);
    if (beginFails) throw RunError(482);
    // finish counts only the pages ended after this begin: begin at endDocs 2 followed by two
    // endDoc calls gives 2 pages.
    m_endDocsAtBegin = surface.endDocs;
    return surface;
}

int FakePrinterSystem::finish() {
    ++finishes;
    const int pages = surface.endDocs - m_endDocsAtBegin;
    // A file is written only when the last begin targeted a file and at least one page was ended.
    if (!targets.empty() && targets.back().file && pages > 0) {
        std::ofstream(*targets.back().file, std::ios::binary | std::ios::trunc)
            << "%PDF " << documentName << " " << pages;
    }
    return pages;
}

std::optional<PrintTarget> FakePrinterSystem::setUp() {
    ++setUps;
    // The counter goes up before the failure, so a failed dialog is still counted.
    if (setUpFails) throw RunError(482);
    return setUpChoice;
}

} // namespace zettlix::test
