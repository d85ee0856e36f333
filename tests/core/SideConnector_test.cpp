/*
 * Drives the connector that logs an FTP side in and out, against real servers, scripted ones and a
 * listener that does not answer. A test fills the global settings, starts its server, builds a
 * ConnectTestHost and calls host.connector; the host then holds the outcome as console lines,
 * panels, captions, counters and side states, index 0 for the left side and 1 for the right.
 * ConnectSite and disconnectSide are checked as soon as they return, and an abort during them
 * comes from a timer set beforehand, because they keep the event loop turning while they wait.
 * Drops, reconnects and idle ticks happen later, so those tests wait with waitUntil.
 */
#include "tests/core/ConnectTestHost.h"
#include "tests/core/MuteListener.h"

#include "core/settings/Settings.h"
#include "core/sites/PasswordScrambler.h"
#include "platform/IniFile.h"
#include "tests/support/FreePort.h"
#include "tests/support/PyftpdlibServer.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ScriptedFtpServer.h"
#include "tests/support/TempHome.h"
#include "tests/support/VsftpdServer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QTimer>

namespace {

class SideConnectorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The settings are global to the process, so without this reset a proxy or retry count set
        // by one test would carry over into the next.
        settings() = Settings();
        // Seconds. Several tests require an end within 3000 ms, which is below this limit, so
        // passing shows that the abort or second press worked and not the time-out.
        settings().connectTimeout = 5;
        settings().retryDelay = 1;
    }

    // A stored site in "Tarnwick.ini" and in "_Sites_".
    void storeSite(const QString& name, const QString& host, quint16 port, const QString& user, const QString& password,
                   const QString& options, const QString& path = {})
    {
        // A fresh home may lack the folder; mkpath also succeeds when it is already there.
        QDir().mkpath(QFileInfo(settingsfile::path()).path());
        platform::IniFile ini(settingsfile::path());
        // A "]" in the name would end the section header early, so "a[1]" is stored as "a", 0xFE,
        // "1", 0xFF.
        const QString section = platform::escapeSectionName(name);
        int n = 0;
        // Takes the first free number: with s0 and s1 in use the loop ends at n = 2. The list is
        // read up to its first empty value, so the numbers must run without a gap.
        while (!ini.readString("_Sites_", "s" + QString::number(n), "").isEmpty())
            ++n;
        ini.writeString("_Sites_", "s" + QString::number(n), section);
        ini.writeString(section, "IP", host);
        ini.writeString(section, "Port", QString::number(port));
        ini.writeString(section, "User", user);
        // The password is stored scrambled, because reading the site back unscrambles it.
        ini.writeString(section, "Pass", ScramblePassword(true, password));
        ini.writeString(section, "Options", options);
        ini.writeString(section, "Path", path);
        // connectStoredSite is given only a name, so the values must be in the file before it is
        // called.
        ini.save();
    }

    // Checks each console line for the password as a substring. The password must not be empty,
    // since every string contains the empty one.
    static void noPasswordShown(const ConnectTestHost& host, const QString& password)
    {
        for (const QString& line : host.console)
            EXPECT_FALSE(line.contains(password)) << line.toStdString();
    }

    // A member, so it is set up before SetUp runs and lasts until the test is over; the settings
    // file written by storeSite belongs to that one test.
    testsupport::TempHome home;
};

// Greeting, USER, PASS and the SYST the side sends after its login.
testsupport::ScriptedFtpServer& scriptLogin(testsupport::ScriptedFtpServer& s)
{
    // Returns the same server, so a test can chain what follows the login, such as expect().hold()
    // for a QUIT that gets no answer.
    return s.send("220 scripted ready\r\n")
        .expect()
        .send("331 password please\r\n")
        .expect()
        .send("230 logged in\r\n")
        .expect()
        .send("215 UNIX Type: L8\r\n");
}

// Call it once the server has started, because the port is read here. The values go by position:
// name, host, port, user, password, options, start path.
ConnectRequest scriptedSite(const QString& name, const testsupport::ScriptedFtpServer& s)
{
    return {name, "127.0.0.1", QString::number(s.port()), "tester", "secret", "3", ""};
}

int countCommands(const testsupport::ScriptedFtpServer& s, const QByteArray& command)
{
    int n = 0;
    for (const QByteArray& line : s.commands())
        n += line == command ? 1 : 0;
    return n;
}

}

