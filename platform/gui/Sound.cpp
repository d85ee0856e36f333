#include "platform/gui/Sound.h"

#include <QApplication>
#include <QAudioDevice>
#include <QFileInfo>
#include <QMediaDevices>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

namespace platform {

namespace {

SoundBackend* currentBackend = nullptr;

}

void QtSoundBackend::beep(SoundKind kind)
{
    // X11 has one bell; the kinds differ only on Windows.
    if (kind >= SoundKind::Asterisk && kind <= SoundKind::Stop)
        QApplication::beep();
}

void QtSoundBackend::playWave(const QString& path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile() || QMediaDevices::audioOutputs().isEmpty())
        return;
    QSoundEffect*& effect = effects_[path];
    if (!effect) {
        effect = new QSoundEffect(this);
        effect->setSource(QUrl::fromLocalFile(path));
    }
    effect->play();
}

SoundBackend* soundBackend()
{
    if (currentBackend)
        return currentBackend;
    static QPointer<QtSoundBackend> qtBackend;
    if (!qtBackend)
        qtBackend = new QtSoundBackend(QCoreApplication::instance());
    return qtBackend;
}

void setSoundBackend(SoundBackend* backend)
{
    currentBackend = backend;
}

void playEventSound(int kind, const QString& waveFile)
{
    if (kind >= int(SoundKind::Asterisk) && kind <= int(SoundKind::Stop))
        soundBackend()->beep(SoundKind(kind));
    else if (kind == int(SoundKind::Wave) && !waveFile.isEmpty())
        soundBackend()->playWave(waveFile);
}

}
