// The Qt printer: positions, fonts and documents of the print command over a print job of the
// print module.
#include "printing/qt/QtPrinter.h"

#include <QStandardPaths>

#include <system_error>

#include "printing/qt/PrintDevice.h"
#include "runtime/RunError.h"
#include "runtime/qt/QtModules.h"
#include "support/Cp1252.h"
#include "support/qt/QtText.h"

namespace zettlix {
namespace fs = std::filesystem;

// Keeps CurrentX, CurrentY and the font itself; the job only ever sees positions measured from the
// printable area's left edge.
class QtPrinterSurface final : public PrinterSurface {
public:
    explicit QtPrinterSurface(std::unique_ptr<PrintJob> job) : m_job(std::move(job)) {}

    void setScaleLeft(double left) override {
        // CurrentX shifts with the origin, so the point on paper stays put: from ScaleLeft 0 and X
        // 0, setScaleLeft(-1.5) gives X -1.5.
        m_x += left - m_left;
        m_left = left;
    }
    double scaleLeft() const override { return m_left; }
    // The top of the scale is always 0, so CurrentY counts from the printable area's top edge.
    double scaleTop() const override { return 0; }
    double scaleWidth() const override { return m_job->areaWidth(); }
    double scaleHeight() const override { return m_job->areaHeight(); }
    double currentX() const override { return m_x; }
    void setCurrentX(double x) override { m_x = x; }
    double currentY() const override { return m_y; }
    void setCurrentY(double y) override { m_y = y; }
    FontSpec font() const override { return m_font; }
    void setFont(const FontSpec& font) override { m_font = font; }

    void print(std::string_view text, bool lineEnd) override {
        double advance = 0;
        double lineHeight = 0;
        // m_x - m_left gives centimetres from the edge: CurrentX 0 with ScaleLeft -1.5 draws at
        // 1.5. A page that cannot be started becomes RunError 482.
        if (!m_job->print(qtFont(), m_x - m_left, m_y, toQString(text), advance, lineHeight))
            throw RunError(482);
        m_x += advance;
        if (lineEnd) {
            m_x = m_left;
            m_y += lineHeight;
        }
    }
    double textWidth(std::string_view text) const override {
        return m_job->textWidth(qtFont(), toQString(text));
    }
    // The text is not looked at; every string has the height of one line of the current font.
    double textHeight(std::string_view) const override { return m_job->lineHeight(qtFont()); }

    void endDoc() override {
        if (!m_job->endDoc()) throw RunError(482);
        // After each document the position goes back to the top left, ready for the next page.
        m_x = m_left;
        m_y = 0;
    }

    int close() { return m_job->close(); }

private:
    QFont qtFont() const {
        QFont f(toQString(m_font.name));
        // A size of 0 or below is printed at 1 point, since Qt needs a positive point size.
        f.setPointSizeF(m_font.size > 0 ? m_font.size : 1.0);
        f.setBold(m_font.bold);
        f.setItalic(m_font.italic);
        f.setUnderline(m_font.underline);
        f.setStrikeOut(m_font.strikeout);
        return f;
    }

    std::unique_ptr<PrintJob> m_job;
    double m_left = 0;
    double m_x = 0;
    double m_y = 0;
    FontSpec m_font;
};

QtPrinterSystem::QtPrinterSystem(std::optional<fs::path> pdfFolder,
                                 std::optional<QString> moduleFolder)
    : m_pdfFolder(std::move(pdfFolder)), m_moduleFolder(std::move(moduleFolder)) {}

// The surface holds a job of the module's printer, so it goes first.
QtPrinterSystem::~QtPrinterSystem() { m_surface.reset(); }

PrintDevice& QtPrinterSystem::device() const {
    // The module is looked for only once; after a failure, each later call throws again without
    // trying to load it anew.
    if (!m_moduleTried) {
        m_moduleTried = true;
        auto make = reinterpret_cast<MakePrintDevice>(resolveModule(
            QStringLiteral("zettlix-print"), kMakePrintDevice, m_moduleFolder, m_moduleError));
        if (make) m_device.reset(make(kPrintDeviceInterface));
        // A module that was found but whose factory gives nothing was built for another interface
        // number.
        if (make && !m_device) m_moduleError = QStringLiteral("another version");
        if (!m_device) qWarning().noquote() << "no printing: zettlix-print:" << m_moduleError;
    }
    if (!m_device) {
        // Windows' number for a library that cannot be loaded.
        throw RunError(48, cp1252::fromUtf8("Die Druckfunktion von Zettlix (zettlix-print.so) "
                                            "fehlt oder lässt sich nicht laden."));
    }
    return *m_device;
}

bool QtPrinterSystem::hasPrinter() const {
    // With a PDF folder given, the module is not even loaded for this question.
    if (m_pdfFolder) return false;
    try {
        return device().hasPrinter();
    } catch (const RunError&) {
        return false; // the print command then reports the missing module
    }
}

fs::path QtPrinterSystem::pdfFolder() const {
    if (m_pdfFolder) return *m_pdfFolder;
    // Falls back to the home folder when there is no documents folder.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty()) folder = QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
    return fs::path(folder.toStdString());
}

PrinterSurface& QtPrinterSystem::begin(const std::string& documentName,
                                       const PrintTarget& target) {
    // The earlier surface, and with it its job, is dropped before the next job begins.
    m_surface.reset();
    const QString file =
        target.file ? QString::fromStdString(target.file->string()) : QString();
    std::unique_ptr<PrintJob> job(device().begin(toQString(documentName), file));
    if (!job) throw RunError(482);
    m_surface = std::make_unique<QtPrinterSurface>(std::move(job));
    m_file = target.file;
    return *m_surface;
}

int QtPrinterSystem::finish() {
    // Without a begun print command there is nothing to close, and 0 pages are returned.
    if (!m_surface) return 0;
    const int pages = m_surface->close();
    m_surface.reset();
    std::optional<fs::path> file = std::move(m_file);
    m_file.reset();
    // A file that got no page is removed; errors in removing it are ignored.
    if (file && pages == 0) {
        std::error_code ec;
        fs::remove(*file, ec);
    }
    return pages;
}

std::optional<PrintTarget> QtPrinterSystem::setUp() {
    QString file;
    if (!device().setUp(m_parent, file)) return std::nullopt;
    // A PDF file chosen in the dialog becomes the target's file; otherwise the empty target stands
    // for the printer.
    if (!file.isEmpty()) return PrintTarget{fs::path(file.toStdString())};
    return PrintTarget{};
}

} // namespace zettlix
