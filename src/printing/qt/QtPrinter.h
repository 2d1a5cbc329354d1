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
    // With a folder, every print command goes into a PDF file there (tests); otherwise only
    // when no printer is set up, into the user's documents folder.
    explicit QtPrinterSystem(std::optional<std::filesystem::path> pdfFolder = std::nullopt);
    ~QtPrinterSystem() override;

    void setParentWindow(QWidget* window) { m_parent = window; }

    PrinterSurface& begin(const std::string& documentName) override;
    std::optional<std::filesystem::path> finish() override;
    void setUp() override;

private:
    QPrinter& printer();

    std::optional<std::filesystem::path> m_pdfFolder;
    QPointer<QWidget> m_parent;
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QtPrinterSurface> m_surface;
    std::optional<std::filesystem::path> m_file; // where the current print command goes
    bool m_fileChosen = false; // the set-up dialog chose printing into a file
};

} // namespace zettlix
