// Queued uploads and downloads run through the main window: a side connected by the window to
// a real server, folder and file entries worked by the queue runner, byte for byte.
#include "core/connect/SideConnector.h"
#include "core/queue/QueueModel.h"
#include "core/settings/Settings.h"
#include "engine/TFtpClient.h"
#include "mainwindow/RemoteListing.h"
#include "mainwindow/TForm1.h"
#include "tests/core/TransferTestFiles.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/PyftpdlibServer.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TempHome.h"
#include "tests/support/VsftpdServer.h"
#include "tests/support/gui/FakeUi.h"

#include <QAction>
#include <QTemporaryDir>
#include <QTreeView>
#include <QTreeWidget>
#include <gtest/gtest.h>

using testsupport::PyftpdlibServer;
using testsupport::VsftpdServer;

namespace {

// One run of the suite: which server program to start and the option text passed to ConnectSite
// unchanged. The first character of options also picks the Active or Passive half of the test
// name.
struct Params {
    bool vsftpd;
    const char* options;  // the site's data connection mode
};

// Connects the left side of a real main window to a freshly started server, so each test begins on
// an idle, listed remote folder. remoteDir is that folder as FTP names it and remoteDisk is the
// same folder on the local disk, which lets results be compared without a second transfer.
class WindowUpDownRun : public ::testing::TestWithParam<Params> {
protected:
    void SetUp() override
    {
        // Tests change the shared settings, such as onLocalDuplicate and downloadDirectory; the
        // reset keeps those values out of the next run.
        settings() = Settings{};
        QString user, password, start;
        quint16 port = 0;
        if (GetParam().vsftpd) {
            // A fatal failure in SetUp makes GoogleTest skip the test body, so a server that did
            // not start is reported once, with its own error text.
            ASSERT_TRUE(vsftpd.start()) << vsftpd.errorString().toStdString();
            port = vsftpd.port();
            user = VsftpdServer::user();
            password = VsftpdServer::password();
            start = vsftpd.writableDir();
            remoteDisk = vsftpd.writableDir();
        } else {
            ASSERT_TRUE(pyftpd.start()) << pyftpd.errorString().toStdString();
            port = pyftpd.port();
            user = PyftpdlibServer::user();
            password = PyftpdlibServer::password();
            // Here the FTP path and the disk path differ: "/" is what the client sees of
            // pyftpd.root().
            start = "/";
            remoteDisk = pyftpd.root();
        }
        form.resize(900, 600);
        form.show();
        form.listing(Side::Left).attach(&form.FtpClient(Side::Left));
        form.connector().ConnectSite(
            Side::Left, {"site", "127.0.0.1", QString::number(port), user, password, GetParam().options, start});
        // All three conditions are needed: a folder name alone may be set while its listing or
        // other work on the side still goes on.
        ASSERT_TRUE(testsupport::pumpUntil(
            [&] {
                const SideState& s = form.side(Side::Left);
                return !s.CurrentDir.isEmpty() && !s.ListingInProgress && !s.SideBusy;
            },
            10000));
        // Tests append names directly, as in remoteDir + "a/", so this path has to end with a
        // slash.
        remoteDir = form.side(Side::Left).CurrentDir;
    }

    // Queues one entry and works it to the end. The queue must be empty as soon as Transfer1Click
    // returns, so an entry left behind fails here.
    void run(const QueueEntry& entry)
    {
        form.queue().append(entry);
        form.Transfer1Click();
        EXPECT_TRUE(form.queue().isEmpty());
    }

    // Members are destroyed in reverse order: the window goes before the servers it is connected
    // to, and the temporary home outlasts them all.
    testsupport::TempHome home;
    testsupport::FakeUi ui;
    VsftpdServer vsftpd;
    PyftpdlibServer pyftpd;
    TForm1 form;
    QString remoteDir;
    QString remoteDisk;
    QTemporaryDir local;
};

}

