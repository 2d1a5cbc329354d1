// The single-instance hand-over on this platform: a local socket per user through which a
// second start asks the running copy to bring its window to the front. Plain POSIX sockets:
// Qt Network would map its libraries (Kerberos, proxy look-up) into every run for this alone.
#pragma once

#include <QObject>
#include <QString>

#include "runtime/StartupWatch.h"

class QSocketNotifier;

namespace zettlix {

class SingleInstance final : public QObject, public Z_Alles::InstanceLink {
    Q_OBJECT

public:
    // The socket lives in $XDG_RUNTIME_DIR (private to the user) when there is one, else in
    // the temporary folder; its name carries the user id.
    static QString defaultSocketPath();

    explicit SingleInstance(QString socketPath = defaultSocketPath(), QObject* parent = nullptr);
    ~SingleInstance() override;

    // Connects to the socket; true when a copy of this same user answered there, which has
    // then been asked to come to the front. Copies of other users are never talked to.
    bool activateRunningCopy() override;
    // Listens on the socket. A socket file that nobody answers on (left by a copy that
    // crashed) is removed first; one of another user is left alone.
    void listen() override;

    bool isListening() const;
    const QString& socketPath() const { return m_path; }

signals:
    // A later start of the same user asked this copy to come to the front.
    void activationRequested();

private:
    void acceptPending();
    void serve(int socket);

    QString m_path;
    int m_listening = -1;
    QSocketNotifier* m_notifier = nullptr;
};

// The user id of the process at the other end of a connected local socket, or -1.
long long peerUserId(int socket);

} // namespace zettlix
