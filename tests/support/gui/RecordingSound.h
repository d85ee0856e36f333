/*
 * Logs beeps and wave paths in two separate lists instead of playing them, so the order between a
 * beep and a wave is not kept.
 */
#pragma once

#include "platform/gui/Sound.h"

#include <QList>
#include <QStringList>

namespace testsupport {

// Installs itself for its lifetime and records the sounds the program played.
class RecordingSound : public platform::SoundBackend {
public:
    RecordingSound() : previous_(platform::soundBackend()) { platform::setSoundBackend(this); }
    // Nested instances must be destroyed in reverse order, or a destroyed one could be
    // reinstalled.
    ~RecordingSound() override { platform::setSoundBackend(previous_); }
    RecordingSound(const RecordingSound&) = delete;
    RecordingSound& operator=(const RecordingSound&) = delete;

    void beep(platform::SoundKind kind) override { beeps.append(kind); }
    void playWave(const QString& path) override { waves.append(path); }

    QList<platform::SoundKind> beeps;
    QStringList waves;

private:
    platform::SoundBackend* previous_;
};

}
