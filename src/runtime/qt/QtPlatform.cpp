// Qt implementations of clock, prompts, sound, clipboard and mouse pointer.
#include "runtime/qt/QtPlatform.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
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

// Line breaks of the program's texts (CR LF, or a lone CR as some prompts use) as Qt shows them.
QString displayLines(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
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
    text = displayLines(text);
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
    prompt = displayLines(prompt);
    dlg.setLabelText(prompt);
    dlg.setTextValue(toQString(request.defaultText));
    dlg.setTextEchoMode(request.masked ? QLineEdit::Password : QLineEdit::Normal);
    dlg.setOkButtonText(QStringLiteral("OK"));
    dlg.setCancelButtonText(QStringLiteral("Abbrechen"));
    if (request.position) {
        const QScreen* screen = m_parent ? m_parent->screen() : QGuiApplication::primaryScreen();
        const double dpiX = screen ? screen->logicalDotsPerInchX() : 96.0;
        const double dpiY = screen ? screen->logicalDotsPerInchY() : 96.0;
        dlg.move(qRound(request.position->left * dpiX / 1440.0),
                 qRound(request.position->top * dpiY / 1440.0));
    }
    if (dlg.exec() != QDialog::Accepted) return std::nullopt;
    return fromQString(dlg.textValue());
}

namespace {

// A short sine signal as a 16-bit mono wave file: the signal types differ in pitch and rhythm.
QByteArray makeWave(const std::vector<std::pair<double, int>>& notes) {
    constexpr int rate = 22050;
    QByteArray pcm;
    for (auto [frequency, millis] : notes) {
        const int samples = rate * millis / 1000;
        for (int i = 0; i < samples; ++i) {
            double envelope = std::min({1.0, i / 200.0, (samples - i) / 400.0});
            double v = frequency > 0 ? std::sin(2 * M_PI * frequency * i / rate) : 0.0;
            auto sample = static_cast<qint16>(v * envelope * 9000);
            pcm.append(static_cast<char>(sample & 0xFF));
            pcm.append(static_cast<char>((sample >> 8) & 0xFF));
        }
    }
    QByteArray wav;
    auto put32 = [&wav](quint32 v) {
        for (int k = 0; k < 4; ++k) wav.append(static_cast<char>((v >> (8 * k)) & 0xFF));
    };
    auto put16 = [&wav](quint16 v) {
        wav.append(static_cast<char>(v & 0xFF));
        wav.append(static_cast<char>(v >> 8));
    };
    wav.append("RIFF");
    put32(static_cast<quint32>(36 + pcm.size()));
    wav.append("WAVEfmt ");
    put32(16);
    put16(1);
    put16(1);
    put32(rate);
    put32(rate * 2);
    put16(2);
    put16(16);
    wav.append("data");
    put32(static_cast<quint32>(pcm.size()));
    wav.append(pcm);
    return wav;
}

std::vector<std::pair<double, int>> signalOf(Beep type) {
    switch (type) {
    case Beep::Hand: return {{440, 120}, {0, 40}, {330, 220}};
    case Beep::Question: return {{660, 90}, {880, 140}};
    case Beep::Exclamation: return {{880, 90}, {0, 50}, {880, 90}};
    case Beep::Asterisk: return {{1046, 160}};
    case Beep::Default: break;
    }
    return {{740, 120}};
}

} // namespace

struct QtSound::Impl {
#ifdef ZETTLIX_HAVE_SOUND_EFFECT
    std::unique_ptr<QSoundEffect> effect;
    std::unique_ptr<QTemporaryDir> signalDir;
#endif
};

QtSound::QtSound() : m_impl(std::make_unique<Impl>()) {}
QtSound::~QtSound() = default;

void QtSound::beep(Beep type) {
#ifdef ZETTLIX_HAVE_SOUND_EFFECT
    // The signal files are made on first use, so a run without sounds never touches the disk.
    if (!m_impl->signalDir) {
        m_impl->signalDir = std::make_unique<QTemporaryDir>();
        if (m_impl->signalDir->isValid()) {
            for (Beep b : {Beep::Default, Beep::Hand, Beep::Question, Beep::Exclamation,
                           Beep::Asterisk}) {
                QFile f(m_impl->signalDir->filePath(QStringLiteral("signal%1.wav")
                                                      .arg(static_cast<int>(b))));
                if (f.open(QIODevice::WriteOnly)) f.write(makeWave(signalOf(b)));
            }
        }
    }
    if (m_impl->signalDir->isValid()) {
        QString file = m_impl->signalDir->filePath(
            QStringLiteral("signal%1.wav").arg(static_cast<int>(type)));
        if (playFile(file.toStdString())) return;
    }
#else
    (void)type;
#endif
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
