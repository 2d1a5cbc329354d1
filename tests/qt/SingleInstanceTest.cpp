// The single-instance hand-over between real processes: same user only, and a socket left by
// a crashed copy does not stop the next start.
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

#include "runtime/qt/SingleInstance.h"

namespace zettlix {
namespace {

// Numeric uid the helper switches to with setgid and setuid when a second user is needed.
const QString kNobody = QStringLiteral("65534");

// Runs the helper to its end while this process keeps serving its socket; the exit code.
int runHelper(const QStringList& arguments) {
    QProcess helper;
    // The spy exists before the start, so no finished signal is missed. Its wait runs the event
    // loop, which lets this process answer on its own socket while the helper talks to it.
    QSignalSpy finished(&helper, &QProcess::finished);
    helper.start(QStringLiteral(SINGLE_INSTANCE_HELPER), arguments);
    if (!helper.waitForStarted(5000)) return -1;
    if (!finished.wait(15000)) {
        helper.kill();
        helper.waitForFinished();
        return -2;
    }
    // -1 means the helper never started, -2 a timeout after which it is killed, and -3 a crash;
    // otherwise the helper's own exit code.
    return helper.exitStatus() == QProcess::NormalExit ? helper.exitCode() : -3;
}

// Starts a helper that listens and waits until it says so.
bool startListener(QProcess& helper, const QStringList& arguments) {
    helper.start(QStringLiteral(SINGLE_INSTANCE_HELPER), arguments);
    if (!helper.waitForStarted(5000)) return false;
    // Reads output until a chunk contains "listening"; false when five seconds pass without output
    // or the process ends first.
    while (helper.waitForReadyRead(5000)) {
        if (helper.readAllStandardOutput().contains("listening")) return true;
    }
    return false;
}

mode_t modeOf(const QString& path) {
    // Zeroed so that a failed lstat yields mode 0, which fails S_ISSOCK; lstat looks at the socket
    // entry itself, not at a link target.
    struct stat info {};
    ::lstat(QFile::encodeName(path).constData(), &info);
    return info.st_mode;
}

} // namespace

class SingleInstanceTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        // QtTest calls init and cleanup around each test function, so each one gets its own empty
        // directory and socket path.
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_path = m_dir->filePath(QStringLiteral("zettlix-test"));
    }
    void cleanup() { m_dir.reset(); }

    void firstStartListensOnASocketOnlyItsUserMayOpen() {
        SingleInstance instance(m_path);

        // Asking before listening: nothing runs yet, so the request reaches nobody.
        const bool reached = instance.activateRunningCopy();
        instance.listen();

        QVERIFY(!reached);
        QVERIFY(instance.isListening());
        QVERIFY(S_ISSOCK(modeOf(m_path)));
        // No permission bits for group or others on the socket file.
        QCOMPARE(modeOf(m_path) & 077, mode_t(0));
    }

    void aSecondStartOfTheSameUserBringsTheFirstToTheFront() {
        SingleInstance first(m_path);
        first.listen();
        // Set up after listen, the spy counts each activation request the helper's hand-over
        // causes.
        QSignalSpy activated(&first, &SingleInstance::activationRequested);

        const int second = runHelper({QStringLiteral("activate"), m_path});

        QCOMPARE(second, 0);
        QCOMPARE(activated.count(), 1);
    }

    void theSocketOfACrashedCopyDoesNotStopTheNextStart() {
        QProcess crashed;
        // A real listener killed with SIGKILL below cannot remove its socket file, as the
        // existence check confirms.
        QVERIFY(startListener(crashed, {QStringLiteral("listen"), m_path}));
        ::kill(static_cast<pid_t>(crashed.processId()), SIGKILL);
        QVERIFY(crashed.waitForFinished(5000));
        QVERIFY(QFileInfo::exists(m_path));
        SingleInstance next(m_path);

        // The stale socket answers nobody, and listen still succeeds on the same path; the
        // hand-over then works as after a first start.
        const bool reached = next.activateRunningCopy();
        next.listen();

        QVERIFY(!reached);
        QVERIFY(next.isListening());
        QSignalSpy activated(&next, &SingleInstance::activationRequested);
        QCOMPARE(runHelper({QStringLiteral("activate"), m_path}), 0);
        QCOMPARE(activated.count(), 1);
    }

    void aConnectionOfAnotherUserIsRefused() {
        if (::geteuid() != 0) QSKIP("needs root to start a process as another user");
        // The owner keeps full rights, while group and others may only pass through the directory,
        // which is enough to reach the socket by its path.
        QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::WriteOwner |
                                                 QFile::ExeOwner | QFile::ExeGroup |
                                                 QFile::ExeOther);
        SingleInstance first(m_path);
        first.listen();
        QVERIFY(first.isListening());
        // Open at the file level, as a careless umask or file system might leave it.
        ::chmod(QFile::encodeName(m_path).constData(), 0777);
        QSignalSpy activated(&first, &SingleInstance::activationRequested);

        const int other = runHelper({QStringLiteral("raw"), m_path, kNobody});

        QCOMPARE(other, 1); // connected, but dropped without an answer
        QCOMPARE(activated.count(), 0);
        // The same request from this user gets the "ok" answer and counts once.
        QCOMPARE(runHelper({QStringLiteral("raw"), m_path}), 0);
        QCOMPARE(activated.count(), 1);
    }

    void aSocketOfAnotherUserIsNeverTakenForACopy() {
        if (::geteuid() != 0) QSKIP("needs root to start a process as another user");
        QFile::setPermissions(m_dir->path(), QFileDevice::Permissions(0x7777));
        QProcess stranger;
        QVERIFY(startListener(stranger, {QStringLiteral("listen"), m_path, kNobody}));
        SingleInstance mine(m_path);

        // A socket owned by another user is neither used for the hand-over nor replaced: listen
        // fails and the file stays.
        const bool reached = mine.activateRunningCopy();
        mine.listen();

        QVERIFY(!reached);
        QVERIFY(!mine.isListening());
        QVERIFY(QFileInfo::exists(m_path));
        // Gives any stray activation time to reach the stranger before its output is read.
        QTest::qWait(200);
        QVERIFY(!stranger.readAllStandardOutput().contains("activated"));
        stranger.kill();
        stranger.waitForFinished(5000);
    }

private:
    // Held by pointer so that cleanup can delete the directory before the next init makes a new
    // one.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

} // namespace zettlix

QTEST_GUILESS_MAIN(zettlix::SingleInstanceTest)
#include "SingleInstanceTest.moc"
