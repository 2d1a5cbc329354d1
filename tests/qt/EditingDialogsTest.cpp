// The editing commands' dialogs on Qt: special characters, the font dialog, the colour dialog,
// the collation, and the clipboard with Windows-1252 text.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>

#include "editing/qt/FontDialog.h"
#include "editing/qt/QtCollation.h"
#include "editing/qt/QtEditingDialogs.h"
#include "editing/qt/SonderzeichenDialog.h"
#include "runtime/qt/QtPlatform.h"
#include "support/Cp1252.h"

using namespace zettlix;

namespace {

std::string cp(const char* utf8) { return cp1252::fromUtf8(utf8); }

// Runs `act` on the first visible modal dialog of type T once the event loop shows it.
template <typename T>
void whenShown(std::function<void(T*)> act) {
    // A zero-delay single shot runs only once an event loop is running. Calling this just before a
    // blocking modal run therefore lets `act` work on that dialog from inside the dialog's own
    // loop. If no matching dialog is visible, QFAIL marks the test failed.
    QTimer::singleShot(0, [act] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            // Only a visible widget of type T counts, so a hidden top-level widget of the same
            // type is passed over.
            if (auto* dialog = qobject_cast<T*>(w); dialog && dialog->isVisible()) {
                act(dialog);
                return;
            }
        }
        QFAIL("no dialog shown");
    });
}

} // namespace

class EditingDialogsTest : public QObject {
    Q_OBJECT

    struct Sonder {
        // Declared first, so the dialog exists before the member initialisers below run in
        // declaration order. Each one looks up a child by object name and stays null if no child
        // has that name.
        SonderzeichenDialog d;
        QListWidget* list = d.findChild<QListWidget*>("Liste");
        QComboBox* sets = d.findChild<QComboBox*>("ComboSatz");
        QLineEdit* text = d.findChild<QLineEdit*>("Text");
        QPushButton* button(const char* name) { return d.findChild<QPushButton*>(name); }
    };

private slots:
    void sonderzeichenHasItsControlsAndAlleShowsEveryCharacter() {
        Sonder s;

        QVERIFY(s.list && s.sets && s.text);
        QCOMPARE(s.d.windowTitle(), QString::fromUtf8("Sonderzeichen einfügen"));
        QCOMPARE(s.button("befKopieren")->text(), QStringLiteral("&Kopieren"));
        QCOMPARE(s.button("befLoeschen")->text(), QString::fromUtf8("&Löschen"));
        QCOMPARE(s.button("BefOk")->text(), QString::fromUtf8("&Einfügen"));
        QCOMPARE(s.button("BefAbbruch")->text(), QStringLiteral("&Abbrechen"));
        // Six character sets are offered, and index 2 is the Danish one.
        QCOMPARE(s.sets->count(), 6);
        QCOMPARE(s.sets->itemText(2), QString::fromUtf8("Dänisch"));
        // With no set chosen, the list holds codes 32 to 255, which is 224 rows. Each row is a
        // leading space plus the character, so code c sits at row c - 32. For example, 0x80 is row
        // 96 and shows the euro sign, while 0x81 shows as the control character U+0081.
        QCOMPARE(s.list->count(), 224);
        QCOMPARE(s.list->item(0)->text(), QStringLiteral("  "));
        QCOMPARE(s.list->item(0x80 - 32)->text(), QString::fromUtf8(" €"));
        QCOMPARE(s.list->item(0x81 - 32)->text(), QString::fromUtf16(u" \u0081"));
        QCOMPARE(s.list->item(0x9F - 32)->text(), QString::fromUtf8(" Ÿ"));
        QCOMPARE(s.list->item(0xE4 - 32)->text(), QString::fromUtf8(" ä"));
        QCOMPARE(s.list->currentRow(), 0);
    }

    void choosingASetFillsTheList() {
        Sonder s;

        // Set index 4 replaces the whole list with its 24 characters.
        s.sets->setCurrentIndex(4);

        QCOMPARE(s.list->count(), 24);
        QCOMPARE(s.list->item(1)->text(), QStringLiteral(" -"));
        QCOMPARE(s.list->item(22)->text(), QString::fromUtf8(" °"));
    }

