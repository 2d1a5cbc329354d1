// The main window's logic.
#include "shell/Main.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

#include "dialogs/Help.h"
#include "editing/Editing.h"
#include "notebook/PasswordCommand.h"
#include "notebook/Rescue.h"
#include "printing/Printing.h"
#include "runtime/ConfigStore.h"
#include "runtime/Directories.h"
#include "runtime/ErrorReport.h"
#include "runtime/StartupWatch.h"
#include "runtime/Utilities.h"
#include "runtime/WindowPlacement.h"
#include "shell/KeyRouting.h"
#include "shell/Toolbar.h"
#include "shell/ZettlixDiv.h"
#include "support/Cp1252.h"
#include "support/Zivi.h"

namespace zettlix {
namespace {

using namespace zettlix::literals;

double setting(const Context& ctx, std::string_view key, std::string_view fallback) {
    return Z_Alles::Val(Z_Alles::IniRead(ctx, {}, {}, key, fallback));
}

std::int32_t colorValue(std::string_view text, std::int32_t fallback) {
    const double value = std::trunc(Z_Alles::Val(text));
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max())
        return fallback;
    return static_cast<std::int32_t>(value);
}

// The commands that change the note in the editor, its file or the notebook; none of them
// may run in a read-only run, whichever way it is called. Saving a copy under another name
// writes a file as well.
bool changesNote(std::string_view command) {
    static constexpr std::string_view kCommands[] = {
        "mnuNBanlegen",    "mnuNBbeschreiben",      "PulLoeschen",     "PulUmbennen",
        "PulKennwortEingeben", "mnuSpeichernAls",   "mnuUndo",         "PulAusschneiden",
        "PulEinfuegen",    "PulDatum",              "mnuInstZeit",     "PulSonderzeichenEinfg",
        "PulOrdne0",       "PulOrdne1",             "mnuMarkLcase",    "mnuMarkUcase",
        "mnuMarkDOS2WIN",  "PulSchriftWaehlen",     "mnuBackCol",      "mnuBackColDif0",
        "mnuBackColDif1",  "PulFontEinfuegen",
    };
    for (std::string_view c : kCommands) {
        if (c == command) return true;
    }
    return false;
}

} // namespace

Main::Main(Context& ctx, MainView& view, std::vector<std::string> arguments)
    : m_ctx(ctx), m_view(view), m_store(ctx, m_state, view, *this),
      m_arguments(std::move(arguments)) {
    setCommand("PulEnde", [this] { PulEnde_Click(); });
    setCommand("PulKennwortEingeben",
               [this] { PulKennwortEingeben_Click(m_ctx, m_state, m_store); });
    setCommand(kPreviousNoteCommand, [this] { stepNote(-1); });
    setCommand(kNextNoteCommand, [this] { stepNote(1); });
}

Main::~Main() = default;

void Main::attachServices(const MainServices& services) {
    m_editing = std::make_unique<Editing>(m_ctx, m_state, m_view, *this, services.dialogs,
                                          services.collation);
    m_editing->registerCommands(
        [this](const std::string& name, std::function<void()> command) {
            setCommand(name, std::move(command));
        });
    m_printing = std::make_unique<Printing>(m_ctx, m_state, m_view, services.printers);
    setCommand("PulDrucken", [this] { m_printing->PulDrucken_Click(); });
    setCommand("PulDruckerEinrichten", [this] { m_printing->PulDruckerEinrichten_Click(); });
    m_notebookCommands = std::make_unique<NotebookCommands>(m_ctx, m_state, m_view, m_store, *this,
                                                            services.files);
    NotebookCommands& nb = *m_notebookCommands;
    setCommand("mnuNBanlegen", [&nb] { nb.mnuNBanlegen_Click(); });
    setCommand("mnuNBoeffnen", [&nb] { nb.mnuNBoeffnen_Click(); });
    setCommand("mnuNBbeschreiben", [&nb] { nb.mnuNBbeschreiben_Click(); });
    setCommand("PulLoeschen", [&nb] { nb.PulLoeschen_Click(); });
    setCommand("PulUmbennen", [&nb] { nb.PulUmbennen_Click(); });
    setCommand("mnuSpeichernAls", [&nb] { nb.mnuSpeichernAls_Click(); });
    m_help = &services.help;
    setCommand("mnuAnleitung", [this] { m_help->mnuAnleitung_Click(); });
}

