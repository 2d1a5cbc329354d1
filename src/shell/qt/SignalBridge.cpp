// Self-pipe bridge from POSIX signals to the Qt event loop.
#include "shell/qt/SignalBridge.h"

#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace zettlix {
namespace {

// Index 0 is written by the signal handler and index 1 is read by the notifier on the event loop.
int g_signalFd[2] = {-1, -1}; // written from the signal handler only

extern "C" void onTerminationSignal(int signalNumber) {
    const char byte = static_cast<char>(signalNumber);
    // The signal number goes through the pipe as one char, written with a single write call. The
    // write end is non-blocking, so a full pipe drops the byte instead of stalling the handler.
    ssize_t ignored = ::write(g_signalFd[0], &byte, 1);
    (void)ignored;
}

// _exit skips destructors and exits with the status used for death by SIGTERM.
extern "C" void onDeadline(int) { ::_exit(128 + SIGTERM); }

} // namespace

void SignalBridge::endAtTheLatestIn(unsigned seconds) {
    struct sigaction action {};
    action.sa_handler = onDeadline;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGALRM, &action, nullptr);
    ::alarm(seconds);
}

SignalBridge::SignalBridge(QObject* parent) : QObject(parent) {
    // If socketpair fails, no handlers are installed and SIGTERM and SIGHUP keep their default
    // actions.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signalFd) != 0) return;
    ::fcntl(g_signalFd[0], F_SETFL, O_NONBLOCK);
    m_notifier = new QSocketNotifier(g_signalFd[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &SignalBridge::readSignal);

    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGHUP, &action, nullptr);
}

SignalBridge::~SignalBridge() {
    ::signal(SIGTERM, SIG_DFL);
    ::signal(SIGHUP, SIG_DFL);
}

void SignalBridge::readSignal() {
    char byte = 0;
    if (::read(g_signalFd[1], &byte, 1) == 1) emit terminationRequested(byte);
}

} // namespace zettlix
