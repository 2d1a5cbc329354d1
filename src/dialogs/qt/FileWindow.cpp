// The load/save file dialog's widgets, forwarding to its logic; Qt's save dialog for exports.
#include "dialogs/qt/FileWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "runtime/ConfigStore.h"
#include "support/Cp1252.h"
#include "support/qt/QtText.h"

namespace zettlix {
namespace {

using namespace zettlix::literals;

// The dots of capital umlauts reach above the ascent of many fonts; a list row of the
// font's height cuts them off ("BÜCHER.INF" would read "BUCHER.INF").
int rowHeightFor(const QFont& font) {
    // boundingRect's top is negative above the baseline, so "above" is how far the umlauts' dots
    // rise beyond the ascent.
    const QFontMetrics metrics(font);
    const int above = -metrics.boundingRect(QString::fromUtf8("ÄÖÜÅÂ")).top() - metrics.ascent();
    // The overshoot is added above and below, plus 2: with height 16, ascent 12 and a top of -14,
    // the row is 16 + 4 + 2 = 22.
    return metrics.height() + 2 * std::max(0, above) + 2;
}

// Labels show line breaks as "\n".
QString labelText(const std::string& text) {
    QString s = toQString(text);
    // CR LF is replaced first so it becomes one "\n"; the next line then handles a lone CR.
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

} // namespace

// The logic is built in the initializer list with this window as its view, before any widget
// exists; it must not call the view until Form_Load at the end.
FileWindow::FileWindow(const Context& ctx, bool readOnly, QWidget* parent)
    : QDialog(parent), m_logic(std::make_unique<File>(ctx, *this, readOnly)) {
    setObjectName(QStringLiteral("File"));
    setWindowTitle(QStringLiteral("Speichern / Laden"));
    setModal(true);
    if (parent) setWindowIcon(parent->windowIcon());

    auto* nameLabel = new QLabel(QStringLiteral("&Dateiname:"), this);
    nameLabel->setObjectName(QStringLiteral("bezDateiname"));
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("Bezeichnung"));
    // The filter reports the field's FocusIn as Bezeichnung_GotFocus.
    m_name->installEventFilter(this);
    nameLabel->setBuddy(m_name);
    // Typing and pasting alike: only what Windows-1252 holds, then the dialog's own rules.
    connect(m_name, &QLineEdit::textEdited, this, [this](const QString& typed) {
        const QString clean = restrictToCp1252(typed);
        // The text is rewritten only when characters outside Windows-1252 were removed; the logic
        // sees the change either way.
        if (clean != typed) setName(fromQString(clean));
        m_logic->Bezeichnung_Change();
    });

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("Datei1"));
    m_list->installEventFilter(this);
    // Mouse releases arrive at the viewport, not at the list widget, so both need the filter.
    m_list->viewport()->installEventFilter(this);
    connect(m_list, &QListWidget::currentRowChanged, this, [this] {
        // m_filling is set while setEntries and highlight change the row, so only a user's choice
        // reaches Datei1_Click.
        if (!m_filling) m_logic->Datei1_Click();
    });
    connect(m_list, &QListWidget::itemClicked, this, [this] {
        // A click on the entry already highlighted (after "Keine gültige Datei." for instance).
        if (!m_filling) m_logic->Datei1_Click();
    });
    // A double-click is not guarded by m_filling; it only comes from the user.
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { m_logic->Datei1_DblClick(); });

    m_ok = new QPushButton(QStringLiteral("&Ok"), this);
    m_ok->setObjectName(QStringLiteral("befOk"));
    // Enter triggers "&Ok"; "&Abbrechen" does not take the default role when it gets the focus.
    m_ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("&Abbrechen"), this);
    cancel->setObjectName(QStringLiteral("befAbbruch"));
    cancel->setAutoDefault(false);
    connect(m_ok, &QPushButton::clicked, this, [this] { m_logic->befOk_Click(); });
    connect(cancel, &QPushButton::clicked, this, [this] { m_logic->befAbbruch_Click(); });

    m_hinweise = new QLabel(this);
    m_hinweise->setObjectName(QStringLiteral("BezHinweise"));
    m_hinweise->setWordWrap(true);
    m_hinweise->setTextFormat(Qt::PlainText);
    // Room for three lines of notes; the info label below gets two.
    m_hinweise->setMinimumHeight(m_hinweise->fontMetrics().lineSpacing() * 3);
    m_info = new QLabel(this);
    m_info->setObjectName(QStringLiteral("BezInfo"));
    m_info->setWordWrap(true);
    m_info->setTextFormat(Qt::PlainText);
    m_info->setMinimumHeight(m_info->fontMetrics().lineSpacing() * 2);

    m_menu = new QMenu(QStringLiteral("&Datei"), this);
    m_menu->setObjectName(QStringLiteral("mnuDatei"));
    m_select = m_menu->addAction(toQString("&Auswählen"_cp));
    m_select->setObjectName(QStringLiteral("befAuswaehlen"));
    // "&Auswählen" in the menu does the same as "&Ok".
    connect(m_select, &QAction::triggered, this, [this] { m_logic->befOk_Click(); });
    // Renaming and deleting files: no caller ever offers them.
    QAction* rename = m_menu->addAction(QStringLiteral("&Umbennen..."));
    rename->setObjectName(QStringLiteral("befUmbennen"));
    rename->setVisible(false);
    QAction* remove = m_menu->addAction(toQString("&Löschen..."_cp));
    remove->setObjectName(QStringLiteral("befLoeschen"));
    remove->setVisible(false);
    m_menu->addSeparator();
    QAction* abort = m_menu->addAction(QStringLiteral("A&bbrechen"));
    abort->setObjectName(QStringLiteral("befAbbrechen"));
    connect(abort, &QAction::triggered, this, [this] { m_logic->befAbbruch_Click(); });

    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(m_name, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    auto* grid = new QGridLayout(this);
    grid->addLayout(nameRow, 0, 0);
    grid->addWidget(m_list, 1, 0);
    // The buttons span the name row and the list; the two labels below span both columns.
    grid->addLayout(buttons, 0, 1, 2, 1);
    grid->addWidget(m_hinweise, 2, 0, 1, 2);
    grid->addWidget(m_info, 3, 0, 1, 2);
    resize(440, 380);

    // Form_Load runs last, when every widget the logic may touch exists.
    m_logic->Form_Load();
}

