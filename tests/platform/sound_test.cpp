/*
 * Checks which beep or wave file an event sound number leads to, using a recording backend, and
 * then runs the Qt backend on files it cannot play.
 */
#include "platform/gui/Sound.h"

#include "tests/support/QtPrinters.h"
#include "tests/support/TempHome.h"
#include "tests/support/gui/RecordingSound.h"

#include <QFile>
#include <gtest/gtest.h>

using platform::SoundKind;

namespace {

TEST(Sound, EventSoundNumbersChooseWhatPlays)
{
    testsupport::RecordingSound sound;
    for (int kind : {-1, 0, 1, 2, 3, 4, 5, 6, 7})
        platform::playEventSound(kind, "/sounds/event.wav");
    platform::playEventSound(6, "");
    // Nine numbers yield five beeps and one wave, so three of them play nothing. The extra call
    // with an empty path adds no entry either.
    EXPECT_EQ(sound.beeps, QList<SoundKind>({SoundKind::Asterisk, SoundKind::Beep, SoundKind::Exclamation,
                                             SoundKind::Question, SoundKind::Stop}));
    EXPECT_EQ(sound.waves, QStringList({"/sounds/event.wav"}));
}

TEST(Sound, QtBackendIsSilentWithoutDeviceOrFile)
{
    testsupport::TempHome home;
    const QString notWave = home.path() + "/not.wav";
    QFile f(notWave);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("this is no wave file");
    f.close();

    // No expectations follow: the calls pass by returning. The bad file is played twice to cover a
    // repeat after a failure.
    platform::QtSoundBackend backend;
    backend.beep(SoundKind::Stop);
    backend.playWave(home.path() + "/missing.wav");
    backend.playWave(notWave);
    backend.playWave(notWave);
    backend.playWave("");
}

}
