// Test fakes.
#include "fakes/Fakes.h"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <unistd.h>

namespace zettlix::test {

Answer ScriptedPrompts::message(const MessageRequest& request) {
    messages.push_back(request);
    // Scripted answers are used first, in order, and each is used once; every request is recorded
    // either way.
    if (!answers.empty()) {
        Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    // Without a script, the button set (0 to 5, the six entries of each table) is looked up in the
    // table for the default button. For example, defaultButton 2 with buttons 3 gives kSecond[3],
    // Answer::No, and any default other than 2 or 3 uses kFirst.
    static constexpr Answer kFirst[] = {Answer::Ok, Answer::Ok, Answer::Abort, Answer::Yes,
                                        Answer::Yes, Answer::Retry};
    static constexpr Answer kSecond[] = {Answer::Ok, Answer::Cancel, Answer::Retry, Answer::No,
                                         Answer::No, Answer::Cancel};
    static constexpr Answer kThird[] = {Answer::Ok, Answer::Cancel, Answer::Ignore,
                                        Answer::Cancel, Answer::No, Answer::Cancel};
    auto index = static_cast<std::size_t>(request.buttons);
    switch (request.defaultButton) {
    case 2: return kSecond[index];
    case 3: return kThird[index];
    default: return kFirst[index];
    }
}

std::optional<std::string> ScriptedPrompts::input(const InputRequest& request) {
    inputRequests.push_back(request);
    // A scripted nullopt answers like a cancelled box; once the script is used up, the request's
    // default text is returned.
    if (!inputs.empty()) {
        auto a = inputs.front();
        inputs.pop_front();
        return a;
    }
    return request.defaultText;
}

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    std::random_device rd;
    auto base = std::filesystem::temp_directory_path();
    // The name joins the process id, a counter shared by every TempDir in the process and a random
    // part. create_directory returns false for a name that already exists, so up to 100 names are
    // tried before this throws.
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto candidate = base / ("zettlix-test-" + std::to_string(::getpid()) + "-" +
                                 std::to_string(counter++) + "-" + std::to_string(rd() % 100000));
        if (std::filesystem::create_directory(candidate)) {
            m_path = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary directory");
}

TempDir::~TempDir() {
    std::error_code ec;
    // Owner permissions are added first so that a folder a test made read-only can still be
    // removed; errors only land in ec, so the destructor never throws.
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(m_path, ec);
}

TestContext::TestContext()
    : ctx{clock, prompts, sound, clipboard, pointer, env,
          Directories{root.path() / "windows", root.path() / "program", root.path() / "system"},
          RegionalFormat::german(), Version{8, 2, 0}, "Zettlix"} {
    std::filesystem::create_directories(ctx.dirs.windowsDir);
    std::filesystem::create_directories(ctx.dirs.programDir);
    std::filesystem::create_directories(ctx.dirs.systemDir);
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    // The whole file is read byte for byte; a file that cannot be opened throws instead of reading
    // as empty.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // The stream state is checked after the write, so a failed open or a failed write both throw.
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

} // namespace zettlix::test
