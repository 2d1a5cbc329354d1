// Note store timings on a full notebook: 50 notes near the size limit and a notebook file with
// 50 sections. Opening to the first shown note, and one slot switch with a modified note.
// Run: bench_notestore --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <string>

#include "fakes/StoreHost.h"
#include "fakes/FakeMainView.h"
#include "fakes/Fakes.h"
#include "notebook/NoteStore.h"

namespace {

using namespace zettlix;
using namespace zettlix::test;

using Host = test::StoreHost;

// Lines of Windows-1252 text with umlauts, just below the load limit.
std::string fullNote(int note) {
    const std::string line = "Notiz " + std::to_string(note) +
                             ": \xc4pfel, Birnen und \xd6l f\xfcr die K\xfc" "che\r\n";
    std::string text;
    while (text.size() + line.size() < NoteStore::kMaxNoteFileBytes - 100) text += line;
    return text;
}

struct FullNotebook {
    TestContext t;
    MainState state;
    FakeMainView view;
    Host host;
    NoteStore store{t.ctx, state, view, host};

    FullNotebook() {
        state.versionText = "8.020000";
        host.state = &state;
        host.store = &store;
        view.editorWidget.onChange = [this] {
            if (state.loading == 0) state.modified = true;
        };
        std::string inf = "[Allgemein]\r\nInfo=Voller Notizblock\r\n";
        for (int i = 1; i <= 50; ++i) {
            const std::string nn = twoDigits(i);
            writeFile(t.ctx.dirs.programDir / ("Zettlix.t" + nn), fullNote(i));
            inf += "[Note" + nn + "]\r\nHeader=Notiz Nummer " + std::to_string(i) +
                   "\r\nFontName=Courier New\r\nFontSize=12\r\nFontBold=False\r\n"
                   "ForeColor=-2147483640\r\nBackColor=-2147483643\r\nCrsrPos=0\r\n"
                   "Load=12.12.2026 09:00:00\r\nSave=12.12.2026 09:00:00\r\nVers=8.020000\r\n";
        }
        writeFile(t.ctx.dirs.programDir / "Zettlix.inf", inf);
    }

    // A new second for every stamp, so that each run really rewrites the notebook file.
    void tick() {
        auto& now = t.clock.current;
        now = DateTime::fromSecondsSinceEpoch(now.secondsSinceEpoch() + 1);
    }
};

void BM_OpenNotebookToFirstNote(benchmark::State& bench) {
    FullNotebook nb;
    for (auto _ : bench) {
        nb.tick();
        nb.store.OpenNotebook();
        benchmark::DoNotOptimize(nb.view.editorWidget.text().size());
    }
}
BENCHMARK(BM_OpenNotebookToFirstNote)->Unit(benchmark::kMillisecond);

void BM_SlotSwitchWithModifiedNote(benchmark::State& bench) {
    FullNotebook nb;
    nb.store.OpenNotebook();
    int target = 2;
    for (auto _ : bench) {
        bench.PauseTiming();
        nb.tick();
        // One character changed, so the notes keep their size however often they are visited.
        nb.view.editorWidget.setSelStart(0);
        nb.view.editorWidget.setSelLength(1);
        nb.view.editorWidget.userTypes(nb.view.editorWidget.text()[0] == 'x' ? "y" : "x");
        bench.ResumeTiming();
        nb.host.OptNotiz_Click(target); // SaveNote of the modified note, LoadNote of the next
        target = target == 50 ? 1 : target + 1;
    }
    bench.SetLabel(nb.state.modified ? "note left modified" : "");
}
BENCHMARK(BM_SlotSwitchWithModifiedNote)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
