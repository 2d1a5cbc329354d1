// Single-instance hand-over over a local socket that only its own user may use.
#include "runtime/qt/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zettlix {
namespace {

constexpr int kConnectMs = 1000;
constexpr int kAnswerMs = 2000;
// A connection that says nothing is dropped after this long.
constexpr int kIdleMs = 5000;
constexpr qint64 kMaxRequest = 64;

const QByteArray kRequest = QByteArrayLiteral("activate\n");
const QByteArray kAnswer = QByteArrayLiteral("ok\n");

long long ownUserId() { return static_cast<long long>(::geteuid()); }

// True when something listens on the socket file.
bool answers(const QString& path) {
    QLocalSocket probe;
    probe.connectToServer(path);
    const bool connected = probe.waitForConnected(kConnectMs);
    probe.abort();
    return connected;
}

} // namespace

long long peerUserId(const QLocalSocket& socket) {
    const qintptr fd = socket.socketDescriptor();
    if (fd < 0) return -1;
    ucred credentials{};
    socklen_t length = sizeof credentials;
    if (::getsockopt(static_cast<int>(fd), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0)
        return -1;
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
    : QObject(parent), m_path(std::move(socketPath)), m_server(new QLocalServer(this)) {
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::acceptPending);
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::isListening() const { return m_server->isListening(); }

bool SingleInstance::activateRunningCopy() {
    QLocalSocket socket;
    socket.connectToServer(m_path);
    if (!socket.waitForConnected(kConnectMs)) return false;
    // A socket of another user under this name is no copy of ours, whatever it would answer.
    if (peerUserId(socket) != ownUserId()) {
        socket.abort();
        return false;
    }
    socket.write(kRequest);
    socket.waitForBytesWritten(kAnswerMs);
    // The answer only confirms: a copy of this user is running either way, possibly busy.
    socket.waitForReadyRead(kAnswerMs);
    socket.abort();
    return true;
}

void SingleInstance::listen() {
    if (m_server->isListening()) return;
    const QByteArray encoded = QFile::encodeName(m_path);
    struct stat info {};
    if (::lstat(encoded.constData(), &info) == 0) {
        // Another user's file under this name cannot be ours to replace: run without the guard.
        if (static_cast<long long>(info.st_uid) != ownUserId() || !S_ISSOCK(info.st_mode))
            return;
        // Left behind by a copy that crashed; a copy that answers keeps its socket.
        if (answers(m_path)) return;
        QLocalServer::removeServer(m_path);
    }
    m_server->listen(m_path);
}

void SingleInstance::acceptPending() {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        if (peerUserId(*socket) != ownUserId()) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        serve(socket);
    }
}

void SingleInstance::serve(QLocalSocket* socket) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    auto* idle = new QTimer(socket);
    idle->setSingleShot(true);
    connect(idle, &QTimer::timeout, socket, [socket] {
        socket->abort();
        socket->deleteLater();
    });
    idle->start(kIdleMs);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
        if (!socket->canReadLine()) {
            if (socket->bytesAvailable() > kMaxRequest) socket->abort();
            return;
        }
        const QByteArray line = socket->readLine(kMaxRequest);
        if (line == kRequest) {
            socket->write(kAnswer);
            socket->flush();
            emit activationRequested();
        }
        socket->disconnectFromServer();
    });
}

} // namespace zettlix
