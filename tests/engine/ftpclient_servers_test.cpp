// TFtpClient against real servers: Debian's vsftpd and pyftpdlib, each started by the test.
#include "engine/Exceptions.h"
#include "engine/TFtpClient.h"
#include "platform/Wait.h"
#include "tests/support/MessageOf.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/PyftpdlibServer.h"
#include "tests/support/VsftpdServer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

using testsupport::PyftpdlibServer;
using testsupport::VsftpdServer;
using testsupport::messageOf;

namespace {

enum class Kind { Vsftpd, Pyftpdlib };

// Zero in maxRate or maxClients is the default for tests that set no limit. Tests fill this with
// designated initialisers, which C++ requires in declaration order, so reordering the fields
// breaks those calls.
struct ServerOptions {
    int idleSeconds = 300;
    int maxRate = 0;
    int maxClients = 0;
};

// One real server of either kind, with what a test needs to know about it.
class RealServer {
public:
    // Creates just one of the two server objects. The methods below test vsftpd_ for null to tell
    // which one exists, so that pointer must stay empty for Pyftpdlib.
    RealServer(Kind kind, ServerOptions o = {}) : kind_(kind)
    {
        // Both Options structs are filled by position and their orders differ: here the rate comes
        // before the client limit, while the pyftpdlib one takes the client limit first and then
        // the rate twice.
        if (kind == Kind::Vsftpd)
            vsftpd_ = std::make_unique<VsftpdServer>(VsftpdServer::Options{o.idleSeconds, o.maxRate, o.maxClients, {}});
        else
            pyftpd_ = std::make_unique<PyftpdlibServer>(
                PyftpdlibServer::Options{o.idleSeconds, o.maxClients, o.maxRate, o.maxRate, false});
    }
    bool start() { return vsftpd_ ? vsftpd_->start() : pyftpd_->start(); }
    QString error() const { return vsftpd_ ? vsftpd_->errorString() : pyftpd_->errorString(); }
    void stop() { vsftpd_ ? vsftpd_->stop() : pyftpd_->stop(); }
    quint16 port() const { return vsftpd_ ? vsftpd_->port() : pyftpd_->port(); }
    QString user() const { return vsftpd_ ? VsftpdServer::user() : PyftpdlibServer::user(); }
    QString password() const { return vsftpd_ ? VsftpdServer::password() : PyftpdlibServer::password(); }
    // "pub" is relative to the login directory and "/" is absolute, so login() must send it once,
    // right after connecting.
    QByteArray remoteDir() const { return vsftpd_ ? "pub" : "/"; }                           // writable, on the server
    QString localDir() const { return vsftpd_ ? vsftpd_->writableDir() : pyftpd_->root(); }  // the same on disk
    Kind kind() const { return kind_; }

