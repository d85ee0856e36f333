#pragma once

#include <QHash>
#include <QObject>
#include <QString>

class QSoundEffect;

namespace platform {

// The event sounds the settings choose from, by their stored numbers.
enum class SoundKind { None = 0, Asterisk = 1, Beep = 2, Exclamation = 3, Question = 4, Stop = 5, Wave = 6 };

class SoundBackend {
public:
    virtual ~SoundBackend() = default;
    virtual void beep(SoundKind kind) = 0;           // the system sounds, Asterisk..Stop
    virtual void playWave(const QString& path) = 0;  // asynchronous; returns at once
};

// System sounds through QApplication::beep(); wave files through Qt Multimedia, one effect per
// file kept while it plays. Without an audio device, or for a file that cannot be played,
// nothing is heard and nothing fails.
class QtSoundBackend : public QObject, public SoundBackend {
    Q_OBJECT
public:
    using QObject::QObject;
    void beep(SoundKind kind) override;
    void playWave(const QString& path) override;

private:
    QHash<QString, QSoundEffect*> effects_;
};

// The current backend (never null); setSoundBackend(nullptr) brings back the Qt one. Not owned.
SoundBackend* soundBackend();
void setSoundBackend(SoundBackend* backend);

// Plays a stored sound number: 1 to 5 the system sounds, 6 the wave file (when one is named);
// any other number plays nothing.
void playEventSound(int kind, const QString& waveFile);

}
