// Qt implementations of clock, prompts, sound, clipboard and mouse pointer.
#include "runtime/qt/QtPlatform.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDateTime>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QLoggingCategory>
#include <QScreen>
#include <QTimer>

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "runtime/SoundFallback.h"
#include "support/qt/QtText.h"

#include "runtime/qt/QtModules.h"
#include "runtime/qt/sound/SoundPlayer.h"

Q_LOGGING_CATEGORY(lcSound, "zettlix.sound", QtWarningMsg)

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
    const ButtonSpec yes{Answer::Yes, "&Ja", QMessageBox::YesRole};
    const ButtonSpec no{Answer::No, "&Nein", QMessageBox::NoRole};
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

// Shows a box modal to the whole program in front of its owner and gives it the focus, also
// where the window manager would leave the focus with the window that was active before.
void bringUp(QDialog& box) {
    QTimer::singleShot(0, &box, [&box] {
        box.raise();
        box.activateWindow();
    });
}

} // namespace

QWidget* QtPrompts::ownerWindow() const {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    if (QWidget* active = QApplication::activeWindow()) return active;
    if (m_parent && m_parent->isVisible()) return m_parent;
    return nullptr;
}

void QtPrompts::answerAllAtOnce() {
    m_atOnce = true;
    // Every box of this class is a QMessageBox or QInputDialog marked with the property below.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QDialog*>(widget);
        if (box && box->property("zettlixPrompt").toBool() && box->isVisible()) box->reject();
    }
}

// Boxes live on the heap under their owner: should the owner go while a box is open, the
// box goes with it and counts as dismissed.
Answer QtPrompts::message(const MessageRequest& request) {
    const Answer dismissal = dismissalOf(request.buttons);
    if (m_atOnce) return dismissal;
    QPointer<QMessageBox> box = new QMessageBox(ownerWindow());
    box->setProperty("zettlixPrompt", true);
    box->setWindowTitle(toQString(request.title));
    box->setText(displayLines(toQString(request.text)));
    box->setIcon(toQtIcon(request.icon));
    box->setWindowModality(Qt::ApplicationModal);
    if (request.systemModal) box->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    std::vector<std::pair<QAbstractButton*, Answer>> made;
    auto specs = buttonsOf(request.buttons);
    for (std::size_t i = 0; i < specs.size(); ++i) {
        // One role for all keeps the buttons in the order Windows shows them, whatever order
        // the desktop's style gives the roles; Esc is set below.
        QPushButton* b = box->addButton(QString::fromUtf8(specs[i].text), QMessageBox::ActionRole);
        made.emplace_back(b, specs[i].answer);
        if (static_cast<int>(i) + 1 == request.defaultButton) box->setDefaultButton(b);
        if (specs[i].answer == dismissal && specs.size() > 1) box->setEscapeButton(b);
    }
    bringUp(*box);
    box->exec();
    if (!box) return dismissal;
    QAbstractButton* clicked = box->clickedButton();
    Answer answer = dismissal;
    for (auto& [button, given] : made) {
        if (button == clicked) answer = given;
    }
    delete box;
    return m_atOnce ? dismissal : answer;
}