    // Connects and moves to the writable folder, so later relative names match files under
    // localDir(). A refusal at either step raises out of here. Handlers attached beforehand would
    // see the connect and the directory change too, which is why the tests that check exact event
    // lists attach their Recorder afterwards.
    void login(TFtpClient& c) const
    {
        c.Host = "127.0.0.1";
        c.Port = port();
        c.UserID = user();
        c.Password = password();
        c.TimeOut = 10000;
        c.Connect();
        c.ChangeDirectory(remoteDir());
    }

private:
    Kind kind_;
    std::unique_ptr<VsftpdServer> vsftpd_;
    std::unique_ptr<PyftpdlibServer> pyftpd_;
};

// Builds repeatable pseudo-random bytes with a xorshift generator: the same size gives the same
// content on each run. A size of 0 gives an empty array.
QByteArray testData(qsizetype size)
{
    QByteArray data(size, Qt::Uninitialized);
    // The seed must not be zero, because xorshift maps zero to zero and the data would then be
    // constant.
    quint32 x = 2463534242u;
    for (qsizetype i = 0; i < size; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        data[i] = char(x);
    }
    // Puts carriage returns, line feeds and a NUL at the very start, the bytes that a text-mode
    // conversion or C string handling would change. The array also holds the literal's own
    // terminator, so the loop stops at 7, and a size of 1 receives just the first "\r".
    const char special[] = "\r\n\0\r\r\n\n";
    for (qsizetype i = 0; i < size && i < 7; ++i)
        data[i] = special[i];
    return data;
}

// A file that cannot be opened yields "(missing)" instead of an empty array, so the zero-byte
// transfer cannot pass when no file was written.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

// ASSERT_TRUE returns from this helper only: the test is marked failed but its body goes on. The
// file is flushed and closed when f leaves scope, so a server or client can read it as soon as
// this returns.
void writeFile(const QString& path, const QByteArray& data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
}

// Collects the client's events in the order they arrive, so that tests can compare whole
// sequences. attach() replaces handlers of the same names, and the lambdas keep a pointer to this
// Recorder, which must therefore stay where it is.
struct Recorder {
    std::vector<int> success, failure, unsupported;
    int disconnects = 0;
    void attach(TFtpClient& c)
    {
        c.OnSuccess = [this](TCmdType t) { success.push_back(t); };
        c.OnFailure = [this](bool& handled, TCmdType t) {
            failure.push_back(t);
            // Marks the failure as dealt with, so that a refused command returns to the test
            // instead of raising. Tests that expect an exception for a refusal must not attach a
            // Recorder.
            handled = true;
        };
        c.OnUnSupportedFunction = [this](TCmdType t) { unsupported.push_back(t); };
        c.OnDisconnect = [this](TBlockSock*) { ++disconnects; };
    }
};

// The abort button, a moment from now: drop the transfer, then tell the server.
void pressAbortSoon(TFtpClient& c)
{
    // The timer fires only while something pumps events, which here is the wait inside the
    // blocking transfer. It has to be armed before the transfer starts, and the client must
    // outlive it.
    QTimer::singleShot(300, [&c] {
        c.Abort();
        try {
            // Runs nested inside the wait of the transfer being aborted. An exception must not
            // leave a timer callback and pass through Qt's event loop, so it is turned into a test
            // failure here.
            c.SendCommand("ABOR");
        } catch (const EngineException& e) {
            ADD_FAILURE() << e.what();
        }
    });
}

// The parameter is the server kind, so each TEST_P below runs once against vsftpd and once against
// pyftpdlib.
class RealServers : public ::testing::TestWithParam<Kind> {};

// GoogleTest appends this to the test name. Names must be unique and made of letters, digits or
// underscores.
std::string kindName(const ::testing::TestParamInfo<Kind>& info)
{
    return info.param == Kind::Vsftpd ? "vsftpd" : "pyftpdlib";
}

}

TEST_P(RealServers, LoginsGoodAnonymousAndWrong)
{
    RealServer server(GetParam());
    ASSERT_TRUE(server.start()) << server.error().toStdString();
    TFtpClient good;
    int connects = 0;
    // Set before login() because the event belongs to the connect itself.
    good.OnConnect = [&](TBlockSock*) { ++connects; };
    server.login(good);
    EXPECT_EQ(connects, 1);
    EXPECT_TRUE(good.Connected());
    good.Disconnect();
    EXPECT_FALSE(good.Connected());

    TFtpClient anonymous;
    anonymous.Host = "127.0.0.1";
    anonymous.Port = server.port();
    anonymous.UserID = "anonymous";
    anonymous.Password = "guest@example.com";
    anonymous.Connect();
    EXPECT_TRUE(anonymous.Connected());

    TFtpClient wrong;
    wrong.Host = "127.0.0.1";
    wrong.Port = server.port();
    wrong.UserID = server.kind() == Kind::Vsftpd ? "nobody" : "tester";
    wrong.Password = "wrong";
    int failed = 0;
    wrong.OnConnectionFailed = [&](TBlockSock*) { ++failed; };
    std::string message = messageOf([&] { wrong.Connect(); });
    // Compares the code and the space after it, since the text differs between servers. A message
    // starting with "530-" would not match.
    EXPECT_EQ(message.substr(0, 4), "530 ");
    EXPECT_EQ(failed, 1);
    // "530 Authentication failed." (pyftpdlib) keeps the connection; vsftpd's refusal closes it.
    EXPECT_EQ(wrong.Connected(), server.kind() == Kind::Pyftpdlib);
}