void Main::ZeitInfo_Timer() {
    if (m_editing) m_editing->statusBar().ZeitInfo_Timer();
}

void Main::Zeit_Timer() {
    if (m_editing) m_editing->statusBar().Zeit_Timer();
}

void Main::PulBearbeiten_Click() {
    if (m_editing) m_editing->edit().PulBearbeiten_Click();
}

void Main::Text_DblClick() {
    if (m_editing) m_editing->edit().Text_DblClick();
}

void Main::SaveNote() { m_store.SaveNote(); }

void Main::LoadNote() { m_store.LoadNote(); }

bool Main::leaveNote() { return m_store.leaveNote(); }

int Main::noteTextLimit() const { return m_store.noteTextLimit(); }

void Main::setCommand(const std::string& name, std::function<void()> command) {
    m_commands[name] = std::move(command);
}

void Main::menuClick(const std::string& name) {
    // Whatever was typed or changed could not be saved: a change would be silently lost.
    if (m_state.readOnly && changesNote(name)) return;
    const auto it = m_commands.find(name);
    if (it != m_commands.end() && it->second) it->second();
}

void Main::Toolbar_ButtonClick(const std::string& key) {
    for (const std::string& command : toolbarCommands(key)) menuClick(command);
}

void Main::menuOpening(const std::string& menu) {
    if (menu == "PulNotiz") {
        PulNotiz_Click();
        // The caption follows the note's password wherever the entry is seen, not only once
        // "&Bearbeiten" has been opened.
        m_view.setMenuCaption("PulKennwortEingeben", passwordEntryCaption(m_state));
    } else if (menu == "PulBearbeiten") {
        PulBearbeiten_Click();
    }
}

bool Main::windowTakesKey(const std::string& keys) {
    const KeyBinding* binding = mainWindowKeys().find(keys);
    if (!binding) return false;
    // The entries of a hidden or disabled menu answer no keys.
    for (const std::string& menu : binding->menus) {
        if (!m_view.menuAvailable(menu)) return false;
    }
    if (!binding->menus.empty()) menuOpening(binding->menus.front());
    return (binding->menus.empty() || m_view.menuAvailable(binding->command)) &&
           hasCommand(binding->command);
}

void Main::Form_Load() {
    using Z_Alles::runSkippingFailures;
    // The watch on other users and the start's statistics: one replace per file.
    std::optional<Z_Alles::IniBatch> startWrites(std::in_place, m_ctx);
    runSkippingFailures({
        // SingleInstanceGuard runs in the application before the splash window appears.
        [&] {
            m_state.activeEditor = setting(m_ctx, "WordWrap", "0") == 0 ? 0 : 1;
            m_view.chooseEditor(m_state.activeEditor);
        },
        [&] {
            const double height = m_view.slotHeight();
            for (int i = 2; i <= 50; ++i)
                m_view.placeSlot(i, false, (i - 1) * height + ZettlixDiv::kFirstSlotTop);
        },
        [&] { Z_Alles::DetectReadOnlyMode(m_ctx, m_state, m_arguments); },
        [&] { Z_Alles::CheckStartFolders(m_ctx, m_state); },
        [&] {
            if (Z_Alles::WatchOtherUsers(m_ctx, m_state, 1) == Z_Alles::StartDecision::EndNow) {
                // The user chose not to start: no shut-down sequence and nothing written.
                m_state.readOnly = true;
                m_ended = true;
                Z_Alles::IniCommitAll(m_ctx);
                m_view.endProcess();
            }
        },
    });
    // Nothing more may run (a password box, a notebook file written) once the start is called off.
    if (m_ended) return;
    runSkippingFailures({[&] { Z_Alles::CountStart(m_ctx, m_state); }});
    startWrites.reset();
    runSkippingFailures({
        [&] { m_view.setStatus("Bereit"); },
        [&] { m_helpFile = Z_Alles::ProgramDir(m_ctx) / "Zettlix.hlp"; },
        [&] { m_view.setScrollValue(1); },
        [&] { Form_Resize(); },
        [&] {
            if (m_state.readOnly) lockForReadOnly();
        },
        [&] { m_ctx.pointer.set(Pointer::Hourglass); },
        [&] {
            openFromCommandLine();
            if (Z_Alles::CheckNotebookFiles(m_ctx, m_state)) lockForReadOnly();
        },
        [&] { m_store.OpenNotebook(); },
        [&] { m_ctx.pointer.set(Pointer::Default); },
    });
}

