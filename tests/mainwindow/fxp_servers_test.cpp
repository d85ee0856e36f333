// Site-to-site transfers between two real servers on loopback: the exchange of FxpFileTransfer
// over bare control clients, both directions and both methods, byte for byte.
#include "engine/TFtpClient.h"
#include "mainwindow/ClientFxpPeer.h"
#include "mainwindow/FxpFileTransfer.h"
#include "tests/support/PyftpdlibServer.h"
#include "tests/support/VsftpdServer.h"
#include "tests/mainwindow/TransferTestFiles.h"

#include <QElapsedTimer>
#include <QFile>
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
    explicit Server(Kind kind) : kind_(kind)
    {
        if (kind == Kind::Vsftpd)
            {
            vsftpd_ = std::make_unique<VsftpdServer>();
            vsftpd_->setAcceptTimeout(5);
        }
        else
            pyftpd_ = std::make_unique<PyftpdlibServer>();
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
            c.OnStatus = [tag](TBlockSock*, const QString& s) { fprintf(stderr, "%s: %s\n", qPrintable(tag), qPrintable(s.trimmed())); };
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
            fprintf(stderr, "%s read: %s\n", isLeft() ? "A" : "B", line.trimmed().constData());
        return line;
    }
};

struct Pair {
    Server a, b;
    TFtpClient clientA, clientB;
    std::unique_ptr<TracedPeer> peerA, peerB;
    QStringList console;

    Pair(Kind ka, Kind kb) : a(ka), b(kb) {}

    void start()
    {
        ASSERT_TRUE(a.start()) << a.error().toStdString();
        ASSERT_TRUE(b.start()) << b.error().toStdString();
        a.login(clientA);
        b.login(clientB);
        peerA = std::make_unique<TracedPeer>(clientA, true);
        peerB = std::make_unique<TracedPeer>(clientB, false);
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
    const struct { Kind a, b; bool normalMethod; } cases[] = {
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
            EXPECT_EQ(p.move(*p.peerA, *p.peerB, p.peerA->currentDir(), p.peerB->currentDir(), name), FileOutcome::Transferred)
                << name << " " << p.console.join("\n").toStdString();
            EXPECT_EQ(readFile(p.b.localDir() + "/" + name), readFile(p.a.localDir() + "/" + name)) << name;
        }
        // And back, under another name, so the copy that arrives is the one that went.
        QFile::rename(p.b.localDir() + "/big.bin", p.b.localDir() + "/back.bin");
        EXPECT_EQ(p.move(*p.peerB, *p.peerA, p.peerB->currentDir(), p.peerA->currentDir(), "back.bin"), FileOutcome::Transferred)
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
    EXPECT_EQ(p.move(*p.peerA, *p.peerB, p.peerA->currentDir(), p.peerB->currentDir(), "missing.bin"), FileOutcome::Failed);
    // STOR went out together with RETR, so the destination may hold an empty file: it is left
    // as it is, and the file is reported failed, not done.
    EXPECT_TRUE(p.console.contains("Transfer failed: missing.bin"));
    EXPECT_EQ(p.move(*p.peerA, *p.peerB, p.peerA->currentDir(), p.peerB->currentDir(), "next.bin"), FileOutcome::Transferred)
        << p.console.join("\n").toStdString();
    EXPECT_EQ(readFile(p.b.localDir() + "/next.bin"), readFile(p.a.localDir() + "/next.bin"));
}
