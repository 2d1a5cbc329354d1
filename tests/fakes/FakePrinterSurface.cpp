// The fake printer.
#include "fakes/FakePrinterSurface.h"

#include "runtime/RunError.h"

namespace zettlix::test {

double FakePrinterSurface::textWidth(std::string_view text) const {
    return static_cast<double>(text.size()) * kWidthPerPoint * m_font.size;
}

double FakePrinterSurface::textHeight(std::string_view) const {
    return kHeightPerPoint * m_font.size;
}

void FakePrinterSurface::print(std::string_view text, bool lineEnd) {
    if (!failOn.empty() && text.find(failOn) != std::string_view::npos) throw RunError(482);
    pages.back().push_back({std::string(text), m_x, m_y, textWidth(text), textHeight(text),
                            m_font.size, lineEnd});
    m_x += textWidth(text);
    if (lineEnd) {
        m_x = m_left;
        m_y += textHeight(text);
    }
}

void FakePrinterSurface::endDoc() {
    ++endDocs;
    pages.emplace_back();
    m_x = m_left;
    m_y = 0;
}

std::vector<std::string> FakePrinterSurface::pageTexts() const {
    std::vector<std::string> out;
    for (std::size_t i = 0; i + 1 < pages.size(); ++i) {
        std::string page;
        for (const auto& p : pages[i]) page += p.text + (p.lineEnd ? "\n" : "");
        out.push_back(page);
    }
    return out;
}

PrinterSurface& FakePrinterSystem::begin(const std::string& name) {
    ++begins;
    documentName = name;
    if (noPrinter) throw RunError(482);
    return surface;
}

std::optional<std::filesystem::path> FakePrinterSystem::finish() {
    ++finishes;
    return file;
}

void FakePrinterSystem::setUp() {
    ++setUps;
    if (setUpFails) throw RunError(482);
}

} // namespace zettlix::test
