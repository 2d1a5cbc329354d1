// The settings dialog's widgets. The two pictures are drawn here: a column of note slots, one
// of them empty in another colour, and a text field with wrapped lines.
#include "dialogs/qt/SetupWindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "support/qt/QtText.h"

namespace zettlix {
namespace {

// Both pictures are drawn at this pixel size, and pictureLabel fixes their labels to it.
constexpr int kPictureWidth = 96;
constexpr int kPictureHeight = 72;

// Three slots 18 pixels high sit 22 apart from y = 6, so the last ends at 68, inside 72. The
// middle slot is filled with the background grey and numbered in navy.
QPixmap slotsPicture() {
    QPixmap picture(kPictureWidth, kPictureHeight);
    picture.fill(QColor(192, 192, 192));
    QPainter p(&picture);
    const QColor backs[] = {QColor(255, 255, 224), QColor(192, 192, 192), QColor(224, 240, 255)};
    const QColor fores[] = {Qt::black, QColor(0, 0, 128), Qt::black};
    for (int i = 0; i < 3; ++i) {
        const QRect slot(8, 6 + i * 22, kPictureWidth - 16, 18);
        p.fillRect(slot, backs[i]);
        p.setPen(QColor(128, 128, 128));
        p.drawRect(slot.adjusted(0, 0, -1, -1));
        p.setPen(fores[i]);
        p.drawText(slot.adjusted(6, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                   QString::number(i + 1));
    }
    return picture;
}

// Five navy lines are drawn at y = 10, 22 up to 58; the longest, 80, ends at x = 88. The red wrap
// arrow runs down from there and back left to x = 78.
QPixmap textPicture() {
    QPixmap picture(kPictureWidth, kPictureHeight);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setPen(QColor(128, 128, 128));
    p.drawRect(0, 0, kPictureWidth - 1, kPictureHeight - 1);
    // Lines of text that wrap at the right edge, and the wrap arrow.
    const int lengths[] = {76, 80, 52, 78, 30};
    p.setPen(QPen(QColor(0, 0, 128), 3));
    for (int i = 0; i < 5; ++i) p.drawLine(8, 10 + i * 12, 8 + lengths[i], 10 + i * 12);
    p.setPen(QPen(QColor(192, 0, 0), 2));
    p.drawLine(88, 16, 88, 28);
    p.drawLine(88, 28, 78, 28);
    p.drawLine(78, 28, 82, 24);
    p.drawLine(78, 28, 82, 32);
    return picture;
}

// A fixed size keeps the layouts from stretching or squeezing the picture.
QLabel* pictureLabel(const char* name, const QPixmap& picture, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setPixmap(picture);
    label->setFixedSize(picture.size());
    return label;
}

} // namespace

SetupWindow::SetupWindow(const Context& ctx, QWidget* parent)
    : QDialog(parent), m_logic(std::make_unique<Setup>(ctx, *this)) {
    const SetupTexts& texts = setupTexts();
    setObjectName(QStringLiteral("Setup"));
    setWindowTitle(toQString(texts.caption));
    setModal(true);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    // The pages start without a parent; addTab reparents them to the tab widget.
    QWidget* pages[2] = {new QWidget, new QWidget};
    const char* labelNames[2] = {"Label1", "Label2"};
    const char* pictureNames[2] = {"Bild1", "Bild2"};
    const QPixmap pictures[2] = {slotsPicture(), textPicture()};
    QVBoxLayout* boxColumns[2] = {};
    // Each page has its heading on top, then a row holding the picture and a column that the check
    // boxes fill below.
    for (int tab = 0; tab < 2; ++tab) {
        auto* heading = new QLabel(toQString(texts.labels[tab]), pages[tab]);
        heading->setObjectName(QString::fromLatin1(labelNames[tab]));
        auto* row = new QHBoxLayout;
        QLabel* picture = pictureLabel(pictureNames[tab], pictures[tab], pages[tab]);
        row->addWidget(picture, 0, Qt::AlignTop);
        boxColumns[tab] = new QVBoxLayout;
        row->addLayout(boxColumns[tab], 1);
        auto* column = new QVBoxLayout(pages[tab]);
        column->addWidget(heading);
        column->addLayout(row);
        column->addStretch(1);
        m_tabs->addTab(pages[tab], toQString(texts.tabs[tab]));
    }
    // kSetupOptions and texts.boxes run in parallel: option i gets caption i and goes into its
    // tab's column. It is stored under its box key for isChecked and setChecked.
    for (std::size_t i = 0; i < kSetupOptions.size(); ++i) {
        const SetupOption& option = kSetupOptions[i];
        auto* box = new QCheckBox(toQString(texts.boxes[i]), pages[option.tab]);
        box->setObjectName(QString::fromLatin1(option.control));
        boxColumns[option.tab]->addWidget(box);
        m_boxes[option.box] = box;
    }
    // A stretch after the boxes keeps them at the top of their column.
    for (QVBoxLayout* column : boxColumns) column->addStretch(1);

    auto* footnote = new QLabel(toQString(texts.labels[2]), this);
    footnote->setObjectName(QStringLiteral("Label3"));
    auto* ok = new QPushButton(toQString(texts.ok), this);
    ok->setObjectName(QStringLiteral("befOk"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { m_logic->befOk_Click(); });

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(footnote, 1);
    bottom->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addLayout(bottom);
    // The size comes from the layout's hint, at least 420 pixels wide, and is then fixed.
    setFixedSize(sizeHint().expandedTo(QSize(420, 0)));

    // Form_Load comes last: if it sets boxes through setChecked, every box must already be stored,
    // since m_boxes.at throws std::out_of_range for a missing key.
    m_logic->Form_Load();
}

SetupWindow::~SetupWindow() = default;

void SetupWindow::run(const Context& ctx, QWidget* parent) {
    SetupWindow window(ctx, parent);
    window.exec();
}

void SetupWindow::selectTab(int index) { m_tabs->setCurrentIndex(index); }

// at throws std::out_of_range for a box without an entry; the constructor stores one for each
// option in kSetupOptions.
bool SetupWindow::isChecked(SetupBox box) const { return m_boxes.at(box)->isChecked(); }

void SetupWindow::setChecked(SetupBox box, bool checked) { m_boxes.at(box)->setChecked(checked); }

void SetupWindow::hideDialog() { done(QDialog::Accepted); }

// Escape does not close the dialog by itself: the logic decides, and closes through hideDialog.
void SetupWindow::reject() { m_logic->Form_QueryUnload(); }

void SetupWindow::closeEvent(QCloseEvent* event) {
    // A true result from Form_QueryUnload ignores the event and keeps the window open; otherwise
    // the close goes ahead.
    if (m_logic->Form_QueryUnload()) event->ignore();
}

} // namespace zettlix
