// The special-characters dialog's widgets, forwarding to its logic.
#include "editing/qt/SonderzeichenDialog.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QResizeEvent>

#include "support/qt/QtText.h"

namespace zettlix {
namespace {

// Fixed pixel layout: an outer margin, one column width shared by the list and the right-hand
// controls, and one row height.
constexpr int kMargin = 8;
constexpr int kColumnWidth = 150;
constexpr int kRowHeight = 30;

// A large, bold, monospaced face for both the character list and the collected text.
QFont characterFont() {
    QFont font(QStringLiteral("Courier New"));
    font.setPointSizeF(14.25);
    font.setBold(true);
    return font;
}

} // namespace

// `m_logic` gets this dialog as its view. `Form_Load` runs only at the end, once every widget
// exists, because the logic fills the set chooser and the list through the view methods below.
SonderzeichenDialog::SonderzeichenDialog(QWidget* parent)
    : QDialog(parent), m_logic(std::make_unique<Sonderzeichen>(*this)) {
    setObjectName(QStringLiteral("Sonderzeichen"));
    setWindowTitle(toQString(Sonderzeichen::caption()));
    setModal(true);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("Liste"));
    m_list->setFont(characterFont());
    // The filter catches Enter and Space on the list; see `eventFilter`.
    m_list->installEventFilter(this);
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { m_logic->Liste_DblClick(); });

    m_sets = new QComboBox(this);
    m_sets->setObjectName(QStringLiteral("ComboSatz"));
    // `m_filling` suppresses the click handler while `setSetNames` or `selectSet` change the combo
    // box from code. Only user choices reach `ComboSatz_Click`.
    connect(m_sets, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling) m_logic->ComboSatz_Click();
    });

    auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        // With `autoDefault` off, Enter does not press one of these buttons from elsewhere in the
        // dialog.
        b->setAutoDefault(false);
        return b;
    };
    QPushButton* copy = button("befKopieren", QStringLiteral("&Kopieren"));
    QPushButton* clear = button("befLoeschen", QString::fromUtf8("&Löschen"));
    QPushButton* ok = button("BefOk", QString::fromUtf8("&Einfügen"));
    QPushButton* cancel = button("BefAbbruch", QStringLiteral("&Abbrechen"));
    connect(copy, &QPushButton::clicked, this, [this] { m_logic->befKopieren_Click(); });
    connect(clear, &QPushButton::clicked, this, [this] { m_logic->befLoeschen_Click(); });
    connect(ok, &QPushButton::clicked, this, [this] { m_logic->BefOk_Click(); });
    connect(cancel, &QPushButton::clicked, this, [this] { m_logic->befAbbruch_Click(); });

    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("Text"));
    m_text->setFont(characterFont());
    // What is typed here is inserted into the note: only what Windows-1252 can hold.
    connect(m_text, &QLineEdit::textEdited, this, [this](const QString& typed) {
        // `textEdited` fires only on user edits, so the `setText` below does not re-enter this
        // handler. The caret is restored to its index because `setText` would otherwise move it to
        // the end.
        const QString clean = restrictToCp1252(typed);
        if (clean == typed) return;
        const int caret = m_text->cursorPosition();
        m_text->setText(clean);
        m_text->setCursorPosition(caret);
    });

    // The list on the left, the rest in one column on the right, from top to bottom.
    const int right = kMargin * 2 + kColumnWidth;
    // The list's height of 300 is only the starting value; `resizeEvent` sets it from the window
    // height afterwards.
    m_list->setGeometry(kMargin, kMargin, kColumnWidth, 300);
    int y = kMargin;
    for (QWidget* w : {static_cast<QWidget*>(m_sets), static_cast<QWidget*>(copy),
                       static_cast<QWidget*>(clear), static_cast<QWidget*>(m_text),
                       static_cast<QWidget*>(ok), static_cast<QWidget*>(cancel)}) {
        // The text field is 8 pixels taller than the other rows. Starting at y = 8, the rows take
        // 30 + 8 each and the field takes 38 + 8, so y ends at 244.
        w->setGeometry(right, y, kColumnWidth, w == m_text ? kRowHeight + 8 : kRowHeight);
        y += (w == m_text ? kRowHeight + 8 : kRowHeight) + kMargin;
    }
    // Width = 166 + 150 + 8 = 324. Height = max(244, 300 + 16) = 316, so the list's 300 pixels set
    // the height.
    resize(right + kColumnWidth + kMargin, std::max(y, 300 + 2 * kMargin));

    m_logic->Form_Load();
}

SonderzeichenDialog::~SonderzeichenDialog() = default;

// The collected text comes from the logic whatever the `exec` result was, so cancelling must clear
// it there.
std::string SonderzeichenDialog::run(QWidget* parent) {
    SonderzeichenDialog dialog(parent);
    dialog.exec();
    return dialog.m_logic->result();
}

// Clearing and refilling the combo box changes its index. `m_filling` keeps those changes from
// reaching the logic.
void SonderzeichenDialog::setSetNames(const std::vector<std::string>& names) {
    m_filling = true;
    m_sets->clear();
    for (const std::string& name : names) m_sets->addItem(toQString(name));
    m_filling = false;
}

int SonderzeichenDialog::selectedSet() const { return m_sets->currentIndex(); }

// As in `setSetNames`, a selection made from code is not reported back as a click.
void SonderzeichenDialog::selectSet(int index) {
    m_filling = true;
    m_sets->setCurrentIndex(index);
    m_filling = false;
}

void SonderzeichenDialog::setLines(const std::vector<std::string>& lines) {
    m_list->clear();
    for (const std::string& line : lines) m_list->addItem(toQString(line));
}

int SonderzeichenDialog::selectedLine() const { return m_list->currentRow(); }

void SonderzeichenDialog::selectLine(int index) { m_list->setCurrentRow(index); }

void SonderzeichenDialog::focusList() { m_list->setFocus(); }

std::string SonderzeichenDialog::collected() const { return fromQString(m_text->text()); }

// The caret is put at the end so that further typing appends.
void SonderzeichenDialog::setCollected(const std::string& text) {
    m_text->setText(toQString(text));
    m_text->setCursorPosition(static_cast<int>(m_text->text().size()));
}

// `done(Accepted)` ends the `exec` loop in `run`. What `run` returns still comes from the logic,
// not from this result code.
void SonderzeichenDialog::hideDialog() { done(QDialog::Accepted); }

// Escape calls `reject`, which is routed to the logic's cancel handler instead of closing the
// dialog directly.
void SonderzeichenDialog::reject() { m_logic->befAbbruch_Click(); }

// The close event is accepted by default. It is ignored, and the window stays open, only when
// `Form_QueryUnload` returns true.
void SonderzeichenDialog::closeEvent(QCloseEvent* event) {
    if (m_logic->Form_QueryUnload()) event->ignore();
}

// The list's height is the window height minus twice its top offset. For example, 316 − 2·8 = 300.
void SonderzeichenDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // The same margin above and below the list.
    m_list->resize(m_list->width(), std::max(0, height() - 2 * m_list->y()));
}

// Return and Enter are passed to the logic as 13 and Space as 32. A return of 0 consumes the key,
// so the list does not act on it; other keys, or a nonzero return, go on to Qt's normal handling.
bool SonderzeichenDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        int code = 0;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) code = 13;
        else if (key->key() == Qt::Key_Space) code = 32;
        if (code != 0 && m_logic->Liste_KeyPress(code) == 0) return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace zettlix
