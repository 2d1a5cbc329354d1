// The printer through Qt Print Support: the default printer with one job per page, or one PDF
// file per print command where no printer is set up; and Qt's printer set-up dialog. Qt Print
// Support and the print system under it come with the print module (zettlix-print.so), loaded
// on the first print or printer set-up.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <filesystem>
#include <memory>
#include <optional>

#include "printing/PrinterSurface.h"

namespace zettlix {

class PrintDevice;
class QtPrinterSurface;

class QtPrinterSystem final : public PrinterSystem {
public:
    // With a folder, no printer is used and the PDF files go there (tests); otherwise the
    // user's documents folder takes them where no printer is set up. `moduleFolder` replaces
    // the places the print module is looked for (tests).
    explicit QtPrinterSystem(std::optional<std::filesystem::path> pdfFolder = std::nullopt,
                             std::optional<QString> moduleFolder = std::nullopt);
    ~QtPrinterSystem() override;

    void setParentWindow(QWidget* window) { m_parent = window; }

    bool hasPrinter() const override;
    std::filesystem::path pdfFolder() const override;
    PrinterSurface& begin(const std::string& documentName, const PrintTarget& target) override;
    int finish() override;
    std::optional<PrintTarget> setUp() override;

private:
    // The print module, loaded on first use; throws a RunError when it cannot be loaded.
    PrintDevice& device() const;

    std::optional<std::filesystem::path> m_pdfFolder;
    std::optional<QString> m_moduleFolder;
    QPointer<QWidget> m_parent;
    mutable std::unique_ptr<PrintDevice> m_device;
    mutable bool m_moduleTried = false;
    mutable QString m_moduleError;
    std::unique_ptr<QtPrinterSurface> m_surface;
    std::optional<std::filesystem::path> m_file; // where the current print command goes
};

} // namespace zettlix