    void buttonsKeysAndDoubleClickCollect() {
        Sonder s;
        s.d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s.d));
        s.sets->setCurrentIndex(1); // Deutsch

        // Kopieren appends the current row's character, which is row 0 after the set change.
        // Return and Space append the rows chosen just before them, and the single click only
        // moves the current row. The double click appends row 0 again, which gives the four
        // characters checked below.
        s.button("befKopieren")->click();
        s.list->setCurrentRow(6);
        s.list->setFocus();
        QTest::keyClick(s.list, Qt::Key_Return);
        s.list->setCurrentRow(2);
        QTest::keyClick(s.list, Qt::Key_Space);
        const QPoint first = s.list->visualItemRect(s.list->item(0)).center();
        QTest::mouseClick(s.list->viewport(), Qt::LeftButton, {}, first);
        QTest::mouseDClick(s.list->viewport(), Qt::LeftButton, {}, first);

        QCOMPARE(s.text->text(), QString::fromUtf8("äßöä"));
        QCOMPARE(s.list->currentRow(), 0);
        // Collecting never closes the dialog, and Löschen empties the collected text.
        QVERIFY(s.d.isVisible());
        s.button("befLoeschen")->click();
        QCOMPARE(s.text->text(), QString());
    }

    void einfuegenReturnsTheCollection() {
        // Scheduled before run because run blocks until the dialog closes.
        whenShown<SonderzeichenDialog>([](SonderzeichenDialog* d) {
            d->findChild<QComboBox*>("ComboSatz")->setCurrentIndex(5);
            d->findChild<QPushButton*>("befKopieren")->click();
            // Ω has no Windows-1252 code, so it comes back as "?" after the set-5 character that
            // Kopieren collected.
            d->findChild<QLineEdit*>("Text")->insert(QString::fromUtf8("Ω"));
            d->findChild<QPushButton*>("BefOk")->click();
        });

        // Shows the dialog modally and returns the collected text as Windows-1252 bytes once
        // Einfügen closes it.
        const std::string result = SonderzeichenDialog::run(nullptr);

        QCOMPARE(result, cp("«?"));
    }

    void abbrechenEscapeAndCloseBoxReturnNothing() {
        // Each pass collects a character and then leaves one way: Abbrechen, Escape, or the close
        // box. All three must return an empty string.
        for (int way = 0; way < 3; ++way) {
            whenShown<SonderzeichenDialog>([way](SonderzeichenDialog* d) {
                d->findChild<QPushButton*>("befKopieren")->click();
                if (way == 0) d->findChild<QPushButton*>("BefAbbruch")->click();
                if (way == 1) QTest::keyClick(d, Qt::Key_Escape);
                if (way == 2) d->close();
            });

            const std::string result = SonderzeichenDialog::run(nullptr);

            QCOMPARE(result, std::string());
        }
    }

    void fontDialogOffersFourToTwentyFiveAndEveryEffect() {
        // Bold and underline are on, and the colour is a system colour constant rather than an RGB
        // value.
        FontChoice preset{FontSpec{"Courier New", 12.0f, true, false, true, false},
                          kSystemWindowText};
        FontDialog d(preset, Qt::black);
        auto* size = d.findChild<QDoubleSpinBox*>("Schriftgrad");

        QVERIFY(size && d.findChild<QFontComboBox*>("Schriftname"));
        QCOMPARE(size->minimum(), 4.0);
        QCOMPARE(size->maximum(), 25.0);
        QCOMPARE(size->value(), 12.0);
        QVERIFY(d.findChild<QCheckBox*>("Fett")->isChecked());
        QVERIFY(!d.findChild<QCheckBox*>("Kursiv")->isChecked());
        QVERIFY(d.findChild<QCheckBox*>("Unterstrichen")->isChecked());
        QVERIFY(!d.findChild<QCheckBox*>("Durchgestrichen")->isChecked());
        QVERIFY(d.findChild<QPushButton*>("Farbe"));
        QCOMPARE(d.choice(), preset); // a system colour left alone stays one
    }

    void fontDialogShowsAndReadsSizesInGermanForm() {
        const std::pair<float, const char*> shown[] = {
            {10.5f, "10,5"}, {12.0f, "12"}, {9.75f, "9,75"}, {8.25f, "8,25"}};
        for (const auto& [size, text] : shown) {
            FontDialog d(FontChoice{FontSpec{"Arial", size}, 0}, Qt::black);
            QCOMPARE(d.findChild<QDoubleSpinBox*>("Schriftgrad")->text(), QString(text));
        }
        FontDialog d(FontChoice{FontSpec{"Arial", 12.0f}, 0}, Qt::black);
        auto* size = d.findChild<QDoubleSpinBox*>("Schriftgrad");

        // Selecting first makes the typed text replace "12". interpretText then commits "11,25" to
        // the value before choice() reads it as 11.25.
        size->findChild<QLineEdit*>()->selectAll();
        QTest::keyClicks(size, QStringLiteral("11,25"));
        size->interpretText();

        QCOMPARE(d.choice().font.size, 11.25f);
    }

    void fontDialogTakesTheChanges() {
        FontDialog d(FontChoice{FontSpec{"Courier New", 12.0f}, 0}, Qt::black);
        auto* size = d.findChild<QDoubleSpinBox*>("Schriftgrad");

        // 40 is above the maximum, so the spin box clamps it to 25.
        size->setValue(40);
        d.findChild<QCheckBox*>("Kursiv")->setChecked(true);
        d.findChild<QCheckBox*>("Durchgestrichen")->setChecked(true);
        // The colour is stored as 0x00BBGGRR, so red 0x12, green 0x34 and blue 0x56 become
        // 0x563412.
        d.pickColor(QColor(0x12, 0x34, 0x56));
        const FontChoice c = d.choice();

        QCOMPARE(c.font.size, 25.0f);
        QVERIFY(c.font.italic && c.font.strikeout);
        QCOMPARE(c.color, 0x563412);
        QCOMPARE(c.font.name, std::string("Courier New"));
    }

    void fontDialogCancelledGivesNothing() {
        QtEditingDialogs dialogs;
        // Fett is changed before the reject, so the test also shows that an edit in a cancelled
        // dialog does not reach the result.
        whenShown<FontDialog>([](FontDialog* d) {
            d->findChild<QCheckBox*>("Fett")->setChecked(true);
            d->reject();
        });

        QVERIFY(!dialogs.chooseFont(FontChoice{}).has_value());
    }

    void colourDialogCancelGivesNothingAndConfirmingGivesTheShownColour() {
        QtEditingDialogs dialogs;

        whenShown<QColorDialog>([](QColorDialog* d) {
            d->setCurrentColor(Qt::red);
            d->reject();
        });
        // Each chooseColor blocks in a dialog of its own, so each needs its own whenShown
        // scheduled just before it.
        const auto cancelled = dialogs.chooseColor(kSystemWindow);
        whenShown<QColorDialog>([](QColorDialog* d) { d->accept(); });
        const auto unchanged = dialogs.chooseColor(kSystemWindow);
        whenShown<QColorDialog>([](QColorDialog* d) {
            d->setCurrentColor(QColor(0, 255, 255));
            d->accept();
        });
        // QColor(0, 255, 255) packs to 0 | 0xFF << 8 | 0xFF << 16 = 0xFFFF00.
        const auto yellow = dialogs.chooseColor(kSystemWindow);

        QVERIFY(!cancelled.has_value());
        // What keeps the system colour is decided by the command, from the shown colour.
        QCOMPARE(unchanged, std::optional<std::int32_t>(dialogs.resolveColor(kSystemWindow)));
        QCOMPARE(yellow, std::optional<std::int32_t>(0xFFFF00));
    }

    void systemColoursResolveThroughThePalette() {
        QtEditingDialogs dialogs;
        const QColor base = QGuiApplication::palette().color(QPalette::Base);

        // A system colour constant resolves through the palette's Base colour, packed with red in
        // the low byte. A plain RGB value passes through unchanged.
        const std::int32_t resolved = dialogs.resolveColor(kSystemWindow);

        QCOMPARE(resolved, base.red() | (base.green() << 8) | (base.blue() << 16));
        QCOMPARE(dialogs.resolveColor(0x00FF00), 0x00FF00);
    }

    void collationIsGermanUnderTheCLocaleAndIgnoresCase() {
        // Even under the C locale, sortLocale reports German.
        QtCollation collation; // the tests run under LC_ALL=C
        std::vector<std::string> lines = {"Zebra", cp("Äpfel"), "Birne", "apfel", "Apfel"};

        collation.sortLines(lines);

        QCOMPARE(QtCollation::sortLocale().language(), QLocale::German);
        const std::vector<std::string> expected = {"apfel", "Apfel", cp("Äpfel"), "Birne",
                                                   "Zebra"};
        // Case alone puts lowercase first ("apfel" before "Apfel"), and "Äpfel" sorts among the A
        // words after both. compare, however, ignores case and returns 0.
        QCOMPARE(lines, expected);
        QCOMPARE(collation.compare("apfel", "APFEL"), 0);
        // Ö sorts as an O, so it comes before P.
        QVERIFY(collation.compare(cp("Öl"), "Pflaume") < 0);
    }

    void clipboardRoundTripsUmlautsAndTheUnassignedCodes() {
        QtClipboard clipboard;
        // Umlauts, ß and € are followed by five bytes that Windows-1252 leaves unassigned; all of
        // them must survive the round trip.
        const std::string text = cp("Grüße ÄÖÜ äöü ß € ") + "\x81\x8D\x8F\x90\x9D";

        clipboard.setText(text);

        // text() must return the same bytes, while the system clipboard holds decoded Unicode, so
        // Qt reads "Grüße" from it.
        QCOMPARE(clipboard.text(), text);
        QCOMPARE(QApplication::clipboard()->text().left(5), QString::fromUtf8("Grüße"));
    }
};

QTEST_MAIN(EditingDialogsTest)
#include "EditingDialogsTest.moc"