TEST_P(RealServers, A421GreetingAndAnIdle421Drop)
{
    // One client slot and a one-second idle limit serve both halves of the test: the first client
    // fills the slot so that the second is turned away, then stays silent until the server drops
    // it.
    RealServer server(GetParam(), {.idleSeconds = 1, .maxClients = 1});
    ASSERT_TRUE(server.start()) << server.error().toStdString();
    TFtpClient first;
    // The launcher's readiness probe may still count as a client for a moment.
    QDeadlineTimer deadline(5000);
    std::string lastError;
    // Retries login() for up to 5 seconds. The last error is kept so that the assertion after the
    // loop can say why no attempt succeeded.
    while (!first.Connected() && !deadline.hasExpired()) {
        try {
            server.login(first);
        } catch (const EngineException& e) {  // a 421, or under load a refused connection
            lastError = e.what();
            // A real pause: a single wait ends early at the refused connection's own events.
            testsupport::pumpUntil([] { return false; }, 100);
        }
    }
    ASSERT_TRUE(first.Connected()) << lastError;
    TFtpClient second;
    second.Host = "127.0.0.1";
    second.Port = server.port();
    second.UserID = server.user();
    second.Password = server.password();
    int connects = 0;
    second.OnConnect = [&](TBlockSock*) { ++connects; };
    EXPECT_EQ(messageOf([&] { second.Connect(); }).substr(0, 4), "421 ");
    // A 421 greeting must not count as a connect, although the TCP connection was accepted.
    EXPECT_EQ(connects, 0);
    EXPECT_FALSE(second.Connected());

    Recorder r;
    r.attach(first);
    QElapsedTimer t;
    t.start();
    // Only pumps events and sends nothing: a command would restart the server's idle clock and the
    // drop would not come. The loop leaves as soon as the client notices the closed connection.
    while (first.Connected() && t.elapsed() < 5000)
        platform::pumpWait(50);
    EXPECT_FALSE(first.Connected());
    EXPECT_EQ(r.disconnects, 1);
    // After the drop a command is refused locally with this message instead of waiting for a
    // reply.
    EXPECT_EQ(messageOf([&] { first.SendCommand("NOOP"); }), "Not Connected");
}

TEST_P(RealServers, SingleLineCommandsWithTheirKindsAndEvents)
{
    RealServer server(GetParam());
    ASSERT_TRUE(server.start()) << server.error().toStdString();
    TFtpClient c;
    server.login(c);
    writeFile(server.localDir() + "/old.txt", "x");
    Recorder r;
    // Attached after login(), so the expected lists below start with MakeDirectory and hold no
    // entry from the login.
    r.attach(c);

    c.MakeDirectory("made");
    c.ChangeDirectory("made");
    QByteArray pwd = c.CurrentDirectory();
    // Only the end is compared because the start depends on the server: login() enters "pub" on
    // one and "/" on the other.
    EXPECT_TRUE(pwd.endsWith("/made")) << pwd.constData();
    c.ChangeDirectory("..");
    // The refused change leaves the current folder as it was, so the relative names that follow
    // still resolve.
    c.ChangeDirectory("no-such-folder");
    c.RemoveDirectory("made");
    c.RenameFile("old.txt", "new.txt");
    c.DeleteFile("new.txt");
    c.SendCommand("SYST");
    c.TransferType(ttBinary);
    c.TransferType(ttAscii);
    c.SendCommand("NOOP");
    c.SendCommand("XYZZY");
    // Eleven successes from thirteen calls. The rename counts once, and SYST, both TransferType
    // calls and NOOP are all reported as ctCommand. The unknown XYZZY gives a failure and also an
    // unsupported event, while the missing folder gives a failure only.
    EXPECT_EQ(r.success,
              (std::vector<int>{ctMakeDirectory, ctChangeDirectory, ctCurrentDirectory, ctChangeDirectory,
                                ctRemoveDirectory, ctRename, ctDelete, ctCommand, ctCommand, ctCommand, ctCommand}));
    EXPECT_EQ(r.failure, (std::vector<int>{ctChangeDirectory, ctCommand}));
    EXPECT_EQ(r.unsupported, std::vector<int>{ctCommand});
    EXPECT_FALSE(QFile::exists(server.localDir() + "/made"));
    EXPECT_FALSE(QFile::exists(server.localDir() + "/new.txt"));
}

