// The real desktop shell's help command: the page shipped with the program, found beside it in
// the build and in the data folder once installed, opened at its topic.
#include "holeutil/LurnoIcons.h"
#include "holeutil/LurnoShell.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Takes the place of the browser: records what the shell asks the desktop to open.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    UrlRecorder() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~UrlRecorder() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened.append(url); }
};

// A missing page is reported on stderr, not in a box that waits for a click.
struct NoDialogs {
    NoDialogs() { qputenv("LURNO_NO_DIALOGS", "1"); }
};

struct HelpCase : ::testing::Test {
    NoDialogs noDialogs;  // before the shell, which reads it once
    UrlRecorder browser;
    lurno::DesktopShell shell;
};

}

TEST_F(HelpCase, TheBuiltPageBesideTheProgramOpensAtItsTopic)
{
    const QString page = QStringLiteral(LURNO_BUILD_DIR "/lurno.html");
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "the build ships no help page";
    EXPECT_TRUE(file.readAll().contains("id=\"Introduction\""));

    shell.openHelp(nullptr, QStringLiteral(LURNO_BUILD_DIR "/lurno.hlp"), QStringLiteral("Introduction"));
    ASSERT_EQ(browser.opened.size(), 1);
    EXPECT_EQ(browser.opened[0].toLocalFile(), page);
    EXPECT_EQ(browser.opened[0].fragment(), QStringLiteral("Introduction"));
}

TEST_F(HelpCase, AnInstalledProgramFindsItsPageInTheDataFolder)
{
    QTemporaryDir prefix;
    ASSERT_TRUE(QDir().mkpath(prefix.path() + "/bin"));
    ASSERT_TRUE(QDir().mkpath(prefix.path() + "/share/lurno"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(LURNO_BUILD_DIR "/lurno.html"), prefix.path() + "/share/lurno/lurno.html"));

    shell.openHelp(nullptr, prefix.path() + "/bin/lurno.hlp", QStringLiteral("Introduction"));
    ASSERT_EQ(browser.opened.size(), 1);
    EXPECT_EQ(browser.opened[0].toLocalFile(), prefix.path() + "/share/lurno/lurno.html");

    QFile::remove(prefix.path() + "/share/lurno/lurno.html");
    shell.openHelp(nullptr, prefix.path() + "/bin/lurno.hlp", QStringLiteral("Introduction"));
    EXPECT_EQ(browser.opened.size(), 1) << "nothing to open";
}

TEST(LurnoIcons, BothTrayPicturesAreDrawnAndTellTheStatesApart)
{
    const QImage active = lurno::programIcon(true).pixmap(32, 32).toImage();
    const QImage inactive = lurno::programIcon(false).pixmap(32, 32).toImage();
    ASSERT_EQ(active.size(), QSize(32, 32));
    ASSERT_EQ(inactive.size(), QSize(32, 32));
    int shown = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            shown += qAlpha(active.pixel(x, y)) > 128;
            EXPECT_EQ(qAlpha(active.pixel(x, y)) > 128, qAlpha(inactive.pixel(x, y)) > 128) << x << "," << y;
        }
    EXPECT_GT(shown, 400);
    EXPECT_EQ(qAlpha(active.pixel(16, 19)), 0) << "the hole lets the desktop through";
    EXPECT_NE(active.pixel(8, 20), inactive.pixel(8, 20));
    EXPECT_EQ(qGray(inactive.pixel(8, 20)), qRed(inactive.pixel(8, 20))) << "inactive is grey";
}

#include "desktop_shell_test.moc"
