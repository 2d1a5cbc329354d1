// Undo through the real main window: after a save, Undo goes back to the saved text, never to
// the text of the last load.
#include "MainWindowLogic.h"
#include "support/Cp1252.h"

namespace zettlix {
namespace {

using test::MainWindowLogic;

TEST(Undo, AfterASaveUndoBringsBackTheSavedTextAndASecondUndoTheEdit) {
    MainWindowLogic f;
    f.view.editorWidget.userTypes("Ein langer Text");
    f.main->Zeit_Timer(); // the periodic save
    const std::string saved = f.view.editorWidget.text();
    f.view.editorWidget.userTypes(", mehr");
    const std::string edited = f.view.editorWidget.text();

    f.main->menuClick("mnuUndo");
    const std::string first = f.view.editorWidget.text();
    f.main->menuClick("mnuUndo");

    EXPECT_EQ(first, saved);
    EXPECT_EQ(f.view.editorWidget.text(), edited);
    EXPECT_TRUE(f.state().modified);
}

// The loss this prevents: Undo emptied a new note, and the next save deleted its file.
TEST(Undo, UndoAndTheNextSaveKeepTheSavedNoteOnDisk) {
    MainWindowLogic f;
    f.view.editorWidget.userTypes("Ein langer Text");
    f.main->OptNotiz_Click(2);
    f.main->OptNotiz_Click(1);
    f.view.editorWidget.userTypes("X");
    f.main->Zeit_Timer();
    f.view.editorWidget.userTypes("Y");

    f.main->menuClick("mnuUndo");
    f.main->Zeit_Timer();

    EXPECT_EQ(test::readFile(f.file("Zettlix.t01")), "XEin langer Text\r\n");
    EXPECT_EQ(f.view.editorWidget.text(), "XEin langer Text\r\n");
}

} // namespace
} // namespace zettlix
