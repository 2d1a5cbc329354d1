// Where the program keeps its files when the environment names relative folders.
#include <gtest/gtest.h>

#include <filesystem>

#include "fakes/Fakes.h"
#include "runtime/Directories.h"
#include "runtime/Environment.h"

namespace zettlix {
namespace {

namespace fs = std::filesystem;

// Makes a folder current for the test and goes back afterwards.
class CurrentFolder {
public:
    explicit CurrentFolder(const fs::path& dir) : m_before(fs::current_path()) {
        fs::current_path(dir);
    }
    ~CurrentFolder() {
        std::error_code ec;
        fs::current_path(m_before, ec);
    }

private:
    fs::path m_before;
};

// ZETTLIX_HOME=nb ZETTLIX_CONFIG=cfg: the program makes the notebook folder current at start,
// after which "nb" would name nb/nb and the settings would be looked for in nb/cfg.
TEST(Directories, RelativeFoldersAreFixedAgainstTheFolderCurrentAtStart) {
    test::TempDir root;
    CurrentFolder start(root.path());
    MapEnvironment env;
    env.variables = {{"ZETTLIX_HOME", "nb"}, {"ZETTLIX_CONFIG", "./cfg"}, {"HOME", "/home/a"}};

    const Directories dirs = resolveDirectories(env, "res");
    ASSERT_FALSE(ensureDirectories(dirs));
    fs::current_path(dirs.programDir);

    EXPECT_TRUE(dirs.programDir.is_absolute());
    EXPECT_TRUE(dirs.windowsDir.is_absolute());
    EXPECT_TRUE(fs::equivalent(dirs.programDir, root.path() / "nb"));
    EXPECT_TRUE(fs::equivalent(dirs.windowsDir, root.path() / "cfg"));
    EXPECT_EQ(dirs.systemDir, fs::absolute(root.path() / "res"));
    EXPECT_FALSE(fs::exists(root.path() / "nb" / "nb"));
}

TEST(Directories, AbsoluteFoldersStayAsGiven) {
    MapEnvironment env;
    env.variables = {{"ZETTLIX_HOME", "/srv/notizen"}, {"HOME", "/home/a"}};

    const Directories dirs = resolveDirectories(env, "/usr/share/zettlix");

    EXPECT_EQ(dirs.programDir, fs::path("/srv/notizen"));
    EXPECT_EQ(dirs.windowsDir, fs::path("/home/a/.config/zettlix"));
    EXPECT_EQ(dirs.systemDir, fs::path("/usr/share/zettlix"));
}

} // namespace
} // namespace zettlix
