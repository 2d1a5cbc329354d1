// The sound module: wave files through QSoundEffect.
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

#include <memory>

#include "runtime/SoundFallback.h"
#include "runtime/qt/sound/SoundPlayer.h"

namespace zettlix {
namespace {

class QtSoundPlayer final : public SoundPlayer {
public:
    ~QtSoundPlayer() override { release(m_effect); }

    bool hasAudioOutput() override { return !QMediaDevices::audioOutputs().isEmpty(); }

    void play(const QString& file, std::function<void(bool)> settled) override {
        // A new sound replaces one still playing; the old one may be the sender of the signal
        // that got here, so it goes once control is back in the event loop.
        release(m_effect);
        auto* sound = new QSoundEffect;
        m_effect = sound;
        m_settled = false;
        m_done = std::move(settled);
        const std::weak_ptr<int> alive = m_alive;
        QObject::connect(sound, &QSoundEffect::statusChanged, sound, [this, alive, sound] {
            if (!alive.expired()) settle(sound, false);
        });
        QTimer::singleShot(Z_Alles::kSoundLoadTimeoutMs, sound, [this, alive, sound] {
            if (!alive.expired()) settle(sound, true);
        });
        sound->setSource(QUrl::fromLocalFile(file));
        // A sample loaded before may be ready at once.
        settle(sound, false);
    }

private:
    // Qt waits for every sample still loading when a sound is deleted, and a sample that never
    // finishes loading would hold the program for ever: such a sound is stopped and left.
    static void release(QSoundEffect* sound) {
        if (!sound) return;
        sound->stop();
        sound->disconnect();
        if (sound->status() != QSoundEffect::Loading) sound->deleteLater();
    }

    // Plays the sound once it has loaded; one that reports an error or is still loading when
    // its time is up does not play.
    void settle(QSoundEffect* sound, bool timedOut) {
        if (sound != m_effect || m_settled) return;
        const QSoundEffect::Status status = sound->status();
        const bool ready = status == QSoundEffect::Ready;
        if (!ready && status != QSoundEffect::Error && !timedOut) return;
        m_settled = true;
        if (ready) sound->play();
        // The callback may start the next sound, which replaces this one and its callback.
        auto done = std::move(m_done);
        m_done = nullptr;
        if (done) done(ready);
    }

    QSoundEffect* m_effect = nullptr; // the latest sound
    bool m_settled = false;
    std::function<void(bool)> m_done;
    // Callbacks of sounds still loading check this, since the player may end first.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace
} // namespace zettlix

extern "C" Q_DECL_EXPORT zettlix::SoundPlayer* zettlix_make_sound_player(int interfaceVersion) {
    if (interfaceVersion != zettlix::kSoundPlayerInterface) return nullptr;
    return new zettlix::QtSoundPlayer;
}
