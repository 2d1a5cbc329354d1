// Entry point of Zettlix.
#include <iostream>
#include <string_view>

#include "calculator/CalcCommand.h"
#include "runtime/qt/QtPlatform.h"
#include "runtime/qt/QtRegional.h"
#include "shell/qt/Application.h"

int main(int argc, char** argv) {
    // The calculator for scripts opens no window and runs no start-up step at all.
    if (argc >= 2 && std::string_view(argv[1]) == zettlix::kCalcOption) {
        return zettlix::runCalcCommand({argv + 2, argv + argc}, std::cout, std::cerr,
                                       zettlix::QtClock().today(),
                                       zettlix::systemRegionalFormat());
    }
    zettlix::Application app(argc, argv);
    return app.run();
}
