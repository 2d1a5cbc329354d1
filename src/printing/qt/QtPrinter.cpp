// The Qt printer: centimetres over the printable area of a QPrinter, text drawn with QPainter
// and measured with the printer's font metrics.
#include "printing/qt/QtPrinter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

#include <system_error>

#include "runtime/RunError.h"
#include "support/qt/QtText.h"

namespace zettlix {
namespace fs = std::filesystem;

class QtPrinterSurface final : public PrinterSurface {
public:
    QtPrinterSurface(QPrinter& printer, bool toFile) : m_printer(printer), m_toFile(toFile) {
        const QRectF area = m_printer.pageLayout().paintRect(QPageLayout::Millimeter);
        m_width = area.width() / 10.0;
        m_height = area.height() / 10.0;
        m_x = 0;
    }
    ~QtPrinterSurface() override {
        if (m_painter.isActive()) m_painter.end();
    }

    void setScaleLeft(double left) override {
        m_x += left - m_left;
        m_left = left;
    }
    double scaleLeft() const override { return m_left; }
    double scaleTop() const override { return 0; }
    double scaleWidth() const override { return m_width; }
    double scaleHeight() const override { return m_height; }
    double currentX() const override { return m_x; }
    void setCurrentX(double x) override { m_x = x; }
    double currentY() const override { return m_y; }
    void setCurrentY(double y) override { m_y = y; }
    FontSpec font() const override { return m_font; }
    void setFont(const FontSpec& font) override { m_font = font; }

    void print(std::string_view text, bool lineEnd) override {
        startPage();
        const QFont qfont = qtFont();
        m_painter.setFont(qfont);
        const QFontMetricsF metrics(qfont, &m_printer);
        const QString qtext = toQString(text);
        const double perCm = pixelsPerCm();
        if (!qtext.isEmpty()) {
            m_painter.drawText(QPointF((m_x - m_left) * perCm, m_y * perCm + metrics.ascent()),
                               qtext);
        }
        m_x += metrics.horizontalAdvance(qtext) / perCm;
        if (lineEnd) {
            m_x = m_left;
            m_y += metrics.height() / perCm;
        }
    }
    double textWidth(std::string_view text) const override {
        return QFontMetricsF(qtFont(), &m_printer).horizontalAdvance(toQString(text)) /
               pixelsPerCm();
    }
    double textHeight(std::string_view) const override {
        return QFontMetricsF(qtFont(), &m_printer).height() / pixelsPerCm();
    }

    void endDoc() override {
        startPage(); // an empty document still gives its page
        ++m_pagesEnded;
        if (m_toFile) {
            m_newPagePending = true;
        } else {
            m_painter.end(); // the page goes out as a job of its own
        }
        m_x = m_left;
        m_y = 0;
    }

    // Ends the last document; a document that was started but never ended is dropped.
    int close() {
        if (m_painter.isActive()) {
            if (!m_toFile && !m_newPagePending) m_printer.abort();
            m_painter.end();
        }
        return m_pagesEnded;
    }

private:
    double pixelsPerCm() const { return m_printer.resolution() / 2.54; }
    QFont qtFont() const {
        QFont f(toQString(m_font.name));
        f.setPointSizeF(m_font.size > 0 ? m_font.size : 1.0);
        f.setBold(m_font.bold);
        f.setItalic(m_font.italic);
        f.setUnderline(m_font.underline);
        f.setStrikeOut(m_font.strikeout);
        return f;
    }
    void startPage() {
        if (m_toFile && m_newPagePending) {
            m_newPagePending = false;
            if (!m_printer.newPage()) throw RunError(482);
            return;
        }
        if (m_painter.isActive()) return;
        if (!m_painter.begin(&m_printer)) throw RunError(482);
    }

    QPrinter& m_printer;
    bool m_toFile;
    QPainter m_painter;
    double m_width = 0;
    double m_height = 0;
    double m_left = 0;
    double m_x = 0;
    double m_y = 0;
    FontSpec m_font;
    bool m_newPagePending = false;
    int m_pagesEnded = 0;
};

QtPrinterSystem::QtPrinterSystem(std::optional<fs::path> pdfFolder)
    : m_pdfFolder(std::move(pdfFolder)) {}

QtPrinterSystem::~QtPrinterSystem() = default;

QPrinter& QtPrinterSystem::printer() {
    if (!m_printer) m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

bool QtPrinterSystem::hasPrinter() const {
    return !m_pdfFolder && !QPrinterInfo::availablePrinterNames().isEmpty();
}

fs::path QtPrinterSystem::pdfFolder() const {
    if (m_pdfFolder) return *m_pdfFolder;
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty()) folder = QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
    return fs::path(folder.toStdString());
}

PrinterSurface& QtPrinterSystem::begin(const std::string& documentName,
                                       const PrintTarget& target) {
    m_surface.reset();
    QPrinter& p = printer();
    if (target.file) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(QString::fromStdString(target.file->string()));
    } else {
        p.setOutputFileName({});
        p.setOutputFormat(QPrinter::NativeFormat);
        if (!p.isValid()) throw RunError(482);
    }
    p.setDocName(toQString(documentName));
    p.setFullPage(false);
    m_surface = std::make_unique<QtPrinterSurface>(p, target.file.has_value());
    m_file = target.file;
    return *m_surface;
}

int QtPrinterSystem::finish() {
    if (!m_surface) return 0;
    const int pages = m_surface->close();
    m_surface.reset();
    std::optional<fs::path> file = std::move(m_file);
    m_file.reset();
    if (file && pages == 0) {
        std::error_code ec;
        fs::remove(*file, ec);
    }
    return pages;
}

std::optional<PrintTarget> QtPrinterSystem::setUp() {
    QPrintDialog dialog(&printer(), m_parent);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    if (printer().outputFormat() == QPrinter::PdfFormat && !printer().outputFileName().isEmpty())
        return PrintTarget{fs::path(printer().outputFileName().toStdString())};
    return PrintTarget{};
}

} // namespace zettlix
