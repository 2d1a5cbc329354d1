// Configuration store of Z_Alles: resolves which INI file and section a caller means, keeps
// line breaks as "**", and leaves the file work to the profile functions.
#include "runtime/ConfigStore.h"

#include <array>
#include <thread>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "runtime/FileSystem.h"
#include "runtime/PrivateProfile.h"
#include "support/Cp1252.h"

namespace zettlix::Z_Alles {
namespace fs = std::filesystem;
using namespace zettlix::literals;

// The files written in the open batch, in the order of their first write, and the folder
// flushes the command has started.
class IniBatchState {
public:
    IniBatchState() = default;
    IniBatchState(const IniBatchState&) = delete;
    IniBatchState& operator=(const IniBatchState&) = delete;
    ~IniBatchState() { waitForFlushes(); }

    private_profile::PendingProfile* find(const fs::path& file) {
        for (auto& pending : m_files) {
            if (pending.file() == file) return &pending;
        }
        return nullptr;
    }
    private_profile::PendingProfile& get(const fs::path& file) {
        if (auto* pending = find(file)) return *pending;
        return m_files.emplace_back(file);
    }
    void commitAll() {
        for (auto& pending : m_files) (void)pending.commit();
    }

    // On a slow disk every flush is a wait of its own; this one runs while the command goes
    // on, so that it overlaps the flush of the command's INI files.
    void flushLater(const fs::path& dir) {
        try {
            m_flushes.emplace_back([dir] { fs_util::flushFolder(dir); });
        } catch (...) {
            fs_util::flushFolder(dir); // no thread to be had: at once, as outside a command
        }
    }
    void waitForFlushes() {
        for (auto& flush : m_flushes) flush.join();
        m_flushes.clear();
    }

private:
    std::vector<private_profile::PendingProfile> m_files;
    std::vector<std::thread> m_flushes;
};

namespace {

std::string_view trimBlanks(std::string_view s, bool leading) {
    if (leading) {
        while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    }
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

std::string replaceAllOf(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    for (;;) {
        auto hit = text.find(from, pos);
        if (hit == std::string_view::npos) break;
        out.append(text.substr(pos, hit - pos)).append(to);
        pos = hit + from.size();
    }
    out.append(text.substr(pos));
    return out;
}

// A file of the Windows directory, found there in whatever case it was copied in.
fs::path inWindowsDir(const Context& ctx, const fs::path& name) {
    const fs::path dir = WindowsDir(ctx);
    if (auto found = fs_util::findIgnoringCase(dir, name)) return *found;
    return dir / name;
}

fs::path resolveFile(const Context& ctx, const fs::path& file, bool trimLeading) {
    std::string s(trimBlanks(file.native(), trimLeading));
    if (s.empty()) return inWindowsDir(ctx, "DIDIDER.INI");
    // Counted in characters, as the Windows program saw the name, not in UTF-8 bytes.
    const std::string chars = cp1252::fromUtf8(s);
    if (chars.size() < 4 || chars[chars.size() - 4] != '.') s += ".INI";
    if (s.find('/') == std::string::npos) {
        static constexpr std::array<std::string_view, 3> kWindowsFiles = {
            "WIN.INI", "SYSTEM.INI", "DIDIDER.INI"};
        const std::string upper = cp1252::upper(cp1252::fromUtf8(s));
        for (auto known : kWindowsFiles) {
            if (upper == known) return inWindowsDir(ctx, fs::path(std::string(known)));
        }
        return inWindowsDir(ctx, s);
    }
    return fs_util::resolveIgnoringCase(s);
}

// One spelling for every section header the program creates: "allgemein" -> "Allgemein".
std::string resolveSection(const Context& ctx, std::string_view section) {
    std::string s = cp1252::lower(section.empty() ? std::string_view(ctx.programName) : section);
    if (!s.empty()) s[0] = cp1252::upper(s[0]);
    return s;
}

std::string withStoredLineBreaks(std::string_view text) {
    return replaceAllOf(text, "\r\n", "**");
}

} // namespace

std::string IniRead(const Context& ctx, const fs::path& file, std::string_view section,
                    std::string_view key, std::string_view defaultValue) {
    const fs::path path = resolveFile(ctx, file, true);
    const std::string sec = resolveSection(ctx, section);
    const std::string def = withStoredLineBreaks(trimBlanks(defaultValue, false));
    std::string result;
    auto* pending = ctx.iniBatch ? ctx.iniBatch->find(path) : nullptr;
    if (pending) result = pending->read(sec, trimBlanks(key, true), def);
    else result = private_profile::getProfileString(path, sec, trimBlanks(key, true), def);
    if (!result.empty()) result = replaceAllOf(result, "**", "\r\n");
    return result;
}

std::string IniWrite(const Context& ctx, const fs::path& file, std::string_view section,
                     std::string_view key, std::string_view value) {
    const std::string_view trimmedKey = trimBlanks(key, true);
    if (trimmedKey.empty()) {
        MessageRequest request;
        request.title = ctx.programName;
        request.text = "Kein Schlüssel definiert beim Schreiben der Inidatei"_cp + "\r|" +
                       cp1252::fromUtf8(file.native()) + "|" + std::string(section) + "|" +
                       std::string(key) + "|" + std::string(value);
        request.buttons = Buttons::Ok;
        request.icon = Icon::None;
        ctx.prompts.message(request);
        return {};
    }
    const fs::path path = resolveFile(ctx, file, false);
    const std::string sec = resolveSection(ctx, section);
    std::string stored = withStoredLineBreaks(trimBlanks(value, false));
    // A lone CR or LF is a line break too; stored raw it would start a line of its own in
    // the file, so it is kept the way every other line break is.
    stored = replaceAllOf(replaceAllOf(stored, "\r", "**"), "\n", "**");
    if (!private_profile::isStorableSection(sec) || !private_profile::isStorableKey(trimmedKey)) {
        return {}; // such a name would read back as another section or key
    }
    if (ctx.iniBatch) (void)ctx.iniBatch->get(path).write(sec, trimmedKey, stored);
    else (void)private_profile::writeProfileString(path, sec, trimmedKey, stored);
    return stored;
}

IniBatch::IniBatch(Context& ctx) : m_ctx(ctx) {
    if (ctx.iniBatch) return;
    m_state = std::make_unique<IniBatchState>();
    ctx.iniBatch = m_state.get();
}

IniBatch::~IniBatch() {
    if (!m_state) return;
    // Writes made while storing (none today) go straight to their files.
    m_ctx.iniBatch = nullptr;
    try {
        m_state->commitAll();
    } catch (...) {
        // Out of memory while storing: the files keep what they had, as after failed writes.
    }
    m_state->waitForFlushes();
}

void IniCommit(const Context& ctx, const fs::path& file) {
    if (!ctx.iniBatch) return;
    if (auto* pending = ctx.iniBatch->find(resolveFile(ctx, file, false))) (void)pending->commit();
}

void IniCommitAll(const Context& ctx) {
    if (!ctx.iniBatch) return;
    ctx.iniBatch->commitAll();
    ctx.iniBatch->waitForFlushes();
}

void FlushFolder(const Context& ctx, const fs::path& dir) {
    if (ctx.iniBatch) ctx.iniBatch->flushLater(dir);
    else fs_util::flushFolder(dir);
}

fs::path WindowsDir(const Context& ctx) {
    std::error_code ec;
    fs::create_directories(ctx.dirs.windowsDir, ec);
    return ctx.dirs.windowsDir;
}

fs::path SystemDir(const Context& ctx) {
    return ctx.dirs.systemDir;
}

fs::path ProgramDir(const Context& ctx) {
    std::error_code ec;
    fs::create_directories(ctx.dirs.programDir, ec);
    return ctx.dirs.programDir;
}

bool FileExists(const fs::path& path) {
    const auto& s = path.native();
    if (s.empty() || s.find_first_of("*?") != std::string::npos) return false;
    const fs::path real = fs_util::resolveIgnoringCase(path);
    // Non-blocking, so that a FIFO of that name cannot hang the program.
    int fd = ::open(real.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    ::close(fd);
    return regular;
}

fs::path LocateFile(const Context& ctx, std::string_view fileName) {
    HourglassGuard hourglass(ctx.pointer);
    if (fileName.empty()) return {};
    const fs::path name(cp1252::toUtf8(fileName));
    std::error_code ec;
    const fs::path current = fs::current_path(ec);
    const fs::path windows = WindowsDir(ctx);
    const std::array<fs::path, 5> dirs = {current, ProgramDir(ctx), windows, SystemDir(ctx),
                                          windows / "tools"};
    for (const auto& dir : dirs) {
        if (dir.empty()) continue;
        const fs::path candidate = dir / name;
        if (FileExists(candidate)) return fs_util::resolveIgnoringCase(candidate);
    }
    return {};
}

void ChangeToProgramDir(const Context& ctx) {
    std::error_code ec;
    fs::current_path(ProgramDir(ctx), ec);
}

} // namespace zettlix::Z_Alles