void Main::openFromCommandLine() {
    m_commandLine.SplitCommandLine(m_arguments);
    std::string name = m_commandLine.CommandLineValue("Datei=");
    if (!name.empty()) name = Z_Alles::SplitPath(name, 1);
    m_state.notebookName = name.empty() ? "Zettlix" : name;
}

void Main::lockForReadOnly() {
    for (const char* name : {"PulLoeschen", "PulKennwortEingeben", "PulUmbennen",
                             "mnuSpeichernAls", "mnuNBanlegen", "mnuNBbeschreiben"})
        m_view.setMenuEnabled(name, false);
    m_view.setMenuVisible("PulBearbeiten", false);
    // Every button of a command that would change the note ("Farbe" too), and "Kopieren".
    for (const ToolbarButton& button : toolbarButtons()) {
        if (!button.isSeparator() && (changesNote(button.command) || button.key == "Kopieren"))
            m_view.setToolbarButtonEnabled(button.key, false);
    }
    // The editor takes no typing and no editing keys, its own key bindings included.
    m_view.editor().setReadOnly(true);
}

void Main::Form_Paint() {
    if (m_painted) return;
    m_painted = true;
    Z_Alles::runSkippingFailures({
        // Text rescued when the last run had to end with a note unsaved.
        [&] { Rescue::announce(m_ctx); },
        [&] {
            if (setting(m_ctx, "AutoTip", "1") != 0) mnuTips_Click();
        },
    });
}

void Main::Form_Resize() {
    Z_Alles::runSkippingFailures({
        [&] {
            const Rect window = m_view.windowRect();
            if (window.height <= kMinLayoutHeight || window.width <= kMinLayoutWidth) return;
            const Rect frame = m_view.frameRect();
            const double frameHeight = m_view.innerHeight() - frame.top - kStatusBarHeight;
            const double frameWidth = m_view.innerWidth() / 4.2;
            m_view.setFrameSize(frameWidth, frameHeight);
            m_view.setScrollBarWidth(frameWidth);
            Rect editor;
            editor.left = 2 * frame.left + frameWidth;
            editor.top = frame.top;
            editor.width = m_view.innerWidth() - editor.left - frame.left;
            editor.height = frameHeight;
            m_view.setEditorRect(editor);
            m_view.setInfoGeometry(editor.left, editor.width);
        },
        [&] {
            const double slotHeight = m_view.slotHeight();
            if (slotHeight <= 0) return;
            // Rounded like Basic's assignment to an integer: halves go to the even number.
            m_state.visibleSlots =
                static_cast<int>(std::nearbyint(m_view.frameRect().height / slotHeight - 1));
        },
        [&] { ZettlixDiv::LayoutSlots(m_view, m_state); },
    });
}

bool Main::Form_QueryUnload() { return !endProgram(true); }

void Main::PulEnde_Click() { endProgram(true); }

bool Main::endProgram(bool userMayCancel) {
    if (m_ended) return true;
    if (m_ending) return false; // a question or error box of this shut-down is still open
    Z_Alles::IniBatch batch(m_ctx); // one replace per file for the whole sequence
    m_ending = true;
    // A note that cannot be saved (disk full, no rights) would be lost by ending: the user
    // decides, unless a signal or the session's end leaves no one to ask.
    const bool keepRunning =
        !m_store.leaveNote(userMayCancel ? LeaveFor::Quit : LeaveFor::Shutdown);
    m_ending = false;
    if (keepRunning) return false;
    m_ended = true;
    Z_Alles::runSkippingFailures({
        [&] { SaveLastState(); },
        [&] {
            if (m_help) m_help->closeAtShutdown();
        },
        [&] { Z_Alles::WatchOtherUsers(m_ctx, m_state, 0); },
        [&] { Z_Alles::AddRunTime(m_ctx); },
    });
    // Also what a command that is still open below this one has kept (a signal that ends
    // the program while a box of that command is shown): the process ends here.
    Z_Alles::IniCommitAll(m_ctx);
    m_view.endProcess();
    return true;
}

