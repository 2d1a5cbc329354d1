// The print module: QPrinter and QPainter.
#include <QFontMetricsF>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <memory>

#include "printing/qt/PrintDevice.h"

namespace zettlix {
namespace {

// Draws through one QPainter on the device's QPrinter; a page or job is started only by the first
// print or endDoc that needs it.
class QtPrintJob final : public PrintJob {
public:
    QtPrintJob(QPrinter& printer, bool toFile) : m_printer(printer), m_toFile(toFile) {
        // The paint rectangle comes in millimetres and is kept in centimetres, e.g. 190 mm becomes
        // 19.0.
        const QRectF area = m_printer.pageLayout().paintRect(QPageLayout::Millimeter);
        m_width = area.width() / 10.0;
        m_height = area.height() / 10.0;
    }
    // If the job is destroyed without close, a painter that is still active is ended here.
    ~QtPrintJob() override {
        if (m_painter.isActive()) m_painter.end();
    }

    double areaWidth() const override { return m_width; }
    double areaHeight() const override { return m_height; }

    // y is the top of the text, so the font's ascent is added to reach the baseline. Centimetres
    // become device pixels at resolution / 2.54, e.g. about 472.4 per cm at 1200 dpi.
    bool print(const QFont& font, double x, double y, const QString& text, double& advance,
               double& lineHeight) override {
        if (!startPage()) return false;
        m_painter.setFont(font);
        const QFontMetricsF metrics(font, &m_printer);
        const double perCm = pixelsPerCm();
        if (!text.isEmpty())
            m_painter.drawText(QPointF(x * perCm, y * perCm + metrics.ascent()), text);
        // The advance and line height are returned even for empty text, so an empty line still
        // moves the caller down.
        advance = metrics.horizontalAdvance(text) / perCm;
        lineHeight = metrics.height() / perCm;
        return true;
    }
    double textWidth(const QFont& font, const QString& text) const override {
        return QFontMetricsF(font, &m_printer).horizontalAdvance(text) / pixelsPerCm();
    }
    double lineHeight(const QFont& font) const override {
        return QFontMetricsF(font, &m_printer).height() / pixelsPerCm();
    }

    bool endDoc() override {
        if (!startPage()) return false; // an empty document still gives its page
        ++m_pagesEnded;
        // Into a file the pages stay in one document and the next page is only marked as due; on
        // the printer, ending the painter sends this page as a job of its own.
        if (m_toFile) {
            m_newPagePending = true;
        } else {
            m_painter.end(); // the page goes out as a job of its own
        }
        return true;
    }

    int close() override {
        if (m_painter.isActive()) {
            // On the printer an active painter here holds a page begun after the last endDoc, and
            // abort drops it; into a file the painter is ended, which closes the file.
            if (!m_toFile && !m_newPagePending) m_printer.abort();
            m_painter.end();
        }
        return m_pagesEnded;
    }

private:
    double pixelsPerCm() const { return m_printer.resolution() / 2.54; }
    // A due page in a file is started with newPage; otherwise the painter is begun if it is not
    // active, which on the printer starts a new job after the last one ended.
    bool startPage() {
        if (m_toFile && m_newPagePending) {
            m_newPagePending = false;
            return m_printer.newPage();
        }
        return m_painter.isActive() || m_painter.begin(&m_printer);
    }

    QPrinter& m_printer;
    bool m_toFile;
    QPainter m_painter;
    double m_width = 0;
    double m_height = 0;
    bool m_newPagePending = false;
    int m_pagesEnded = 0;
};

// A single QPrinter is kept, so the output chosen in setUp stays in force for the next begin.
class QtPrintDevice final : public PrintDevice {
public:
    bool hasPrinter() const override { return !QPrinterInfo::availablePrinterNames().isEmpty(); }

    PrintJob* begin(const QString& documentName, const QString& pdfFile) override {
        QPrinter& p = printer();
        if (!pdfFile.isEmpty()) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdfFile);
        } else {
            // The file name is cleared before switching to the native format, so no output file is
            // left over from an earlier PDF job.
            p.setOutputFileName({});
            p.setOutputFormat(QPrinter::NativeFormat);
            // An invalid printer gives nullptr, which the caller turns into a run-time error.
            if (!p.isValid()) return nullptr;
        }
        p.setDocName(documentName);
        p.setFullPage(false);
        return new QtPrintJob(p, !pdfFile.isEmpty());
    }

    bool setUp(QWidget* parent, QString& pdfFile) override {
        QPrintDialog dialog(&printer(), parent);
        dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
        if (dialog.exec() != QDialog::Accepted) return false;
        pdfFile.clear();
        if (printer().outputFormat() == QPrinter::PdfFormat) pdfFile = printer().outputFileName();
        return true;
    }

private:
    QPrinter& printer() {
        // The printer is created on first use, in high resolution.
        if (!m_printer) m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        return *m_printer;
    }

    std::unique_ptr<QPrinter> m_printer;
};

} // namespace
} // namespace zettlix

extern "C" Q_DECL_EXPORT zettlix::PrintDevice* zettlix_make_print_device(int interfaceVersion) {
    // A caller built against another interface number gets nullptr instead of a device.
    if (interfaceVersion != zettlix::kPrintDeviceInterface) return nullptr;
    return new zettlix::QtPrintDevice;
}
