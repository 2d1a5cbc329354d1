// Counts the renames onto each name of watched folders, as the kernel reports them: every
// atomic replace of a file ends in one, so tests see how often a command replaced a file.
#pragma once

#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

namespace zettlix::test {

class RenameCounter {
public:
    RenameCounter() { m_fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC); }
    explicit RenameCounter(const std::filesystem::path& dir) : RenameCounter() { watch(dir); }
    ~RenameCounter() {
        if (m_fd >= 0) ::close(m_fd);
    }
    RenameCounter(const RenameCounter&) = delete;
    RenameCounter& operator=(const RenameCounter&) = delete;

    // Creations are watched too: the kernel merges identical events that follow each other
    // unread, and a creation between two renames keeps them apart.
    void watch(const std::filesystem::path& dir) {
        if (m_fd >= 0) ::inotify_add_watch(m_fd, dir.c_str(), IN_MOVED_TO | IN_CREATE);
    }
    // Renames onto each name since the counter started.
    std::map<std::string, int> counts() {
        alignas(inotify_event) char buf[16384];
        for (;;) {
            const ssize_t n = ::read(m_fd, buf, sizeof buf);
            if (n <= 0) break;
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buf + at);
                if (event->len > 0 && (event->mask & IN_MOVED_TO))
                    ++m_counts[std::string(event->name)];
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return m_counts;
    }
    int renamesOnto(const std::string& name) { return counts()[name]; }

private:
    int m_fd = -1;
    std::map<std::string, int> m_counts;
};

} // namespace zettlix::test
