// What the window says about an upload or download is what happened: the side's Abort during
// a throttled transfer leaves the old local file alone and counts nothing, progress shows in
// the status panel and the title while the data moves, a start asked for during a run does
// nothing, and the skip list's omissions are named.
#include "components/WinConsole.h"
#include "core/connect/ConnectRequest.h"
#include "core/connect/SideConnector.h"
#include "core/queue/QueueModel.h"
#include "core/queue/QueueRunner.h"
#include "core/settings/Settings.h"
#include "engine/TFtpClient.h"
#include "mainwindow/RemoteListModel.h"
#include "mainwindow/RemoteListView.h"
#include "mainwindow/RemoteListing.h"
#include "mainwindow/StatusPanels.h"
#include "mainwindow/TForm1.h"
#include "tests/core/TransferTestFiles.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/PyftpdlibServer.h"
#include "tests/support/TempHome.h"
#include "tests/support/VsftpdServer.h"
#include "tests/support/gui/FakeUi.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using testsupport::PyftpdlibServer;
using testsupport::VsftpdServer;
using transfertest::noise;
using transfertest::readFile;
using transfertest::writeFile;

namespace {

constexpr int kRate = 100 * 1024;  // bytes per second, both ways
constexpr qsizetype kBig = 1000000;
// An upload fills the loopback socket buffers at once: only a file larger than they are is
// still being sent when the test acts.
constexpr qsizetype kBigUpload = 24 * 1024 * 1024;

QStringList consoleLines(TForm1& form)
{
    QStringList lines;
    for (int i = 0; i < form.wcStatus()->LineCount(); ++i)
        lines << form.wcStatus()->GetLine(i);
    return lines;
}

class TransferTruth : public ::testing::TestWithParam<bool /*vsftpd*/> {
protected:
    void SetUp() override
    {
        settings() = Settings{};
        settings().onLocalDuplicate = 1;  // overwrite without asking
        QString user, password, start;
        quint16 port = 0;
        if (GetParam()) {
            VsftpdServer::Options o;
            o.maxRate = kRate;
            vsftpd = std::make_unique<VsftpdServer>(o);
            ASSERT_TRUE(vsftpd->start()) << vsftpd->errorString().toStdString();
            port = vsftpd->port();
            user = VsftpdServer::user();
            password = VsftpdServer::password();
            start = vsftpd->writableDir();
            remoteDisk = vsftpd->writableDir();
        } else {
            PyftpdlibServer::Options o;
            o.downloadLimit = kRate;
            o.uploadLimit = kRate;
            pyftpd = std::make_unique<PyftpdlibServer>(o);
            ASSERT_TRUE(pyftpd->start()) << pyftpd->errorString().toStdString();
            port = pyftpd->port();
            user = PyftpdlibServer::user();
            password = PyftpdlibServer::password();
            start = "/";
            remoteDisk = pyftpd->root();
        }
        writeFile(remoteDisk + "/big.bin", noise(kBig, 1));
        form.resize(900, 600);
        form.show();
        form.listing(Side::Left).attach(&form.FtpClient(Side::Left));
        form.connector().ConnectSite(Side::Left,
                                     {"site", "127.0.0.1", QString::number(port), user, password, "2", start});
        ASSERT_TRUE(testsupport::pumpUntil(
            [&] {
                const SideState& s = form.side(Side::Left);
                return !s.CurrentDir.isEmpty() && !s.ListingInProgress && !s.SideBusy;
            },
            10000));
        remoteDir = form.side(Side::Left).CurrentDir;
    }

    QStringList console() { return consoleLines(form); }

