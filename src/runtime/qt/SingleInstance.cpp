// Single-instance hand-over over a local socket that only its own user may use.
#include "runtime/qt/SingleInstance.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <cstring>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace zettlix {
namespace {

constexpr int kConnectMs = 1000;
constexpr int kAnswerMs = 2000;
// A connection that says nothing is dropped after this long.
constexpr int kIdleMs = 5000;
constexpr qsizetype kMaxRequest = 64;

const QByteArray kRequest = QByteArrayLiteral("activate\n");
const QByteArray kAnswer = QByteArrayLiteral("ok\n");

long long ownUserId() { return static_cast<long long>(::geteuid()); }

bool addressOf(const QString& path, sockaddr_un& address) {
    const QByteArray encoded = QFile::encodeName(path);
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (encoded.isEmpty() || static_cast<std::size_t>(encoded.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, encoded.constData(), static_cast<std::size_t>(encoded.size()));
    return true;
}

// Waits until the socket is ready for `events`, at most `ms` milliseconds.
bool waitFor(int socket, short events, int ms) {
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        pollfd p{socket, events, 0};
        const int left = std::max(0, ms - static_cast<int>(timer.elapsed()));
        const int n = ::poll(&p, 1, left);
        if (n > 0) return true;
        if (n == 0 || errno != EINTR) return false;
    }
}

// A connected non-blocking socket, or -1. A listener whose queue is full is tried again
// until the time is up.
int connectTo(const QString& path, int ms) {
    sockaddr_un address;
    if (!addressOf(path, address)) return -1;
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (socket < 0) return -1;
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
            return socket;
        if (errno == EINTR) continue;
        if (errno != EAGAIN || timer.elapsed() >= ms) break;
        ::usleep(10000);
    }
    ::close(socket);
    return -1;
}

// True when something listens on the socket file.
bool answers(const QString& path) {
    const int socket = connectTo(path, kConnectMs);
    if (socket < 0) return false;
    ::close(socket);
    return true;
}

// One connection to the running copy: at most one short request line, answered once.
class Connection final : public QObject {
public:
    Connection(int socket, SingleInstance& owner)
        : QObject(&owner), m_socket(socket), m_notifier(socket, QSocketNotifier::Read, this) {
        connect(&m_notifier, &QSocketNotifier::activated, this, [this, &owner] {
            if (readRequest()) emit owner.activationRequested();
        });
        QTimer::singleShot(kIdleMs, this, [this] { end(); });
    }
    ~Connection() override {
        if (m_socket < 0) return;
        m_notifier.setEnabled(false);
        ::close(m_socket);
    }

private:
    // True when the request came (and was answered); the connection then ends.
    bool readRequest() {
        char chunk[kMaxRequest];
        const ssize_t n = ::recv(m_socket, chunk, sizeof chunk, 0);
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) return false;
        if (n <= 0) {
            end();
            return false;
        }
        m_buffer.append(chunk, n);
        const qsizetype lineEnd = m_buffer.indexOf('\n');
        if (lineEnd < 0) {
            if (m_buffer.size() > kMaxRequest) end();
            return false;
        }
        const bool asked = m_buffer.left(lineEnd + 1) == kRequest;
        if (asked) ::send(m_socket, kAnswer.constData(), kAnswer.size(), MSG_NOSIGNAL);
        end();
        return asked;
    }

    void end() {
        if (m_socket < 0) return;
        m_notifier.setEnabled(false);
        ::close(m_socket);
        m_socket = -1;
        deleteLater();
    }

    int m_socket;
    QSocketNotifier m_notifier;
    QByteArray m_buffer;
};

} // namespace

long long peerUserId(int socket) {
    if (socket < 0) return -1;
    ucred credentials{};
    socklen_t length = sizeof credentials;
    if (::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0) return -1;
    return static_cast<long long>(credentials.uid);
}

QString SingleInstance::defaultSocketPath() {
    QString dir;
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    struct stat info {};
    if (runtime.startsWith('/') && ::stat(runtime.constData(), &info) == 0 &&
        S_ISDIR(info.st_mode) && static_cast<long long>(info.st_uid) == ownUserId())
        dir = QFile::decodeName(runtime);
    if (dir.isEmpty()) dir = QDir::tempPath();
    return QDir::cleanPath(dir) + QStringLiteral("/zettlix-") + QString::number(ownUserId());
}

SingleInstance::SingleInstance(QString socketPath, QObject* parent)
    : QObject(parent), m_path(std::move(socketPath)) {}

// The socket file goes with the copy that listened on it.
SingleInstance::~SingleInstance() {
    if (m_listening < 0) return;
    delete m_notifier;
    ::close(m_listening);
    ::unlink(QFile::encodeName(m_path).constData());
}

bool SingleInstance::isListening() const { return m_listening >= 0; }

bool SingleInstance::activateRunningCopy() {
    const int socket = connectTo(m_path, kConnectMs);
    if (socket < 0) return false;
    // A socket of another user under this name is no copy of ours, whatever it would answer.
    if (peerUserId(socket) != ownUserId()) {
        ::close(socket);
        return false;
    }
    if (waitFor(socket, POLLOUT, kAnswerMs))
        ::send(socket, kRequest.constData(), kRequest.size(), MSG_NOSIGNAL);
    // The answer only confirms: a copy of this user is running either way, possibly busy.
    waitFor(socket, POLLIN, kAnswerMs);
    ::close(socket);
    return true;
}

void SingleInstance::listen() {
    if (m_listening >= 0) return;
    const QByteArray encoded = QFile::encodeName(m_path);
    struct stat info {};
    if (::lstat(encoded.constData(), &info) == 0) {
        // Another user's file under this name cannot be ours to replace: run without the guard.
        if (static_cast<long long>(info.st_uid) != ownUserId() || !S_ISSOCK(info.st_mode))
            return;
        // Left behind by a copy that crashed; a copy that answers keeps its socket.
        if (answers(m_path)) return;
        ::unlink(encoded.constData());
    }
    sockaddr_un address;
    if (!addressOf(m_path, address)) return;
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (socket < 0) return;
    // The socket file is made with these permissions: only its own user may connect.
    ::fchmod(socket, S_IRUSR | S_IWUSR);
    if (::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(socket);
        return;
    }
    ::chmod(encoded.constData(), S_IRUSR | S_IWUSR);
    if (::listen(socket, 16) != 0) {
        ::close(socket);
        ::unlink(encoded.constData());
        return;
    }
    m_listening = socket;
    m_notifier = new QSocketNotifier(socket, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &SingleInstance::acceptPending);
}

void SingleInstance::acceptPending() {
    for (;;) {
        const int socket = ::accept4(m_listening, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (socket < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (peerUserId(socket) != ownUserId()) {
            ::close(socket);
            continue;
        }
        serve(socket);
    }
}

void SingleInstance::serve(int socket) { new Connection(socket, *this); }

} // namespace zettlix
