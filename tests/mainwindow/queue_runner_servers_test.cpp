// The queue run through the main window's own entry points, between two real servers:
// both sides connected by the window, files and a nested folder queued from its lists and
// moved site-to-site, byte for byte, with the console lines and statistics that go with them.
#include "components/WinConsole.h"
#include "core/connect/SideConnector.h"
#include "core/queue/QueueModel.h"
#include "core/queue/QueueRunner.h"
#include "core/queue/SiteStats.h"
#include "core/queue/StatsBook.h"
#include "core/settings/Settings.h"
#include "engine/TFtpClient.h"
#include "mainwindow/RemoteListModel.h"
#include "mainwindow/RemoteListView.h"
#include "mainwindow/RemoteListing.h"
#include "mainwindow/TForm1.h"
#include "platform/DataFolder.h"
#include "platform/Wait.h"
#include "tests/core/TransferTestFiles.h"
#include "tests/support/PyftpdlibServer.h"
#include "tests/support/TempHome.h"
#include "tests/support/VsftpdServer.h"
#include "tests/support/gui/FakeUi.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

using testsupport::PyftpdlibServer;
using testsupport::VsftpdServer;
using transfertest::noise;
using transfertest::readFile;
using transfertest::writeFile;

namespace {


// Checks the condition in steps of about 20 ms until it holds or the time is up. It is evaluated
// once more at the end, so a change made during the last step still counts. The result is returned
// instead of failing here, which lets the caller add its own message.
bool waitFor(const std::function<bool()>& done, int ms = 10000)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms)
        platform::pumpWait(20);
    return done();
}

class QueueRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The settings live outside the fixture, so they are put back to their defaults here;
        // otherwise one test's changes would carry over into the next.
        settings() = Settings{};
        ASSERT_TRUE(vsftpd.start()) << vsftpd.errorString().toStdString();
        // Created here and not during construction: pyftpdOptions is virtual, and a call from the
        // base constructor would miss the override of a derived fixture.
        pyftpdServer = std::make_unique<PyftpdlibServer>(pyftpdOptions());
        ASSERT_TRUE(pyftpd().start()) << pyftpd().errorString().toStdString();
        form.resize(900, 600);
        form.show();
        // Each side lists over its own connection.
        for (Side s : bothSides)
            form.listing(s).attach(&form.FtpClient(s));
    }

    void connectBoth()
    {
        form.connector().ConnectSite(Side::Left,
                                     {"left[1]", "127.0.0.1", QString::number(vsftpd.port()), VsftpdServer::user(),
                                      VsftpdServer::password(), "2", vsftpd.writableDir()});
        form.connector().ConnectSite(Side::Right, {"right", "127.0.0.1", QString::number(pyftpd().port()),
                                                   PyftpdlibServer::user(), PyftpdlibServer::password(), "2", "/"});
        for (Side s : bothSides)
            ASSERT_TRUE(waitFor([&] {
                return !form.side(s).CurrentDir.isEmpty() && !form.side(s).ListingInProgress && !form.side(s).SideBusy;
            })) << "side "
                << int(s) << " never listed: connected " << form.FtpClient(s).Connected() << " busy "
                << form.side(s).SideBusy << " dir " << form.side(s).CurrentDir.toStdString() << "\n"
                << console().join("\n").toStdString();
    }

    QStringList console()
    {
        QStringList lines;
        for (int i = 0; i < form.wcStatus()->LineCount(); ++i)
            lines << form.wcStatus()->GetLine(i);
        return lines;
    }

    void queueAll(Side from)
    {
        form.SetActiveSide(from);
        form.QueueItems(from, true, false, false, QueueMode::SiteToSite);
    }

    // The order of the members sets their lifetimes: the form is declared last and so destroyed
    // first, while the servers, the faked dialogs and the temporary home still exist.
    testsupport::TempHome home;
    testsupport::FakeUi ui;
    VsftpdServer vsftpd;
    virtual PyftpdlibServer::Options pyftpdOptions() const { return {}; }
    // Usable from SetUp on; until then the pointer behind it is null.
    PyftpdlibServer& pyftpd() { return *pyftpdServer; }

    std::unique_ptr<PyftpdlibServer> pyftpdServer;
    TForm1 form;
};

}

