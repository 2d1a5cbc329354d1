// Windows-1252 text crossing into Qt and back.
#include <QtTest>

#include "support/qt/QtText.h"

class QtTextTest : public QObject {
    Q_OBJECT
private slots:
    void everyByteRoundTrips() {
        std::string all;
        // Built byte by byte so that NUL and every byte above 0x7F are in it; a string literal
        // would stop at the NUL.
        for (int i = 0; i < 256; ++i) all.push_back(static_cast<char>(i));

        QCOMPARE(zettlix::fromQString(zettlix::toQString(all)), all);
    }

    void unassignedCodesSurviveAsControls() {
        QString s = zettlix::toQString("\x81\x8D\x8F\x90\x9D");

        QCOMPARE(s, QString::fromUtf16(u"\u0081\u008D\u008F\u0090\u009D"));
    }

    void foreignCharactersBecomeOneQuestionMarkEach() {
        // The emoji takes two UTF-16 units in the QString, yet the expected result has a single
        // question mark for it, just as for U+0100.
        QString s = QString::fromUtf16(u"a\u0100b") + QString::fromUcs4(U"\U0001F600") + "\u20AC";

        QCOMPARE(zettlix::fromQString(s), std::string("a?b?\x80"));
    }
};

QTEST_MAIN(QtTextTest)
#include "QtTextTest.moc"
