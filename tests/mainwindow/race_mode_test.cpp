// The race mode through the window: filter, queue what is left, transfer site-to-site between
// two real servers, filter again; a pause when nothing is left, and the end by the "&Race"
// item or by the stop button.
#include "components/WinConsole.h"
#include "core/connect/SideConnector.h"
#include "core/dupes/DupeFilterRunner.h"
#include "core/queue/QueueModel.h"
#include "core/queue/RaceMode.h"
#include "core/settings/Settings.h"
#include "engine/TFtpClient.h"
#include "mainwindow/RemoteListModel.h"
#include "mainwindow/RemoteListView.h"
#include "mainwindow/RemoteListing.h"
#include "mainwindow/TForm1.h"
#include "tests/core/TransferTestFiles.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/PyftpdlibServer.h"
#include "tests/support/TempHome.h"
#include "tests/support/VsftpdServer.h"
#include "tests/support/gui/FakeUi.h"

#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

using testsupport::PyftpdlibServer;
using testsupport::VsftpdServer;
using transfertest::noise;
using transfertest::readFile;
using transfertest::writeFile;

namespace {

// Kept short for the tests; the time windows below are multiples of it, so six pauses are 1800 ms.
constexpr int kPauseMs = 300;

class Race : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The settings are reset before the window is built, so a value left by an earlier test
        // cannot shape it.
        settings() = Settings{};
        form = std::make_unique<TForm1>();
        form->resize(900, 600);
        form->show();
        form->raceMode().setPauseMs(kPauseMs);
        // filterRuns counts every finished filter run, while rounds keeps the number of queued
        // entries reported for each round.
        QObject::connect(&form->dupeFilter(), &DupeFilterRunner::finished, form.get(), [this] { ++filterRuns; });
        QObject::connect(&form->raceMode(), &RaceMode::roundDone, form.get(), [this](int queued) { rounds << queued; });
    }

    // An ASSERT here returns only from this helper. Tests that go on to connect therefore ask
    // HasFatalFailure() before they start the race.
    void startServers(PyftpdlibServer::Options rightOptions = {})
    {
        ASSERT_TRUE(vsftpd.start()) << vsftpd.errorString().toStdString();
        pyftpd = std::make_unique<PyftpdlibServer>(rightOptions);
        ASSERT_TRUE(pyftpd->start()) << pyftpd->errorString().toStdString();
    }

    void connectBoth()
    {
        for (Side s : bothSides)
            form->listing(s).attach(&form->FtpClient(s));
        form->connector().ConnectSite(Side::Left,
                                      {"left", "127.0.0.1", QString::number(vsftpd.port()), VsftpdServer::user(),
                                       VsftpdServer::password(), "2", vsftpd.writableDir()});
        form->connector().ConnectSite(Side::Right, {"right", "127.0.0.1", QString::number(pyftpd->port()),
                                                    PyftpdlibServer::user(), PyftpdlibServer::password(), "2", "/"});
        for (Side s : bothSides)
            ASSERT_TRUE(testsupport::pumpUntil(
                [&] {
                    return !form->side(s).CurrentDir.isEmpty() && !form->side(s).ListingInProgress
                           && !form->side(s).SideBusy;
                },
                10000))
                << "side " << int(s) << " never listed\n"
                << console().join("\n").toStdString();
    }

    // Copies the status window line by line; the text explains a failed wait and is searched for
    // the stop message.
    QStringList console()
    {
        QStringList lines;
        for (int i = 0; i < form->wcStatus()->LineCount(); ++i)
            lines << form->wcStatus()->GetLine(i);
        return lines;
    }

    QAction* race() { return form->item("Race1"); }

    // Runs the event loop for ms and returns how many filter runs ended meanwhile.
    int runsDuring(int ms)
    {
        const int before = filterRuns;
        QElapsedTimer t;
        t.start();
        // Pumping in 20 ms steps keeps timers and sockets working while time passes; the last step
        // may run slightly over ms.
        while (t.elapsed() < ms)
            platform::pumpWait(20);
        return filterRuns - before;
    }

    testsupport::TempHome home;
    testsupport::FakeUi ui;
    VsftpdServer vsftpd;
    std::unique_ptr<PyftpdlibServer> pyftpd;
    std::unique_ptr<TForm1> form;
    int filterRuns = 0;
    QList<int> rounds;
};

}