TEST_F(QueueRun, FilesAndANestedFolderMoveLeftToRightAndBack)
{
    const QString left = vsftpd.writableDir();
    const QString right = pyftpd().root();
    const QByteArray big = noise(3 * 1024 * 1024 + 5, 11);
    writeFile(left + "/big.bin", big);
    writeFile(left + "/with blank.txt", "a blank in the name\n");
    writeFile(left + "/empty.bin", {});
    writeFile(left + "/tree/a.txt", "a");
    writeFile(left + "/tree/deeper/b.txt", noise(70000, 5));
    connectBoth();
    if (HasFatalFailure())
        return;

    queueAll(Side::Left);
    EXPECT_EQ(form.queue().size(), 4) << "three files and one folder";
    form.Transfer1Click();
    EXPECT_TRUE(form.queue().isEmpty()) << console().join("\n").toStdString();
    for (const char* name : {"big.bin", "with blank.txt", "empty.bin", "tree/a.txt", "tree/deeper/b.txt"})
        EXPECT_EQ(readFile(right + "/" + name), readFile(left + "/" + name)) << name;
    const QStringList lines = console();
    EXPECT_TRUE(lines.filter("Transfer done: big.bin 3,145,733 bytes in ").size() == 1)
        << lines.join("\n").toStdString();
    EXPECT_EQ(lines.filter("Queue done: Transfered 5 Files  Total Size: ").size(), 1) << lines.join("\n").toStdString();

    // Statistics for both sites; the left one's brackets are escaped in its section name.
    const QString stats = platform::dataFile("Stats.dat");
    EXPECT_EQ(SiteStats::read(stats, "left[1]").receivedFiles, 5);
    EXPECT_EQ(SiteStats::read(stats, "right").sentFiles, 5);
    EXPECT_EQ(SiteStats::read(stats, "right").sentBytes, big.size() + 20 + 1 + 70000);
    EXPECT_EQ(SiteStats::read(stats, "left[1]").logins, 1);
    EXPECT_FALSE(SiteStats::read(stats, "right").lastLogin.isEmpty());

    // And back: a file from the right lands on the left under its own name.
    writeFile(right + "/from right.bin", noise(200000, 9));
    form.RefreshDirectory(&form.FtpClient(Side::Right), false);
    ASSERT_TRUE(waitFor([&] { return !form.side(Side::Right).ListingInProgress; }));
    RemoteListView* list = form.pane(Side::Right).list;
    const int row = list->rows()->findCaption("from right.bin");
    ASSERT_GE(row, 0);
    list->selectionModel()->select(list->rows()->index(row, 0),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    form.SetActiveSide(Side::Right);
    form.Transfer2Click();
    EXPECT_TRUE(form.queue().isEmpty());
    EXPECT_EQ(readFile(left + "/from right.bin"), readFile(right + "/from right.bin"));
}

TEST_F(QueueRun, ExistingTargetIsSkippedAndDisconnectEndsTheRun)
{
    writeFile(vsftpd.writableDir() + "/same.txt", "new");
    writeFile(pyftpd().root() + "/same.txt", "old");
    writeFile(vsftpd.writableDir() + "/fresh.txt", "fresh");
    settings().skipFile = true;
    settings().onCompleteIdle = false;
    connectBoth();
    if (HasFatalFailure())
        return;
    queueAll(Side::Left);
    form.Transfer1Click();
    EXPECT_EQ(readFile(pyftpd().root() + "/same.txt"), "old");
    EXPECT_EQ(readFile(pyftpd().root() + "/fresh.txt"), "fresh");
    const QStringList lines = console();
    EXPECT_EQ(lines.filter("File Skipped: same.txt").size(), 1) << lines.join("\n").toStdString();
    EXPECT_EQ(lines.filter("Transfers Done, Logging off Sites").size(), 1);
    EXPECT_TRUE(
        waitFor([&] { return !form.FtpClient(Side::Left).Connected() && !form.FtpClient(Side::Right).Connected(); }));
}

TEST_F(QueueRun, DropsAndDoubleClicksQueueAndTransfer)
{
    writeFile(vsftpd.writableDir() + "/dropped.txt", "dropped");
    writeFile(vsftpd.writableDir() + "/clicked.txt", "clicked");
    connectBoth();
    if (HasFatalFailure())
        return;
    RemoteListView* list = form.pane(Side::Left).list;
    auto select = [&](const QString& name) {
        const int row = list->rows()->findCaption(name);
        ASSERT_GE(row, 0);
        list->selectionModel()->select(list->rows()->index(row, 0),
                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    };
    EXPECT_TRUE(form.LvQueueDragOver(list));
    select("dropped.txt");
    form.LvQueueDragDrop(form.LvQueue(), list);  // onto the queue: queued only
    ASSERT_EQ(form.queue().size(), 1);
    EXPECT_TRUE(form.queue().at(0).target.endsWith("/dropped.txt"));
    settings().onDragDrop = 1;
    form.LvQueueDragDrop(form.pane(Side::Right).list, list);  // onto the other list: runs
    EXPECT_TRUE(form.queue().isEmpty()) << (ui.messages.isEmpty() ? std::string()
                                                                  : ui.messages.back().text.toStdString())
                                        << " L=" << form.side(Side::Left).CurrentDir.toStdString()
                                        << " R=" << form.side(Side::Right).CurrentDir.toStdString();
    EXPECT_EQ(readFile(pyftpd().root() + "/dropped.txt"), "dropped");

    settings().onDoubleClick = 2;
    select("clicked.txt");
    form.LlvDblClick();
    EXPECT_TRUE(form.queue().isEmpty());
    EXPECT_EQ(readFile(pyftpd().root() + "/clicked.txt"), "clicked");
}

TEST_F(QueueRun, EmptyFoldersAreCleanedUpOrNotMadeAsTheSettingsSay)
{
    QDir().mkpath(vsftpd.writableDir() + "/hollow");
    writeFile(vsftpd.writableDir() + "/full/x.txt", "x");
    settings().cleanUp = true;
    connectBoth();
    if (HasFatalFailure())
        return;
    queueAll(Side::Left);
    form.Transfer1Click();
    EXPECT_FALSE(QFileInfo::exists(pyftpd().root() + "/hollow")) << "made, received nothing, removed";
    EXPECT_EQ(readFile(pyftpd().root() + "/full/x.txt"), "x");
    EXPECT_EQ(form.windowTitle(), "Tarnwick");

    settings().cleanUp = false;
    settings().skipEmptyDirs = true;
    form.SetActiveSide(Side::Left);
    form.QueueItems(Side::Left, true, false, false, QueueMode::SiteToSite);
    form.Transfer1Click();
    EXPECT_FALSE(QFileInfo::exists(pyftpd().root() + "/hollow"));
    EXPECT_EQ(console().filter("Empty Dir: hollow").size(), 1) << console().join("\n").toStdString();
}

TEST_F(QueueRun, NotConnectedKeepsTheQueue)
{
    // Without connectBoth neither side is logged in, so the run has to give up before it uses this
    // entry.
    form.queue().append(QueueEntry{"/a", "/b", "1", qkFile, qdFxpLeftToRight});
    form.Transfer1Click();
    EXPECT_EQ(form.queue().size(), 1);
    EXPECT_EQ(console().filter("Error: Not Connected!").size(), 1);
}

TEST_F(QueueRun, SavedQueueLoadsBackEqual)
{
    writeFile(vsftpd.writableDir() + "/one.txt", "1");
    writeFile(vsftpd.writableDir() + "/two/x.txt", "x");
    connectBoth();
    if (HasFatalFailure())
        return;
    queueAll(Side::Left);
    const QList<QueueEntry> queued = form.queue().entries();
    ASSERT_EQ(queued.size(), 2);
    const QString path = home.path() + "/q.tqf";
    form.chooseQueueFile = [&](bool) { return path; };
    form.item("Save1")->trigger();
    form.queue().clear();
    form.item("LoadQueue1")->trigger();
    EXPECT_EQ(form.queue().entries(), queued);
}

namespace {

// The right site sends slowly, so a transfer from it is still running when the test acts.
class SlowRightRun : public QueueRun {
protected:
    // SetUp calls this when it creates the server, so the limit is in place before the first
    // connection.
    PyftpdlibServer::Options pyftpdOptions() const override
    {
        PyftpdlibServer::Options o;
        // The default slow file of 4 MiB is 16 times this limit, and the 1 MiB file of the
        // reconnect test is 4 times it.
        o.downloadLimit = 256 * 1024;
        return o;
    }

    // Writes both files before connecting, so that the first listing already shows them. Callers
    // check HasFatalFailure afterwards, as an ASSERT in here does not end their test.
    void queueSlowFileFromTheRight(qsizetype size = 4 * 1024 * 1024)
    {
        writeFile(pyftpd().root() + "/slow.bin", noise(size, 21));
        writeFile(pyftpd().root() + "/later.bin", "later");
        connectBoth();
        if (HasFatalFailure())
            return;
        queueAll(Side::Right);
        ASSERT_EQ(form.queue().size(), 2);
        // Either file may come first in the queue, so later.bin can already be across when a test
        // interrupts the run. The tests built on this allow for both orders.
        ASSERT_TRUE(form.queue().at(0).source.endsWith("later.bin") || form.queue().at(1).source.endsWith("later.bin"));
    }
};

}

TEST_F(SlowRightRun, StopDuringATransferEndsTheRunAndKeepsTheEntry)
{
    queueSlowFileFromTheRight();
    if (HasFatalFailure())
        return;
    const int before = form.queue().size();
    QString titleWhileRunning;
    // Transfer1Click does not return until the run ends, so the stop is scheduled beforehand and
    // fires from within it. The title is captured there as well, because it is reset once the run
    // is over.
    QTimer::singleShot(1500, &form, [this, &titleWhileRunning] {
        titleWhileRunning = form.windowTitle();
        form.AbortClick();
    });
    QElapsedTimer t;
    t.start();
    form.Transfer1Click();
    EXPECT_LT(t.elapsed(), 12000) << "the stop ended the wait";
    EXPECT_NE(titleWhileRunning, "Tarnwick");
    EXPECT_EQ(form.windowTitle(), "Tarnwick") << "no stale progress in the title";
    EXPECT_GE(console().filter("Action STOPPED!").size(), 1) << console().join("\n").toStdString();
    EXPECT_GE(form.queue().size(), 1);
    // One or two entries may be left, depending on whether later.bin went across before the stop.
    EXPECT_LE(form.queue().size(), before);
    EXPECT_TRUE(form.item("ToolButton6")->isEnabled());
    // A side left marked as busy would suggest that the aborted transfer is still going on.
    EXPECT_FALSE(form.side(Side::Left).SideBusy);
    // The servers were told to drop the file: it does not go on arriving after the stop.
    EXPECT_EQ(console().filter("ABOR").size() >= 2, true) << console().join("\n").toStdString();
    // The size is taken right after the stop and compared 1.5 seconds later; a server still
    // receiving would have made the file grow by then.
    const qint64 sizeAfterStop = QFileInfo(vsftpd.writableDir() + "/slow.bin").size();
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 1500)
        platform::pumpWait(50);
    EXPECT_EQ(QFileInfo(vsftpd.writableDir() + "/slow.bin").size(), sizeAfterStop);
    // Had the file arrived complete before the stop, the comparison above would prove nothing, so
    // it must be shorter than 4 MiB.
    EXPECT_LT(sizeAfterStop, 4 * 1024 * 1024);
}

TEST_F(SlowRightRun, ALostSourceStopsTheQueueWithTheEntryAtItsHead)
{
    queueSlowFileFromTheRight();
    if (HasFatalFailure())
        return;
    // The slow file is running or waiting when the source goes away: it stays queued.
    QTimer::singleShot(1500, &form, [this] { pyftpd().stop(); });
    form.Transfer1Click();
    // Only slow.bin is looked for, since later.bin may have been moved already. It must be there
    // exactly once, neither lost nor queued again.
    QStringList sources;
    for (const QueueEntry& e : form.queue().entries())
        sources << e.source;
    EXPECT_EQ(sources.filter("/slow.bin").size(), 1) << sources.join(", ").toStdString();
    EXPECT_GE(console().filter("Action STOPPED!").size(), 1) << console().join("\n").toStdString();
}

TEST_F(SlowRightRun, ALostSourceResumesAfterTheAutomaticReconnect)
{
    // Needed for the second half of the test, where the queue has to carry on without another
    // click.
    settings().restoreResume = true;
    // A smaller file than the default: still on its way when the connection drops after one
    // second, yet short enough to finish within the 25 seconds allowed below.
    queueSlowFileFromTheRight(1024 * 1024);
    if (HasFatalFailure())
        return;
    // The source's connection drops under the transfer, as when a router gives up on it.
    QTimer::singleShot(1000, &form, [this] { form.FtpClient(Side::Right).RequestCloseSocket(); });
    form.Transfer1Click();
    EXPECT_FALSE(form.queue().isEmpty()) << "the run stopped with the file still queued";
    // The reconnect logs the side in again and the queue goes on where it stopped.
    EXPECT_TRUE(waitFor([&] { return form.queue().isEmpty() && !form.queueRunner().isRunning(); }, 25000))
        << console().join("\n").toStdString();
    // Comparing every byte also catches a resume at the wrong offset, which would leave a gap or a
    // repeated stretch in the file.
    EXPECT_EQ(readFile(vsftpd.writableDir() + "/slow.bin"), readFile(pyftpd().root() + "/slow.bin"));
    EXPECT_EQ(readFile(vsftpd.writableDir() + "/later.bin"), "later");
}

namespace {

// Statistics of a run are counted in memory; a long write interval makes sure that only the
// writes at the end of a run, on Stop, on a lost connection and at exit put them on disk.
class StatsRun : public QueueRun {
protected:
    void SetUp() override
    {
        QueueRun::SetUp();
        if (HasFatalFailure())
            return;
        form.statsBook().setWriteInterval(3600 * 1000);
        for (int i = 0; i < 6; ++i)
            writeFile(vsftpd.writableDir() + QString("/f%1.bin").arg(i), noise(1000 + i, i));
        connectBoth();
        if (HasFatalFailure())
            return;
        queueAll(Side::Left);
        ASSERT_EQ(form.queue().size(), 6);
    }

    // Calls act once the queue has lost `entries` entries (files done).
    void afterEntries(int entries, std::function<void()> act)
    {
        QObject::connect(&form.queue(), &QueueModel::rowsRemoved, &form, [this, entries, act, done = false]() mutable {
            if (!done && form.queue().size() == 6 - entries) {
                done = true;
                act();
            }
        });
    }

    int arrived() { return int(QDir(pyftpd().root()).entryList({"f*.bin"}, QDir::Files).size()); }
    SiteStats::Record left() const { return SiteStats::read(platform::dataFile("Stats.dat"), "left[1]"); }
    SiteStats::Record right() const { return SiteStats::read(platform::dataFile("Stats.dat"), "right"); }
    int doneLines() { return int(console().filter("Transfer done: ").size()); }
};

}

TEST_F(StatsRun, TheEndOfARunWritesEveryFile)
{
    form.Transfer1Click();
    ASSERT_TRUE(form.queue().isEmpty()) << console().join("\n").toStdString();
    EXPECT_EQ(left().receivedFiles, 6);
    EXPECT_EQ(right().sentFiles, 6);
    EXPECT_EQ(right().sentBytes, 6 * 1000 + 15);
    EXPECT_EQ(SiteStats::readTotals(platform::dataFile("Stats.dat")).bytes, 6 * 1000 + 15);
    EXPECT_FALSE(form.statsBook().hasPending());
}

TEST_F(StatsRun, StopWritesTheFilesDoneSoFar)
{
    afterEntries(2, [this] { form.AbortClick(); });
    form.Transfer1Click();
    ASSERT_GE(console().filter("Action STOPPED!").size(), 1) << console().join("\n").toStdString();
    const int done = doneLines();
    EXPECT_GE(done, 2);
    EXPECT_LT(done, 6);
    EXPECT_EQ(arrived(), done);
    EXPECT_EQ(left().receivedFiles, done);
    EXPECT_EQ(right().sentFiles, done);
    EXPECT_FALSE(form.statsBook().hasPending());
}

TEST_F(StatsRun, ALostConnectionKeepsTheCountsOfTheFilesDone)
{
    afterEntries(2, [this] { pyftpd().stop(); });
    form.Transfer1Click();
    EXPECT_FALSE(form.queue().isEmpty());
    const int done = doneLines();
    EXPECT_GE(done, 2) << console().join("\n").toStdString();
    EXPECT_EQ(right().sentFiles, done);
    EXPECT_EQ(left().receivedFiles, done);
    EXPECT_FALSE(form.statsBook().hasPending());
}

TEST_F(StatsRun, ExitWritesWhatIsStillCounted)
{
    form.Transfer1Click();
    ASSERT_EQ(right().sentFiles, 6);
    form.UpdateStats("right", SiteStats::FileSent, 7);  // counted within the interval: waits
    ASSERT_EQ(right().sentFiles, 6);
    bool ended = false;
    form.terminateProcess = [&](int) { ended = true; };
    form.Exit1Click();
    ASSERT_TRUE(ended);
    EXPECT_EQ(right().sentFiles, 7);
    EXPECT_EQ(right().sentBytes, 6 * 1000 + 15 + 7);
}