TEST_F(SideConnectorTest, ConnectsBothSidesToStoredSites)
{
    testsupport::PyftpdlibServer left;
    ASSERT_TRUE(left.start()) << left.errorString().toStdString();
    // The folder must exist on the server, or the CWD into the stored start path would fail and
    // the panel would not reach "Idle.".
    QDir(left.root()).mkpath("incoming");
    testsupport::VsftpdServer right;
    ASSERT_TRUE(right.start()) << right.errorString().toStdString();
    // The brackets in the name test the escaping, and the two option strings differ in the
    // trailing 1: "21" must give NormalFxp 1 and "2" must give 0, both with passive mode.
    storeSite("a[1]", left.host(), left.port(), left.user(), left.password(), "21", "/incoming");
    storeSite("b", right.host(), right.port(), right.user(), right.password(), "2");

    ConnectTestHost host;
    host.connector->connectStoredSite(Side::Left, "a[1]");
    host.connector->connectStoredSite(Side::Right, "b");

    const SideState& l = host.states[0];
    const SideState& r = host.states[1];
    EXPECT_TRUE(l.LoggedIn);
    EXPECT_TRUE(r.LoggedIn);
    EXPECT_FALSE(l.SideBusy);
    EXPECT_FALSE(r.SideBusy);
    EXPECT_EQ(host.captions[0], "a[1]");
    EXPECT_EQ(host.captions[1], "b");
    EXPECT_EQ(l.DataConnectionMode, dcmPassive);
    EXPECT_EQ(l.NormalFxp, 1);
    EXPECT_EQ(r.DataConnectionMode, dcmPassive);
    EXPECT_EQ(r.NormalFxp, 0);
    EXPECT_EQ(l.SiteAddress, "127.0.0.1");
    EXPECT_TRUE(l.SystReply.startsWith("215")) << l.SystReply.toStdString();
    EXPECT_EQ(host.panels[0], "Idle.");  // CWD into the start path went through
    EXPECT_EQ(host.refreshes[0], 1);
    EXPECT_EQ(host.panels[1], "Idle.");  // SYST answered; no start path: listed at once
    EXPECT_EQ(host.refreshes[1], 1);
    EXPECT_EQ(host.countLines("Connecting to a[1], port " + QString::number(left.port())), 1);
    EXPECT_EQ(host.countLines("Connecting to b, port " + QString::number(right.port())), 1);
    EXPECT_EQ(host.logins, QStringList({"a[1]", "b"}));
    EXPECT_EQ(host.connectSounds, 2);
    noPasswordShown(host, left.password());
    EXPECT_TRUE(host.clients[0]->Connected());
    EXPECT_TRUE(host.clients[1]->Connected());

    // Save Path writes the side's folder into the site's own (escaped) section.
    host.currentDirs[0] = "/elsewhere";
    // Takes the folder from the host's currentDirs. The result is read through a new IniFile, so
    // it must have reached the disk.
    host.connector->savePath(Side::Left);
    EXPECT_EQ(
        platform::IniFile(settingsfile::path()).readString(QString("a") + QChar(0xFE) + "1" + QChar(0xFF), "Path", ""),
        "/elsewhere");
}

