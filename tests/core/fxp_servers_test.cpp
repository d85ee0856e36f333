// Site-to-site transfers between two real servers on loopback: the exchange of FxpFileTransfer
// over bare control clients, both directions and both methods, byte for byte.
#include "core/queue/ClientFxpPeer.h"
#include "core/queue/FxpFileTransfer.h"
#include "engine/TFtpClient.h"
#include "tests/core/TransferTestFiles.h"
#include "tests/support/PyftpdlibServer.h"
#include "tests/support/VsftpdServer.h"

#include "platform/Wait.h"
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>

using testsupport::PyftpdlibServer;
using testsupport::VsftpdServer;
using transfertest::noise;
using transfertest::readFile;
using transfertest::writeFile;
using runner::FileOutcome;

namespace {

enum class Kind { Vsftpd, Pyftpdlib };

class Server {
public:
    explicit Server(Kind kind, VsftpdServer::Options vsftpdOptions = {}, PyftpdlibServer::Options pyftpdOptions = {})
        : kind_(kind)
    {
        if (kind == Kind::Vsftpd) {
            vsftpd_ = std::make_unique<VsftpdServer>(vsftpdOptions);
            vsftpd_->setAcceptTimeout(5);
        } else
            pyftpd_ = std::make_unique<PyftpdlibServer>(pyftpdOptions);
    }
    bool start() { return vsftpd_ ? vsftpd_->start() : pyftpd_->start(); }
    QString error() const { return vsftpd_ ? vsftpd_->errorString() : pyftpd_->errorString(); }
    QString loginDir() const { return vsftpd_ ? "pub" : "/"; }
    QString localDir() const { return vsftpd_ ? vsftpd_->writableDir() : pyftpd_->root(); }

    void login(TFtpClient& c) const
    {
        c.Host = "127.0.0.1";
        c.Port = vsftpd_ ? vsftpd_->port() : pyftpd_->port();
        c.UserID = vsftpd_ ? VsftpdServer::user() : PyftpdlibServer::user();
        c.Password = vsftpd_ ? VsftpdServer::password() : PyftpdlibServer::password();
        c.TimeOut = 10000;
        if (qEnvironmentVariableIsSet("TW_FXP_TRACE")) {
            c.ReportLevel = 1;
            const QString tag = vsftpd_ ? "vsftpd" : "pyftpdlib";
            c.OnStatus = [tag](TBlockSock*, const QString& s) {
                fprintf(stderr, "%s: %s\n", qPrintable(tag), qPrintable(s.trimmed()));
            };
        }
        c.Connect();
        c.ChangeDirectory(loginDir().toUtf8());
    }

private:
    Kind kind_;
    std::unique_ptr<VsftpdServer> vsftpd_;
    std::unique_ptr<PyftpdlibServer> pyftpd_;
};


// Shows what the waits read, when TW_FXP_TRACE is set.
class TracedPeer : public ClientFxpPeer {
public:
    using ClientFxpPeer::ClientFxpPeer;
    QByteArray readLine(int timeoutMs) override
    {
        const QByteArray line = ClientFxpPeer::readLine(timeoutMs);
        if (qEnvironmentVariableIsSet("TW_FXP_TRACE"))
            fprintf(stderr, "%s read: %s\n", side() == Side::Left ? "A" : "B", line.trimmed().constData());
        return line;
    }
};

struct Pair {
    Server a, b;
    TFtpClient clientA, clientB;
    std::unique_ptr<TracedPeer> peerA, peerB;
    QStringList console;

    Pair(Kind ka, Kind kb) : a(ka), b(kb) {}
    Pair(Server&& from, Server&& to) : a(std::move(from)), b(std::move(to)) {}

    void start()
    {
        ASSERT_TRUE(a.start()) << a.error().toStdString();
        ASSERT_TRUE(b.start()) << b.error().toStdString();
        a.login(clientA);
        b.login(clientB);
        peerA = std::make_unique<TracedPeer>(clientA, Side::Left);
        peerB = std::make_unique<TracedPeer>(clientB, Side::Right);
        peerA->readCurrentDir();
        peerB->readCurrentDir();
    }

    FileOutcome move(ClientFxpPeer& from, ClientFxpPeer& to, const QString& fromDir, const QString& toDir,
                     const QByteArray& name)
    {
        FxpFileTransfer::Host host;
        host.console = [this](const QString& t, TColor) { console << t; };
        host.stopRequested = [] { return false; };
        QElapsedTimer clock;
        clock.start();
        host.clockMs = [&clock] { return clock.elapsed(); };
        FxpFileTransfer transfer(from, to, host);
        transfer.destinationLineTimeoutMs = 10000;
        return transfer.run(fromDir.toUtf8() + name, toDir.toUtf8() + name, {}).outcome;
    }
};

}

