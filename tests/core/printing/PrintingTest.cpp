// The print command: the question for a marked part, pages with header lines and their own
// jobs, status texts, the file message, failures, and the printer set-up.
#include <gtest/gtest.h>

#include <set>

#include "fakes/FakeMainView.h"
#include "fakes/FakePrinterSurface.h"
#include "fakes/Fakes.h"
#include "printing/Printing.h"
#include "support/Cp1252.h"

namespace zettlix::test {
namespace {

// Fixture that makes note 4 current under the caption " Einkauf & Co ", sets a 10-point Courier
// New editor font and a 5.0 by 7.5 page surface. Members are built in declaration order, and
// printing is declared last, so t, state, view and printers already exist when Printing takes
// them.
class Print : public ::testing::Test {
protected:
    Print() : printing(t.ctx, state, view, printers) {
        state.currentNote = 4;
        view.setSlotCaption(4, " Einkauf & Co ");
        view.editorWidget.m_font = {"Courier New", 10.0f};
        // 10 lines of 0.5 cm below the two header lines, 12 characters a line.
        printers.surface.width = 5.0;
        printers.surface.height = 7.5;
    }
    // Sets the editor text and the selection, given as start and length.
    void note(const std::string& text, int selStart = 0, int selLength = 0) {
        view.editorWidget.field.setText(text);
        view.editorWidget.setSelStart(selStart);
        view.editorWidget.setSelLength(selLength);
    }
    // Header lines are told from body text only by their 12-point size; the body uses the editor's
    // 10 points.
    std::vector<std::string> headers() const {
        std::vector<std::string> out;
        for (const auto& page : printers.surface.pages) {
            for (const auto& p : page) {
                if (p.size == 12.0f) out.push_back(p.text);
            }
        }
        return out;
    }

