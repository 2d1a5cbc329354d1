// Entry point of the window program "zettlix-gui", which the launcher "zettlix" starts in its
// own process. Started directly, it answers the launcher's own options just the same.
#include <csignal>
#include <iostream>

#include "runtime/qt/QtPlatform.h"
#include "runtime/qt/QtRegional.h"
#include "shell/Launcher.h"
#include "shell/qt/Application.h"

int main(int argc, char** argv) {
    // A file-size limit (ulimit -f) then makes a write fail with EFBIG, which is reported and
    // leaves the old file, instead of killing the program in the middle of a save.
    std::signal(SIGXFSZ, SIG_IGN);
    // The calculator for scripts, the usage text and the version open no window and run no
    // start-up step at all.
    if (auto code = zettlix::launcher::answerCommandLine({argv + 1, argv + argc}, std::cout,
                                                         std::cerr, zettlix::QtClock().today(),
                                                         zettlix::systemRegionalFormat())) {
        return *code;
    }
    zettlix::Application app(argc, argv);
    return app.run();
}