TEST(FxpServers, FilesMoveByteIdenticalBothWaysAndBothMethods)
{
    // vsftpd writes its 150 only once the data connection stands and gives up on a passive
    // listener after 5 s here: a wrong command order would fail, not just be slow.
    const struct {
        Kind a, b;
        bool normalMethod;
    } cases[] = {
        {Kind::Vsftpd, Kind::Pyftpdlib, false},
        {Kind::Pyftpdlib, Kind::Vsftpd, true},
        {Kind::Vsftpd, Kind::Vsftpd, false},
        {Kind::Vsftpd, Kind::Vsftpd, true},
    };
    for (const auto& c : cases) {
        Pair p(c.a, c.b);
        p.start();
        if (HasFatalFailure())
            return;
        const QByteArray big = transfertest::noise(3 * 1024 * 1024 + 17, 7);
        writeFile(p.a.localDir() + "/big.bin", big);
        writeFile(p.a.localDir() + "/empty.bin", {});
        writeFile(p.a.localDir() + "/with blank.txt", "text with a blank in its name\r\n");
        p.peerA->setNormalFxp(c.normalMethod);
        p.peerB->setNormalFxp(c.normalMethod);
        for (const char* name : {"big.bin", "empty.bin", "with blank.txt"}) {
            EXPECT_EQ(p.move(*p.peerA, *p.peerB, p.peerA->currentDir(), p.peerB->currentDir(), name),
                      FileOutcome::Transferred)
                << name << " " << p.console.join("\n").toStdString();
            EXPECT_EQ(readFile(p.b.localDir() + "/" + name), readFile(p.a.localDir() + "/" + name)) << name;
        }
        // And back, under another name, so the copy that arrives is the one that went.
        QFile::rename(p.b.localDir() + "/big.bin", p.b.localDir() + "/back.bin");
        EXPECT_EQ(p.move(*p.peerB, *p.peerA, p.peerB->currentDir(), p.peerA->currentDir(), "back.bin"),
                  FileOutcome::Transferred)
            << p.console.join("\n").toStdString();
        EXPECT_EQ(readFile(p.a.localDir() + "/back.bin"), big);
    }
}

namespace {

// Files named by bytes, which need not be UTF-8: the path goes to the system as it stands.
void writeRaw(const QByteArray& path, const QByteArray& data)
{
    std::ofstream(path.toStdString(), std::ios::binary).write(data.constData(), data.size());
}

std::string readRaw(const QByteArray& path)
{
    std::ifstream in(path.toStdString(), std::ios::binary);
    return in ? std::string(std::istreambuf_iterator<char>(in), {}) : std::string("<missing>");
}

}

TEST(FxpServers, NameThatIsNotUtf8ArrivesUnderTheSameBytes)
{
    Pair p(Kind::Vsftpd, Kind::Vsftpd);
    p.start();
    if (HasFatalFailure())
        return;
    const QByteArray name("caf\xe9.txt");  // Latin-1: a re-encoded name would be "caf\xc3\xa9.txt"
    const QByteArray data = transfertest::noise(70000, 5);
    writeRaw(p.a.localDir().toUtf8() + "/" + name, data);
    EXPECT_EQ(p.move(*p.peerA, *p.peerB, p.peerA->currentDir(), p.peerB->currentDir(), name), FileOutcome::Transferred)
        << p.console.join("\n").toStdString();
    EXPECT_EQ(readRaw(p.b.localDir().toUtf8() + "/" + name), data.toStdString());
    EXPECT_EQ(readRaw(p.b.localDir().toUtf8() + "/caf\xc3\xa9.txt"), "<missing>");
}

TEST(FxpServers, MissingSourceFailsTheFileAndTheNextOneStillMoves)
{
    Pair p(Kind::Vsftpd, Kind::Pyftpdlib);
    p.start();
    if (HasFatalFailure())
        return;
    writeFile(p.a.localDir() + "/next.bin", transfertest::noise(100000, 3));
    // PASV on the destination: RETR goes first and is refused; the waiting STOR is aborted.
    p.peerA->setNormalFxp(true);
    EXPECT_EQ(p.move(*p.peerA, *p.peerB, p.peerA->currentDir(), p.peerB->currentDir(), "missing.bin"),
              FileOutcome::Failed);
    // STOR went out together with RETR, so the destination may hold an empty file: it is left
    // as it is, and the file is reported failed, not done.
    EXPECT_TRUE(p.console.contains("Transfer failed: missing.bin"));
    EXPECT_EQ(p.move(*p.peerA, *p.peerB, p.peerA->currentDir(), p.peerB->currentDir(), "next.bin"),
              FileOutcome::Transferred)
        << p.console.join("\n").toStdString();
    EXPECT_EQ(readFile(p.b.localDir() + "/next.bin"), readFile(p.a.localDir() + "/next.bin"));
}