    TestContext t;
    MainState state;
    FakeMainView view;
    FakePrinterSystem printers;
    Printing printing;
};

// Numbering from 101 gives every word seven characters; each is followed by a blank, so words(2)
// is "Wort101 Wort102 ". With 12 characters a line, two words (16) never fit, so each line holds
// exactly one.
std::string words(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) text += "Wort" + std::to_string(100 + i) + " ";
    return text;
}

TEST_F(Print, NoteOfTwoPagesGivesTwoJobsWithHeadersAndStatusTexts) {
    // Fifteen one-word lines at nine a page give pages of 9 and 6, so there are two print jobs.
    note(words(15) + "\r\n"); // nine lines of one word fit on a page

    printing.PulDrucken_Click();

    // Each page is its own document (two endDocs), while the printer session is finished once.
    EXPECT_EQ(printers.surface.endDocs, 2);
    // The caption is trimmed and loses its ampersand. The date comes from the fake clock, and the
    // page number follows.
    EXPECT_EQ(headers(), (std::vector<std::string>{"Einkauf  Co vom 13.12.2026 , Seite 1",
                                                   "Einkauf  Co vom 13.12.2026 , Seite 2"}));
    // One status text per page, then back to "Bereit".
    EXPECT_EQ(view.statusHistory, (std::vector<std::string>{"Drucke gerade Seite 1 ...",
                                                            "Drucke gerade Seite 2 ...",
                                                            "Bereit"}));
    EXPECT_EQ(printers.surface.scaleLeft(), -1.5);
    EXPECT_EQ(t.pointer.pointer, Pointer::Default);
    EXPECT_EQ(printers.finishes, 1);
    // The document name carries the note number padded to two digits.
    EXPECT_EQ(printers.documentName, "Zettlix Notiz 04");
}

TEST_F(Print, EveryWordIsPrintedOnceInOrderWithinTheMargins) {
    // Fifty-seven words force at least three pages. The explicit line breaks, including an empty
    // line, test that line changes keep their place.
    const std::string text = words(57) + "\r\nEnde-gut\r\n\r\nletzte Zeile\r\n";
    note(text);

    printing.PulDrucken_Click();

    std::string printed;
    for (const auto& page : printers.surface.pages) {
        for (const auto& p : page) {
            // Only 10-point fragments are body text; headers are left out.
            if (p.size != 10.0f) continue;
            printed += p.text + (p.lineEnd ? "\r\n" : "");
            // Every fragment must end inside the printable area. The 1e-9 allows for
            // floating-point rounding at the exact edge.
            EXPECT_LE(p.x + p.width, 2.5 + 1e-9) << p.text;
            EXPECT_LE(p.y + p.height, 6.0 + 1e-9) << p.text;
        }
    }
    // The words in order, each once; blanks and line changes aside.
    std::string flat;
    // Blanks and line breaks are stripped from both sides, so wrapping may differ, but a lost,
    // doubled or reordered character still fails.
    for (char c : printed) {
        if (c != '\r' && c != '\n' && c != ' ') flat += c;
    }
    std::string want;
    for (char c : text) {
        if (c != '\r' && c != '\n' && c != ' ') want += c;
    }
    EXPECT_EQ(flat, want);
    EXPECT_GE(printers.surface.endDocs, 3);
}

// With the caret at 5 in "eins zwei", a three-character selection prints everything without a
// question. Four characters ask first: Yes prints just "zwei", No prints the whole note.
TEST_F(Print, MarkedPartOfMoreThanThreeCharactersAsksFirst) {
    struct Case {
        int selLength;
        std::optional<Answer> answer; // nothing: no question
        std::string printed;
    };
    const Case cases[] = {
        {3, std::nullopt, "eins zwei"},
        {4, Answer::Yes, "zwei"},
        {4, Answer::No, "eins zwei"},
    };

    for (const Case& c : cases) {
        // Each case starts from one empty page so pages[0] exists and holds only this case's
        // output.
        printers.surface.pages = {{}};
        t.prompts.messages.clear();
        t.sound.beeps.clear();
        // An answer is queued only when a question is expected.
        if (c.answer) t.prompts.answers = {*c.answer};
        note("eins zwei", 5, c.selLength);

        printing.PulDrucken_Click();

        std::string body;
        for (const auto& p : printers.surface.pages[0]) {
            if (p.size == 10.0f) body += p.text;
        }
        EXPECT_EQ(body, c.printed) << c.selLength;
        if (c.answer) {
            ASSERT_EQ(t.prompts.messages.size(), 1u);
            const MessageRequest& m = t.prompts.messages[0];
            EXPECT_EQ(m.title, "Notiz drucken");
            EXPECT_EQ(m.text,
                      cp1252::fromUtf8("Möchten Sie nur den markierten Textteil drucken?"));
            EXPECT_EQ(m.buttons, Buttons::YesNo);
            EXPECT_EQ(m.icon, Icon::Question);
            // Button 2 (No) is the default, so Enter prints the whole note.
            EXPECT_EQ(m.defaultButton, 2);
            EXPECT_EQ(t.sound.beeps, std::vector<Beep>{Beep::Question});
        } else {
            EXPECT_TRUE(t.prompts.messages.empty());
        }
    }
}

// An empty note prints one blank at size 1 and ends no document. The status shows only "Bereit"
// because no page was reported.
TEST_F(Print, EmptyTextPrintsOnlyTheFirstBlankLine) {
    note("");

    printing.PulDrucken_Click();

    EXPECT_EQ(printers.surface.endDocs, 0);
    ASSERT_EQ(printers.surface.pages.size(), 1u);
    ASSERT_EQ(printers.surface.pages[0].size(), 1u);
    EXPECT_EQ(printers.surface.pages[0][0].text, " ");
    EXPECT_EQ(printers.surface.pages[0][0].size, 1.0f);
    EXPECT_EQ(view.statusHistory, std::vector<std::string>{"Bereit"});
}

// At 200 points not even one word fits a line. Each page still carries exactly one word, so three
// words give three jobs.
TEST_F(Print, HugeFontStillEndsWithOneWordOnEveryPage) {
    view.editorWidget.m_font = {"Courier New", 200.0f};
    note("eins zwei drei");

    printing.PulDrucken_Click();

    EXPECT_EQ(printers.surface.endDocs, 3);
    for (int i = 0; i < 3; ++i) {
        int bodyWords = 0;
        for (const auto& p : printers.surface.pages[i]) {
            if (p.size == 200.0f && !p.text.empty()) ++bodyWords;
        }
        EXPECT_EQ(bodyWords, 1) << "page " << i + 1;
    }
}

TEST_F(Print, WithoutAPrinterEachPrintGoesIntoANewFileNamedInAMessage) {
    printers.noPrinter = true;
    printers.folder = t.ctx.dirs.programDir / "Dokumente";
    std::filesystem::create_directories(printers.folder);
    // An existing PDF under the base name must be kept, so the first print takes (2).
    writeFile(printers.folder / "Zettlix Notiz 04.pdf", "alt");
    note("Text");

    // The set-up between the two prints only reports that no printer exists. The second print then
    // takes (3), and the three calls give three messages.
    printing.PulDrucken_Click();
    printing.PulDruckerEinrichten_Click();
    printing.PulDrucken_Click();

    ASSERT_EQ(printers.targets.size(), 2u);
    EXPECT_EQ(printers.targets[0].file, printers.folder / "Zettlix Notiz 04 (2).pdf");
    EXPECT_EQ(printers.targets[1].file, printers.folder / "Zettlix Notiz 04 (3).pdf");
    EXPECT_EQ(readFile(printers.folder / "Zettlix Notiz 04.pdf"), "alt");
    EXPECT_TRUE(std::filesystem::exists(printers.folder / "Zettlix Notiz 04 (2).pdf"));
    // Message 0 tells which file the first print went into.
    ASSERT_EQ(t.prompts.messages.size(), 3u);
    EXPECT_EQ(t.prompts.messages[0].title, "Notiz drucken");
    EXPECT_EQ(t.prompts.messages[0].text,
              cp1252::fromUtf8("Es ist kein Drucker eingerichtet. Die Seiten wurden in die "
                               "Datei\r\n»" +
                               (printers.folder / "Zettlix Notiz 04 (2).pdf").string() +
                               "«\r\ngedruckt."));
    EXPECT_EQ(t.prompts.messages[0].icon, Icon::Information);
}

// With no printer, set-up opens no dialog (setUps stays 0) and only says where PDFs will be
// written.
TEST_F(Print, SetUpWithoutAPrinterSaysThereIsNone) {
    printers.noPrinter = true;
    printers.folder = "/home/anna/Dokumente";

    printing.PulDruckerEinrichten_Click();

    EXPECT_EQ(printers.setUps, 0);
    ASSERT_EQ(t.prompts.messages.size(), 1u);
    EXPECT_EQ(t.prompts.messages[0].title, "Druckereinrichtung");
    EXPECT_EQ(t.prompts.messages[0].text,
              cp1252::fromUtf8("Es ist kein Drucker eingerichtet.\r\n\r\nBeim Drucken kommen "
                               "die Seiten in eine neue PDF-Datei im Ordner\r\n"
                               "»/home/anna/Dokumente«."));
    EXPECT_EQ(t.prompts.messages[0].buttons, Buttons::Ok);
}

// A file chosen in the printer set-up: the first print writes it, every later one asks first.
TEST_F(Print, AFileChosenInTheSetUpIsNeverReplacedWithoutAQuestion) {
    // The chosen file does not exist yet, so the first print writes it without asking. The user
    // then edits it. No leaves the edit in place; Yes replaces it and is followed by the file
    // message.
    const auto file = t.ctx.dirs.programDir / "Ausdruck.pdf";
    printers.setUpChoice = PrintTarget{file};
    printing.PulDruckerEinrichten_Click();
    note("Text");

    printing.PulDrucken_Click();
    const std::string first = readFile(file);
    // Only a Yes/No message counts as a question; the file message after a print has other
    // buttons.
    const bool askedFirst = !t.prompts.messages.empty() &&
                            t.prompts.messages[0].buttons == Buttons::YesNo;
    t.prompts.messages.clear();
    writeFile(file, "vom Nutzer bearbeitet");
    // Answering No starts no print job, which is why begins is 2 after three prints.
    t.prompts.answers = {Answer::No};
    printing.PulDrucken_Click();
    const auto question = t.prompts.messages.at(0);
    const std::string afterNo = readFile(file);
    t.prompts.messages.clear();
    // Answers are used in order: Yes for the overwrite question, Ok for the file message that
    // follows.
    t.prompts.answers = {Answer::Yes, Answer::Ok};
    printing.PulDrucken_Click();

    EXPECT_FALSE(askedFirst);
    EXPECT_NE(first.find("%PDF"), std::string::npos);
    EXPECT_EQ(question.title, "Notiz drucken");
    EXPECT_EQ(question.text, cp1252::fromUtf8("Die Datei »" + file.string() +
                                              "« besteht bereits.\r\n\r\nSoll sie "
                                              "überschrieben werden?"));
    EXPECT_EQ(question.buttons, Buttons::YesNo);
    EXPECT_EQ(question.defaultButton, 2);
    EXPECT_EQ(afterNo, "vom Nutzer bearbeitet");
    EXPECT_EQ(printers.begins, 2);
    EXPECT_NE(readFile(file).find("%PDF"), std::string::npos);
    ASSERT_EQ(t.prompts.messages.size(), 2u);
    EXPECT_EQ(t.prompts.messages[1].text.rfind("Die Seiten wurden in die Datei", 0), 0u);
}

// A file chosen in set-up survives a cancelled set-up (nullopt). A later choice without a file
// switches back to the printer.
TEST_F(Print, ThePrinterChosenInTheSetUpReplacesAChosenFile) {
    printers.setUpChoice = PrintTarget{t.ctx.dirs.programDir / "Ausdruck.pdf"};
    printing.PulDruckerEinrichten_Click();
    printers.setUpChoice = std::nullopt; // cancelled: the choice stays
    printing.PulDruckerEinrichten_Click();
    note("Text");
    printing.PulDrucken_Click();
    // PrintTarget{} has no file, meaning the printer itself.
    printers.setUpChoice = PrintTarget{};
    printing.PulDruckerEinrichten_Click();

    printing.PulDrucken_Click();

    ASSERT_EQ(printers.targets.size(), 2u);
    // The first print went to the chosen file, the second to the printer.
    EXPECT_TRUE(printers.targets[0].file);
    EXPECT_FALSE(printers.targets[1].file);
}

TEST_F(Print, PrinterFailureIsReportedWithItsContextAndAbortEndsTheCommand) {
    // The failure is triggered by the first header text, before any page is finished.
    printers.surface.failOn = "Seite 1";
    t.prompts.answers = {Answer::Abort};
    note(words(30));

    printing.PulDrucken_Click();

    ASSERT_EQ(t.prompts.messages.size(), 1u);
    EXPECT_NE(t.prompts.messages[0].text.find("Es ist ein Fehler beim Drucken aufgetreten."),
              std::string::npos);
    // After Abort no document is ended, and the status and mouse pointer are restored.
    EXPECT_EQ(printers.surface.endDocs, 0);
    EXPECT_EQ(view.status, "Bereit");
    EXPECT_EQ(t.pointer.pointer, Pointer::Default);
}

// When the printer cannot start, Ignore does not carry on. There is one report and no finish.
TEST_F(Print, APrinterThatCannotStartEndsAfterOneReport) {
    printers.beginFails = true;
    t.prompts.answers = {Answer::Ignore};
    note("Text");

    printing.PulDrucken_Click();

    EXPECT_EQ(t.prompts.messages.size(), 1u);
    EXPECT_EQ(printers.finishes, 0);
}

TEST_F(Print, PrinterSetUpIgnoresItsErrors) {
    printers.setUpFails = true;

    printing.PulDruckerEinrichten_Click();

    // The set-up dialog was opened, and its failure produces no message.
    EXPECT_EQ(printers.setUps, 1);
    EXPECT_TRUE(t.prompts.messages.empty());
}

// The base name and its (2) already exist, so the first free name is (3). The base name is passed
// in CP1252.
TEST(PdfFile, TakesTheFirstNameNotYetThere) {
    TestContext t;
    const auto dir = t.ctx.dirs.programDir;
    writeFile(dir / "Büro Notiz 02.pdf", "x");
    writeFile(dir / "Büro Notiz 02 (2).pdf", "x");

    const auto path = pdfFileFor(dir, cp1252::fromUtf8("Büro Notiz 02"));

    EXPECT_EQ(path, dir / "Büro Notiz 02 (3).pdf");
}

} // namespace
} // namespace zettlix::test