    // Runs the queue; while it runs, samples the progress texts, and presses the left Abort
    // (or the Stop button) once the side has moved `actAt` bytes and the title has shown the
    // run's progress (after the timer's first tick). Returns the bytes moved then.
    qint64 runAndAct(qint64 actAt, bool stopButton = false)
    {
        qint64 movedAtAbort = -1;
        QTimer sampler;
        sampler.setInterval(50);
        QObject::connect(&sampler, &QTimer::timeout, [&] {
            const QString text = form.StatusBar3()->panelText(0);
            if (text.startsWith("Receiving ") || text.startsWith("Sending "))
                progressSeen = text;
            if (form.windowTitle() != "Tarnwick")
                titleSeen = form.windowTitle();
            if (movedAtAbort < 0 && actAt > 0 && form.progress().bytes(Side::Left) >= actAt && !titleSeen.isEmpty()) {
                movedAtAbort = form.progress().bytes(Side::Left);
                beforeAct();
                form.item(stopButton ? "ToolButton17" : "ToolButton4")->trigger();
            }
        });
        sampler.start();
        form.Transfer1Click();
        sampler.stop();
        return movedAtAbort;
    }

    std::function<void()> beforeAct = [] {};
    testsupport::TempHome home;
    testsupport::FakeUi ui;
    std::unique_ptr<VsftpdServer> vsftpd;
    std::unique_ptr<PyftpdlibServer> pyftpd;
    TForm1 form;
    QString remoteDir, remoteDisk;
    QTemporaryDir local;
    QString progressSeen, titleSeen;
};

const QRegularExpression kProgress(
    R"(^(Receiving|Sending) [\d,]+ of [\d,]+ {3,4}\([\d,]+\.\d\d k/sec\) {2,3}\d{1,2}%   Remain: \d\d:\d\d$)");

}

TEST_P(TransferTruth, AbortedDownloadKeepsTheOldFileAndCountsNothing)
{
    const QString target = local.filePath("big.bin");
    const QByteArray old = noise(300000, 2);
    writeFile(target, old);
    form.queue().append(QueueEntry{remoteDir + "big.bin", target, "1,000,000", qkFile, qdDownloadLeft});
    const qint64 moved = runAndAct(200000);
    std::printf("[ %s ] download aborted after %lld of %lld bytes\n", GetParam() ? "vsftpd" : "pyftpdlib",
                (long long)moved, (long long)kBig);
    const QString log = console().join("\n");
    ASSERT_GE(moved, 200000) << log.toStdString();
    EXPECT_LT(moved, kBig);
    EXPECT_EQ(readFile(target), old) << "the old file is byte for byte as it was";
    EXPECT_EQ(QDir(local.path()).entryList(QDir::Files), QStringList{"big.bin"}) << "no partial file is left";
    EXPECT_TRUE(console().filter("Transfer done").isEmpty()) << log.toStdString();
    EXPECT_EQ(console().filter("Transfer aborted: big.bin").size(), 1) << log.toStdString();
    EXPECT_EQ(form.queue().size(), 1) << "the aborted file stays queued";
    EXPECT_FALSE(QFileInfo::exists(form.programState().ErrorLogPath))
        << readFile(form.programState().ErrorLogPath).toStdString();
    EXPECT_TRUE(kProgress.match(progressSeen).hasMatch()) << progressSeen.toStdString();
    EXPECT_TRUE(progressSeen.startsWith("Receiving ")) << progressSeen.toStdString();
    EXPECT_TRUE(QRegularExpression(R"(^0-1 \(00:0\d\)$)").match(titleSeen).hasMatch()) << titleSeen.toStdString();
    EXPECT_EQ(form.windowTitle(), "Tarnwick");

    // The session goes on: the same file, not aborted, replaces the old one completely, and
    // its speed is what the data took, not a second per file.
    form.queue().clear();
    writeFile(remoteDisk + "/small.bin", noise(30000, 3));
    form.queue().append(
        QueueEntry{remoteDir + "small.bin", local.filePath("small.bin"), "30,000", qkFile, qdDownloadLeft});
    runAndAct(0);
    EXPECT_EQ(readFile(local.filePath("small.bin")), readFile(remoteDisk + "/small.bin"));
    const QStringList done = console().filter("Transfer done: small.bin 30,000 bytes in 00:0");
    ASSERT_EQ(done.size(), 1) << console().join("\n").toStdString();
    const QRegularExpressionMatch speed = QRegularExpression(R"(\(([\d,]+\.\d\d) k/sec\))").match(done.first());
    ASSERT_TRUE(speed.hasMatch());
    // 30,000 bytes at about 100 kB/s take well under a second: a one-second minimum would say 29.30.
    EXPECT_GT(speed.captured(1).remove(',').toDouble(), 40.0) << done.first().toStdString();
}

