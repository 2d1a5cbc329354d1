// Leaves an edited note for note 1 as a slot click does (the save and the switch) and writes
// one setting, with the fault shim armed around exactly those steps:
// save-driver <settings folder> <program folder> <note>. Prints what the user would see:
// "note <current note>", "modified 0|1", "kept 0|1" (the typed text still in the editor),
// "message <text>" per box and "status <text>". The shim's log is marked when the click
// has returned.
#include <dlfcn.h>
#include <unistd.h>

#include <iostream>

#include "faults/SaveScenario.h"
#include "runtime/ConfigStore.h"
#include "support/Cp1252.h"

using namespace zettlix;

namespace {

void call(const char* name) {
    if (auto* fn = reinterpret_cast<void (*)()>(::dlsym(RTLD_DEFAULT, name))) fn();
}

void mark(const char* text) {
    using Mark = void (*)(const char*);
    if (auto* fn = reinterpret_cast<Mark>(::dlsym(RTLD_DEFAULT, "zettlix_fault_mark"))) fn(text);
}

std::string oneLine(std::string text) {
    for (char& c : text) {
        if (c == '\r' || c == '\n') c = ' ';
    }
    return cp1252::toUtf8(text);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) return 2;
    ::alarm(60); // a hang ends as a failure, not as a stuck suite
    faults::NoteRun run(argv[1], argv[2]);
    const int note = std::stoi(argv[3]);
    run.open();
    run.select(note);
    const std::string typed = cp1252::fromUtf8(note == 3 ? faults::kNewThree : faults::kNewTwo);
    run.retype(typed);

    call("zettlix_fault_arm");
    run.host.OptNotiz_Click(1);
    mark("switched");
    Z_Alles::IniWrite(run.ctx, {}, "Zettlix", "Schluessel", "neu");
    call("zettlix_fault_disarm");

    std::cout << "note " << run.state.currentNote << "\n";
    std::cout << "modified " << run.state.modified << "\n";
    std::cout << "kept " << (run.editorText() == typed) << "\n";
    for (const auto& m : run.prompts.messages) std::cout << "message " << oneLine(m.text) << "\n";
    std::cout << "status " << oneLine(run.view.status) << "\n";
    return 0;
}