std::optional<std::string> QtPrompts::input(const InputRequest& request) {
    if (m_atOnce) return std::nullopt;
    QWidget* owner = ownerWindow();
    QPointer<QInputDialog> dlg = new QInputDialog(owner);
    dlg->setProperty("zettlixPrompt", true);
    dlg->setWindowModality(Qt::ApplicationModal);
    dlg->setWindowTitle(toQString(request.title));
    dlg->setLabelText(displayLines(toQString(request.prompt)));
    dlg->setTextValue(toQString(request.defaultText));
    dlg->setTextEchoMode(request.masked ? QLineEdit::Password : QLineEdit::Normal);
    dlg->setOkButtonText(QStringLiteral("OK"));
    dlg->setCancelButtonText(QStringLiteral("Abbrechen"));
    const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (request.position) {
        const double dpiX = screen ? screen->logicalDotsPerInchX() : 96.0;
        const double dpiY = screen ? screen->logicalDotsPerInchY() : 96.0;
        dlg->move(qRound(request.position->left * dpiX / 1440.0),
                  qRound(request.position->top * dpiY / 1440.0));
    } else if (screen) {
        // Like an input box of Windows: centred on the screen, not on its owner.
        dlg->adjustSize();
        QRect frame(QPoint(0, 0), dlg->sizeHint().expandedTo(dlg->size()));
        frame.moveCenter(screen->availableGeometry().center());
        dlg->move(frame.topLeft());
    }
    bringUp(*dlg);
    const int result = dlg->exec();
    if (!dlg) return std::nullopt;
    std::optional<std::string> typed;
    if (result == QDialog::Accepted && !m_atOnce) typed = fromQString(dlg->textValue());
    delete dlg;
    return typed;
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

QString signalName(Beep type) {
    switch (type) {
    case Beep::Hand: return QStringLiteral("hand");
    case Beep::Question: return QStringLiteral("question");
    case Beep::Exclamation: return QStringLiteral("exclamation");
    case Beep::Asterisk: return QStringLiteral("asterisk");
    case Beep::Default: break;
    }
    return QStringLiteral("default");
}

// Wave files larger than this are not sounds of a message box.
constexpr qint64 kMaxWaveBytes = 32 * 1024 * 1024;

bool isPlayableWaveFile(const QString& file) {
    QFile f(file);
    if (f.size() > kMaxWaveBytes || !f.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = f.readAll();
    return Z_Alles::IsPlayableWave(std::string_view(bytes.constData(),
                                                    static_cast<std::size_t>(bytes.size())));
}

QString describe(const Z_Alles::SoundAttempt& attempt) {
    using Kind = Z_Alles::SoundAttempt::Kind;
    switch (attempt.kind) {
    case Kind::File:
        return QStringLiteral("the file ") + QString::fromStdString(attempt.file.string());
    case Kind::Signal: return QStringLiteral("the %1 signal").arg(signalName(attempt.signal));
    case Kind::Bell: break;
    }
    return QStringLiteral("the bell");
}

} // namespace

struct QtSound::Impl {
    std::optional<bool> audioOutput;
    std::optional<QString> moduleFolder;
    // Callbacks of sounds still playing check this, since the sound object may end first.
    std::shared_ptr<int> alive = std::make_shared<int>(0);
    std::unique_ptr<SoundPlayer> player;
    bool moduleTried = false;
    std::unique_ptr<QTemporaryDir> signalDir;

    SoundPlayer* loadPlayer();
    QString signalFile(Beep type);
};

// The sound module is loaded with the first sound; without it every sound rings the bell.
SoundPlayer* QtSound::Impl::loadPlayer() {
    if (moduleTried) return player.get();
    moduleTried = true;
    QString error;
    auto make = reinterpret_cast<MakeSoundPlayer>(
        resolveModule(QStringLiteral("zettlix-sound"), kMakeSoundPlayer, moduleFolder, error));
    if (make) player.reset(make(kSoundPlayerInterface));
    if (!player) {
        qCWarning(lcSound).noquote()
            << "no sounds, only the bell:"
            << (make ? QStringLiteral("the sound module is of another version") : error);
    }
    return player.get();
}

QtSound::QtSound(std::optional<bool> audioOutput, std::optional<QString> moduleFolder)
    : m_impl(std::make_unique<Impl>()) {
    m_impl->audioOutput = audioOutput;
    m_impl->moduleFolder = std::move(moduleFolder);
}

QtSound::~QtSound() = default;

bool QtSound::hasAudioOutput() {
    // Asked once: the first look makes the audio backend connect (and say so when it cannot).
    if (!m_impl->audioOutput) {
        SoundPlayer* player = m_impl->loadPlayer();
        m_impl->audioOutput = player && player->hasAudioOutput();
    }
    return *m_impl->audioOutput;
}

void QtSound::beep(Beep type) {
    qCInfo(lcSound).noquote() << "asked for the" << signalName(type) << "signal";
    start(Z_Alles::firstSoundAttempt({Z_Alles::SoundAttempt::Kind::Signal, type, {}},
                                     hasAudioOutput()));
}

bool QtSound::playFile(const std::filesystem::path& file) {
    qCInfo(lcSound).noquote() << "asked for the file" << QString::fromStdString(file.string());
    // Without an audio output the caller's fallback, the default sound, rings the bell.
    if (!hasAudioOutput()) return false;
    start({Z_Alles::SoundAttempt::Kind::File, Beep::Default, file});
    return true;
}

void QtSound::start(const Z_Alles::SoundAttempt& attempt) {
    SoundPlayer* player =
        attempt.kind == Z_Alles::SoundAttempt::Kind::Bell ? nullptr : m_impl->loadPlayer();
    if (!player) {
        QApplication::beep();
        qCInfo(lcSound) << "rang the bell";
        return;
    }
    const bool isFile = attempt.kind == Z_Alles::SoundAttempt::Kind::File;
    const QString file = isFile ? QString::fromStdString(attempt.file.string())
                                : m_impl->signalFile(attempt.signal);
    if (file.isEmpty() || (isFile && !isPlayableWaveFile(file))) {
        qCInfo(lcSound).noquote() << "could not play" << describe(attempt);
        if (auto next = Z_Alles::nextSoundAttempt(attempt)) start(*next);
        return;
    }
    const std::weak_ptr<int> alive = m_impl->alive;
    player->play(file, [this, alive, attempt](bool played) {
        if (alive.expired()) return;
        qCInfo(lcSound).noquote() << (played ? "played" : "could not play") << describe(attempt);
        if (played) return;
        if (auto next = Z_Alles::nextSoundAttempt(attempt)) start(*next);
    });
}

// The signal files are made on first use, so a run without sounds never touches the disk.
QString QtSound::Impl::signalFile(Beep type) {
    if (!signalDir) {
        signalDir = std::make_unique<QTemporaryDir>();
        if (signalDir->isValid()) {
            for (Beep b : {Beep::Default, Beep::Hand, Beep::Question, Beep::Exclamation,
                           Beep::Asterisk}) {
                QFile f(signalDir->filePath(QStringLiteral("signal%1.wav")
                                                .arg(static_cast<int>(b))));
                if (f.open(QIODevice::WriteOnly)) f.write(makeWave(signalOf(b)));
            }
        }
    }
    if (!signalDir->isValid()) return {};
    return signalDir->filePath(QStringLiteral("signal%1.wav").arg(static_cast<int>(type)));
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