// Stop in the middle of a site-to-site file, the way the stop button does it (the flag, then
// both waits cancelled). A server that honours the urgent ABOR drops the file at once; one
// that does not is named and waited for, and the file then counts as what it became.
TEST(FxpServers, StopEndsTheFileOnTheServersOrSaysWhoCarriesOn)
{
    constexpr int kRate = 200 * 1024;
    const struct Case {
        const char* name;
        Kind source;
        bool asyncAbor;
        qsizetype size;
        FileOutcome outcome;
        int namedServers;  // servers said to carry on
    } cases[] = {
        {"vsftpd async ABOR", Kind::Vsftpd, true, 2 * 1024 * 1024, FileOutcome::Stopped, 0},
        {"pyftpdlib", Kind::Pyftpdlib, false, 2 * 1024 * 1024, FileOutcome::Stopped, 0},
        {"vsftpd default", Kind::Vsftpd, false, 600 * 1024, FileOutcome::Transferred, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VsftpdServer::Options slowVsftpd;
        slowVsftpd.maxRate = kRate;
        slowVsftpd.asyncAbor = c.asyncAbor;
        PyftpdlibServer::Options slowPyftpd;
        slowPyftpd.downloadLimit = kRate;
        slowPyftpd.permitForeign = true;
        Pair p(Server(c.source, slowVsftpd, slowPyftpd), Server(Kind::Vsftpd));
        p.start();
        if (HasFatalFailure())
            return;
        const QByteArray data = noise(c.size, 13);
        writeFile(p.a.localDir() + "/big.bin", data);
        const QString target = p.b.localDir() + "/big.bin";

        bool stop = false;
        QElapsedTimer clock;
        clock.start();
        qint64 stoppedAt = 0;
        QTimer::singleShot(1000, [&] {
            stop = true;
            stoppedAt = clock.elapsed();
            p.clientA.Cancel();
            p.clientB.Cancel();
        });
        FxpFileTransfer::Host host;
        host.console = [&](const QString& t, TColor) { p.console << t; };
        host.stopRequested = [&] { return stop; };
        host.clockMs = [&] { return clock.elapsed(); };
        FxpFileTransfer transfer(*p.peerA, *p.peerB, host);
        transfer.destinationLineTimeoutMs = 10000;
        transfer.stopReplyBoundMs = 1000;
        const FileOutcome outcome =
            transfer.run(p.peerA->currentDir().toUtf8() + "big.bin", p.peerB->currentDir().toUtf8() + "big.bin", {})
                .outcome;
        const qint64 stopTook = clock.elapsed() - stoppedAt;
        const qint64 sizeAtEnd = QFileInfo(target).size();
        std::printf("[ %s ] stop took %lld ms; target %lld of %lld bytes\n", c.name, (long long)stopTook,
                    (long long)sizeAtEnd, (long long)c.size);
        const QString log = p.console.join("\n");
        EXPECT_EQ(outcome, c.outcome) << log.toStdString();
        EXPECT_EQ(p.console.filter(" did not stop: big.bin goes on arriving").size(), c.namedServers)
            << log.toStdString();
        if (c.outcome == FileOutcome::Stopped) {
            EXPECT_LT(stopTook, 2000) << log.toStdString();
            EXPECT_LT(sizeAtEnd, c.size);
            EXPECT_EQ(p.console.filter("Transfer aborted: big.bin").size(), 1) << log.toStdString();
            QElapsedTimer settle;
            settle.start();
            while (settle.elapsed() < 1500)
                platform::pumpWait(50);
            EXPECT_EQ(QFileInfo(target).size(), sizeAtEnd) << "the target stopped growing";
        } else {
            EXPECT_EQ(readFile(target), data) << "the file went on to its end";
        }
        // Both sessions are usable afterwards: each next command reads its own reply.
        EXPECT_EQ(p.peerA->sendCommand("NOOP").left(3), "200") << log.toStdString();
        EXPECT_EQ(p.peerB->sendCommand("NOOP").left(3), "200") << log.toStdString();
    }
}
