// The outcome of a sound is decided once it has loaded: a wave file that loads is played, one
// that never does falls back to the default signal, and without an audio output every sound
// rings the bell. The trace of the category "zettlix.sound" shows each step.
#include <QtTest>

#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <cmath>

#include "runtime/qt/QtPlatform.h"

namespace {

QStringList* g_trace = nullptr;

void collect(QtMsgType, const QMessageLogContext& context, const QString& message) {
    if (g_trace && context.category && QByteArray(context.category) == "zettlix.sound")
        g_trace->append(message);
}

// A tenth of a second of a sine tone as a 16-bit mono wave file.
QByteArray goodWave() {
    QByteArray pcm;
    for (int i = 0; i < 2205; ++i) {
        const auto v = static_cast<qint16>(8000 * std::sin(2 * M_PI * 440 * i / 22050.0));
        pcm.append(static_cast<char>(v & 0xFF));
        pcm.append(static_cast<char>((v >> 8) & 0xFF));
    }
    QByteArray wav("RIFF");
    auto put32 = [&wav](quint32 v) {
        for (int k = 0; k < 4; ++k) wav.append(static_cast<char>((v >> (8 * k)) & 0xFF));
    };
    auto put16 = [&wav](quint16 v) {
        wav.append(static_cast<char>(v & 0xFF));
        wav.append(static_cast<char>(v >> 8));
    };
    put32(static_cast<quint32>(36 + pcm.size()));
    wav.append("WAVEfmt ");
    put32(16);
    put16(1);
    put16(1);
    put32(22050);
    put32(44100);
    put16(2);
    put16(16);
    wav.append("data");
    put32(static_cast<quint32>(pcm.size()));
    return wav + pcm;
}

} // namespace

class QtSoundTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        m_trace.clear();
        g_trace = &m_trace;
        QLoggingCategory::setFilterRules(QStringLiteral("zettlix.sound.info=true"));
        m_previous = qInstallMessageHandler(collect);
    }

    void cleanup() {
        qInstallMessageHandler(m_previous);
        g_trace = nullptr;
    }

    void filesAreDecidedWhenTheyHaveLoaded_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("a wave file plays") << goodWave() << QStringList{"played the file %1"};
        // Qt would keep such a file "loading" without end.
        QTest::newRow("a wave file cut short: the default signal")
            << QByteArray("RIFF\x10\0\0\0WAVEjunk", 16)
            << QStringList{"could not play the file %1", "played the default signal"};
        QTest::newRow("not a wave file at all: the default signal")
            << QByteArray("Das ist kein Ton.")
            << QStringList{"could not play the file %1", "played the default signal"};
    }

    void filesAreDecidedWhenTheyHaveLoaded() {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, after);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("ton.wav"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        zettlix::QtSound sound(true);

        const bool accepted = sound.playFile(file.toStdString());

        QVERIFY(accepted);
        QStringList expected{QStringLiteral("asked for the file %1").arg(file)};
        for (const QString& line : after) expected << line.arg(file);
        QTRY_COMPARE_WITH_TIMEOUT(m_trace, expected, 5000);
        QTest::qWait(2000); // and nothing follows, not even when a loading time is up
        QCOMPARE(m_trace, expected);
    }

    void signalsPlayTheirOwnSound() {
        zettlix::QtSound sound(true);

        sound.beep(zettlix::Beep::Hand);

        QTRY_COMPARE_WITH_TIMEOUT(
            m_trace, (QStringList{"asked for the hand signal", "played the hand signal"}), 5000);
    }

    void withoutAudioOutputEverySoundRingsTheBell() {
        zettlix::QtSound sound(false);

        const bool accepted = sound.playFile("/nowhere/ton.wav");
        sound.beep(zettlix::Beep::Question);

        QVERIFY(!accepted); // the caller falls back to the default sound: the bell
        QCOMPARE(m_trace, (QStringList{"asked for the file /nowhere/ton.wav",
                                       "asked for the question signal", "rang the bell"}));
    }

    // Qt Multimedia comes with the sound module on the first sound; a module that is missing or
    // cannot be loaded leaves the bell, never a crash.
    void withoutTheSoundModuleEverySoundRingsTheBell_data() {
        QTest::addColumn<QByteArray>("module");
        QTest::newRow("no module") << QByteArray();
        QTest::newRow("a module that is no library") << QByteArray("kein Modul");
    }

    void withoutTheSoundModuleEverySoundRingsTheBell() {
        QFETCH(QByteArray, module);
        QTemporaryDir folder;
        if (!module.isNull()) {
            QFile f(folder.filePath(QStringLiteral("zettlix-sound.so")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(module);
        }
        zettlix::QtSound sound(true, folder.path());

        sound.beep(zettlix::Beep::Hand);
        const bool accepted = sound.playFile("/nowhere/ton.wav");

        QVERIFY(accepted);
        // One warning tells why, at the first sound.
        QCOMPARE(m_trace.size(), 5);
        const QString warning = m_trace.takeAt(1);
        QVERIFY2(warning.startsWith("no sounds, only the bell: "), qPrintable(warning));
        QCOMPARE(m_trace, (QStringList{"asked for the hand signal", "rang the bell",
                                       "asked for the file /nowhere/ton.wav", "rang the bell"}));
    }

    void aNewSoundReplacesOneStillLoading() {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("ton.wav"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(goodWave());
        f.close();
        zettlix::QtSound sound(true);

        sound.playFile(file.toStdString());
        sound.beep(zettlix::Beep::Asterisk);

        QTRY_VERIFY_WITH_TIMEOUT(m_trace.contains("played the asterisk signal"), 5000);
        QTest::qWait(300);
        QCOMPARE(m_trace, (QStringList{QStringLiteral("asked for the file %1").arg(file),
                                       "asked for the asterisk signal",
                                       "played the asterisk signal"}));
    }

private:
    QStringList m_trace;
    QtMessageHandler m_previous = nullptr;
};

QTEST_MAIN(QtSoundTest)
#include "QtSoundTest.moc"