TEST_P(RealServers, MultiLineRepliesAreConsumedWhole)
{
    RealServer server(GetParam());
    ASSERT_TRUE(server.start()) << server.error().toStdString();
    TFtpClient c;
    server.login(c);
    int lines = 0;
    // OnStatus is the only view of single reply lines here, so reporting has to be switched on.
    c.ReportLevel = 1;
    c.OnStatus = [&](TBlockSock*, const QString&) { ++lines; };
    for (const char* command : {"FEAT", "HELP"}) {
        // The NOOP and PWD of the previous round were counted as well, so the count restarts for
        // each command.
        lines = 0;
        c.SendCommand(command);
        // Sent commands are reported too, as the REST check in ResumeOfAPartialDownload shows, so
        // the limit leaves room for that extra entry.
        EXPECT_GT(lines, 3) << command;
        c.SendCommand("NOOP");
        // If the client stopped before the last line of the long reply, a leftover line would be
        // taken as the answer to NOOP and the number would not be 200. PWD then checks with a
        // different code, 257.
        EXPECT_EQ(c.ReplyNumber, 200) << "after " << command << ": " << c.LastReply.constData();
        c.SendCommand("PWD");
        EXPECT_EQ(c.ReplyNumber, 257) << "after " << command;
    }
}

TEST_P(RealServers, ListingsEmptyAndLargerThanTheReceiveBuffer)
{
    RealServer server(GetParam());
    ASSERT_TRUE(server.start()) << server.error().toStdString();
    QDir(server.localDir()).mkdir("empty");
    QDir(server.localDir()).mkdir("many");
    QStringList names;
    for (int i = 0; i < 400; ++i) {
        // Each name has 37 characters, so 400 of them make 14800 bytes. The other listing columns
        // carry the total past the 16383 checked below.
        names << QStringLiteral("file-with-a-rather-long-name-%1.dat").arg(i, 4, 10, QChar('0'));
        writeFile(server.localDir() + "/many/" + names.back(), "abc");
    }
    TFtpClient c;
    server.login(c);
    Recorder r;
    r.attach(c);
    QByteArrayList items;
    c.OnListItem = [&](const QByteArray& line) { items << line; };
    c.ChangeDirectory("empty");
    c.ListDirectory(" -al");
    // With "-al" a server may list "." and "..", so the test does not ask for zero lines, only for
    // none of the files from "many".
    for (const QByteArray& line : items)
        EXPECT_FALSE(line.endsWith(".dat")) << line.constData();
    // The handler keeps appending, so the first listing has to be cleared before the second.
    items.clear();
    c.ChangeDirectory("../many");
    c.ListDirectory("");
    int found = 0;
    qsizetype bytes = 0;
    for (const QByteArray& line : items) {
        bytes += line.size();
        EXPECT_FALSE(line.endsWith('\n'));
        // Takes the text after the last space, which works because the generated names contain
        // none. Without a space lastIndexOf gives -1 and the whole line is compared.
        if (names.contains(QString::fromLatin1(line.mid(line.lastIndexOf(' ') + 1))))
            ++found;
    }
    EXPECT_EQ(found, 400);
    EXPECT_GT(bytes, 16383);
    // The directory changes are in the success list as well, so only the ctList entries are
    // counted.
    EXPECT_EQ(std::count(r.success.begin(), r.success.end(), int(ctList)), 2);
    c.SendCommand("NOOP");
    EXPECT_EQ(c.ReplyNumber, 200);
}

