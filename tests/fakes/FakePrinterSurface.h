// A printer for core tests: fixed character metrics (every character is 0.02 cm wide per point
// of font size, every line 0.05 cm high per point), and a record of what was printed where.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "printing/PrinterSurface.h"

namespace zettlix::test {

struct PrintedText {
    std::string text;
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    float size = 0;
    bool lineEnd = false;
};

class FakePrinterSurface final : public PrinterSurface {
public:
    static constexpr double kWidthPerPoint = 0.02;
    static constexpr double kHeightPerPoint = 0.05;

    double width = 19.0;  // printable area, cm
    double height = 27.0;
    // Prints of a text containing this (when not empty) throw a printer error.
    std::string failOn;

    std::vector<std::vector<PrintedText>> pages{1}; // the last one is the page in progress
    int endDocs = 0;

    void setScaleLeft(double left) override { m_left = left; }
    double scaleLeft() const override { return m_left; }
    double scaleTop() const override { return 0; }
    double scaleWidth() const override { return width; }
    double scaleHeight() const override { return height; }
    double currentX() const override { return m_x; }
    void setCurrentX(double x) override { m_x = x; }
    double currentY() const override { return m_y; }
    void setCurrentY(double y) override { m_y = y; }
    FontSpec font() const override { return m_font; }
    void setFont(const FontSpec& font) override { m_font = font; }
    void print(std::string_view text, bool lineEnd) override;
    double textWidth(std::string_view text) const override;
    double textHeight(std::string_view text) const override;
    void endDoc() override;

    // The ended pages' texts, each print on its own, line ends as "\n".
    std::vector<std::string> pageTexts() const;

private:
    double m_left = 0;
    double m_x = 0;
    double m_y = 0;
    FontSpec m_font{"Arial", 10.0f};
};

// Writes a small file for each print command into a file that got pages, as the real one does.
class FakePrinterSystem final : public PrinterSystem {
public:
    FakePrinterSurface surface;
    bool noPrinter = false;     // hasPrinter() says there is none
    bool beginFails = false;    // begin throws a printer error
    std::filesystem::path folder = "/nonexistent/Dokumente";
    std::optional<PrintTarget> setUpChoice = PrintTarget{}; // nothing: the dialog is cancelled
    std::vector<PrintTarget> targets; // of every begin
    int begins = 0;
    int finishes = 0;
    int setUps = 0;
    bool setUpFails = false;
    std::string documentName;

    bool hasPrinter() const override { return !noPrinter; }
    std::filesystem::path pdfFolder() const override { return folder; }
    PrinterSurface& begin(const std::string& name, const PrintTarget& target) override;
    int finish() override;
    std::optional<PrintTarget> setUp() override;

private:
    int m_endDocsAtBegin = 0;
};

} // namespace zettlix::test
