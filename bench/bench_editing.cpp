// Editing command timings: sorting 32,767 marked lines with half of them duplicates, one
// status-bar refresh of a full note, and Find again walking all 50 notes of a full notebook
// to a hit in the note before the current one (fake main window, real note store).
// Run: bench_editing --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <string>

#include "editing/Editing.h"
#include "fakes/StoreHost.h"
#include "fakes/FakeMainView.h"
#include "fakes/Fakes.h"
#include "notebook/NoteStore.h"

#ifdef ZETTLIX_BENCH_QT
#include "editing/qt/QtCollation.h"
#endif

namespace {

using namespace zettlix;
using namespace zettlix::test;

using Host = test::StoreHost;

// Every dialog call returns no choice and colors come back unchanged, so an editing command that
// would open a dialog in the benchmarks never waits for input.
class NoDialogs final : public EditingDialogs {
public:
    std::optional<FontChoice> chooseFont(const FontChoice&) override { return std::nullopt; }
    std::optional<std::int32_t> chooseColor(std::int32_t) override { return std::nullopt; }
    std::int32_t resolveColor(std::int32_t color) const override { return color; }
    std::string runSonderzeichen() override { return {}; }
};

// Members are built in declaration order, and `store` and `editing` take references to the members
// above them, so moving either higher would hand them objects that are not yet constructed.
struct Window {
    TestContext t;
    MainState state;
    FakeMainView view;
    Host host;
    NoteStore store{t.ctx, state, view, host};
    NoDialogs dialogs;
    CaseFoldCollation collation;
    Editing editing{t.ctx, state, view, host, dialogs, collation};

    Window() {
        state.versionText = "8.020000";
        // The host reaches the store and state only through these pointers, so both must be set
        // before any slot click such as `OptNotiz_Click`.
        host.state = &state;
        host.store = &store;
        // Text set while `state.loading` is nonzero does not count as a change, so only edits made
        // outside a load mark the note as modified.
        view.editorWidget.onChange = [this] {
            if (state.loading == 0) state.modified = true;
        };
    }
};

// 32,767 lines, every line twice in different case, shuffled by a fixed rule.
std::string duplicateLines() {
    constexpr int kLines = 32767;
    std::string text;
    for (int i = 0; i < kLines; ++i) {
        // kLines / 2 + 1 is 16384, and i and i + 16384 give the same n with the same parity: i = 1
        // and i = 16385 both give n = 7919 and both get a lowercase 'z'. i = 16383 has no partner
        // within the range.
        const int n = (i * 7919) % (kLines / 2 + 1);
        std::string line = "Zeile \xc4rger " + std::to_string(n);
        if (i % 2) line[0] = 'z';
        text += line;
        if (i + 1 < kLines) text += "\r\n";
    }
    return text;
}

void sortWith(benchmark::State& bench, const LineCollation& collation) {
    Window w;
    // The collation passed in is used, not the one in `Window`, so the same body times each
    // collation implementation.
    Sorting sorting(w.t.ctx, w.state, w.view, collation);
    const std::string lines = duplicateLines();
    std::size_t left = 0;
    for (auto _ : bench) {
        // The text is restored and fully selected while the clock is paused, so each iteration
        // sorts the same unsorted input and only `PulOrdne_Click` is timed.
        bench.PauseTiming();
        w.view.editorWidget.setText(lines);
        w.view.editorWidget.setSelStart(0);
        w.view.editorWidget.setSelLength(static_cast<int>(lines.size()));
        bench.ResumeTiming();
        sorting.PulOrdne_Click(1);
        // Records the editor's size after the sort, which becomes the label once the loop ends.
        left = w.view.editorWidget.text().size();
    }
    bench.SetLabel(std::to_string(left) + " bytes left");
}

void BM_Sort32767LinesRemovingDuplicates(benchmark::State& bench) {
    CaseFoldCollation collation;
    sortWith(bench, collation);
}
BENCHMARK(BM_Sort32767LinesRemovingDuplicates)->Unit(benchmark::kMillisecond);

#ifdef ZETTLIX_BENCH_QT
void BM_Sort32767LinesRemovingDuplicatesQCollator(benchmark::State& bench) {
    QtCollation collation;
    sortWith(bench, collation);
}
BENCHMARK(BM_Sort32767LinesRemovingDuplicatesQCollator)->Unit(benchmark::kMillisecond);
#endif

// Lines of Windows-1252 text with umlauts, just below the load limit.
std::string fullNote(int note) {
    const std::string line = "Notiz " + std::to_string(note) +
                             ": \xc4pfel, Birnen und \xd6l f\xfcr die K\xfc" "che\r\n\r\n";
    std::string text;
    while (text.size() + line.size() < NoteStore::kMaxNoteFileBytes - 100) text += line;
    return text;
}

void BM_StatusBarRefreshOfAFullNote(benchmark::State& bench) {
    Window w;
    const std::string text = fullNote(1);
    w.view.editorWidget.setText(text);
    int caret = 0;
    for (auto _ : bench) {
        // The caret moves, so the position panel really changes on every tick.
        caret = (caret + 997) % static_cast<int>(text.size());
        w.view.editorWidget.setSelStart(caret);
        // The timer handler is called directly, so each iteration is exactly one status-bar
        // refresh.
        w.editing.statusBar().ZeitInfo_Timer();
    }
    bench.SetLabel(w.view.panels["Position"].text);
}
BENCHMARK(BM_StatusBarRefreshOfAFullNote)->Unit(benchmark::kMicrosecond);

void BM_FindAgainWalksAllNotes(benchmark::State& bench) {
    Window w;
    for (int i = 1; i <= 50; ++i) {
        std::string note = fullNote(i);
        // Overwrites 8 bytes starting 20 bytes before the end of note 24 with "Gesucht!". This is
        // the only text in the notebook that the search should find.
        if (i == 24) note.replace(note.size() - 20, 8, "Gesucht!");
        writeFile(w.t.ctx.dirs.programDir / ("Zettlix.t" + twoDigits(i)), note);
    }
    w.state.searchText = "g?sucht";
    for (auto _ : bench) {
        bench.PauseTiming();
        // Each iteration starts from note 25 with the clock paused, so the timed search has to
        // pass the other notes before it reaches the hit in note 24.
        w.host.OptNotiz_Click(25);
        bench.ResumeTiming();
        w.editing.search().mnuSucheWdhg_Click();
    }
    // The label shows the note where the last search stopped.
    bench.SetLabel("hit in note " + std::to_string(w.state.currentNote));
}
BENCHMARK(BM_FindAgainWalksAllNotes)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