TEST_P(TransferTruth, AbortedUploadIsReportedAndTheListShowsWhatTheServerHas)
{
    const QString source = local.filePath("up.bin");
    writeFile(source, noise(kBigUpload, 4));
    form.queue().append(QueueEntry{source, remoteDir + "up.bin", "0", qkFile, qdUploadLeft});
    const qint64 moved = runAndAct(100000);
    std::printf("[ %s ] upload aborted after %lld of %lld bytes sent; the server holds %lld\n",
                GetParam() ? "vsftpd" : "pyftpdlib", (long long)moved, (long long)kBigUpload,
                (long long)QFileInfo(remoteDisk + "/up.bin").size());
    const QString log = console().join("\n");
    ASSERT_GE(moved, 100000) << log.toStdString();
    EXPECT_LT(moved, kBigUpload);
    EXPECT_TRUE(console().filter("Transfer done").isEmpty()) << log.toStdString();
    EXPECT_EQ(console().filter("Transfer aborted: up.bin").size(), 1) << log.toStdString();
    EXPECT_FALSE(QFileInfo::exists(form.programState().ErrorLogPath))
        << readFile(form.programState().ErrorLogPath).toStdString();
    EXPECT_TRUE(kProgress.match(progressSeen).hasMatch()) << progressSeen.toStdString();
    EXPECT_TRUE(progressSeen.startsWith("Sending ")) << progressSeen.toStdString();
    // The list was read again after the abort: the size it shows is the server's.
    ASSERT_TRUE(testsupport::pumpUntil([&] { return !form.side(Side::Left).ListingInProgress; }, 5000));
    const RemoteListModel* rows = form.pane(Side::Left).list->rows();
    const qint64 onServer = QFileInfo(remoteDisk + "/up.bin").size();
    const int row = rows->findCaption("up.bin");
    if (onServer > 0 || row >= 0) {
        ASSERT_GE(row, 0) << log.toStdString();
        EXPECT_EQ(rows->item(row).size, onServer);
    }
}

TEST_P(TransferTruth, AStartAskedForDuringARunDoesNothingAndStopEndsTheRun)
{
    writeFile(remoteDisk + "/later.bin", "later");
    form.queue().append(
        QueueEntry{remoteDir + "big.bin", local.filePath("big.bin"), "1,000,000", qkFile, qdDownloadLeft});
    form.queue().append(QueueEntry{remoteDir + "later.bin", local.filePath("later.bin"), "5", qkFile, qdDownloadLeft});
    // What a drop with "On DragDrop" on does while the run goes: ask for a start.
    beforeAct = [this] { form.Transfer1Click(); };
    runAndAct(60000, true);
    testsupport::pumpUntil([] { return false; }, 1500);  // time for a remembered start to show
    const QString log = console().join("\n");
    EXPECT_FALSE(form.queueRunner().isRunning());
    EXPECT_GE(console().filter("Action STOPPED!").size(), 1) << log.toStdString();
    EXPECT_EQ(console().filter("RETR").filter("later.bin").size(), 0) << "no new file started after Stop\n"
                                                                      << log.toStdString();
    EXPECT_FALSE(QFileInfo::exists(local.filePath("later.bin")));
    EXPECT_EQ(form.queue().size(), 2) << log.toStdString();
}

TEST_P(TransferTruth, FilesLeftOutOfAQueuedFolderByTheSkipListAreNamed)
{
    writeFile(remoteDisk + "/tree/keep.txt", "keep");
    writeFile(remoteDisk + "/tree/a.tmp", "a");
    writeFile(remoteDisk + "/tree/b.tmp", "b");
    settings().skip = true;
    form.programState().SkipList = QStringList{"*.tmp"};
    form.queue().append(QueueEntry{remoteDir + "tree/", local.filePath("tree"), "0", qkFolder, qdDownloadLeft});
    runAndAct(0);
    const QString log = console().join("\n");
    EXPECT_EQ(readFile(local.filePath("tree/keep.txt")), "keep");
    EXPECT_FALSE(QFileInfo::exists(local.filePath("tree/a.tmp")));
    for (const char* name : {"a.tmp", "b.tmp"})
        EXPECT_EQ(console().filter(QStringLiteral("File Skipped: %1tree/%2 (skip list)").arg(remoteDir, name)).size(), 1)
            << name << "\n"
            << log.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Servers, TransferTruth, ::testing::Values(true, false),
    [](const ::testing::TestParamInfo<bool>& info) { return std::string(info.param ? "Vsftpd" : "Pyftpdlib"); });

