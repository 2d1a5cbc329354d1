// Message and input boxes on Qt: the buttons in the order Windows shows them with their access
// keys, the owner of a box (the open modal dialog, else the active window), the input box
// centred on the screen, and the boxes a program ending on a signal answers by itself.
#include <QDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

#include <algorithm>
#include <functional>

#include "runtime/qt/QtPlatform.h"

using namespace zettlix;

class QtPromptsTest : public QObject {
    Q_OBJECT

    // Runs `look` on the box once it is open, then `close` (which answers it).
    static void whenBoxOpens(std::function<void(QDialog&)> look) {
        QTimer::singleShot(0, [look] {
            QTRY_VERIFY(qobject_cast<QDialog*>(QApplication::activeModalWidget()));
            auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QTRY_VERIFY(box->isActiveWindow());
            look(*box);
        });
        // A box the test fails to answer must not hold the run.
        QTimer::singleShot(5000, [] {
            if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                box->reject();
        });
    }

    static QStringList buttonsLeftToRight(QDialog& box) {
        auto buttons = box.findChildren<QPushButton*>();
        std::sort(buttons.begin(), buttons.end(), [](QPushButton* a, QPushButton* b) {
            return a->mapToGlobal(QPoint()).x() < b->mapToGlobal(QPoint()).x();
        });
        QStringList texts;
        for (QPushButton* b : buttons) texts << b->text();
        return texts;
    }

private slots:
    void buttonsStandInWindowsOrder_data() {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("defaultButton");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<int>("enterAnswer");
        QTest::newRow("abort retry ignore")
            << int(Buttons::AbortRetryIgnore) << 3
            << QStringList{"Abbrechen", "Wiederholen", "Ignorieren"} << int(Answer::Ignore);
        QTest::newRow("yes no") << int(Buttons::YesNo) << 2 << QStringList{"&Ja", "&Nein"}
                                << int(Answer::No);
        QTest::newRow("yes no cancel") << int(Buttons::YesNoCancel) << 1
                                       << QStringList{"&Ja", "&Nein", "Abbrechen"}
                                       << int(Answer::Yes);
    }
    void buttonsStandInWindowsOrder() {
        QFETCH(int, buttons);
        QFETCH(int, defaultButton);
        QFETCH(QStringList, texts);
        QFETCH(int, enterAnswer);
        QtPrompts prompts;
        QStringList shown;
        whenBoxOpens([&](QDialog& box) {
            shown = buttonsLeftToRight(box);
            QTest::keyClick(&box, Qt::Key_Return);
        });

        const Answer answer =
            prompts.message({"Titel", "Text", Buttons(buttons), Icon::Question, defaultButton});

        QCOMPARE(shown, texts);
        QCOMPARE(int(answer), enterAnswer);
    }

    void accessKeyAnswers() {
        QtPrompts prompts;
        whenBoxOpens([](QDialog& box) { QTest::keyClick(&box, Qt::Key_J, Qt::AltModifier); });

        QCOMPARE(prompts.message({"Titel", "Text", Buttons::YesNo, Icon::Question, 2}),
                 Answer::Yes);
    }

    void escapeDismissesAsOnWindows() {
        QtPrompts prompts;
        whenBoxOpens([](QDialog& box) { QTest::keyClick(&box, Qt::Key_Escape); });

        QCOMPARE(prompts.message({"Titel", "Text", Buttons::AbortRetryIgnore, Icon::Critical,
                                  3}),
                 Answer::Abort);
    }

    // The overwrite question of the file dialog while the calculator is open: the box belongs
    // to the dialog, blocks every window and has the focus.
    void boxBelongsToOpenModalDialog() {
        QWidget main;
        main.show();
        QWidget calculator;
        calculator.show();
        QDialog dialog(&main);
        dialog.setModal(true);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QtPrompts prompts;
        prompts.setParentWindow(&main);
        QWidget* owner = nullptr;
        bool blocksAll = false;
        bool active = false;
        whenBoxOpens([&](QDialog& box) {
            owner = box.parentWidget();
            blocksAll = box.windowModality() == Qt::ApplicationModal;
            active = box.isActiveWindow();
            box.reject();
        });

        prompts.message({"Datei speichern unter", "Text", Buttons::YesNo, Icon::Exclamation, 2});

        QCOMPARE(owner, &dialog);
        QVERIFY(blocksAll);
        QVERIFY(active);
    }

    // A window that goes while its box is open takes the box along: a dismissal, no crash.
    void boxWhoseOwnerGoesIsDismissed() {
        auto* owner = new QDialog;
        owner->show();
        QVERIFY(QTest::qWaitForWindowActive(owner));
        QtPrompts prompts;
        whenBoxOpens([owner](QDialog&) { delete owner; });

        QCOMPARE(prompts.message({"Titel", "Text", Buttons::YesNo, Icon::Question, 1}),
                 Answer::No);
    }

    void boxBelongsToActiveWindow() {
        QWidget main;
        main.show();
        QWidget calculator;
        calculator.show();
        calculator.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&calculator));
        QtPrompts prompts;
        prompts.setParentWindow(&main);

        QCOMPARE(prompts.ownerWindow(), &calculator);
    }

    void inputBoxIsCentredOnTheScreen() {
        QWidget main;
        main.setGeometry(10, 10, 200, 150);
        main.show();
        QtPrompts prompts;
        prompts.setParentWindow(&main);
        QPoint centre;
        whenBoxOpens([&](QDialog& box) {
            centre = box.frameGeometry().center();
            box.reject();
        });

        prompts.input({"Benutzername", "Name?", "", false, std::nullopt});

        const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
        QVERIFY2((centre - screenCentre).manhattanLength() < 40,
                 qPrintable(QString("%1,%2").arg(centre.x()).arg(centre.y())));
    }

    // A signal ends the program: the open box closes as if dismissed, later ones do not open.
    void endingAnswersEveryBoxAtOnce() {
        QtPrompts prompts;
        whenBoxOpens([&](QDialog&) { prompts.answerAllAtOnce(); });

        const Answer open = prompts.message({"Fehler", "Text", Buttons::AbortRetryIgnore,
                                             Icon::Critical, 3});
        QElapsedTimer timer;
        timer.start();
        const Answer later = prompts.message({"Frage", "Text", Buttons::YesNo, Icon::Question, 1});
        const auto typed = prompts.input({"Benutzername", "Name?", "anna", false, std::nullopt});

        QCOMPARE(open, Answer::Abort);
        QCOMPARE(later, Answer::No);
        QVERIFY(!typed);
        QVERIFY(timer.elapsed() < 1000);
        QVERIFY(!QApplication::activeModalWidget());
    }
};

QTEST_MAIN(QtPromptsTest)
#include "QtPromptsTest.moc"