void Main::RestoreLastState() {
    Z_Alles::runSkippingFailures({
        [&] { Z_Alles::RestoreWindowPlacement(m_ctx, m_view, ""); },
        [&] {
            const double last = std::trunc(setting(m_ctx, "Last_" + m_state.notebookName, "1"));
            m_state.currentNote = (last < 1 || last > 50) ? 1 : static_cast<int>(last);
        },
        [&] { m_state.searchText = Z_Alles::IniRead(m_ctx, {}, {}, "Suche", ""); },
    });
}

void Main::SaveLastState() {
    if (m_state.readOnly) return;
    Z_Alles::runSkippingFailures({
        [&] { Z_Alles::SaveWindowPlacement(m_ctx, m_state, m_view); },
        [&] {
            Z_Alles::IniWrite(m_ctx, {}, {}, "Last_" + m_state.notebookName,
                              std::to_string(m_state.currentNote));
        },
        [&] { Z_Alles::IniWrite(m_ctx, {}, {}, "Suche", m_state.searchText); },
    });
}

void Main::OptNotiz_Click(int index) {
    Z_Alles::runSkippingFailures({[&] { m_store.switchToNote(index); }});
}

void Main::OptNotiz_MouseDown(int index, int button) {
    if (button != 2 || m_state.readOnly) return;
    // The rename is meant for the slot clicked, not for a note that had to stay.
    bool switched = false;
    Z_Alles::runSkippingFailures({[&] { switched = m_store.switchToNote(index); }});
    if (switched) PulUmbennen_Click();
}

void Main::stepNote(int step) {
    const int target = m_state.currentNote + step;
    if (target < 1 || target > 50) return;
    bool switched = false;
    Z_Alles::runSkippingFailures({[&] { switched = m_store.switchToNote(target); }});
    if (!switched) return;
    Z_Alles::runSkippingFailures({[&] {
        m_view.setScrollValue(ZettlixDiv::scrollValueShowing(
            m_state.currentNote, m_view.scrollValue(), m_state.visibleSlots));
    }});
}

void Main::LaufNotizAtTop_Wheel(int slots) {
    m_view.setScrollValue(ZettlixDiv::scrolledValue(m_view.scrollValue(), slots));
}

void Main::LaufNotizAtTop_Change() {
    Z_Alles::runSkippingFailures({[&] { ZettlixDiv::LayoutSlots(m_view, m_state); }});
}

void Main::PulNotiz_Click() {
    m_view.setMenuEnabled("PulKennwortEingeben", m_state.currentNote >= 2 && !m_state.readOnly);
}

void Main::zeitBelegung_Timer() { MarkSlots(); }

void Main::MarkSlots() {
    bool marking = true;
    bool backColors = false;
    Z_Alles::runSkippingFailures({
        [&] { marking = setting(m_ctx, "OptMarkLeere", "1") != 0; },
        [&] { backColors = setting(m_ctx, "OptBackcolor", "0") != 0; },
    });
    const std::int32_t defaultBack = m_state.optMemoBackColor;
    const std::string defaultBackText = std::to_string(defaultBack);
    for (int i = 1; i <= 50; ++i) {
        Z_Alles::runSkippingFailures({[&] {
            const bool holdsText = !marking || Zivi::FileSize(m_store.noteFile(i)) > 2;
            const std::int32_t fore = holdsText ? kSlotTextColor : kSlotEmptyColor;
            std::int32_t back = defaultBack;
            if (backColors) {
                back = colorValue(Z_Alles::IniRead(m_ctx, m_store.notebookFile(),
                                                   "Note" + twoDigits(i), "BackColor",
                                                   defaultBackText),
                                  defaultBack);
            }
            const auto index = static_cast<std::size_t>(i);
            if (m_slotColored[index] && m_slotFore[index] == fore && m_slotBack[index] == back)
                return;
            m_view.setSlotColors(i, fore, back);
            m_slotColored[index] = true;
            m_slotFore[index] = fore;
            m_slotBack[index] = back;
        }});
    }
}

void Main::Text_Change() {
    if (m_state.loading > 0) return;
    m_state.modified = true;
}

void Main::Text_Overflow() {
    Z_Alles::PlaySystemSound(m_ctx, "#SystemExclamation");
    m_view.setStatus("Die Notiz ist voll: mehr Text passt nicht hinein.");
}

} // namespace zettlix
