// Entry point of "zettlix": answers the calculator, the usage text and the version without
// loading a single GUI library, and otherwise becomes the window program (same process, same
// arguments).
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <langinfo.h>
#include <locale.h>
#include <unistd.h>

#include "shell/Launcher.h"

#ifndef ZETTLIX_LAUNCHER_TO_GUI
#define ZETTLIX_LAUNCHER_TO_GUI "../libexec/zettlix"
#endif

namespace {

using namespace zettlix;
namespace fs = std::filesystem;

std::optional<std::string> environment(const char* name) {
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    return std::string(value);
}

std::string langinfo(int category, const char* name, nl_item item) {
    locale_t locale = ::newlocale(category, name, static_cast<locale_t>(nullptr));
    if (locale == static_cast<locale_t>(nullptr)) return {};
    std::string value = ::nl_langinfo_l(item, locale);
    ::freelocale(locale);
    return value;
}

// The C library's view of the user's locale. A locale that is named but not installed gives
// nothing, and then the German conventions hold, as under the C locale.
launcher::LocaleFacts systemLocaleFacts() {
    launcher::LocaleFacts facts;
    const std::string numeric = launcher::localeNameFor("LC_NUMERIC", environment);
    const std::string time = launcher::localeNameFor("LC_TIME", environment);
    if (launcher::isPosixLocaleName(numeric)) return facts;
    facts.decimal = langinfo(LC_NUMERIC_MASK, numeric.c_str(), RADIXCHAR);
    facts.group = langinfo(LC_NUMERIC_MASK, numeric.c_str(), THOUSEP);
    if (facts.decimal.empty()) return facts;
    facts.posix = false;
    if (!launcher::isPosixLocaleName(time)) {
        facts.dateFormat = langinfo(LC_TIME_MASK, time.c_str(), D_FMT);
    }
    return facts;
}

DateTime today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                    local.tm_hour,        local.tm_min,     local.tm_sec};
}

fs::path ownPath(const char* argv0) {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) return self;
    // Without /proc only a name given with its folder helps.
    const std::string name = argv0 ? argv0 : "";
    if (name.find('/') != std::string::npos) return fs::absolute(name, ec);
    return {};
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : argc), argv + argc);
    if (!args.empty() && args.front().rfind("--", 0) == 0) {
        if (auto code = launcher::answerCommandLine(
                args, std::cout, std::cerr, today(),
                launcher::regionalFormatFrom(systemLocaleFacts()))) {
            return *code;
        }
    }

    const fs::path self = ownPath(argc > 0 ? argv[0] : nullptr);
    const auto candidates = launcher::guiCandidates(self, ZETTLIX_LAUNCHER_TO_GUI);
    for (const fs::path& gui : candidates) {
        if (self.empty() || ::access(gui.c_str(), F_OK) != 0) continue;
        ::execv(gui.c_str(), argv);
        std::cerr << launcher::cannotRunMessage(gui);
        return errno == ENOENT ? 127 : 126;
    }
    std::cerr << launcher::notFoundMessage(candidates);
    return 127;
}