TEST_P(RealServers, TransfersAreByteExactInBothModes)
{
    RealServer server(GetParam());
    ASSERT_TRUE(server.start()) << server.error().toStdString();
    TFtpClient c;
    server.login(c);
    // Needed for byte-exact results: in ASCII mode line ends may be converted, and testData()
    // starts with several of them.
    c.TransferType(ttBinary);
    QTemporaryDir local;
    Recorder r;
    r.attach(c);
    for (bool passive : {true, false}) {
        // The sizes cover empty, a single byte, 16383 and one more than that, three such blocks
        // plus one byte (49150), and several megabytes.
        for (qsizetype size : {0, 1, 16383, 16384, 3 * 16383 + 1, 3 * 1024 * 1024 + 5}) {
            QByteArray data = testData(size);
            QString up = local.filePath("up.bin");
            writeFile(up, data);
            // The mode is part of the name, as in "p16383.bin" and "a16383.bin", so a file left by
            // the passive round cannot satisfy the active one.
            QByteArray name = QByteArray(passive ? "p" : "a") + QByteArray::number(size) + ".bin";
            // Cleared so that the last entry belongs to this transfer and not to an earlier one.
            r.success.clear();
            c.UploadFile(up, name, "127.0.0.1", passive);
            EXPECT_EQ(r.success.back(), ctUpload) << size;
            EXPECT_EQ(c.BytesTotal, size);
            // Comparing inside EXPECT_TRUE keeps a mismatch from printing megabytes of binary
            // data.
            EXPECT_TRUE(readFile(server.localDir() + "/" + name) == data) << "upload " << size << " passive " << passive;

            QString down = local.filePath("down-" + QString::fromLatin1(name));
            r.success.clear();
            c.DownloadFile(name, down, "127.0.0.1", passive, false);
            EXPECT_EQ(r.success.back(), ctDownload) << size;
            EXPECT_EQ(c.BytesTotal, size);
            EXPECT_TRUE(readFile(down) == data) << "download " << size << " passive " << passive;
        }
    }
    EXPECT_TRUE(r.failure.empty());
    c.SendCommand("NOOP");
    EXPECT_EQ(c.ReplyNumber, 200);
}

TEST_P(RealServers, ResumeOfAPartialDownload)
{
    RealServer server(GetParam());
    ASSERT_TRUE(server.start()) << server.error().toStdString();
    QByteArray data = testData(200000);
    writeFile(server.localDir() + "/whole.bin", data);
    TFtpClient c;
    server.login(c);
    // The restart offset is the local file's byte count, which matches the server's position only
    // when nothing is converted.
    c.TransferType(ttBinary);
    QTemporaryDir local;
    QString part = local.filePath("whole.bin");
    QStringList status;
    c.ReportLevel = 1;
    c.OnStatus = [&](TBlockSock*, const QString& s) { status << s; };

    // A true prefix of 1000 bytes: the client must ask for "REST 1000" and add the remaining
    // 199000 bytes after it.
    writeFile(part, data.left(1000));
    c.DownloadFile("whole.bin", part, "127.0.0.1", true, true);
    EXPECT_TRUE(readFile(part) == data);
    EXPECT_TRUE(status.contains("REST 1000"));

    // Active mode does not resume: the file is written from the start.
    status.clear();
    // Junk instead of a true prefix: if the client kept these bytes and appended, the comparison
    // with data would fail.
    writeFile(part, QByteArray(1000, 'j'));
    c.DownloadFile("whole.bin", part, "127.0.0.1", false, true);
    EXPECT_TRUE(readFile(part) == data);
    for (const QString& s : status)
        EXPECT_FALSE(s.startsWith("REST")) << s.toStdString();
}

TEST_P(RealServers, HandledFailuresReturnInBoundedTime)
{
    RealServer server(GetParam());
    bool readOnlyFolder = server.kind() == Kind::Pyftpdlib;  // vsftpd runs as root here: no folder is read-only
    if (readOnlyFolder)
        QDir(server.localDir()).mkdir("readonly");
    ASSERT_TRUE(server.start()) << server.error().toStdString();
    TFtpClient c;
    server.login(c);
    Recorder r;
    r.attach(c);
    QTemporaryDir local;
    QString up = local.filePath("up.bin");
    writeFile(up, "data");
    for (bool passive : {true, false}) {
        r.failure.clear();
        r.success.clear();
        QElapsedTimer t;
        t.start();
        c.DownloadFile("missing.bin", local.filePath("missing.bin"), "127.0.0.1", passive, false);
        c.UploadFile(up, "no-such-folder/up.bin", "127.0.0.1", passive);
        // login() sets TimeOut to 10000, so a call that ended by its timeout instead of by the
        // server's refusal would miss this limit.
        EXPECT_LT(t.elapsed(), 5000) << "passive " << passive;
        EXPECT_EQ(r.failure, (std::vector<int>{ctDownload, ctUpload})) << "passive " << passive;
        EXPECT_FALSE(QFile::exists(local.filePath("missing.bin"))) << "no file for a refused download";
        if (readOnlyFolder) {
            r.failure.clear();
            c.UploadFile(up, "readonly/up.bin", "127.0.0.1", passive);
            EXPECT_EQ(r.failure, std::vector<int>{ctUpload});
            EXPECT_FALSE(QFile::exists(server.localDir() + "/readonly/up.bin"));
        }
        // A reply left unread by the refused transfers would turn up here in place of the 200.
        c.SendCommand("NOOP");
        EXPECT_EQ(c.ReplyNumber, 200);
    }
}

