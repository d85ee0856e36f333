#include "platform/DataFolder.h"

#include "tests/support/TempHome.h"

#include "tests/support/QtPrinters.h"
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// One test: the portable case puts a Tarnwick.ini beside the test program, which the XDG case
// must not see, so the two never run at the same time.
TEST(DataFolder, ConfigFolderUnlessPortable)
{
    testsupport::TempHome home;
    const QString expected = home.configHome() + "/Tarnwick";
    EXPECT_EQ(platform::dataFolder(), expected);
    EXPECT_TRUE(QFileInfo(expected).isDir());
    EXPECT_EQ(QFileInfo(expected).permissions(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                     | QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    EXPECT_EQ(platform::dataFile("Stats.dat"), expected + "/Stats.dat");

    qunsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(platform::dataFolder(), home.path() + "/.config/Tarnwick");
    qputenv("XDG_CONFIG_HOME", "relative/path");
    EXPECT_EQ(platform::dataFolder(), home.path() + "/.config/Tarnwick");

    const QString portableIni = QCoreApplication::applicationDirPath() + "/Tarnwick.ini";
    {
        QFile ini(portableIni);
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    }
    const QString portable = platform::dataFolder();
    QFile::remove(portableIni);
    EXPECT_EQ(portable, QCoreApplication::applicationDirPath());
}

}