namespace {

ConnectRequest vsftpdSite(const QString& name, const VsftpdServer& server)
{
    return {name, "127.0.0.1",         QString::number(server.port()), VsftpdServer::user(), VsftpdServer::password(),
            "2",  server.writableDir()};
}

// Connects each side to its site, waits until both have listed, and queues the left's files to
// go site to site.
::testing::AssertionResult connectAndQueueSiteToSite(TForm1& form, const ConnectRequest (&sites)[2])
{
    for (Side s : bothSides) {
        form.listing(s).attach(&form.FtpClient(s));
        form.connector().ConnectSite(s, sites[sideIndex(s)]);
        const bool listed = testsupport::pumpUntil(
            [&] {
                return !form.side(s).CurrentDir.isEmpty() && !form.side(s).ListingInProgress && !form.side(s).SideBusy;
            },
            10000);
        if (!listed)
            return ::testing::AssertionFailure()
                   << "the " << (s == Side::Left ? "left" : "right") << " side did not list";
    }
    form.SetActiveSide(Side::Left);
    form.QueueItems(Side::Left, true, false, false, QueueMode::SiteToSite);
    return ::testing::AssertionSuccess();
}

}

// Stop during a site-to-site file between two vsftpd that do not take an urgent ABOR: the
// console names both as going on, "Action STOPPED!" comes only after both answered, and the
// file, which went on to its end, is counted and leaves the queue.
TEST(TransferTruthSiteToSite, StopOnServersThatCarryOnWaitsForThemAndCountsTheFile)
{
    settings() = Settings{};
    testsupport::TempHome home;
    testsupport::FakeUi ui;
    VsftpdServer::Options slow;
    slow.maxRate = 200 * 1024;
    VsftpdServer source(slow), destination;
    ASSERT_TRUE(source.start()) << source.errorString().toStdString();
    ASSERT_TRUE(destination.start()) << destination.errorString().toStdString();
    const QByteArray data = noise(500 * 1024, 6);
    writeFile(source.writableDir() + "/mid.bin", data);
    TForm1 form;
    form.resize(900, 600);
    form.show();
    ASSERT_TRUE(connectAndQueueSiteToSite(form, {vsftpdSite("from", source), vsftpdSite("to", destination)}));
    ASSERT_EQ(form.queue().size(), 1);
    QTimer::singleShot(800, &form, [&] { form.AbortClick(); });
    form.Transfer1Click();

    const QStringList lines = consoleLines(form);
    const QString log = lines.join("\n");
    auto at = [&](const QString& text) {
        for (qsizetype i = 0; i < lines.size(); ++i)
            if (lines[i].startsWith(text))
                return i;
        return qsizetype(-1);
    };
    EXPECT_EQ(lines.filter(QRegularExpression("^The (left|right) site \\((from|to)\\) did not stop: mid.bin ")).size(), 2)
        << log.toStdString();
    const qsizetype stopped = at("Action STOPPED!");
    ASSERT_GE(stopped, 0) << log.toStdString();
    EXPECT_GT(stopped, lines.lastIndexOf("225 No transfer to ABOR.")) << log.toStdString();
    EXPECT_GT(stopped, at("Transfer done: mid.bin 512,000 bytes in ")) << log.toStdString();
    EXPECT_GE(at("Transfer done: mid.bin 512,000 bytes in "), 0) << log.toStdString();
    EXPECT_TRUE(form.queue().isEmpty()) << "the completed file left the queue";
    EXPECT_EQ(readFile(destination.writableDir() + "/mid.bin"), data);
    EXPECT_FALSE(form.queueRunner().isRunning());
}