TEST_P(RealServers, AbortOfAThrottledDownloadKeepsTheRepliesInStep)
{
    // At 200 KiB a second the 4 MiB file needs about 20 seconds, so the abort after 300 ms lands
    // in mid-transfer and the 5-second limit cannot be met by simply finishing.
    RealServer server(GetParam(), {.maxRate = 200 * 1024});
    ASSERT_TRUE(server.start()) << server.error().toStdString();
    QByteArray data = testData(4 * 1024 * 1024);
    writeFile(server.localDir() + "/slow.bin", data);
    writeFile(server.localDir() + "/small.bin", "small");
    TFtpClient c;
    server.login(c);
    c.TransferType(ttBinary);
    QTemporaryDir local;
    for (bool passive : {true, false}) {
        pressAbortSoon(c);
        QElapsedTimer t;
        t.start();
        EXPECT_THROW(c.DownloadFile("slow.bin", local.filePath("slow.bin"), "127.0.0.1", passive, false), EAbortError);
        EXPECT_LT(t.elapsed(), 5000);
        qint64 got = QFileInfo(local.filePath("slow.bin")).size();
        EXPECT_LT(got, data.size());
        // An aborted transfer and the ABOR can each bring a reply. If one stayed unread, NOOP
        // would receive it, so NOOP and PWD with their different codes show whether commands and
        // replies still pair up.
        c.SendCommand("NOOP");
        EXPECT_EQ(c.ReplyNumber, 200) << c.LastReply.constData();
        c.SendCommand("PWD");
        EXPECT_EQ(c.ReplyNumber, 257) << c.LastReply.constData();
        // A complete small download shows that a new data connection can be opened after the
        // abort.
        c.DownloadFile("small.bin", local.filePath("small.bin"), "127.0.0.1", passive, false);
        EXPECT_EQ(readFile(local.filePath("small.bin")), "small");

        // The same for an upload.
        QString up = local.filePath("up.bin");
        writeFile(up, data);
        pressAbortSoon(c);
        // The clock still holds the download's time, so it restarts to measure the upload alone.
        t.restart();
        EXPECT_THROW(c.UploadFile(up, "up.bin", "127.0.0.1", passive), EAbortError);
        EXPECT_LT(t.elapsed(), 5000);
        c.SendCommand("NOOP");
        EXPECT_EQ(c.ReplyNumber, 200) << "after the upload abort: " << c.LastReply.constData();
        c.SendCommand("PWD");
        EXPECT_EQ(c.ReplyNumber, 257) << c.LastReply.constData();
    }
}

TEST_P(RealServers, ALostServerEndsATransferInBoundedTime)
{
    // At 100 KiB a second the 2 MiB take about 20 seconds, so the server is stopped long before
    // the download could finish.
    RealServer server(GetParam(), {.maxRate = 100 * 1024});
    ASSERT_TRUE(server.start()) << server.error().toStdString();
    writeFile(server.localDir() + "/slow.bin", testData(2 * 1024 * 1024));
    TFtpClient c;
    server.login(c);
    c.TransferType(ttBinary);
    Recorder r;
    r.attach(c);
    QTemporaryDir local;
    QTimer::singleShot(300, [&] { server.stop(); });
    QElapsedTimer t;
    t.start();
    // Returning and raising are both accepted, since the Recorder may have marked a failure as
    // handled. What matters is the elapsed time and that no ctDownload success was recorded.
    try {
        c.DownloadFile("slow.bin", local.filePath("slow.bin"), "127.0.0.1", true, false);
    } catch (const EngineException&) {
    }
    // Lower than the 10000 in TimeOut, so the lost connection itself has to end the wait.
    EXPECT_LT(t.elapsed(), 8000);
    EXPECT_TRUE(std::find(r.success.begin(), r.success.end(), int(ctDownload)) == r.success.end())
        << "a cut download is no success";
}

INSTANTIATE_TEST_SUITE_P(Servers, RealServers, ::testing::Values(Kind::Vsftpd, Kind::Pyftpdlib), kindName);
