// The real main window on the offscreen platform with a full notebook (50 notes near the size
// limit): opening to the first shown note, one slot switch with a modified note, and Find
// again walking every note to a hit in the note before the current one. The clock advances a
// second at every reading, so every load and save stamp is really written.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <memory>

#include "dialogs/qt/FileWindow.h"
#include "dialogs/qt/HelpWindow.h"
#include "editing/qt/QtCollation.h"
#include "editing/qt/QtEditingDialogs.h"
#include "fakes/Fakes.h"
#include "printing/qt/QtPrinter.h"
#include "runtime/ConfigStore.h"
#include "shell/Main.h"
#include "shell/qt/MainWindow.h"
#include "support/Cp1252.h"

using namespace zettlix;

namespace {

// A note of lines of prose, just below the size limit.
std::string fullNote(int note) {
    std::string text;
    const std::string line = "Notiz " + std::to_string(note) +
                             ": Käse, Brot und Äpfel für das Wochenende einkaufen.\r\n";
    const std::string cp = cp1252::fromUtf8(line);
    while (text.size() + cp.size() < NoteStore::kMaxNoteFileBytes - 200) text += cp;
    return text;
}

class AdvancingClock final : public Clock {
public:
    DateTime now() const override { return DateTime::fromSecondsSinceEpoch(m_seconds++); }
    double secondsSinceMidnight() const override { return now().secondsSinceMidnight(); }
    double secondsSinceSystemStart() const override { return 3600; }

private:
    mutable std::int64_t m_seconds = DateTime{2026, 12, 13, 9, 0, 0}.secondsSinceEpoch();
};

struct Notebook {
    test::TestContext t;
    AdvancingClock clock;
    Context ctx{clock, t.prompts, t.sound, t.clipboard, t.pointer, t.env, t.ctx.dirs,
                t.ctx.regional, t.ctx.version, t.ctx.programName};
    // The note whose text ends in the only hit of the search, or 0 for none.
    explicit Notebook(int hitNote = 0) {
        const auto dir = ctx.dirs.programDir;
        const auto inf = dir / "Zettlix.inf";
        Z_Alles::IniWrite(ctx, inf, "Allgemein", "Info", "Volles Notizbuch");
        for (int i = 1; i <= 50; ++i) {
            std::string note = fullNote(i);
            if (i == hitNote) note.replace(note.size() - 20, 8, "Gesucht!");
            test::writeFile(dir / ("Zettlix.t" + twoDigits(i)), note);
            const std::string section = "Note" + twoDigits(i);
            Z_Alles::IniWrite(ctx, inf, section, "Header", "Notiz " + std::to_string(i));
            Z_Alles::IniWrite(ctx, inf, section, "FontName", "Courier New");
            Z_Alles::IniWrite(ctx, inf, section, "FontSize", "12");
            Z_Alles::IniWrite(ctx, inf, section, "BackColor", "-2147483643");
        }
        Z_Alles::IniWrite(ctx, {}, {}, "AutoTip", "0");
    }
};

void BM_OpenToFirstNote(benchmark::State& state) {
    Notebook nb;
    for (auto _ : state) {
        MainWindow window;
        window.setEndHandler([] {});
        Main main(nb.ctx, window, {});
        window.attach(main);
        main.Form_Load();
        window.show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(window.editor().text().size());
        state.PauseTiming();
        window.hide();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenToFirstNote)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SwitchSlotWithModifiedNote(benchmark::State& state) {
    Notebook nb;
    MainWindow window;
    window.setEndHandler([] {});
    Main main(nb.ctx, window, {});
    window.attach(main);
    main.Form_Load();
    window.show();
    QCoreApplication::processEvents();
    int next = 2;
    for (auto _ : state) {
        state.PauseTiming();
        window.editor().setSelStart(0);
        window.activeEditorWidget()->textCursor().insertText(QStringLiteral("x"));
        state.ResumeTiming();
        main.OptNotiz_Click(next);
        QCoreApplication::processEvents();
        next = next % 50 + 1;
    }
}
BENCHMARK(BM_SwitchSlotWithModifiedNote)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FindAgainWalksAllNotes(benchmark::State& state) {
    constexpr int kHitNote = 24;
    Notebook nb(kHitNote);
    MainWindow window;
    window.setEndHandler([] {});
    Main main(nb.ctx, window, {});
    window.attach(main);
    QtEditingDialogs dialogs(&window);
    QtCollation collation;
    QtPrinterSystem printers(nb.t.root.path());
    QtFileDialogs files(nb.ctx, main.state(), &window);
    HelpWindow help(nb.ctx);
    main.attachServices({dialogs, collation, printers, files, help.logic()});
    main.Form_Load();
    window.show();
    QCoreApplication::processEvents();
    // A search text already set, so Find again searches at once instead of asking for one.
    main.state().searchText = "g?sucht";
    // The first start asks for a user name; only prompts from the search count below.
    const std::size_t messagesBefore = nb.t.prompts.messages.size();
    const std::size_t inputsBefore = nb.t.prompts.inputRequests.size();
    for (auto _ : state) {
        state.PauseTiming();
        main.OptNotiz_Click(kHitNote + 1);
        window.editor().setSelStart(0);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        main.menuClick("mnuSucheWdhg");
        QCoreApplication::processEvents();
    }
    // A miss or a prompt would measure something else than the full walk.
    if (main.state().currentNote != kHitNote || window.editor().selLength() != 7 ||
        nb.t.prompts.messages.size() != messagesBefore ||
        nb.t.prompts.inputRequests.size() != inputsBefore) {
        state.SkipWithError("Find again did not end on the hit in the note before");
        return;
    }
    state.SetLabel("hit in note " + std::to_string(main.state().currentNote));
}
BENCHMARK(BM_FindAgainWalksAllNotes)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