TEST_P(WindowUpDownRun, NestedFolderAndFilesUpAndDown)
{
    const QString up = local.filePath("up/a");
    // The size is 3,145,729 bytes, one more than 3 MiB, so the last block of a transfer is a
    // partial one.
    transfertest::writeFile(up + "/big.bin", transfertest::noise(3 * 1024 * 1024 + 1, 4));
    transfertest::writeFile(up + "/b/c/deep.txt", transfertest::noise(9000, 5));
    // An empty file moves no data but must still appear on the other end, or the key lists differ.
    transfertest::writeFile(up + "/b/empty.bin", {});
    const QMap<QString, QByteArray> expected = transfertest::filesUnder(up);

    // The upload target is the parent folder, and "a" is created below it. The download further
    // down instead names the new folder itself, "dl/a", as its target.
    run(QueueEntry{up, remoteDir, "0", qkFolder, qdUploadLeft});
    // The names are compared first because a mismatch prints them; the contents go through a plain
    // true or false, which keeps megabytes out of the failure text.
    EXPECT_EQ(transfertest::filesUnder(remoteDisk + "/a").keys(), expected.keys());
    EXPECT_TRUE(transfertest::filesUnder(remoteDisk + "/a") == expected);

    QDir().mkpath(local.filePath("dl"));
    run(QueueEntry{remoteDir + "a/", local.filePath("dl/a"), "0", qkFolder, qdDownloadLeft});
    EXPECT_EQ(transfertest::filesUnder(local.filePath("dl/a")).keys(), expected.keys());
    EXPECT_TRUE(transfertest::filesUnder(local.filePath("dl/a")) == expected);

    // A single file with the "On Local Duplicate" skip keeps the local copy.
    settings().onLocalDuplicate = 3;
    // Four bytes replace the large file, so any transfer over it would show.
    transfertest::writeFile(local.filePath("dl/a/big.bin"), "kept");
    run(QueueEntry{remoteDir + "a/big.bin", local.filePath("dl/a/big.bin"), "3,145,729", qkFile, qdDownloadLeft});
    EXPECT_EQ(transfertest::readFile(local.filePath("dl/a/big.bin")), "kept");
}

// GoogleTest pairs tests and parameters when it starts, so the test defined below this line also
// runs for all four combinations.
INSTANTIATE_TEST_SUITE_P(Servers, WindowUpDownRun,
                         ::testing::Values(Params{true, "1"}, Params{true, "2"}, Params{false, "1"}, Params{false, "2"}),
                         [](const ::testing::TestParamInfo<Params>& info) {
                             return std::string(info.param.vsftpd ? "Vsftpd" : "Pyftpdlib")
                                    + (info.param.options[0] == '1' ? "Active" : "Passive");
                         });

// Takes rows from the right pane's local list through the queue and up to the server on the left,
// with a folder among the files.
TEST_P(WindowUpDownRun, LocalRowsDroppedOnTheQueueUploadToTheOtherSide)
{
    transfertest::writeFile(local.filePath("pick/one.txt"), "one");
    transfertest::writeFile(local.filePath("pick/two.bin"), transfertest::noise(20000, 8));
    transfertest::writeFile(local.filePath("pick/sub/three.txt"), "three");
    settings().downloadDirectory = local.filePath("pick");
    form.item("ToolButton26")->trigger();  // the right pane shows the local folder
    QTreeWidget* rows = form.pane(Side::Right).localList;
    ASSERT_EQ(rows->topLevelItemCount(), 3);
    for (int i = 0; i < rows->topLevelItemCount(); ++i)
        rows->topLevelItem(i)->setSelected(true);

    form.LvQueueDragDrop(form.LvQueue(), rows);
    ASSERT_EQ(form.queue().size(), 3);
    // Left in the direction names the side that holds the connection, not the pane the rows came
    // from.
    EXPECT_EQ(form.queue().at(0).direction, qdUploadLeft);
    // Entry 1 is one.txt because the folder row "sub" comes ahead of the files.
    EXPECT_EQ(form.queue().at(1).target, remoteDir + "one.txt");
    form.Transfer1Click();
    EXPECT_TRUE(form.queue().isEmpty());
    // QMap returns its keys sorted, so the order of the transfers does not matter. The server
    // folder must hold nothing but the uploads.
    EXPECT_EQ(transfertest::filesUnder(remoteDisk).keys(), (QStringList{"one.txt", "sub/three.txt", "two.bin"}));
    EXPECT_TRUE(transfertest::filesUnder(remoteDisk) == transfertest::filesUnder(local.filePath("pick")));
}
