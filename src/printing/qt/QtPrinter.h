// The printer through Qt Print Support: the default printer with one job per page, or one PDF
// file per print command where no printer is set up; and Qt's printer set-up dialog.
#pragma once

#include <QPointer>
#include <QWidget>

#include <filesystem>
#include <memory>
#include <optional>

#include "printing/PrinterSurface.h"

class QPrinter;

namespace zettlix {

class QtPrinterSurface;

class QtPrinterSystem final : public PrinterSystem {
public:
    // With a folder, no printer is used and the PDF files go there (tests); otherwise the
    // user's documents folder takes them where no printer is set up.
    explicit QtPrinterSystem(std::optional<std::filesystem::path> pdfFolder = std::nullopt);
    ~QtPrinterSystem() override;

    void setParentWindow(QWidget* window) { m_parent = window; }

    bool hasPrinter() const override;
    std::filesystem::path pdfFolder() const override;
    PrinterSurface& begin(const std::string& documentName, const PrintTarget& target) override;
    int finish() override;
    std::optional<PrintTarget> setUp() override;

private:
    QPrinter& printer();

    std::optional<std::filesystem::path> m_pdfFolder;
    QPointer<QWidget> m_parent;
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QtPrinterSurface> m_surface;
    std::optional<std::filesystem::path> m_file; // where the current print command goes
};

} // namespace zettlix
