// A notebook as the Windows program left it (names in capitals, Windows-1252, CR LF, legacy
// property and description files): it opens as there, and what is saved reads back there.
#include <gtest/gtest.h>

#include "core/notebook/NoteStoreFixture.h"

namespace zettlix::test {
namespace {

using WindowsNotebook = NoteStoreFixture;

// Opens the copied Windows notebook. It shows the notebook caption and six slot captions, the
// sixth empty. The property files P03 and P04 are gone after conversion, note text T03 stays, and
// no lower-case notebook file appears beside the capitalised one.
TEST_F(WindowsNotebook, OpensWithCaptionHeadersAndConvertedLegacyProperties) {
    copyFixture("windows");

    store.OpenNotebook();

    EXPECT_EQ(view.caption, cp("Meine Notizen für das Büro"));
    // Slots count from 1 and this array from 0, hence i - 1 below; streaming i tags a failure with
    // its slot.
    const char* headers[] = {"Einkäufe", "Grüße & Co", "Altes Thema", "Gemüse", "Ohne Text", ""};
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(view.slotCaption(i), cp(headers[i - 1])) << i;
    // Legacy property files are removed once their content has been taken over.
    EXPECT_FALSE(has("ZETTLIX.P03"));
    EXPECT_FALSE(has("ZETTLIX.P04"));
    EXPECT_TRUE(has("ZETTLIX.T03"));
    EXPECT_FALSE(has("Zettlix.inf")); // the notebook file keeps its own name
}

// Each listed note is clicked in turn and checked for text, info line, font and colours. Note 2's
// info line drops the ampersand of its header ("Grüße & Co" shows as "Grüße  Co"). Notes 2 and 3
// fall back to the system window colours.
TEST_F(WindowsNotebook, ShowsEachNoteWithItsTextFontAndColours) {
    struct Expected {
        int note;
        const char* text;
        const char* info;
        FontSpec font;
        std::int32_t fore;
        std::int32_t back;
    };
    // Note 5 has an empty text, so loading a note without text still applies its font and colours.
    const Expected notes[] = {
        {1, "Äpfel\r\nBirnen\r\nÖl für die Küche\r\n", "Einkäufe", {"Arial", 10.5f, true}, 255,
         65535},
        {2, "Grüße an Jürgen\r\nß, µ und € – „Anführung“\r\n", "Grüße  Co",
         {"Courier New", 12.0f, false}, kSystemWindowText, kSystemWindow},
        {3, "Notiz drei\r\n", "Altes Thema", {"Courier New", 10.0f, false}, kSystemWindowText,
         kSystemWindow},
        {5, "", "Ohne Text", {"Times New Roman", 14.0f, true}, 8388608, 12632256},
    };
    copyFixture("windows");
    store.OpenNotebook();

    for (const Expected& e : notes) {
        // Clicking a slot loads that note into the editor before any of the checks below read it.
        click(e.note);

        // The texts keep CR LF line ends, so no line-end conversion happens on loading.
        EXPECT_EQ(editorText(), cp(e.text)) << e.note;
        EXPECT_EQ(view.info, cp(e.info)) << e.note;
        EXPECT_EQ(view.editorWidget.font().name, e.font.name) << e.note;
        EXPECT_FLOAT_EQ(view.editorWidget.font().size, e.font.size) << e.note;
        EXPECT_EQ(view.editorWidget.font().bold, e.font.bold) << e.note;
        EXPECT_EQ(view.editorWidget.foreColor(), e.fore) << e.note;
        EXPECT_EQ(view.editorWidget.backColor(), e.back) << e.note;
    }
}

// Typing into note 1 and then clicking note 2 makes note 1 be saved. The test then checks the note
// file and the whole notebook file byte for byte.
TEST_F(WindowsNotebook, SavingWritesFilesTheWindowsProgramReadsBack) {
    copyFixture("windows");
    store.OpenNotebook();
    // "Neu: " is five characters, which is why note 1's CrsrPos below is 5.
    type(cp("Neu: "));

    click(2);

    EXPECT_EQ(get("ZETTLIX.T01"), cp("Neu: Äpfel\r\nBirnen\r\nÖl für die Küche\r\n"));
    // The note is written under its existing capitalised name, never as a second lower-case file.
    EXPECT_FALSE(has("Zettlix.t01"));
    // Several details must survive the round trip. FontSize uses a decimal comma (10,5). Note 2's
    // header keeps its surrounding blanks and its old Save stamp, since only note 1 was edited.
    // Note 5 keeps FontBold=-1 as read. Notes 3 and 4 are written back without stamps. The section
    // order is part of the expected bytes.
    EXPECT_EQ(get("ZETTLIX.INF"), cp("[Allgemein]\r\n"
                                     "Info=Meine Notizen für das Büro\r\n"
                                     "[Note01]\r\n"
                                     "Header=Einkäufe\r\n"
                                     "FontName=Arial\r\n"
                                     "FontSize=10,5\r\n"
                                     "FontBold=True\r\n"
                                     "ForeColor=255\r\n"
                                     "BackColor=65535\r\n"
                                     "CrsrPos=5\r\n"
                                     "Load=13.12.2026 10:30:15\r\n"
                                     "Save=13.12.2026 10:30:15\r\n"
                                     "Vers=8.020000\r\n"
                                     "[Note02]\r\n"
                                     "Header=  Grüße & Co  \r\n"
                                     "FontName=Courier New\r\n"
                                     "FontSize=12\r\n"
                                     "FontBold=False\r\n"
                                     "ForeColor=-2147483640\r\n"
                                     "BackColor=-2147483643\r\n"
                                     "CrsrPos=0\r\n"
                                     "Load=13.12.2026 10:30:15\r\n"
                                     "Save=02.03.2004 08:21:40\r\n"
                                     "Vers=8.010086\r\n"
                                     "[Note05]\r\n"
                                     "Header=Ohne Text\r\n"
                                     "FontName=Times New Roman\r\n"
                                     "FontSize=14\r\n"
                                     "FontBold=-1\r\n"
                                     "ForeColor=8388608\r\n"
                                     "BackColor=12632256\r\n"
                                     "CrsrPos=0\r\n"
                                     "[Note03]\r\n"
                                     "Header=Altes Thema\r\n"
                                     "FontName=Courier New\r\n"
                                     "FontSize=10\r\n"
                                     "FontBold=False\r\n"
                                     "ForeColor=-2147483640\r\n"
                                     "CrsrPos=5\r\n"
                                     "[Note04]\r\n"
                                     "Header=Gemüse\r\n"
                                     "FontName=Times New Roman\r\n"
                                     "FontSize=12\r\n"
                                     "FontBold=True\r\n"
                                     "ForeColor=32768\r\n"
                                     "CrsrPos=0\r\n"));
}

// An older notebook keeps its description and per-note properties in separate files. Opening it
// moves both into ALT.INF, removes ALT.P01, and gives the opened note a Load stamp only.
TEST_F(WindowsNotebook, OlderNotebookGetsItsDescriptionAndPropertiesMovedIntoTheNotebookFile) {
    copyFixture("legacy");
    // The notebook name decides which files are read, here those named ALT in capitals.
    state.notebookName = "Alt";

    store.OpenNotebook();

    EXPECT_EQ(view.caption, cp("Alter Notizblock für Übungen"));
    EXPECT_EQ(view.slotCaption(1), cp("Übung eins"));
    EXPECT_EQ(editorText(), "Erste Notiz im alten Block\r\n");
    // Note 1 is loaded but not edited, so it gets a Load line and no Save or Vers line.
    EXPECT_EQ(get("ALT.INF"), cp("[Allgemein]\r\n"
                                 "Info=Alter Notizblock für Übungen\r\n"
                                 "[Note01]\r\n"
                                 "Header=Übung eins\r\n"
                                 "FontName=Arial\r\n"
                                 "FontSize=11\r\n"
                                 "FontBold=False\r\n"
                                 "ForeColor=0\r\n"
                                 "CrsrPos=3\r\n"
                                 "Load=13.12.2026 10:30:15\r\n"));
    EXPECT_FALSE(has("ALT.P01"));
    EXPECT_FALSE(has("Alt.inf"));
}

} // namespace
} // namespace zettlix::test
