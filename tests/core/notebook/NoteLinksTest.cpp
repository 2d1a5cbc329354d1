// Note files that are symbolic links: followed in a private program folder, refused where
// other users may plant them, so nothing outside the folder is shown, copied or written.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "core/notebook/NoteStoreFixture.h"

namespace zettlix::test {
namespace {

namespace fs = std::filesystem;

class NoteLinks : public NoteStoreFixture {
protected:
    NoteLinks() {
        writeFile(elsewhere(), "Privates\r\n");
        put("Zettlix.t01", "eins\r\n");
    }
    fs::path elsewhere() const { return t.root.path() / "geheim.txt"; }
    void shareFolder() { fs::permissions(program(), fs::perms(01777)); }
    bool toldRefusedLink() const {
        for (const auto& m : t.prompts.messages) {
            if (m.text.find(cp("andere Benutzer ändern können")) != std::string::npos) return true;
        }
        return false;
    }
};

TEST_F(NoteLinks, InAPrivateFolderALinkedNoteIsReadAndWrittenThrough) {
    fs::create_symlink(elsewhere(), at("Zettlix.t05"));

    click(5);
    type("x");
    click(1);

    EXPECT_EQ(readFile(elsewhere()), "xPrivates\r\n");
    EXPECT_TRUE(fs::is_symlink(at("Zettlix.t05")));
    EXPECT_TRUE(t.prompts.messages.empty());
}

TEST_F(NoteLinks, InASharedFolderAPlantedLinkIsNeitherShownNorWrittenThrough) {
    shareFolder();
    fs::create_symlink(elsewhere(), at("Zettlix.t05"));

    click(5);
    type("x");
    click(1);

    EXPECT_TRUE(toldRefusedLink());
    EXPECT_EQ(editorText().find("Privates"), std::string::npos);
    EXPECT_EQ(readFile(elsewhere()), "Privates\r\n");
    EXPECT_TRUE(fs::is_symlink(at("Zettlix.t05")));
    EXPECT_FALSE(has("Zettlix.BAK"));
}

// A link planted while the note is open: the save is refused, not written through, and the
// text stays in the editor with its flag.
TEST_F(NoteLinks, LinkPlantedDuringEditingIsNotWrittenThroughOrBackedUp) {
    shareFolder();
    put("Zettlix.t05", "alt\r\n");
    click(5);
    type("neu ");
    fs::remove(at("Zettlix.t05"));
    fs::create_symlink(elsewhere(), at("Zettlix.t05"));

    store.SaveNote();

    EXPECT_TRUE(toldRefusedLink());
    EXPECT_EQ(readFile(elsewhere()), "Privates\r\n");
    EXPECT_FALSE(has("Zettlix.BAK"));
    EXPECT_TRUE(state.modified);
    EXPECT_EQ(editorText(), "neu alt\r\n");
}

} // namespace
} // namespace zettlix::test
