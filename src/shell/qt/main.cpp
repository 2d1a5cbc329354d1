// Entry point of Zettlix.
#include "shell/qt/Application.h"

int main(int argc, char** argv) {
    zettlix::Application app(argc, argv);
    return app.run();
}
