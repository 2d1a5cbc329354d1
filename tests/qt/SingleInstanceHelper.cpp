// A second process for the single-instance tests: listens, asks a running copy to come to the
// front, or talks to a socket by hand, optionally as another user (when run as root).
//   single_instance_helper listen|activate|raw <socket path> [uid]
#include <QCoreApplication>
#include <QFile>
#include <QLocalSocket>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

#include "runtime/qt/SingleInstance.h"

namespace {

bool becomeUser(const char* uidText) {
    const auto uid = static_cast<uid_t>(std::strtoul(uidText, nullptr, 10));
    return ::setgid(uid) == 0 && ::setuid(uid) == 0;
}

void say(const char* line) {
    std::printf("%s\n", line);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) return 64;
    if (argc >= 4 && !becomeUser(argv[3])) return 65;
    QCoreApplication app(argc, argv);
    const QString mode = QString::fromLocal8Bit(argv[1]);
    const QString path = QString::fromLocal8Bit(argv[2]);

    if (mode == QLatin1String("listen")) {
        zettlix::SingleInstance instance(path);
        instance.listen();
        if (!instance.isListening()) return 2;
        // Reachable by everybody at the file level: only the peer check can keep others out.
        ::chmod(QFile::encodeName(path).constData(), 0777);
        QObject::connect(&instance, &zettlix::SingleInstance::activationRequested,
                         [] { say("activated"); });
        say("listening");
        return app.exec();
    }
    if (mode == QLatin1String("activate")) {
        zettlix::SingleInstance instance(path);
        return instance.activateRunningCopy() ? 0 : 1;
    }
    if (mode == QLatin1String("raw")) {
        QLocalSocket socket;
        socket.connectToServer(path);
        if (!socket.waitForConnected(1000)) return 2;
        socket.write("activate\n");
        socket.waitForBytesWritten(1000);
        if (!socket.waitForReadyRead(1500)) return 1;
        return socket.readAll() == "ok\n" ? 0 : 1;
    }
    return 64;
}
