// Nothing typed is lost through the real main window: a slot click after a refused or failed
// save keeps the note and its slot, on the offscreen platform.
#include <QRadioButton>
#include <QtTest>

#include <algorithm>

#include "WiredMainWindow.h"
#include "support/Cp1252.h"
#include "support/qt/QtText.h"

using namespace zettlix;
using namespace zettlix::literals;

namespace {

bool toldNoteStays(const test::TestContext& t) {
    const auto& shown = t.prompts.messages;
    return std::any_of(shown.begin(), shown.end(), [](const MessageRequest& m) {
        return m.title == "Notiz nicht gespeichert" &&
               m.text.find("Die Notiz bleibt mit Ihren Änderungen geöffnet."_cp) !=
                   std::string::npos;
    });
}

} // namespace

class LostTextTest : public QObject {
    Q_OBJECT

private slots:
    void slotClickAfterARefusedSaveKeepsTheNoteAndItsSlot() {
        test::WiredMainWindow h([](test::TestContext& t) {
            test::writeFile(t.ctx.dirs.programDir / "Zettlix.t03", "drei\r\n");
        });
        h.showActive();
        QTest::keyClicks(h.window.activeEditorWidget(), "..??Preise");

        QRadioButton* third = h.window.slotButton(3);
        QTest::mouseClick(third, Qt::LeftButton, {}, QPoint(third->width() / 2, 4));

        QCOMPARE(h.main->state().currentNote, 1);
        QVERIFY(h.window.slotButton(1)->isChecked());
        QVERIFY(!third->isChecked());
        QCOMPARE(h.window.editor().text(), std::string("..??Preise\r\n"));
        QVERIFY(h.main->state().modified);
        QVERIFY(toldNoteStays(h.t));
    }

    void slotClickAfterAFailedWriteKeepsTheNoteWhateverTheAnswer() {
        for (Answer answer : {Answer::Abort, Answer::Ignore}) {
            test::WiredMainWindow h;
            h.showActive();
            // A directory where the note file belongs: the write fails.
            std::filesystem::create_directory(h.t.ctx.dirs.programDir / "Zettlix.t01");
            h.t.prompts.answers = {answer};
            QTest::keyClicks(h.window.activeEditorWidget(), "wichtig");

            QRadioButton* second = h.window.slotButton(2);
            QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(second->width() / 2, 4));

            QCOMPARE(h.main->state().currentNote, 1);
            QVERIFY(h.window.slotButton(1)->isChecked());
            QCOMPARE(h.window.editor().text(), std::string("wichtig\r\n"));
            QVERIFY(toldNoteStays(h.t));
        }
    }
};

QTEST_MAIN(LostTextTest)
#include "LostTextTest.moc"
