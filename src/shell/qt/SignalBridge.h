// Turns SIGTERM and SIGHUP into a Qt signal on the event loop, so that the normal shut-down
// (which saves the note) runs outside the signal handler.
#pragma once

#include <QObject>

class QSocketNotifier;

namespace zettlix {

class SignalBridge : public QObject {
    Q_OBJECT
public:
    explicit SignalBridge(QObject* parent = nullptr);
    ~SignalBridge() override;

    // The last resort of an end on a signal: whatever holds the shut-down, the process ends
    // after this many seconds.
    static void endAtTheLatestIn(unsigned seconds);

signals:
    void terminationRequested(int signalNumber);

private:
    void readSignal();

    QSocketNotifier* m_notifier = nullptr;
};

} // namespace zettlix