// Either side's Abort during a site-to-site file ends it as Stop does: both servers are asked
// to drop it, the run ends, and each side reads its own replies afterwards. (The Abort's own
// ABOR used to read the transfer's final reply, leaving the run waiting for it for ever.)
struct AbortCase {
    Side button;
    bool pyftpdlibDestination;
};
class SiteToSiteAbort : public ::testing::TestWithParam<AbortCase> {};

TEST_P(SiteToSiteAbort, EndsTheFileAndTheRun)
{
    settings() = Settings{};
    testsupport::TempHome home;
    testsupport::FakeUi ui;
    VsftpdServer::Options slow;
    slow.maxRate = 200 * 1024;
    VsftpdServer source(slow), vsftpdDestination;
    PyftpdlibServer pyftpdlibDestination;
    ASSERT_TRUE(source.start()) << source.errorString().toStdString();
    const bool pyftpdlib = GetParam().pyftpdlibDestination;
    if (pyftpdlib)
        ASSERT_TRUE(pyftpdlibDestination.start()) << pyftpdlibDestination.errorString().toStdString();
    else
        ASSERT_TRUE(vsftpdDestination.start()) << vsftpdDestination.errorString().toStdString();
    const QString destinationDisk = pyftpdlib ? pyftpdlibDestination.root() : vsftpdDestination.writableDir();
    const QByteArray data = noise(500 * 1024, 7);
    writeFile(source.writableDir() + "/mid.bin", data);
    TForm1 form;
    form.resize(900, 600);
    form.show();
    const ConnectRequest to = pyftpdlib ? ConnectRequest{"to",
                                                         "127.0.0.1",
                                                         QString::number(pyftpdlibDestination.port()),
                                                         PyftpdlibServer::user(),
                                                         PyftpdlibServer::password(),
                                                         "2",
                                                         "/"}
                                        : vsftpdSite("to", vsftpdDestination);
    ASSERT_TRUE(connectAndQueueSiteToSite(form, {vsftpdSite("from", source), to}));
    ASSERT_EQ(form.queue().size(), 1);
    bool watchdogFired = false;
    QTimer::singleShot(800, &form,
                       [&] { form.item(GetParam().button == Side::Left ? "ToolButton4" : "ToolButton12")->trigger(); });
    // Should the run hang, closing both connections ends it and the test fails.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        watchdogFired = true;
        for (Side s : bothSides)
            form.FtpClient(s).RequestCloseSocket();
    });
    watchdog.start(15000);
    form.Transfer1Click();
    watchdog.stop();

    const QStringList lines = consoleLines(form);
    const QString log = lines.join("\n");
    EXPECT_FALSE(watchdogFired) << log.toStdString();
    EXPECT_FALSE(form.queueRunner().isRunning());
    EXPECT_GE(lines.indexOf("Action STOPPED!"), 0) << log.toStdString();
    // Either both servers finished the file before they took the ABOR (vsftpd takes it only
    // then) and it left the queue, or one dropped it (pyftpdlib stops at once) and it stays.
    if (lines.contains("Transfer aborted: mid.bin")) {
        EXPECT_EQ(form.queue().size(), 1) << log.toStdString();
        EXPECT_LT(readFile(destinationDisk + "/mid.bin").size(), data.size());
    } else {
        EXPECT_TRUE(form.queue().isEmpty()) << log.toStdString();
        EXPECT_EQ(readFile(destinationDisk + "/mid.bin"), data);
    }
    for (Side s : bothSides) {
        ASSERT_TRUE(form.FtpClient(s).Connected()) << log.toStdString();
        EXPECT_FALSE(form.side(s).SideBusy);
        form.FtpClient(s).SendCommand("NOOP");
        EXPECT_TRUE(form.FtpClient(s).LastReply.startsWith("200")) << log.toStdString();
        EXPECT_TRUE(form.listing(s).refresh(false)) << log.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(EitherSide, SiteToSiteAbort,
                         ::testing::Values(AbortCase{Side::Left, true}, AbortCase{Side::Right, false}),
                         [](const auto& info) {
                             return std::string(info.param.button == Side::Left ? "Left" : "Right")
                                    + (info.param.pyftpdlibDestination ? "IntoPyftpdlib" : "IntoVsftpd");
                         });