FileWindow::~FileWindow() = default;

void FileWindow::setCaption(const std::string& caption) { setWindowTitle(toQString(caption)); }

std::string FileWindow::name() const { return fromQString(m_name->text()); }

void FileWindow::setName(const std::string& name) {
    const int caret = m_name->cursorPosition();
    const QString text = toQString(name);
    m_name->setText(text);
    // A character replaced while typing keeps the caret where it was.
    m_name->setCursorPosition(std::min<int>(caret, static_cast<int>(text.size())));
}

void FileWindow::setNameEditable(bool editable) {
    m_name->setReadOnly(!editable);
    // Besides being read-only, the field cannot take the focus and shows an arrow, not a text
    // cursor.
    m_name->setFocusPolicy(editable ? Qt::StrongFocus : Qt::NoFocus);
    m_name->setCursor(editable ? Qt::IBeamCursor : Qt::ArrowCursor);
}

void FileWindow::setNameMaxLength(int characters) { m_name->setMaxLength(characters); }

void FileWindow::setOkVisible(bool visible) { m_ok->setVisible(visible); }

void FileWindow::setOkEnabled(bool enabled) { m_ok->setEnabled(enabled); }

void FileWindow::setSelectVisible(bool visible) { m_select->setVisible(visible); }

void FileWindow::setSelectEnabled(bool enabled) { m_select->setEnabled(enabled); }

void FileWindow::setEntries(const std::vector<std::string>& names) {
    m_filling = true;
    m_list->clear();
    const int rowHeight = rowHeightFor(m_list->font());
    for (const std::string& entry : names) {
        auto* item = new QListWidgetItem(toQString(entry), m_list);
        item->setSizeHint(QSize(0, rowHeight));
    }
    // After filling, no row is current, so nothing is highlighted until the user or highlight()
    // picks one.
    m_list->setCurrentRow(-1);
    m_filling = false;
}

int FileWindow::highlighted() const {
    const QListWidgetItem* item = m_list->currentItem();
    // A row that is current but no longer selected counts as none, giving -1.
    return item && item->isSelected() ? m_list->currentRow() : -1;
}

void FileWindow::highlight(int index) {
    m_filling = true;
    if (index < 0) {
        // Selection and current row are both cleared, so highlighted() reports -1 afterwards.
        m_list->clearSelection();
        m_list->setCurrentRow(-1);
    } else {
        m_list->setCurrentRow(index);
        m_list->scrollToItem(m_list->currentItem());
    }
    m_filling = false;
}

