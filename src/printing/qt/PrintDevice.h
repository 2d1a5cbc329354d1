// What the print module (zettlix-print.so, Qt Print Support) does for QtPrinterSystem: the
// printer and PDF files through QPrinter and QPainter, in centimetres over the printable area.
// Failures are returned, not thrown: the program turns them into its run-time errors.
#pragma once

#include <QFont>
#include <QString>

class QWidget;

namespace zettlix {

// One print command.
class PrintJob {
public:
    virtual ~PrintJob() = default;
    // The printable area in centimetres.
    virtual double areaWidth() const = 0;
    virtual double areaHeight() const = 0;
    // Draws the text with its top left corner at (x, y) and gives its width and the height of
    // a line; false when no page could be started.
    virtual bool print(const QFont& font, double x, double y, const QString& text,
                       double& advance, double& lineHeight) = 0;
    virtual double textWidth(const QFont& font, const QString& text) const = 0;
    virtual double lineHeight(const QFont& font) const = 0;
    // Ends the document (into the PDF file, one more page; on the printer, one job); false
    // when no page could be started.
    virtual bool endDoc() = 0;
    // Ends the last document, drops one that was started but never ended; the number of
    // documents that went out.
    virtual int close() = 0;
};

class PrintDevice {
public:
    virtual ~PrintDevice() = default;
    virtual bool hasPrinter() const = 0;
    // A print command into the PDF file, or to the default printer when `pdfFile` is empty;
    // nothing when the printer cannot be used. The job ends before the next one begins.
    virtual PrintJob* begin(const QString& documentName, const QString& pdfFile) = 0;
    // Qt's printer set-up dialog: false when it was cancelled, otherwise the PDF file chosen
    // in `pdfFile`, or an empty one for the printer.
    virtual bool setUp(QWidget* parent, QString& pdfFile) = 0;
};

// Changes whenever the classes above change, so that a module of another build is refused.
inline constexpr int kPrintDeviceInterface = 1;
using MakePrintDevice = PrintDevice* (*)(int interfaceVersion);
inline constexpr char kMakePrintDevice[] = "zettlix_make_print_device";

} // namespace zettlix