TEST_F(Race, WithNothingToMoveItPausesAndEndsWhenSwitchedOff)
{
    // Neither side is connected: every round finds nothing to queue and waits the pause.
    race()->trigger();
    EXPECT_TRUE(race()->isChecked());
    const int runs = runsDuring(6 * kPauseMs);
    EXPECT_GE(runs, 2);
    EXPECT_LE(runs, 8) << "the loop ran without pausing";
    EXPECT_TRUE(form->queue().isEmpty());
    EXPECT_TRUE(ui.messages.isEmpty());

    race()->trigger();
    EXPECT_FALSE(race()->isChecked());
    runsDuring(200);  // a run already working ends normally
    EXPECT_EQ(runsDuring(3 * kPauseMs), 0);
    EXPECT_FALSE(form->raceMode().waiting());
}

TEST_F(Race, MovesWhatEachSideLacksThenWaits)
{
    startServers();
    const QString left = vsftpd.writableDir();
    const QString right = pyftpd->root();
    // The files are in place before connecting, so the listings fetched on connecting already show
    // them.
    writeFile(left + "/a.bin", noise(70000, 1));
    writeFile(left + "/b.txt", "bee");
    // The two copies differ in content, so a transfer in either direction would be noticed.
    writeFile(left + "/same.txt", "left copy");
    writeFile(right + "/same.txt", "right copy");
    writeFile(right + "/r.bin", noise(50000, 2));
    connectBoth();
    if (HasFatalFailure())
        return;

    race()->trigger();
    ASSERT_TRUE(testsupport::pumpUntil([&] { return !rounds.isEmpty(); }, 20000)) << console().join("\n").toStdString();
    // The right side lacks a.bin and b.txt and the left side lacks r.bin: 2 + 1 = 3 entries.
    // same.txt is on both sides and is not counted.
    EXPECT_EQ(rounds.first(), 3);
    // Two conditions are needed: the second round must have been reported, and the mode must have
    // gone into its pause rather than straight into a third round.
    ASSERT_TRUE(testsupport::pumpUntil([&] { return rounds.size() >= 2 && form->raceMode().waiting(); }, 20000))
        << console().join("\n").toStdString();
    EXPECT_EQ(rounds[1], 0) << "after the transfers the filter leaves nothing";

    EXPECT_EQ(readFile(right + "/a.bin"), noise(70000, 1));
    EXPECT_EQ(readFile(right + "/b.txt"), "bee");
    EXPECT_EQ(readFile(left + "/r.bin"), noise(50000, 2));
    // A name both sides have is never sent across.
    EXPECT_EQ(readFile(left + "/same.txt"), "left copy");
    EXPECT_EQ(readFile(right + "/same.txt"), "right copy");

    // Nothing left: one look per pause at most.
    EXPECT_LE(runsDuring(4 * kPauseMs), 5);
    EXPECT_TRUE(race()->isChecked());
    race()->trigger();
    runsDuring(200);
    EXPECT_EQ(runsDuring(2 * kPauseMs), 0);
}

TEST_F(Race, TheStopButtonEndsIt)
{
    PyftpdlibServer::Options slow;
    // The file of 4 MiB is sixteen times this limit of 256 KiB, which keeps the transfer running
    // when the stop comes one second after queueing.
    slow.downloadLimit = 256 * 1024;
    startServers(slow);
    writeFile(pyftpd->root() + "/slow.bin", noise(4 * 1024 * 1024, 3));
    connectBoth();
    if (HasFatalFailure())
        return;

    // Rows may be inserted more than once; the flag lets only the first insertion schedule the
    // stop.
    bool stopped = false;
    // Connected before the race is switched on, so the first insertion cannot be missed.
    QObject::connect(&form->queue(), &QAbstractItemModel::rowsInserted, form.get(), [&] {
        if (!stopped) {
            stopped = true;
            QTimer::singleShot(1000, form.get(), [&] { form->AbortClick(); });
        }
    });
    race()->trigger();
    // An aborted round is reported through roundDone too, which ends this wait. By then the menu
    // item must already be unchecked, as the next check does not pump again.
    ASSERT_TRUE(testsupport::pumpUntil([&] { return !rounds.isEmpty(); }, 20000)) << console().join("\n").toStdString();
    EXPECT_FALSE(race()->isChecked());
    EXPECT_TRUE(console().contains(" Race stopped.")) << console().join("\n").toStdString();
    EXPECT_EQ(runsDuring(3 * kPauseMs), 0);
    EXPECT_FALSE(form->raceMode().waiting());
}
