/*
 * Checks that a lock file in the runtime folder admits one holder at a time. A second holder is
 * refused until the first object is destroyed, and a child process must not prolong the lock. A
 * folder that cannot be used gives an error instead of a refusal, so callers can tell the two
 * apart.
 */
#include "holeutil/SingleInstance.h"
#include "tests/holeutil/LurnoTempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using lurno::SingleInstance;
using lurnotest::LurnoTempHome;
using Result = SingleInstance::Result;

TEST(SingleInstanceTest, SecondHolderIsRefusedUntilTheFirstEnds)
{
    LurnoTempHome home;
    // Held by pointer so that the test decides when the destructor gives up the lock.
    auto first = std::make_unique<SingleInstance>();
    ASSERT_EQ(first->acquire(), Result::Acquired) << qPrintable(first->errorText());
    EXPECT_TRUE(QFileInfo::exists(home.runtimeDir() + QStringLiteral("/$$$-Prevent Multiple Instance-$$$.lock")));
    SingleInstance second;
    EXPECT_EQ(second.acquire(), Result::AlreadyRunning);
    first.reset();
    // An object that was refused can try again later.
    EXPECT_EQ(second.acquire(), Result::Acquired);
}

TEST(SingleInstanceTest, ProgramsStartedMeanwhileDoNotKeepTheLock)
{
    LurnoTempHome home;
    auto first = std::make_unique<SingleInstance>();
    ASSERT_EQ(first->acquire(), Result::Acquired);
    QProcess child;
    // The child starts while the lock is held and outlives it, so an inherited file handle would
    // still block the next holder.
    child.start(QStringLiteral("sleep"), {QStringLiteral("5")});
    ASSERT_TRUE(child.waitForStarted());
    first.reset();
    SingleInstance next;
    EXPECT_EQ(next.acquire(), Result::Acquired) << "the child inherited the lock";
    child.kill();
    child.waitForFinished();
}

TEST(SingleInstanceTest, UnusableRuntimeFolderIsAnErrorNotARefusal)
{
    LurnoTempHome home;
    const QString file = home.path() + QStringLiteral("/not-a-folder");
    QFile(file).open(QIODevice::WriteOnly);
    qputenv("XDG_RUNTIME_DIR", file.toLocal8Bit());
    SingleInstance blocked;
    EXPECT_EQ(blocked.acquire(), Result::Error);
    EXPECT_FALSE(blocked.errorText().isEmpty());

    // A planted link at the lock's place is not followed.
    QDir().mkpath(home.path() + QStringLiteral("/run2"));
    QFile::link(home.path() + QStringLiteral("/elsewhere"),
                home.path() + QStringLiteral("/run2/$$$-Prevent Multiple Instance-$$$.lock"));
    qputenv("XDG_RUNTIME_DIR", (home.path() + QStringLiteral("/run2")).toLocal8Bit());
    SingleInstance linked;
    EXPECT_EQ(linked.acquire(), Result::Error);
    // The link's target does not exist. Opening through the link with creation allowed would have
    // made it, so its absence shows that the link was not followed.
    EXPECT_FALSE(QFileInfo::exists(home.path() + QStringLiteral("/elsewhere")));
}

TEST(SingleInstanceTest, WithoutARuntimeFolderAPrivateTemporaryFolderIsUsed)
{
    LurnoTempHome home;
    QTemporaryDir tmp;
    const QByteArray oldTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", tmp.path().toLocal8Bit());
    qunsetenv("XDG_RUNTIME_DIR");
    QString error;
    const QString path = SingleInstance::lockFilePath(&error);
    const QString folder = QFileInfo(path).absolutePath();
    EXPECT_TRUE(folder.startsWith(tmp.path() + QStringLiteral("/lurno-"))) << qPrintable(path) << qPrintable(error);
    // The mask leaves out Qt's bits for the current user (0x0700) and compares owner, group and
    // others. The owner needs the execute bit to enter the folder.
    EXPECT_EQ(QFileInfo(folder).permissions() & 0x7077, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    SingleInstance one;
    EXPECT_EQ(one.acquire(), Result::Acquired);
    qputenv("TMPDIR", oldTmp);
}