TEST_F(SideConnectorTest, WrongPasswordIsRetriedAndGivenUp)
{
    // A server that closes after refusing (as vsftpd does), and one that keeps the session
    // open (pyftpdlib, which also answers a bad password only after a delay).
    testsupport::ScriptedFtpServer closing;
    closing.send("220 ready\r\n")
        .expect()
        .send("331 password please\r\n")
        .expect()
        .send("530 Login incorrect.\r\n")
        .close();
    ASSERT_TRUE(closing.start());
    testsupport::PyftpdlibServer keeping;
    ASSERT_TRUE(keeping.start()) << keeping.errorString().toStdString();
    struct Case {
        const char* name;
        quint16 port;
        // Retries after the first attempt, so 2 means three attempts in all.
        int retryCount;
    };
    // The ports are read here, after both servers have started.
    const Case cases[] = {{"server closes", closing.port(), 2}, {"server keeps the session", keeping.port(), 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings().retryCount = c.retryCount;
        // A new host for each case starts with an empty console, so the line counts of the two
        // cases do not add up.
        ConnectTestHost host;
        QElapsedTimer elapsed;
        elapsed.start();
        host.connector->ConnectSite(Side::Left,
                                    {"s", "127.0.0.1", QString::number(c.port), "tester", "wrong-Pw1", "3", ""});
        const QString attempt = "Connecting to s, port " + QString::number(c.port);
        // countLines matches part of a line, so this also counts the numbered retries: with 2
        // retries the lines are the bare one, "(1)" and "(2)", which makes 3.
        EXPECT_EQ(host.countLines(attempt), c.retryCount + 1) << host.console.join("|").toStdString();
        for (int n = 1; n <= c.retryCount; ++n)
            EXPECT_EQ(host.countLines(attempt + " (" + QString::number(n) + ")"), 1);
        EXPECT_EQ(host.countLines("Connection attempt failed. Waiting for retry..."), c.retryCount);
        EXPECT_EQ(host.countLines("Unable to Connect"), 0);  // the 530 reply says it already
        // One retryDelay of a second passes before each retry, so 2 retries take at least 2000 ms.
        EXPECT_GE(elapsed.elapsed(), c.retryCount * 1000);
        EXPECT_FALSE(host.states[0].LoggedIn);
        EXPECT_FALSE(host.states[0].SideBusy);
        EXPECT_TRUE(host.logins.isEmpty());
        EXPECT_EQ(host.connectSounds, 0);
        EXPECT_FALSE(host.clients[0]->Connected());
        noPasswordShown(host, "wrong-Pw1");
    }
}

TEST_F(SideConnectorTest, AbortEndsTheConnectInEveryPhase)
{
    // Retries must be allowed here, otherwise their absence after the abort would prove nothing.
    settings().retryCount = 3;
    testsupport::ScriptedFtpServer silentGreeting;
    silentGreeting.hold();  // accepts and never greets
    ASSERT_TRUE(silentGreeting.start());
    MuteListener fullBacklog(true);
    struct Phase {
        const char* name;
        QString host;
        quint16 port;
        // With 0 the timer fires as soon as ConnectSite first lets the event loop run, which is
        // while "localhost" is being looked up.
        int abortAfterMs;
    };
    const Phase phases[] = {
        {"resolving", "localhost", silentGreeting.port(), 0},
        {"connecting", "127.0.0.1", fullBacklog.port(), 300},
        {"waiting for the greeting", "127.0.0.1", silentGreeting.port(), 300},
    };
    for (const Phase& phase : phases) {
        SCOPED_TRACE(phase.name);
        ConnectTestHost host;
        // Set before ConnectSite, because that call returns only when the connect has ended; the
        // abort runs from the event loop inside it.
        QTimer::singleShot(phase.abortAfterMs, [&] { host.connector->abortSide(Side::Left); });
        QElapsedTimer elapsed;
        elapsed.start();
        host.connector->ConnectSite(Side::Left, {"mute", phase.host, QString::number(phase.port), "u", "p", "3", ""});
        EXPECT_LT(elapsed.elapsed(), 3000);
        EXPECT_EQ(host.countLines("Waiting for retry"), 0);  // no further attempt after Abort
        // At most one, not exactly one: an abort during the lookup may come before the line is
        // written.
        EXPECT_LE(host.countLines("Connecting to mute"), 1);
        EXPECT_FALSE(host.states[0].LoggedIn);
        EXPECT_FALSE(host.states[0].SideBusy);
        // Qt compares a null QString equal to an empty one, so this accepts any empty panel.
        EXPECT_EQ(host.panels[0], QString());
        EXPECT_FALSE(host.clients[0]->Connected());
    }
}

TEST_F(SideConnectorTest, AbortDuringTheRetryWaitEndsTheRetries)
{
    settings().retryCount = 3;
    // Far longer than the 3000 ms allowed below, so the test passes only if the abort cuts the
    // wait short.
    settings().retryDelay = 30;
    // A closed loopback port refuses at once, so the abort after 500 ms falls into the wait before
    // the first retry.
    const quint16 refused = testsupport::freeLoopbackPort();  // nothing listens there
    ConnectTestHost host;
    QTimer::singleShot(500, [&] { host.connector->abortSide(Side::Left); });
    QElapsedTimer elapsed;
    elapsed.start();
    host.connector->ConnectSite(Side::Left, {"gone", "127.0.0.1", QString::number(refused), "u", "p", "3", ""});
    EXPECT_LT(elapsed.elapsed(), 3000);
    EXPECT_EQ(host.countLines("Connecting to gone"), 1);
    EXPECT_EQ(host.countLines("Waiting for retry"), 1);
    // The refusal is reported once; the abort adds no second failure line.
    EXPECT_EQ(host.countLines("Unable to Connect to gone, Error: "), 1);
    EXPECT_EQ(host.panels[0], QString());
}

TEST_F(SideConnectorTest, AConnectRefusedAtOnceSaysWhyAndNeverDisconnects)
{
    settings().retryCount = 2;
    ConnectTestHost host;
    // The loopback broadcast address: the system refuses the connect before any packet goes.
    host.connector->ConnectSite(Side::Left, {"gone", "127.255.255.255", "21", "u", "p", "3", ""});
    const QString why = "Unable to Connect to gone, Error: 10051:Network is unreachable";
    // The first attempt and both retries each report the reason, which makes 3.
    EXPECT_EQ(host.countLines(why), 3) << host.console.join("|").toStdString();
    EXPECT_EQ(host.countLines("Connecting to gone"), 3);
    // The side never had a connection to lose.
    EXPECT_EQ(host.countLines("Disconnected from"), 0);
    // The number appears twice because the panel puts it in front of a text that itself starts
    // with it.
    EXPECT_EQ(host.panels[0], "Error 10051 10051:Network is unreachable");
    EXPECT_EQ(host.captions[0], QString());
    EXPECT_FALSE(host.states[0].SideBusy);
}

TEST_F(SideConnectorTest, DisconnectTwiceClosesWithoutTheQuitReply)
{
    testsupport::ScriptedFtpServer server;
    // expect() takes the QUIT line and hold() then keeps the connection open in silence.
    scriptLogin(server).expect().hold();  // QUIT is never answered
    ASSERT_TRUE(server.start());
    settings().restoreResume = true;
    ConnectTestHost host;
    // With restoreResume on and a queued entry, a lost connection is reconnected. The same setting
    // here shows that a disconnect by the user is not taken for a loss.
    host.queued = 1;
    host.connector->ConnectSite(Side::Left, scriptedSite("quiet", server));
    ASSERT_TRUE(host.states[0].LoggedIn);
    // Must be scheduled before the first call, which blocks waiting for the reply to QUIT; the
    // second call then runs nested inside the first.
    QTimer::singleShot(200, [&] { host.connector->disconnectSide(Side::Left); });  // the second press
    QElapsedTimer elapsed;
    elapsed.start();
    host.connector->disconnectSide(Side::Left);  // QUIT, never answered
    EXPECT_LT(elapsed.elapsed(), 3000);
    EXPECT_FALSE(host.clients[0]->Connected());
    // disconnectSide ran twice, yet the log-off is written once.
    EXPECT_EQ(host.countLines("Logged off: quiet"), 1);
    EXPECT_EQ(host.panels[0], "Logged Off");
    EXPECT_EQ(host.disconnectSounds, 0);
    EXPECT_TRUE(host.states[0].PendingSiteName.isEmpty());  // no reconnect after Disconnect
    EXPECT_FALSE(host.reconnectTimer.isActive());
}

TEST_F(SideConnectorTest, UnansweredQuitEndsWithinTheTimeOut)
{
    testsupport::ScriptedFtpServer server;
    scriptLogin(server).expect().hold();
    ASSERT_TRUE(server.start());
    // There is no second press here, so only this limit of one second can end the wait for the
    // reply to QUIT.
    settings().connectTimeout = 1;
    ConnectTestHost host;
    host.connector->ConnectSite(Side::Left, scriptedSite("quiet", server));
    ASSERT_TRUE(host.states[0].LoggedIn);
    QElapsedTimer elapsed;
    elapsed.start();
    host.connector->disconnectSide(Side::Left);
    EXPECT_LT(elapsed.elapsed(), 3000);
    EXPECT_FALSE(host.clients[0]->Connected());
    EXPECT_EQ(host.countLines("Logged off: quiet"), 1);
}

TEST_F(SideConnectorTest, LostConnectionReconnectsAndResumesTheQueue)
{
    // The server ends a session that stays silent for two seconds: a lost connection.
    testsupport::VsftpdServer::Options options;
    // Makes the server drop the side about two seconds after its last command, well within the
    // 5000 ms allowed below.
    options.idleSeconds = 2;
    testsupport::VsftpdServer server(options);
    ASSERT_TRUE(server.start()) << server.errorString().toStdString();
    settings().restoreResume = true;
    ConnectTestHost host;
    // The reconnect needs work to resume: the queue entry here, restoreResume above and the
    // QueueRunning mark below are set together.
    host.queued = 1;
    host.connector->ConnectSite(
        Side::Left, {"drop", server.host(), QString::number(server.port()), server.user(), server.password(), "3", ""});
    ASSERT_TRUE(host.states[0].LoggedIn);
    host.states[0].QueueRunning = true;  // as the runner marks a side it works with
    // The reconnect goes back to this folder. The request has an empty start path, so the single
    // CWD counted at the end must come from the reconnect.
    host.currentDirs[0] = server.writableDir();

    ASSERT_TRUE(ConnectTestHost::waitUntil([&] { return host.countLines("Disconnected from: drop") == 1; }, 5000))
        << host.console.join("\n").toStdString();
    EXPECT_EQ(host.disconnectSounds, 1);
    // The reconnect is started by this timer and not from within the handling of the loss, hence
    // the second wait.
    EXPECT_TRUE(host.reconnectTimer.isActive());
    ASSERT_TRUE(ConnectTestHost::waitUntil([&] { return host.queueRestarts == 1; }, 6000));
    EXPECT_TRUE(host.states[0].LoggedIn);
    EXPECT_TRUE(host.connector->ResumeAfterReconnect);
    // Once for the first connect and once for the reconnect.
    EXPECT_EQ(host.countLines("Connecting to drop"), 2);
    EXPECT_EQ(host.countLines("CWD " + server.writableDir()), 1);  // back to the folder it was in
    EXPECT_EQ(host.logins.size(), 2);
}

TEST_F(SideConnectorTest, SwitchingSitesNeverBringsTheOldOneBack)
{
    testsupport::PyftpdlibServer a, b;
    ASSERT_TRUE(a.start());
    ASSERT_TRUE(b.start());
    settings().restoreResume = true;
    ConnectTestHost host;
    // Same conditions as for a lost connection, so a reconnect to A would follow if the switch
    // were treated as one.
    host.queued = 1;
    host.connector->ConnectSite(Side::Left, {"A", a.host(), QString::number(a.port()), a.user(), a.password(), "3", ""});
    ASSERT_TRUE(host.states[0].LoggedIn);
    // Called on a side that is still logged in: the session with A has to end before the connect
    // to B starts, which the order of the console lines proves.
    host.connector->ConnectSite(Side::Left, {"B", b.host(), QString::number(b.port()), b.user(), b.password(), "3", ""});
    ASSERT_TRUE(host.states[0].LoggedIn);
    // firstLine gives the index of the first match and a negative value when there is none, so
    // this is checked before the comparison.
    const int disconnected = host.firstLine("Disconnected from: A");
    ASSERT_GE(disconnected, 0);
    EXPECT_GT(host.firstLine("Connecting to B"), disconnected);
    EXPECT_FALSE(host.reconnectTimer.isActive());
    // The condition is never true, so this simply lets events run for 2.5 s, giving a wrongly
    // pending reconnect the time to show itself.
    ConnectTestHost::waitUntil([] { return false; }, 2500);
    EXPECT_EQ(host.countLines("Connecting to A"), 1);
    EXPECT_EQ(host.captions[0], "B");
}

TEST_F(SideConnectorTest, AntiIdleSendsNoopsOnlyToAnIdleSide)
{
    testsupport::ScriptedFtpServer server;
    scriptLogin(server);
    // Ten answers are more than the three NOOPs allowed below, so the script does not run dry
    // during the test.
    for (int i = 0; i < 10; ++i)
        server.expect().send("200 NOOP ok\r\n");
    server.hold();
    ASSERT_TRUE(server.start());
    settings().antiIdle = true;
    settings().idleTime = 1;
    ConnectTestHost host;
    host.connector->ConnectSite(Side::Left, scriptedSite("idle", server));
    ASSERT_TRUE(host.states[0].LoggedIn);
    // At one NOOP a second about two are due in 2.6 s; the range from 1 to 3 leaves room for a
    // slow or early timer.
    ConnectTestHost::waitUntil([] { return false; }, 2600);
    const int noops = countCommands(server, "NOOP");
    EXPECT_GE(noops, 1);
    EXPECT_LE(noops, 3);

    host.states[0].SideBusy = true;  // a listing or transfer holds the side
    // Longer than the idle time of 1 s, so a NOOP would have come due if a busy side were not left
    // alone.
    ConnectTestHost::waitUntil([] { return false; }, 1500);
    EXPECT_EQ(countCommands(server, "NOOP"), noops);

    host.states[0].SideBusy = false;
    settings().idleTime = 0;  // off
    // With the idle time at 0 and the timer stopped, another 1.2 s must pass without a NOOP.
    host.timers[0].stop();
    ConnectTestHost::waitUntil([] { return false; }, 1200);
    EXPECT_EQ(countCommands(server, "NOOP"), noops);
}

// The TCP connection succeeds here, so the greeting's code alone must keep the side from counting
// as logged in.
TEST_F(SideConnectorTest, GreetingOf421IsNoLogin)
{
    testsupport::ScriptedFtpServer server;
    server.send("421 Too many users, try later.\r\n").close();
    ASSERT_TRUE(server.start());
    ConnectTestHost host;
    host.connector->ConnectSite(Side::Right, scriptedSite("full", server));
    EXPECT_FALSE(host.states[1].LoggedIn);
    EXPECT_TRUE(host.logins.isEmpty());
    EXPECT_EQ(host.connectSounds, 0);
    EXPECT_NE(host.panels[1], "Logged in");
    EXPECT_FALSE(host.states[1].SideBusy);
    EXPECT_EQ(host.countLines("421 Too many users"), 1);
}

TEST_F(SideConnectorTest, CommandLineConnectsTwoTargets)
{
    testsupport::PyftpdlibServer left;
    ASSERT_TRUE(left.start());
    testsupport::PyftpdlibServer right;
    ASSERT_TRUE(right.start());
    // Needed for the CWD into the path at the end of the second target.
    QDir(right.root()).mkpath("sub");
    storeSite("Stored", left.host(), left.port(), left.user(), left.password(), "3");

    ConnectTestHost host;
    // One argument holds two targets parted by ";". The first is the name of a stored site and
    // goes to the left side; the second reads host:user:password:port:path and goes to the right.
    host.connector->ConnectFromCommandLine(
        {"Stored;127.0.0.1:tester:secret:" + QString::number(right.port()) + ":/sub"});
    EXPECT_TRUE(host.states[0].LoggedIn);
    EXPECT_TRUE(host.states[1].LoggedIn);
    EXPECT_EQ(host.captions[0], "Stored");
    // A target given by its address has no stored name, so its host becomes the caption.
    EXPECT_EQ(host.captions[1], "127.0.0.1");
    EXPECT_EQ(host.countLines("CWD /sub"), 1);
    EXPECT_LT(host.firstLine("Connecting to Stored"), host.firstLine("Connecting to 127.0.0.1"));
    noPasswordShown(host, "secret");

    // A password that would split into the port: refused, nothing of it shown.
    ConnectTestHost refused;
    // Splitting at the colons gives the password "se" and the port "cr3t", which is no number. The
    // whole argument is dropped, so the valid "Stored" after it is not connected either.
    refused.connector->ConnectFromCommandLine({"127.0.0.1:tester:se:cr3t;Stored"});
    EXPECT_FALSE(refused.states[0].LoggedIn);
    EXPECT_FALSE(refused.states[1].LoggedIn);
    EXPECT_EQ(refused.countLines("Connecting to"), 0);
    noPasswordShown(refused, "cr3t");
}

TEST_F(SideConnectorTest, LinesLeftAfterTheLoginAreShownBeforeSyst)
{
    struct Case {
        const char* name;
        QByteArray passReply;
        // Whether SYST must follow the login; an error among the lines left over stops it.
        bool systSent;
    };
    const Case cases[] = {
        {"multi-line welcome", "230 ok\r\n230-more\r\n230 end\r\n", true},
        {"an error left behind", "230 ok\r\n530 but not really\r\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::ScriptedFtpServer server;
        // The first "230 ok" completes the login, and the lines sent with it are still waiting to
        // be read when SYST would be due.
        server.send("220 ready\r\n").expect().send("331 pw\r\n").expect().send(c.passReply).sleep(100);
        server.expect().send("215 UNIX\r\n").hold();
        ASSERT_TRUE(server.start());
        ConnectTestHost host;
        host.connector->ConnectSite(Side::Left, scriptedSite("s", server));
        EXPECT_TRUE(host.states[0].LoggedIn);
        EXPECT_EQ(countCommands(server, "SYST"), c.systSent ? 1 : 0);
        // Negative when SYST was not sent, so only the branch that expects SYST compares against
        // it.
        const int syst = host.firstLine("SYST");
        if (c.systSent) {
            EXPECT_GT(syst, host.firstLine("230-more"));
            EXPECT_GT(syst, host.firstLine("230 end"));
            EXPECT_EQ(host.refreshes[0], 1);
        } else {
            EXPECT_GE(host.firstLine("530 but not really"), 0);
            EXPECT_EQ(host.refreshes[0], 0);  // no listing after an error
        }
    }
}

TEST_F(SideConnectorTest, PleaseLoginReplyEndsTheSessionWithQuit)
{
    testsupport::ScriptedFtpServer server;
    // The script takes two client lines: USER, which is refused, and then QUIT. PASS must not be
    // sent in between.
    server.send("220 ready\r\n")
        .expect()
        .send("530 Please login with USER and PASS.\r\n")
        .expect()
        .send("221 bye\r\n")
        .close();
    ASSERT_TRUE(server.start());
    ConnectTestHost host;
    host.connector->ConnectSite(Side::Left, scriptedSite("s", server));
    // Gives the server up to two seconds to record the QUIT. The result is not used because the
    // next line checks the count.
    ConnectTestHost::waitUntil([&] { return countCommands(server, "QUIT") == 1; }, 2000);
    EXPECT_EQ(countCommands(server, "QUIT"), 1);
    EXPECT_FALSE(host.states[0].LoggedIn);
    // The 530 reply already tells the reason, so no second message is added.
    EXPECT_EQ(host.countLines("Unable to Connect"), 0);
}

TEST_F(SideConnectorTest, ProxyGetsTheUserWithTheRealHostAndPort)
{
    testsupport::ScriptedFtpServer proxy;
    scriptLogin(proxy).hold();
    ASSERT_TRUE(proxy.start());
    settings().proxy = true;
    settings().proxyHost = "127.0.0.1";
    settings().proxyPort = QString::number(proxy.port());
    ConnectTestHost host;
    // "far.example" need not resolve: the connection goes to the proxy, and the name is only
    // passed on in the USER line as user@host:port.
    host.connector->ConnectSite(Side::Left, {"far", "far.example", "2121", "tester", "secret", "3", ""});
    EXPECT_TRUE(host.states[0].LoggedIn);
    // Stops the test here if nothing arrived, because first() must not be called on an empty list.
    ASSERT_FALSE(proxy.commands().isEmpty());
    EXPECT_EQ(proxy.commands().first(), "USER tester@far.example:2121");
    EXPECT_EQ(host.states[0].SiteAddress, "127.0.0.1");  // the proxy is the peer
    EXPECT_EQ(host.clients[0]->Proxy, QString());        // data connections go direct
}

// The site manager hands a site over through TimerConnect: it starts in the site's own folder,
// and it is no reconnect, so nothing is resumed.
TEST_F(SideConnectorTest, SiteManagerHandOffConnectsOnTheNextTick)
{
    testsupport::PyftpdlibServer server;
    ASSERT_TRUE(server.start()) << server.errorString().toStdString();
    QDir(server.root()).mkpath("home");
    storeSite("x[y]", server.host(), server.port(), server.user(), server.password(), "3", "/home");
    ConnectTestHost host;
    // A running queue with an entry is what a reconnect would resume; queueRestarts staying 0
    // shows that the hand-off does not.
    host.states[1].QueueRunning = true;
    host.queued = 1;
    // The side must start in the stored "/home" and not in this folder, which a reconnect would
    // return to.
    host.currentDirs[1] = "/folder-of-another-site";
    host.runnerActive = true;  // never a connect (and a second runner) inside the running one
    host.connector->requestDeferredConnect(Side::Right, "x[y]");
    EXPECT_TRUE(host.reconnectTimer.isActive());
    // While the runner is active the request is put off and not dropped: no connect starts, and
    // the timer keeps running.
    ConnectTestHost::waitUntil([] { return false; }, 2300);
    EXPECT_EQ(host.countLines("Connecting to"), 0);
    EXPECT_TRUE(host.reconnectTimer.isActive());
    host.runnerActive = false;
    // Nothing is requested again; the timer still running picks the connect up once the runner has
    // stopped.
    ASSERT_TRUE(ConnectTestHost::waitUntil([&] { return host.states[1].LoggedIn; }, 5000));
    EXPECT_FALSE(host.reconnectTimer.isActive());
    EXPECT_EQ(host.captions[1], "x[y]");
    EXPECT_EQ(host.states[1].StartPath, "/home");
    EXPECT_FALSE(host.connector->ResumeAfterReconnect);
    EXPECT_EQ(host.queueRestarts, 0);
    EXPECT_FALSE(host.states[0].LoggedIn);
}

// A server that takes the connection and never greets costs an attempt, not the side.
TEST_F(SideConnectorTest, SilentServerEndsEachAttemptAfterTheTimeOut)
{
    testsupport::ScriptedFtpServer silent;
    silent.hold();
    ASSERT_TRUE(silent.start());
    settings().connectTimeout = 1;
    settings().retryCount = 1;
    // Without a pause two attempts of 1 s each take about 2 s; the bounds of 1800 and 5000 ms
    // leave tolerance on both sides.
    settings().retryDelay = 0;
    ConnectTestHost host;
    QElapsedTimer elapsed;
    elapsed.start();
    host.connector->ConnectSite(Side::Left, {"mute", "127.0.0.1", QString::number(silent.port()), "u", "p", "3", ""});
    EXPECT_GE(elapsed.elapsed(), 1800);
    EXPECT_LT(elapsed.elapsed(), 5000);
    EXPECT_EQ(host.countLines("Connecting to mute"), 2);
    // The text carries the connectTimeout value, so it changes with the setting above.
    EXPECT_EQ(host.countLines("Unable to Connect to mute, Error: No reply from the server within 1 s"), 2);
    EXPECT_FALSE(host.states[0].SideBusy);
    EXPECT_FALSE(host.clients[0]->Connected());
}

// Stored values that cannot be used are refused before the side is touched.
TEST_F(SideConnectorTest, BadStoredSitesAreRefusedWithAReason)
{
    storeSite("badport", "127.0.0.1", 21, "u", "p", "3");
    {
        platform::IniFile ini(settingsfile::path());
        // storeSite takes the port as a quint16 and cannot store such text, so the value is
        // overwritten here. It must be refused as a whole and not read as its leading 2.
        ini.writeString("badport", "Port", "2x1");
        // This site gets a section but no entry in "_Sites_"; connectStoredSite still finds it by
        // its name.
        ini.writeString("badpass", "IP", "127.0.0.1");
        ini.writeString("badpass", "Pass", "5AZZ");
        ini.save();
    }
    ConnectTestHost host;
    host.connector->connectStoredSite(Side::Left, "badport");
    host.connector->connectStoredSite(Side::Left, "badpass");
    // Handed over directly, so the check for a host also covers requests that do not come from the
    // settings file.
    host.connector->ConnectSite(Side::Left, {"nohost", "", "21", "u", "p", "3", ""});
    EXPECT_EQ(host.countLines("Unable to Connect to badport, Error: the port is not a number from 1 to 65535"), 1);
    EXPECT_EQ(host.countLines("Unable to Connect to badpass, Error: the stored password cannot be read"), 1);
    EXPECT_EQ(host.countLines("Unable to Connect to nohost, Error: no host given"), 1);
    EXPECT_EQ(host.countLines("Connecting to"), 0);
    // The message names the rule and does not repeat the stored value.
    EXPECT_EQ(host.countLines("2x1"), 0);
    EXPECT_FALSE(host.states[0].SideBusy);
}
