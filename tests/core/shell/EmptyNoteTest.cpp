// An empty note through the real main window: it loads empty, without a line end of its own.
#include "MainWindowLogic.h"

namespace zettlix {
namespace {

using test::MainWindowLogic;

TEST(EmptyNote, LoadsEmptyAndTheStatusBarSaysSo) {
    const char* files[] = {nullptr, "", "  \r\n\r\n"}; // no note file, empty, blank lines
    for (const char* content : files) {
        MainWindowLogic f({}, [&](MainWindowLogic& w) {
            if (content) test::writeFile(w.file("Zettlix.t01"), content);
        });

        f.main->ZeitInfo_Timer();

        EXPECT_EQ(f.view.editorWidget.text(), "") << (content ? content : "none");
        EXPECT_EQ(f.view.editorWidget.selStart(), 0);
        EXPECT_EQ(f.view.panelText("Position"), "keine Eingaben");
        EXPECT_FALSE(f.state().modified);
    }
}

TEST(EmptyNote, TypingIntoItSavesJustTheTypedText) {
    MainWindowLogic f;
    f.view.editorWidget.userTypes("Text");

    f.main->OptNotiz_Click(2);

    EXPECT_EQ(test::readFile(f.file("Zettlix.t01")), "Text");
}

} // namespace
} // namespace zettlix
