// Main with every command installed on a fake window, its notebook dialog scripted: the
// real logic of the main window for tests of whole user paths.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/Help.h"
#include "editing/Sorting.h"
#include "fakes/FakeMainView.h"
#include "fakes/FakePrinterSurface.h"
#include "fakes/Fakes.h"
#include "runtime/ConfigStore.h"
#include "shell/Main.h"

namespace zettlix::test {

// Dialogs of the platform: the notebook dialog answers with a scripted name.
class ScriptedDialogs final : public EditingDialogs, public FileDialogs, public HelpView {
public:
    std::deque<std::string> notebooks;
    int notebookDialogs = 0;

    std::optional<FontChoice> chooseFont(const FontChoice&) override { return std::nullopt; }
    std::optional<std::int32_t> chooseColor(std::int32_t) override { return std::nullopt; }
    std::int32_t resolveColor(std::int32_t color) const override { return color; }
    std::string runSonderzeichen() override { return {}; }
    std::optional<std::string> chooseNotebook(NotebookDialogMode, const std::string&) override {
        ++notebookDialogs;
        if (notebooks.empty()) return std::nullopt;
        std::string name = notebooks.front();
        notebooks.pop_front();
        return name;
    }
    std::optional<std::filesystem::path> chooseExportPath(const SaveFileRequest&) override {
        return std::nullopt;
    }
    void showContents(const std::filesystem::path&) override {}
    void showMessage(const std::string&) override {}
    void closeHelp() override {}
};

struct MainWindowLogic {
    TestContext t;
    FakeMainView view;
    ScriptedDialogs dialogs;
    CaseFoldCollation collation;
    test::FakePrinterSystem printers;
    Help help{t.ctx, dialogs};
    std::unique_ptr<Main> main;

    // `prepare` writes settings and notebook files before the window starts.
    explicit MainWindowLogic(std::vector<std::string> args = {},
                             const std::function<void(MainWindowLogic&)>& prepare = {}) {
        Z_Alles::IniWrite(t.ctx, {}, {}, "AutoTip", "0");
        if (prepare) prepare(*this);
        view.frame = Rect{120, 480, 2000, 5000};
        main = std::make_unique<Main>(t.ctx, view, std::move(args));
        view.editorWidget.onChange = [this] { main->Text_Change(); };
        main->attachServices({dialogs, collation, printers, dialogs, help});
        main->Form_Load();
    }
    std::filesystem::path file(const std::string& name) const {
        return t.ctx.dirs.programDir / name;
    }
    MainState& state() { return main->state(); }
};

} // namespace zettlix::test
