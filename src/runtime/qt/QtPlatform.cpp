// Qt implementations of clock, prompts, sound, clipboard and mouse pointer.
#include "runtime/qt/QtPlatform.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <fstream>

#include "support/qt/QtText.h"

#if __has_include(<QSoundEffect>)
#include <QSoundEffect>
#include <QUrl>
#define ZETTLIX_HAVE_SOUND_EFFECT 1
#endif

namespace zettlix {

DateTime QtClock::now() const {
    QDateTime t = QDateTime::currentDateTime();
    QDate d = t.date();
    QTime tm = t.time();
    return {d.year(), d.month(), d.day(), tm.hour(), tm.minute(), tm.second()};
}

double QtClock::secondsSinceMidnight() const {
    return QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
}

double QtClock::secondsSinceSystemStart() const { return readUptimeSeconds(); }

double readUptimeSeconds() {
    std::ifstream in("/proc/uptime");
    double seconds = 0;
    if (!(in >> seconds)) return 0;
    return seconds;
}

namespace {

QMessageBox::Icon toQtIcon(Icon icon) {
    switch (icon) {
    case Icon::Critical: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    case Icon::Exclamation: return QMessageBox::Warning;
    case Icon::Information: return QMessageBox::Information;
    case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

struct ButtonSpec {
    Answer answer;
    const char* text;
    QMessageBox::ButtonRole role;
};

std::vector<ButtonSpec> buttonsOf(Buttons buttons) {
    const ButtonSpec ok{Answer::Ok, "OK", QMessageBox::AcceptRole};
    const ButtonSpec cancel{Answer::Cancel, "Abbrechen", QMessageBox::RejectRole};
    const ButtonSpec abort{Answer::Abort, "Abbrechen", QMessageBox::RejectRole};
    const ButtonSpec retry{Answer::Retry, "Wiederholen", QMessageBox::AcceptRole};
    const ButtonSpec ignore{Answer::Ignore, "Ignorieren", QMessageBox::AcceptRole};
    const ButtonSpec yes{Answer::Yes, "Ja", QMessageBox::YesRole};
    const ButtonSpec no{Answer::No, "Nein", QMessageBox::NoRole};
    switch (buttons) {
    case Buttons::Ok: return {ok};
    case Buttons::OkCancel: return {ok, cancel};
    case Buttons::AbortRetryIgnore: return {abort, retry, ignore};
    case Buttons::YesNoCancel: return {yes, no, cancel};
    case Buttons::YesNo: return {yes, no};
    case Buttons::RetryCancel: return {retry, cancel};
    }
    return {ok};
}

// What a dismissal (Esc, close box) means for each set of buttons, as on Windows.
Answer dismissalOf(Buttons buttons) {
    switch (buttons) {
    case Buttons::Ok: return Answer::Ok;
    case Buttons::AbortRetryIgnore: return Answer::Abort;
    case Buttons::YesNo: return Answer::No;
    default: return Answer::Cancel;
    }
}

} // namespace

Answer QtPrompts::message(const MessageRequest& request) {
    QMessageBox box(m_parent);
    box.setWindowTitle(toQString(request.title));
    QString text = toQString(request.text);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    box.setText(text);
    box.setIcon(toQtIcon(request.icon));
    box.setWindowModality(request.systemModal ? Qt::ApplicationModal : Qt::WindowModal);
    if (request.systemModal) box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    std::vector<std::pair<QAbstractButton*, Answer>> made;
    auto specs = buttonsOf(request.buttons);
    for (std::size_t i = 0; i < specs.size(); ++i) {
        QPushButton* b = box.addButton(QString::fromUtf8(specs[i].text), specs[i].role);
        made.emplace_back(b, specs[i].answer);
        if (static_cast<int>(i) + 1 == request.defaultButton) box.setDefaultButton(b);
    }
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    for (auto& [button, answer] : made) {
        if (button == clicked) return answer;
    }
    return dismissalOf(request.buttons);
}

std::optional<std::string> QtPrompts::input(const InputRequest& request) {
    QInputDialog dlg(m_parent);
    dlg.setWindowTitle(toQString(request.title));
    QString prompt = toQString(request.prompt);
    prompt.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    dlg.setLabelText(prompt);
    dlg.setTextValue(toQString(request.defaultText));
    dlg.setTextEchoMode(request.masked ? QLineEdit::Password : QLineEdit::Normal);
    dlg.setOkButtonText(QStringLiteral("OK"));
    dlg.setCancelButtonText(QStringLiteral("Abbrechen"));
    if (dlg.exec() != QDialog::Accepted) return std::nullopt;
    return fromQString(dlg.textValue());
}

struct QtSound::Impl {
#ifdef ZETTLIX_HAVE_SOUND_EFFECT
    std::unique_ptr<QSoundEffect> effect;
#endif
};

QtSound::QtSound() : m_impl(std::make_unique<Impl>()) {}
QtSound::~QtSound() = default;

void QtSound::beep(Beep) {
    // The X server knows one bell; the signal types cannot be told apart there.
    QApplication::beep();
}

bool QtSound::playFile(const std::filesystem::path& file) {
#ifdef ZETTLIX_HAVE_SOUND_EFFECT
    auto effect = std::make_unique<QSoundEffect>();
    effect->setSource(QUrl::fromLocalFile(QString::fromStdString(file.string())));
    if (effect->status() == QSoundEffect::Error) return false;
    effect->play();
    m_impl->effect = std::move(effect); // a new sound replaces one still playing
    return true;
#else
    (void)file;
    return false;
#endif
}

std::string QtClipboard::text() const { return fromQString(QApplication::clipboard()->text()); }

void QtClipboard::setText(const std::string& text) {
    QApplication::clipboard()->setText(toQString(text));
}

void QtPointer::set(Pointer pointer) {
    if (pointer == m_current) return;
    if (m_current == Pointer::Hourglass) QApplication::restoreOverrideCursor();
    if (pointer == Pointer::Hourglass) QApplication::setOverrideCursor(Qt::WaitCursor);
    m_current = pointer;
}

} // namespace zettlix