void FileWindow::focusList() { m_list->setFocus(Qt::OtherFocusReason); }

void FileWindow::setHinweise(const std::string& text) { m_hinweise->setText(labelText(text)); }

void FileWindow::setInfo(const std::string& text) { m_info->setText(labelText(text)); }

void FileWindow::showMenu() { m_menu->popup(QCursor::pos()); }

// exec() returns Accepted only when the logic holds a result.
void FileWindow::hideDialog() { done(m_logic->result() ? QDialog::Accepted : QDialog::Rejected); }

// The dialog applies its mode when it is shown, before the first paint; nothing is pending
// for it then.
void FileWindow::processEvents() {}

// Escape and other rejects go through the logic's cancel; the dialog closes only when the logic
// calls hideDialog.
void FileWindow::reject() { m_logic->befAbbruch_Click(); }

void FileWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Form_Paint runs after the base show, once per showing, and applies the mode set by the
    // caller after construction.
    m_logic->Form_Paint();
    // Load mode: the name is chosen from the list, so the list starts with the focus.
    if (m_logic->mode() == File::Mode::Laden) m_list->setFocus(Qt::OtherFocusReason);
    else m_name->setFocus(Qt::OtherFocusReason);
}

void FileWindow::closeEvent(QCloseEvent* event) {
    // Form_QueryUnload runs only while the window is visible; the close itself is always accepted.
    if (isVisible()) m_logic->Form_QueryUnload();
    event->accept();
}

bool FileWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_name && event->type() == QEvent::FocusIn) {
        m_logic->Bezeichnung_GotFocus();
    } else if (watched == m_list && event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // The pop-up menu and other windows take the focus only for a moment.
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
            m_logic->Datei1_LostFocus();
        }
    } else if (watched == m_list->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The right button is reported as 2; left, middle and any other button as 1.
        m_logic->Datei1_MouseUp(mouse->button() == Qt::RightButton ? 2 : 1);
    }
    // The event is always passed on, so the widgets still handle focus and clicks themselves.
    return QDialog::eventFilter(watched, event);
}

std::optional<std::string> QtFileDialogs::chooseNotebook(NotebookDialogMode mode,
                                                         const std::string& name) {
    // The window lives on the stack; the logic it owns is valid only within this call.
    FileWindow window(m_ctx, m_state.readOnly, m_parent);
    File& file = window.logic();
    // Open starts with the given name filled in; save starts with an empty name.
    file.setBezeichnung(mode == NotebookDialogMode::Open ? name : std::string());
    file.setKuerzel("Inf");
    // These setters run after the constructor's Form_Load; the mode takes effect when the window
    // is shown.
    file.setMode(mode == NotebookDialogMode::Open ? File::Mode::Laden : File::Mode::Speichern);
    file.setDirectory(Z_Alles::ProgramDir(m_ctx));
    file.setAusschluss("Tips.Inf");
    window.exec();
    const auto chosen = file.result();
    // No result, for example after "&Abbrechen", gives nullopt.
    if (!chosen) return std::nullopt;
    return chosen->name;
}

std::optional<std::filesystem::path> QtFileDialogs::chooseExportPath(
    const SaveFileRequest& request) {
    // decodeName and encodeName convert between the file system's local 8-bit encoding and QString
    // both ways.
    QFileDialog dialog(m_parent, toQString(request.title),
                       QFile::decodeName(request.initialDirectory.c_str()));
    dialog.setObjectName(QStringLiteral("StdDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The command asks its own question before overwriting; Qt's own dialog speaks German
    // through the translation loaded at start.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // Qt's own dialog is used so that the translation loaded at start applies to it.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    QStringList filters;
    for (const auto& [filterName, pattern] : request.filters) {
        // "*.*" means every file, also one without a dot.
        const QString glob = pattern == "*.*" ? QStringLiteral("*") : toQString(pattern);
        filters << QStringLiteral("%1 (%2)").arg(toQString(filterName), glob);
    }
    dialog.setNameFilters(filters);
    dialog.selectFile(toQString(request.fileName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    // Only the first selected file is returned.
    return std::filesystem::path(QFile::encodeName(dialog.selectedFiles().first()).toStdString());
}

} // namespace zettlix
