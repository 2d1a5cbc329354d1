// Program-wide services and settings, built once by the application (Qt implementations) or by
// a test (fakes), and passed by reference: the core has no globals.
#pragma once

#include <string>

#include "runtime/Directories.h"
#include "runtime/Environment.h"
#include "runtime/Platform.h"
#include "runtime/RegionalFormat.h"

namespace zettlix {

namespace Z_Alles {
class IniBatchState;
}

struct Version {
    int major = 0;
    int minor = 0;
    int revision = 0;
};

struct Context {
    Clock& clock;
    Prompts& prompts;
    Sound& sound;
    Clipboard& clipboard;
    MousePointer& pointer;
    const Environment& env;
    Directories dirs;
    RegionalFormat regional = RegionalFormat::german();
    Version version;
    // Name of the executable, the program section of DIDIDER.INI and the error record.
    std::string programName = "Zettlix";
    // The INI writes of the command under way, stored when it ends (Z_Alles::IniBatch).
    Z_Alles::IniBatchState* iniBatch = nullptr;
};

} // namespace zettlix
