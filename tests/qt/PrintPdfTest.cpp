// Printing a two-page note through the real Qt printer into a PDF file, read back with
// pdftotext: headers, page numbers, every line once, in order.
#include <QProcess>
#include <QtTest>

#include "fakes/FakeMainView.h"
#include "fakes/Fakes.h"
#include "printing/Printing.h"
#include "printing/qt/QtPrinter.h"

class PrintPdfTest : public QObject {
    Q_OBJECT

private slots:
    // Seventy lines at 12 point fill two pages, so the header with its page number must appear on
    // each page, and pdftotext must find every line once and in order.
    void twoPageNoteGoesIntoOnePdfWithAHeaderOnEachPage() {
        zettlix::test::TestContext t;
        zettlix::MainState state;
        zettlix::test::FakeMainView view;
        // Note 3 gives the file name with two digits, as checked below.
        state.currentNote = 3;
        view.setSlotCaption(3, "Einkauf");
        view.editorWidget.m_font = {"Courier New", 12.0f};
        std::string text;
        for (int i = 100; i < 170; ++i) {
            text += "Zeile " + std::to_string(i) + " mit etwas Text\r\n";
        }
        view.editorWidget.field.setText(text);
        const auto folder = t.ctx.dirs.programDir / "Dokumente";
        zettlix::QtPrinterSystem printers(folder);
        // Printing shares the test context, the state and the view with the printer system;
        // PulDrucken_Click prints the current note through them.
        zettlix::Printing printing(t.ctx, state, view, printers);

        printing.PulDrucken_Click();

        const auto pdf = folder / "Zettlix Notiz 03.pdf";
        QVERIFY(std::filesystem::exists(pdf));
        // One message reports the finished file by name.
        QCOMPARE(t.prompts.messages.size(), std::size_t(1));
        QVERIFY(t.prompts.messages[0].text.find("Zettlix Notiz 03.pdf") != std::string::npos);

        QProcess pdftotext;
        // With - as its output, pdftotext writes to standard output, and -layout keeps each
        // printed line on one text line.
        pdftotext.start("pdftotext", {"-layout", QString::fromStdString(pdf.string()), "-"});
        QVERIFY(pdftotext.waitForFinished(30000));
        QCOMPARE(pdftotext.exitCode(), 0);
        const QString out = QString::fromUtf8(pdftotext.readAllStandardOutput());
        QStringList pages = out.split(QChar('\f'));
        // Pages split on form feeds; a trailing one leaves an empty last piece, which is dropped.
        if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
        QCOMPARE(pages.size(), 2);
        QVERIFY(pages[0].contains("Einkauf vom 13.12.2026 , Seite 1"));
        QVERIFY(pages[1].contains("Einkauf vom 13.12.2026 , Seite 2"));

        QStringList lines;
        for (const QString& page : pages) {
            for (const QString& line : page.split('\n')) {
                if (line.trimmed().startsWith("Zeile")) lines << line.trimmed();
            }
        }
        // Seventy lines, each once and in order, so no line is lost or repeated at the page break.
        QCOMPARE(lines.size(), 70);
        for (int i = 0; i < 70; ++i) {
            QCOMPARE(lines[i], QString("Zeile %1 mit etwas Text").arg(100 + i));
        }
    }

    // Qt Print Support comes with the print module; without it the print command says so in
    // German and writes no file.
    void withoutThePrintModuleThePrintCommandSaysSo() {
        zettlix::test::TestContext t;
        zettlix::MainState state;
        zettlix::test::FakeMainView view;
        state.currentNote = 1;
        view.editorWidget.field.setText("Eine Zeile\r\n");
        const auto folder = t.ctx.dirs.programDir / "Dokumente";
        // The folder must exist for is_empty below, which fails on a missing path.
        std::filesystem::create_directories(folder);
        QTemporaryDir noModule;
        // An empty temporary folder given as the module folder holds no print module, so
        // hasPrinter is false.
        zettlix::QtPrinterSystem printers(folder, noModule.path());
        zettlix::Printing printing(t.ctx, state, view, printers);

        QVERIFY(!printers.hasPrinter());
        printing.PulDrucken_Click();

        QCOMPARE(t.prompts.messages.size(), std::size_t(1));
        const std::string& text = t.prompts.messages[0].text;
        QVERIFY2(text.find("Es ist ein Fehler beim Drucken aufgetreten.") != std::string::npos,
                 text.c_str());
        QVERIFY2(text.find("Die Druckfunktion von Zettlix (zettlix-print.so) fehlt") !=
                     std::string::npos,
                 text.c_str());
        // A failed print leaves no file behind.
        QVERIFY(std::filesystem::is_empty(folder));
    }
};

QTEST_MAIN(PrintPdfTest)
#include "PrintPdfTest.moc"
