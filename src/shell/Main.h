// The main window `Main`: start-up and shut-down sequences, layout, note slots, the menu and
// toolbar commands, and the remembered state. The Qt window forwards its events here.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "editing/EditingHost.h"
#include "notebook/NoteStore.h"
#include "notebook/NotebookCommands.h"
#include "runtime/Context.h"
#include "runtime/MainState.h"
#include "runtime/MainView.h"
#include "shell/Z_Command.h"

namespace zettlix {

class Editing;
class Help;
class LineCollation;
class PrinterSystem;
class Printing;

// What the commands of the editing and printing menus need of the platform.
struct MainServices {
    EditingDialogs& dialogs;
    const LineCollation& collation;
    PrinterSystem& printers;
    FileDialogs& files;
    Help& help; // the manual's window logic, closed at shut-down
};

class Main final : public NotebookHost, public EditingHost, public NotebookCommandsHost {
public:
    // Designed geometry in twips.
    static constexpr double kMinLayoutHeight = 3000;
    static constexpr double kMinLayoutWidth = 3950;
    static constexpr double kStatusBarHeight = 350;
    // Colours of a slot whose note holds text, and of an empty one (dark blue).
    static constexpr std::int32_t kSlotTextColor = 0x000000;
    static constexpr std::int32_t kSlotEmptyColor = 0x800000;

    // The arguments of the command line, Windows-1252, without the program name.
    Main(Context& ctx, MainView& view, std::vector<std::string> arguments);
    ~Main() override;

    // Installs the editing, search, font and print commands, which need dialogs, a collation
    // and printers; the application calls it once before Form_Load.
    void attachServices(const MainServices& services);

    MainState& state() { return m_state; }
    const MainState& state() const { return m_state; }
    NoteStore& store() { return m_store; }
    const std::filesystem::path& helpFile() const { return m_helpFile; }

    // Window events.
    void Form_Load();
    void Form_Paint(); // queued by the window after it is first shown
    void Form_Resize() override;
    // The window is asked to close; true cancels the closing (a note that could not be saved
    // and the user chose to stay).
    bool Form_QueryUnload();

    // Runs the shut-down sequence once, whichever way the program ends, then ends the process.
    void PulEnde_Click();
    // The shut-down sequence; false when it did not end the program. Only a user's request may
    // be cancelled; a signal or the end of the desktop session always ends.
    bool endProgram(bool userMayCancel);
    bool ended() const { return m_ended; }

    void RestoreLastState() override;
    void SaveLastState() override;

    // Note slots.
    void OptNotiz_Click(int index) override;
    void OptNotiz_MouseDown(int index, int button); // button 2 is the right one
    void LaufNotizAtTop_Change();
    void PulNotiz_Click();      // the "&Notiz" menu opens
    // Ctrl+PgUp (-1) and Ctrl+PgDown (+1): the neighbouring note, as a click on its slot,
    // scrolled into view.
    void stepNote(int step);
    // The mouse wheel over the slot column, in slots (positive towards later notes).
    void LaufNotizAtTop_Wheel(int slots);
    void zeitBelegung_Timer();  // runs MarkSlots
    void MarkSlots();

    // Menu entries and toolbar buttons. Commands are looked up by the menu entry's control
    // name; entries whose command is not installed do nothing.
    void menuClick(const std::string& name);
    void Toolbar_ButtonClick(const std::string& key);
    // A menu of the menu bar opens: its opening handler, where it has one.
    void menuOpening(const std::string& menu);
    // A key went down in the window ("Ctrl+C"). The opening handler of the menu that holds
    // the key's entry runs first, as on Windows before an accelerator; true when the window
    // then takes the key for an available entry or a window key, false when the focused
    // widget keeps it.
    bool windowTakesKey(const std::string& keys);
    void setCommand(const std::string& name, std::function<void()> command);
    bool hasCommand(const std::string& name) const { return m_commands.count(name) > 0; }
    void PulUmbennen_Click() { menuClick("PulUmbennen"); }
    void mnuTips_Click() { menuClick("mnuTips"); }

    // Timers of the main window and events the editing commands handle.
    void ZeitInfo_Timer(); // 750 ms: date, time, position, unsaved mark
    void Zeit_Timer();     // 30 s: periodic save
    void PulBearbeiten_Click(); // the "&Bearbeiten" menu opens
    void Text_DblClick();

    // EditingHost
    void SaveNote() override;
    void LoadNote() override;
    bool leaveNote() override;
    int noteTextLimit() const override;

    // The active editor's text changed (typing, paste, or a command).
    void Text_Change();
    // The editor refused input beyond the note's size limit.
    void Text_Overflow() override;

private:
    void lockForReadOnly();
    void openFromCommandLine();

    Context& m_ctx;
    MainView& m_view;
    MainState m_state;
    NoteStore m_store;
    std::vector<std::string> m_arguments;
    Z_Command::CommandLine m_commandLine;
    std::filesystem::path m_helpFile;
    std::map<std::string, std::function<void()>> m_commands;
    std::unique_ptr<Editing> m_editing;
    std::unique_ptr<Printing> m_printing;
    std::unique_ptr<NotebookCommands> m_notebookCommands;
    Help* m_help = nullptr;
    // The colours last given to each slot, so that MarkSlots only touches slots that change.
    std::array<std::int32_t, 51> m_slotFore{};
    std::array<std::int32_t, 51> m_slotBack{};
    std::array<bool, 51> m_slotColored{};
    bool m_painted = false;
    bool m_ended = false;
    bool m_ending = false;
};

} // namespace zettlix
