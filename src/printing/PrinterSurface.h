// The printer as the print command draws on it: positions in centimetres, a font, text that is
// printed and measured, documents that end, and the printer set-up. Qt implements it in qt/,
// the tests with a fake of fixed character metrics.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/MainState.h"

namespace zettlix {

class PrinterSurface {
public:
    virtual ~PrinterSurface() = default;

    // The scale is centimetres over the printable area. ScaleLeft and ScaleTop are the
    // coordinates of its top left corner; ScaleWidth and ScaleHeight its size.
    virtual void setScaleLeft(double left) = 0;
    virtual double scaleLeft() const = 0;
    virtual double scaleTop() const = 0;
    virtual double scaleWidth() const = 0;
    virtual double scaleHeight() const = 0;

    virtual double currentX() const = 0;
    virtual void setCurrentX(double x) = 0;
    virtual double currentY() const = 0;
    virtual void setCurrentY(double y) = 0;

    virtual FontSpec font() const = 0;
    virtual void setFont(const FontSpec& font) = 0;

    // Prints Windows-1252 text (no line breaks) with its top at CurrentY and moves CurrentX
    // behind it; with a line end, CurrentX then goes to ScaleLeft and CurrentY one line down.
    virtual void print(std::string_view text, bool lineEnd) = 0;
    virtual double textWidth(std::string_view text) const = 0;
    virtual double textHeight(std::string_view text) const = 0;

    // Ends the document: what was printed since the last end goes out as one job. The next
    // print starts a new page.
    virtual void endDoc() = 0;
};

// Where the pages of a print command go: into a PDF file, or to the printer without one.
struct PrintTarget {
    std::optional<std::filesystem::path> file;
};

// The platform's printers. What goes where, and whether a file may be written, is decided by
// the print command, not here.
class PrinterSystem {
public:
    virtual ~PrinterSystem() = default;
    // Whether there is a printer to print on.
    virtual bool hasPrinter() const = 0;
    // The folder for the PDF files of print commands without a printer.
    virtual std::filesystem::path pdfFolder() const = 0;
    // The printer for one print command, or the PDF file of the target; the name
    // (Windows-1252) names the job. Throws a RunError when there is nothing to print on.
    virtual PrinterSurface& begin(const std::string& documentName,
                                  const PrintTarget& target) = 0;
    // Closes the print command; the number of pages that went out. A file that got no page is
    // removed again.
    virtual int finish() = 0;
    // The platform's printer set-up dialog: the target chosen, nothing when it was cancelled.
    virtual std::optional<PrintTarget> setUp() = 0;
};

} // namespace zettlix
