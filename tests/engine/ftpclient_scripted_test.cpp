// TFtpClient against a scripted server: the replies real servers do not send on cue.
#include "engine/Exceptions.h"
#include "engine/TFTPDirectoryList.h"
#include "engine/TFtpClient.h"
#include "platform/Wait.h"
#include "tests/support/MessageOf.h"
#include "tests/support/ScriptedFtpServer.h"
#include "tests/support/ScriptedLogin.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <arpa/inet.h>
#include <atomic>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using testsupport::ScriptedFtpServer;
using testsupport::aimAtScripted;
using testsupport::messageOf;

namespace {

// Records what a client reports.
struct Events {
    // QStringList keeps one entry per status report, so contains() matches a whole line exactly,
    // while a search for part of a line needs join() first.
    QStringList status;
    std::vector<int> success, failure, unsupported;
    int connects = 0, connectionFailed = 0, disconnects = 0;
    // Handed back to the client as the answer to each failure. With true the failing call returns
    // normally; with false it raises the server's reply text.
    bool handle = true;

    // The handlers capture this, so the Events object must stay where it is for as long as the
    // client can call them.
    void attach(TFtpClient& c)
    {
        c.ReportLevel = 2;
        c.OnStatus = [this](TBlockSock*, const QString& s) { status << s; };
        c.OnSuccess = [this](TCmdType t) { success.push_back(t); };
        // The failure is recorded before the answer is given, so failures that end in an exception
        // are in the list too.
        c.OnFailure = [this](bool& handled, TCmdType t) {
            failure.push_back(t);
            handled = handle;
        };
        c.OnUnSupportedFunction = [this](TCmdType t) { unsupported.push_back(t); };
        c.OnConnect = [this](TBlockSock*) { ++connects; };
        c.OnConnectionFailed = [this](TBlockSock*) { ++connectionFailed; };
        c.OnDisconnect = [this](TBlockSock*) { ++disconnects; };
    }
};

// A client with its recorder, logged in to the scripted server.
struct Session {
    TFtpClient c;
    Events e;
    // Connecting in the constructor means the server must already be started. The recorder is
    // attached before Connect, so events of the login itself are recorded as well.
    explicit Session(const ScriptedFtpServer& s)
    {
        e.attach(c);
        aimAtScripted(c, s);
        c.Connect();
    }
};

void writeFile(const QString& path, const QByteArray& data)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(data);
}

// A server that logs "u" in at once and then answers each command with the next reply.
ScriptedFtpServer& loggedIn(ScriptedFtpServer& s)
{
    // 230 straight after USER means that no PASS follows. So commands() holds "USER u" at index 0
    // and the test's own first command at index 1. The server is returned so that a test can chain
    // its script onto the login.
    return s.send("220 ready\r\n").expect().send("230 in\r\n");
}

}

TEST(FtpClientLogin, MultiLineGreetingsAreReadToTheirEnd)
{
    // A reply opened by "220-" ends only at a line with the same code and a space. In the second
    // greeting neither the line without a code nor "230 not the end either" may end it. In the
    // third, 120 is only preliminary, and the client has to wait for the 220 before it sends USER.
    const std::pair<const char*, QByteArray> greetings[] = {
        {"three lines", "220-first\r\n second\r\n220 third\r\n"},
        {"RFC text lines", "220-Welcome\r\nThis banner line has no code\r\n230 not the end either\r\n220 ready\r\n"},
        {"120 first", "120 wait a moment\r\n220 ready now\r\n"},
    };
    for (const auto& [name, greeting] : greetings) {
        ScriptedFtpServer s;
        s.send(greeting).expect().send("331 pw\r\n").expect().send("230 in\r\n");
        ASSERT_TRUE(s.start());
        TFtpClient c;
        Events e;
        e.attach(c);
        aimAtScripted(c, s);
        c.Connect();
        EXPECT_EQ(e.connects, 1) << name;
        EXPECT_TRUE(c.Connected());
        EXPECT_EQ(s.commands(), (QList<QByteArray>{"USER u", "PASS p"})) << name;
        // This wants an entry that is exactly "PASS ", with nothing behind it. The next check
        // joins all entries, so it would also find the password inside a longer line.
        EXPECT_TRUE(e.status.contains("PASS ")) << "the password is never shown";
        EXPECT_FALSE(e.status.join("|").contains("PASS p"));
        // Splitting at "\n" leaves the "\r" on each piece, so adding "\n" gives back the line as
        // it was sent. The empty piece after the last line end is skipped.
        for (const QByteArray& line : greeting.split('\n')) {
            if (!line.isEmpty()) {
                EXPECT_TRUE(e.status.contains(QString::fromLatin1(line + "\n"))) << name << line.constData();
            }
        }
    }
}

struct LoginCase {
    const char* name;
    QByteArray greeting;
    QByteArray userReply;
    QByteArray passReply;  // empty: no PASS expected
    bool loggedIn;
    // Kept apart from loggedIn because a refused login does not always close the connection.
    bool staysConnected;
    const char* error;  // expected message when not logged in
};

TEST(FtpClientLogin, ReplyMatrix)
{
    // The rows sit on both sides of the limits: 400 after USER still counts as logged in while 401
    // does not, and two 530 replies that differ only in their text leave the connection open or
    // closed.
    const LoginCase cases[] = {
        {"USER 230 skips PASS", "220 hi\r\n", "230 ok\r\n", "", true, true, ""},
        {"USER 400 counts as logged in", "220 hi\r\n", "400 odd\r\n", "", true, true, ""},
        {"USER 401 fails", "220 hi\r\n", "401 no\r\n", "", false, false, "401 no\r\n"},
        {"530 a... keeps the connection", "220 hi\r\n", "331 pw\r\n", "530 Authentication failed.\r\n", false, true,
         "530 Authentication failed.\r\n"},
        {"530 other closes", "220 hi\r\n", "331 pw\r\n", "530 Login incorrect.\r\n", false, false,
         "530 Login incorrect.\r\n"},
    };
    for (const LoginCase& lc : cases) {
        ScriptedFtpServer s;
        s.send(lc.greeting).expect().send(lc.userReply);
        if (!lc.passReply.isEmpty())
            s.expect().send(lc.passReply);
        s.expect().send("221 bye\r\n");
        ASSERT_TRUE(s.start());
        TFtpClient c;
        Events e;
        e.attach(c);
        aimAtScripted(c, s);
        if (lc.loggedIn) {
            c.Connect();
        } else {
            // messageOf gives "(nothing raised)" when the call raises nothing, so a login that
            // wrongly succeeds fails this comparison too.
            EXPECT_EQ(messageOf([&] { c.Connect(); }), lc.error) << lc.name;
            EXPECT_EQ(e.connectionFailed, 1) << lc.name;
        }
        EXPECT_EQ(e.connects, lc.loggedIn ? 1 : 0) << lc.name;
        EXPECT_EQ(c.Connected(), lc.staysConnected) << lc.name;
        // value(0) gives an empty array when no command arrived, so the check fails instead of
        // reading past the end of the list.
        EXPECT_EQ(s.commands().value(0), "USER u") << lc.name;
        // Checks both directions: PASS must be sent when the row has a reply for it, and must not
        // be sent when USER alone settled the login.
        EXPECT_EQ(s.commands().contains("PASS p"), !lc.passReply.isEmpty()) << lc.name;
    }
}

TEST(FtpClientLogin, A421OrMissingGreetingIsNoLogin)
{
    {
        ScriptedFtpServer s;
        s.send("421 Too many connections.\r\n").close();
        ASSERT_TRUE(s.start());
        TFtpClient c;
        Events e;
        e.attach(c);
        aimAtScripted(c, s);
        // The server's own text is raised when there was one; the next block, where the connection
        // closes without a word, gets the client's own message instead.
        EXPECT_EQ(messageOf([&] { c.Connect(); }), "421 Too many connections.\r\n");
        EXPECT_EQ(e.connects, 0);
        EXPECT_FALSE(c.Connected());
        EXPECT_TRUE(s.commands().isEmpty()) << "no USER after a 421";
    }
    {
        ScriptedFtpServer s;
        s.close();
        ASSERT_TRUE(s.start());
        TFtpClient c;
        Events e;
        e.attach(c);
        aimAtScripted(c, s);
        EXPECT_EQ(messageOf([&] { c.Connect(); }), "No reply from server");
        EXPECT_EQ(e.connects, 0);
    }
    {
        // A silent server: the user gives up; the read reports the cancel.
        ScriptedFtpServer s;
        s.hold();
        ASSERT_TRUE(s.start());
        TFtpClient c;
        aimAtScripted(c, s);
        // The timer can fire only because Connect keeps processing events while it waits for the
        // greeting. If Connect blocked the thread, Abort would never run and this test would hang.
        QTimer::singleShot(100, [&] { c.Abort(); });
        EXPECT_EQ(messageOf([&] { c.Connect(); }), "Socket readln aborted");
        EXPECT_FALSE(c.Connected());
    }
}

TEST(FtpClientLogin, ThroughAProxy)
{
    ScriptedFtpServer s;
    s.send("220 proxy\r\n").expect().send("230 in\r\n");
    ASSERT_TRUE(s.start());
    TFtpClient c;
    // The fields are set by hand here because Host and Port must name the final server, while the
    // scripted server plays the proxy.
    c.Host = "ftp.example.com";  // never looked up: the connection goes to the proxy
    c.Port = 2121;
    c.Proxy = "127.0.0.1";
    c.ProxyPort = s.port();
    c.UserID = "u";
    c.Connect();
    // The proxy learns the real target from the user name, which carries host and port. The 230
    // reply makes a PASS unnecessary.
    EXPECT_EQ(s.commands(), (QList<QByteArray>{"USER u@ftp.example.com:2121"}));
}

TEST(FtpClientCommands, KindsEventsAndRaisedReplies)
{
    ScriptedFtpServer s;
    // Each expect and send pair serves one command, in the order of the calls below. A call added
    // or moved in the test needs its pair at the same place here, or every later command gets the
    // wrong reply.
    loggedIn(s)
        .expect()
        .send("550 No such folder.\r\n")  // CWD x, handled
        .expect()
        .send("550 Still no.\r\n")  // CWD y, unhandled
        .expect()
        .send("500 Unknown command.\r\n")  // SITE X
        .expect()
        .send("257 \"/a \"\"q\"\"\" here\r\n")  // PWD
        .expect()
        .send("250 ok\r\n")  // MKD d
        .expect()
        .send("211-Features:\r\n MDTM\r\n SIZE\r\n211 End\r\n")  // FEAT
        .expect()
        .send("200 NOOP ok\r\n")  // NOOP gets its own reply
        .expect()
        .send("350 ready\r\n")
        .expect()
        .send("250 renamed\r\n")
        .expect()
        .send("351 ready too\r\n")
        .expect()
        .send("250 renamed\r\n")
        .expect()
        .send("352 nope\r\n")
        .expect()
        .send("500 QUIT refused\r\n");
    ASSERT_TRUE(s.start());
    Session session(s);
    TFtpClient& c = session.c;
    Events& e = session.e;

    // A handled failure makes the call return normally: it shows up in the failure list and
    // nowhere among the successes.
    c.ChangeDirectory("x");
    EXPECT_EQ(e.failure, std::vector<int>{ctChangeDirectory});
    EXPECT_TRUE(e.success.empty());
    e.handle = false;
    EXPECT_EQ(messageOf([&] { c.ChangeDirectory("y"); }), "550 Still no.\r\n");
    e.handle = true;
    e.failure.clear();
    c.SendCommand("SITE X");
    // A 500 is reported twice, as unsupported and as a failure. The 550 replies before it were
    // failures only, which is why this list has a single entry.
    EXPECT_EQ(e.unsupported, std::vector<int>{ctCommand});
    EXPECT_EQ(e.failure, std::vector<int>{ctCommand});
    // Reading the directory sends PWD. The path is the quoted part of the reply, with each doubled
    // quote taken as one: "/a ""q""" becomes /a "q". The text after the closing quote is dropped.
    EXPECT_EQ(c.CurrentDirectory(), "/a \"q\"");
    c.MakeDirectory("d");
    c.SendCommand("FEAT");
    EXPECT_EQ(c.ReplyNumber, 211);
    c.SendCommand("NOOP");
    // Shows that the whole multi-line FEAT reply was consumed; a line left over would have been
    // taken as the answer to NOOP.
    EXPECT_EQ(c.LastReply, "200 NOOP ok\r\n");
    // One entry each for PWD, MKD, FEAT and NOOP. The failed commands before them added nothing.
    EXPECT_EQ(e.success, (std::vector<int>{ctCurrentDirectory, ctMakeDirectory, ctCommand, ctCommand}));

    e.success.clear();
    e.failure.clear();
    // The three RNFR replies are 350, 351 and 352. The first two let the rename go on and the
    // third stops it. A rename reports once for the pair of commands, so four accepted commands
    // give two successes.
    c.RenameFile("a", "b");
    c.RenameFile("c", "d");
    c.RenameFile("e", "f");
    EXPECT_EQ(e.success, (std::vector<int>{ctRename, ctRename}));
    EXPECT_EQ(e.failure, std::vector<int>{ctRename});
    EXPECT_FALSE(s.commands().contains("RNTO f")) << "no RNTO after a refused RNFR";

    // The refusal is raised although handle is true again, and the connection is closed all the
    // same, with one disconnect event.
    EXPECT_EQ(messageOf([&] { c.Disconnect(); }), "500 QUIT refused\r\n");
    EXPECT_FALSE(c.Connected());
    EXPECT_EQ(e.disconnects, 1);
    // mid(1) leaves out the USER of the login.
    EXPECT_EQ(s.commands().mid(1), (QList<QByteArray>{"CWD x", "CWD y", "SITE X", "PWD", "MKD d", "FEAT", "NOOP",
                                                      "RNFR a", "RNTO b", "RNFR c", "RNTO d", "RNFR e", "QUIT"}));
}

TEST(FtpClientCommands, UnsolicitedA421CancelsAndTheNextCommandStartsClean)
{
    ScriptedFtpServer s;
    // The 421 is sent 100 ms after the login with no command behind it, so it can reach the client
    // only while events are processed.
    loggedIn(s).sleep(100).send("421 Timeout.\r\n").expect().send("200 ok\r\n");
    ASSERT_TRUE(s.start());
    TFtpClient c;
    aimAtScripted(c, s);
    c.Connect();
    QElapsedTimer t;
    t.start();
    // Waits with events pumped so that the client can read the 421. The limit of 3 seconds turns a
    // missed reply into a failed check instead of an endless loop.
    while (!c.Canceled() && t.elapsed() < 3000)
        platform::pumpWait(10);
    EXPECT_TRUE(c.Canceled());
    c.SendCommand("NOOP");
    // Sending a command clears the cancel flag. NOOP must also get the 200, not the 421 that came
    // before it.
    EXPECT_FALSE(c.Canceled());
    EXPECT_EQ(c.LastReply, "200 ok\r\n");
}

TEST(FtpClientCommands, ALostConnectionEndsTheWaitAsAFailure)
{
    // Two ways to lose the connection during a wait: a reset with no reply at all, and a normal
    // close after "250-", which opens a multi-line reply whose last line never comes.
    for (bool reset : {false, true}) {
        ScriptedFtpServer s;
        loggedIn(s).expect().sleep(50);
        if (reset)
            s.reset();
        else
            s.send("250-partial reply\r\n").close();
        ASSERT_TRUE(s.start());
        TFtpClient c;
        Events e;
        e.attach(c);
        aimAtScripted(c, s);
        c.Connect();
        QElapsedTimer t;
        t.start();
        c.SendCommand("STAT");
        EXPECT_LT(t.elapsed(), 3000);
        EXPECT_FALSE(c.Connected());
        EXPECT_EQ(e.disconnects, 1);
        if (reset) {
            EXPECT_EQ(e.failure, std::vector<int>{ctCommand});
        }
        // No OnConnectionRequired handler is set here, so a command without a connection raises at
        // once.
        EXPECT_EQ(messageOf([&] { c.SendCommand("NOOP"); }), "Not Connected");
    }
}

TEST(FtpClientCommands, AnAborTheServerNeverAnswersEndsAfterABound)
{
    ScriptedFtpServer s;
    loggedIn(s).expect().hold();
    ASSERT_TRUE(s.start());
    Session x(s);
    // Makes the missing reply to ABOR come out as an exception; a handled failure would leave
    // nothing for messageOf to see.
    x.e.handle = false;
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(messageOf([&] { x.c.SendCommand("ABOR"); }), "No reply from server");
    EXPECT_LT(t.elapsed(), 5000);
    // Only the wait is given up. The server said nothing but the connection still stands, so it is
    // kept.
    EXPECT_TRUE(x.c.Connected());
}

TEST(FtpClientCommands, CommandTextWithLineBreaksIsRefused)
{
    ScriptedFtpServer s;
    loggedIn(s).expect().send("200 ok\r\n");
    ASSERT_TRUE(s.start());
    TFtpClient c;
    aimAtScripted(c, s);
    c.Connect();
    // Sent as it is, this text would reach the server as two commands, the second deleting a file.
    EXPECT_THROW(c.SendCommand("NOOP\r\nDELE important"), ESockError);
    // The explicit length of 3 keeps the zero byte and the "b"; without it the array would end
    // after "a" and the name would be a valid one.
    EXPECT_THROW(c.DeleteFile(QByteArray("a\0b", 3)), ESockError);
    c.SendCommand("NOOP");
    // The script has one reply only, for the NOOP. This list proves that neither refused text
    // reached the server, not even in part.
    EXPECT_EQ(s.commands(), (QList<QByteArray>{"USER u", "NOOP"}));
}

TEST(FtpClientData, RefusedPortStopsTheListingAtOnce)
{
    ScriptedFtpServer s;
    loggedIn(s).expect().send("500 PORT not allowed\r\n").expect().send("200 ok\r\n");
    ASSERT_TRUE(s.start());
    Session session(s);
    TFtpClient& c = session.c;
    Events& e = session.e;
    QElapsedTimer t;
    t.start();
    c.ListDirectory(" -al");
    // After a refused PORT no data connection will ever come, so waiting for one would only cost
    // time.
    EXPECT_LT(t.elapsed(), 2000);
    // The failure is reported as that of the listing the caller asked for, not as that of the PORT
    // command sent on its behalf.
    EXPECT_EQ(e.failure, std::vector<int>{ctList});
    EXPECT_TRUE(e.success.empty());
    c.SendCommand("NOOP");
    QList<QByteArray> sent = s.commands();
    ASSERT_EQ(sent.size(), 3);
    // Only the address part is compared, since the port behind it is picked at run time. Index 2
    // being NOOP shows that no LIST went out.
    EXPECT_TRUE(sent[1].startsWith("PORT 127,0,0,1,"));
    EXPECT_EQ(sent[2], "NOOP");
}

TEST(FtpClientData, ListingLinesKeepShortLineEndsAndTheLastLineWithout)
{
    ScriptedFtpServer s;
    loggedIn(s)
        .expect()
        .send("200 PORT ok\r\n")
        .expect()
        .send("150 Here it comes (19 bytes)\r\n")
        .sendData("a\r\nb\n\r\nlong line\r\nlast")
        .send("226 done\r\n");
    ASSERT_TRUE(s.start());
    Session session(s);
    TFtpClient& c = session.c;
    Events& e = session.e;
    QByteArrayList items;
    c.OnListItem = [&](const QByteArray& line) { items << line; };
    c.ListDirectory(" -al");
    // The line end is removed only from lines longer than two bytes, counted with their end.
    // "a\r\n" has three and becomes "a", while "b\n" and "\r\n" have two and stay whole. The last
    // line comes through although no line end follows it.
    EXPECT_EQ(items, (QByteArrayList{"a", "b\n", "\r\n", "long line", "last"}));
    EXPECT_EQ(e.success, std::vector<int>{ctList});
    EXPECT_EQ(s.commands().value(2), "LIST -al");
    EXPECT_TRUE(e.status.contains("Received 0 Bytes"));
}

TEST(FtpClientData, PassiveDownloadReadsInformationLinesAndTheAnnouncedSize)
{
    // More data than the 2048 bytes announced in the reply, so the announced and the real size can
    // be told apart.
    QByteArray data(5000, 'd');
    ScriptedFtpServer s;
    loggedIn(s)
        .listenData()
        .expect()
        .send("100 information\r\n227 Entering Passive Mode {pasv}\r\n")
        .expect()
        .send("150-Opening (2048 bytes)\r\n150 go\r\n")
        .sendData(data)
        .send("226 done\r\n")
        .expect()
        .send("200 ok\r\n");
    ASSERT_TRUE(s.start());
    Session session(s);
    TFtpClient& c = session.c;
    Events& e = session.e;
    QTemporaryDir dir;
    std::vector<qint64> totals;
    // Samples the total while data arrives. It starts as the announced 2048 and is the real 5000
    // once the transfer is over.
    c.OnPacketRecvd = [&](TBlockSock*) { totals.push_back(c.BytesTotal); };
    c.DownloadFile("f.bin", dir.filePath("f.bin"), "127.0.0.1", true, false);
    // An assertion, because front() on an empty vector is undefined.
    ASSERT_FALSE(totals.empty());
    EXPECT_EQ(totals.front(), 2048);
    EXPECT_EQ(c.BytesTotal, 5000);
    QFile f(dir.filePath("f.bin"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), data);
    // The 100 line before the 227 is no reply of its own: PASV counts as one successful command,
    // followed by the download.
    EXPECT_EQ(e.success, (std::vector<int>{ctCommand, ctDownload}));
    c.SendCommand("NOOP");
    EXPECT_EQ(c.LastReply, "200 ok\r\n");
}

// A download is complete only on its own 2xx transfer reply with every byte it announced.
TEST(FtpClientData, ADownloadIsCompleteOnlyOnItsOwnReplyWithEveryAnnouncedByte)
{
    // The server sends 5000 bytes in every row, so only the replies decide. 8000 announced leaves
    // 3000 missing, and a 426 spoils a transfer even when every byte arrived.
    const struct {
        const char* retrReply;
        const char* finalReply;
        bool complete;
    } cases[] = {
        {"150 go (5000 bytes)\r\n", "226 done\r\n", true},
        {"150 go\r\n", "226 done\r\n", true},                // nothing announced
        {"150 go (8000 bytes)\r\n", "226 done\r\n", false},  // cut short, yet "226"
        {"150 go (5000 bytes)\r\n", "426 dropped\r\n", false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.retrReply) + k.finalReply);
        ScriptedFtpServer s;
        loggedIn(s)
            .listenData()
            .expect()
            .send("227 Entering Passive Mode {pasv}\r\n")
            .expect()
            .send(k.retrReply)
            .sendData(QByteArray(5000, 'd'))
            .send(k.finalReply)
            .hold();
        ASSERT_TRUE(s.start());
        Session session(s);
        TFtpClient& c = session.c;
        c.OnFailure = [](bool& handled, TCmdType) { handled = true; };
        QTemporaryDir dir;
        c.DownloadFile("f.bin", dir.filePath("f.bin"), "127.0.0.1", true, false);
        EXPECT_EQ(c.TransferCompleted(), k.complete);
        // An incomplete transfer is not an aborted one; that flag stays off in every row, since
        // nobody cancelled.
        EXPECT_FALSE(c.TransferAborted());
    }
}

TEST(FtpClientData, RefusedRestStartsOverAndRefusedPasvNeverConnects)
{
    QByteArray whole(3000, 'w');
    ScriptedFtpServer s;
    loggedIn(s)
        .expect()
        .send("502 REST not implemented\r\n")
        .listenData()
        .expect()
        .send("227 Entering Passive Mode ({pasv})\r\n")
        .expect()
        .send("150 go\r\n")
        .sendData(whole)
        .send("226 done\r\n")
        .expect()
        .send("425 Cannot open passive connection\r\n")
        .expect()
        .send("200 ok\r\n");
    ASSERT_TRUE(s.start());
    Session session(s);
    TFtpClient& c = session.c;
    Events& e = session.e;
    QTemporaryDir dir;
    QString local = dir.filePath("part.bin");
    writeFile(local, QByteArray(1000, 'o'));
    // The last argument asks to resume. With 1000 bytes on disk the client sends "REST 1000", gets
    // a 502 and must fall back to a full download. Appending would have left 4000 bytes instead of
    // 3000.
    c.DownloadFile("f.bin", local, "127.0.0.1", true, true);
    QFile f(local);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), whole) << "a refused REST must not append the whole file to the part";
    EXPECT_EQ(s.commands().value(1), "REST 1000");

    // Drops what the first download recorded, so that the list below shows the second one alone.
    e.failure.clear();
    QElapsedTimer t;
    t.start();
    c.DownloadFile("g.bin", dir.filePath("g.bin"), "127.0.0.1", true, false);
    EXPECT_LT(t.elapsed(), 2000);
    // The local file must not be created before the server has agreed to the transfer; the 425
    // comes in reply to PASV.
    EXPECT_FALSE(QFile::exists(dir.filePath("g.bin")));
    EXPECT_EQ(e.failure, std::vector<int>{ctCommand});
    c.SendCommand("NOOP");
    EXPECT_EQ(c.LastReply, "200 ok\r\n");
}

TEST(FtpClientData, TheListingParserAsksSystOncePerConnection)
{
    QByteArray listing = "total 2\r\n-rw-r--r-- 1 o g 4096 Dec 21 19:37 notes.txt\r\n";
    ScriptedFtpServer s;
    // The SYST reply is scripted once, ahead of both listings. A second SYST would take the reply
    // meant for PORT and shift all that follow.
    loggedIn(s).expect().send("215 UNIX Type: L8\r\n");
    for (int i = 0; i < 2; ++i)
        s.expect().send("200 PORT ok\r\n").expect().send("150 go\r\n").sendData(listing).send("226 done\r\n");
    s.expect().send("221 bye\r\n");
    ASSERT_TRUE(s.start());
    TFtpClient c;
    aimAtScripted(c, s);
    c.ParseList = true;
    int starts = 0, stops = 0;
    c.OnTransactionStart = [&](TBlockSock*) { ++starts; };
    c.OnTransactionStop = [&](TBlockSock*) { ++stops; };
    c.Connect();
    c.ListDirectory("");
    c.ListDirectory("");
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(stops, 2);
    EXPECT_EQ(c.Vendor, 2400);
    ASSERT_NE(c.DirectoryList(), nullptr);
    // The same listing is sent twice, so a list that was not emptied in between would hold
    // notes.txt two times. The "total 2" line yields no entry.
    EXPECT_EQ(c.DirectoryList()->NameList, QByteArrayList{"notes.txt"}) << "cleared for each listing";
    EXPECT_EQ(s.commands().count("SYST"), 1);
    c.Disconnect();
    // Disconnecting resets what was learned from SYST and drops the parsed list, so a pointer from
    // DirectoryList() must not be kept across it.
    EXPECT_EQ(c.Vendor, 2411);
    EXPECT_EQ(c.DirectoryList(), nullptr);
}

TEST(FtpClientData, UploadWithoutARemoteNameSendsTheFileNameOnly)
{
    ScriptedFtpServer s;
    loggedIn(s)
        .listenData()
        .expect()
        .send("227 Entering Passive Mode ({pasv})\r\n")
        .expect()
        .send("150 go\r\n")
        .receiveData()
        .send("226 stored\r\n");
    ASSERT_TRUE(s.start());
    Session session(s);
    TFtpClient& c = session.c;
    Events& e = session.e;
    QTemporaryDir dir;
    QString local = dir.filePath("report.txt");
    writeFile(local, "contents\r\n");
    c.UploadFile(local, "", "127.0.0.1", true);
    // The commands are USER, PASV and STOR. The server gets the bare file name, while the status
    // line keeps the full local path.
    EXPECT_EQ(s.commands().value(2), "STOR report.txt");
    EXPECT_TRUE(e.status.contains("STOR " + local));
    EXPECT_EQ(s.received(), "contents\r\n");
    // Only the last entry is checked because PASV reports a success of its own before the upload
    // does.
    EXPECT_EQ(e.success.back(), ctUpload);
}

TEST(FtpClientCommands, ConnectionRequiredMayReconnectAndANestedCommandEndsTheOuterWait)
{
    ScriptedFtpServer s;
    // The second reply waits 300 ms, which leaves time for the 50 ms timer below to fire while the
    // outer NOOP is still waiting.
    loggedIn(s).expect().send("200 ok\r\n").expect().sleep(300).send("200 late\r\n");
    ASSERT_TRUE(s.start());
    TFtpClient c;
    aimAtScripted(c, s);
    int offers = 0;
    // Called when a command is sent without a connection. The handler connects and sets handled,
    // after which the pending NOOP goes out on the new connection.
    c.OnConnectionRequired = [&](bool& handled) {
        ++offers;
        c.Connect();
        handled = true;
    };
    c.SendCommand("NOOP");
    EXPECT_EQ(offers, 1);
    EXPECT_EQ(c.LastReply, "200 ok\r\n");

    // A handler that sends a command while another waits: the outer one ends as aborted.
    QTimer::singleShot(50, [&] { c.SendCommand("STAT"); });
    EXPECT_THROW(c.SendCommand("NOOP"), EAbortError);
    EXPECT_EQ(c.LastReply, "200 late\r\n");
}

// Someone else on the machine races the server to our PORT address: the client must not take
// that connection as the server's data (it would read or write a stranger's bytes).
TEST(FtpClientData, AnActiveDataConnectionFromAnotherAddressIsRefused)
{
    ScriptedFtpServer s;
    loggedIn(s)
        .expect()
        .send("200 PORT ok\r\n")
        .expect()
        .send("150 Here it comes\r\n")
        .sleep(300)
        .sendData("genuine\r\n")
        .send("226 done\r\n");
    ASSERT_TRUE(s.start());
    // Written by the intruder thread and read by the test, which asserts it at the end: without a
    // connection from the intruder the test would prove nothing.
    std::atomic<bool> intruded{false};
    std::thread intruder([&] {
        QElapsedTimer clock;
        clock.start();
        // The time limit lets the thread end even if no PORT is ever sent, so that join() returns.
        while (clock.elapsed() < 5000) {
            const QList<QByteArray> sent = s.commands();
            if (sent.size() >= 2 && sent[1].startsWith("PORT ")) {
                // PORT carries four address numbers and then the port as high and low byte: "PORT
                // 127,0,0,1,19,137" gives 19 * 256 + 137 = 5001.
                const QList<QByteArray> n = sent[1].mid(5).split(',');
                const quint16 port = quint16(n.value(4).toInt() * 256 + n.value(5).toInt());
                int fd = ::socket(AF_INET, SOCK_STREAM, 0);
                // The port stays zero, so the system picks a free one; only the source address
                // matters, as it must differ from the server's 127.0.0.1.
                sockaddr_in from{};
                from.sin_family = AF_INET;
                from.sin_addr.s_addr = htonl(0x7F000002);  // 127.0.0.2
                sockaddr_in to{};
                to.sin_family = AF_INET;
                to.sin_port = htons(port);
                to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
                if (::bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from) == 0
                    && ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0) {
                    (void)!::write(fd, "forged\r\n", 8);
                    // Connecting succeeds as soon as the system accepts it for the listening
                    // socket, so this flag does not mean that the client took the data. The item
                    // list shows that it did not.
                    intruded = true;
                }
                ::close(fd);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    Session session(s);
    TFtpClient& c = session.c;
    QByteArrayList items;
    c.OnListItem = [&](const QByteArray& line) { items << line; };
    c.ListDirectory("");
    intruder.join();
    EXPECT_TRUE(intruded);
    EXPECT_EQ(items, (QByteArrayList{"genuine"}));
}

namespace {

// A server with a passive transfer that runs until ABOR comes (an upload's data is taken in
// full first); the script goes on from the ABOR.
ScriptedFtpServer& runningUntilAbor(ScriptedFtpServer& s, bool upload)
{
    loggedIn(s).listenData().expect().send("227 Entering Passive Mode {pasv}\r\n").expect().send("150 go\r\n");
    if (upload)
        s.receiveData();
    // This last step takes the ABOR. No reply is scripted for it or for the transfer, so the
    // caller decides what is sent and when.
    return s.expect();
}

// The abort button 200 ms into the transfer, as the main window does it: Abort, then ABOR.
// Neither the ABOR nor the transfer waits longer than ABOR's own bound.
void abortTheTransfer(TFtpClient& c, bool upload)
{
    QTemporaryDir dir;
    const QString local = dir.filePath("f.bin");
    writeFile(local, QByteArray(1000, 'u'));
    // The timer fires inside the wait of the transfer call below, so ABOR runs nested in it and
    // finishes first. Only then does the outer call end with EAbortError.
    QTimer::singleShot(200, [&c] {
        c.Abort();
        EXPECT_EQ(messageOf([&c] { c.SendCommand("ABOR"); }), "(nothing raised)")
            << "a busy server is no failure of ABOR";
    });
    QElapsedTimer t;
    t.start();
    if (upload)
        EXPECT_THROW(c.UploadFile(local, "f.bin", "127.0.0.1", true), EAbortError);
    else
        EXPECT_THROW(c.DownloadFile("f.bin", local, "127.0.0.1", true, false), EAbortError);
    EXPECT_LT(t.elapsed(), 5000);
}

}

// A server that reads ABOR only once it is done with the transfer answers after ABOR's bound:
// the next command first takes those late replies (the transfer's, then ABOR's) and then gets
// its own.
TEST(FtpClientAbort, RepliesLaterThanTheAbortsBoundAreTakenBeforeTheNextCommand)
{
    // Each row holds two final replies, one for the transfer and one for ABOR. The 150 in the last
    // row is preliminary and must not be counted as one of them, or the closing 226 would be left
    // for NOOP.
    const struct {
        const char* name;
        bool upload;
        QByteArray late;
    } cases[] = {
        {"upload done before ABOR", true, "226 Transfer complete.\r\n225 No transfer to ABOR.\r\n"},
        {"download dropped", false, "426 Transfer aborted.\r\n226 ABOR done.\r\n"},
        {"multi-line replies", true,
         "150 still here\r\n426-Aborted\r\n 1000 bytes\r\n426 so there\r\n226-ABOR\r\n226 done\r\n"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        ScriptedFtpServer s;
        // Past ABOR's bound and past the drain that follows an aborted download.
        runningUntilAbor(s, k.upload).sleep(3500).send(k.late).expect().send("200 ok\r\n").expect().send("257 \"/\"\r\n");
        ASSERT_TRUE(s.start());
        Session x(s);
        abortTheTransfer(x.c, k.upload);
        x.c.SendCommand("NOOP");
        EXPECT_EQ(x.c.LastReply, "200 ok\r\n");
        EXPECT_EQ(x.c.CurrentDirectory(), "/");
        // The sent command also appears in the status list, so its position shows whether the late
        // lines were read before it went out.
        const qsizetype noop = x.e.status.indexOf("NOOP");
        for (const QByteArray& line : k.late.split('\n')) {
            if (!line.isEmpty()) {
                EXPECT_LT(x.e.status.indexOf(QString::fromLatin1(line + "\n")), noop) << line.constData();
                // indexOf gives -1 for a missing line, which would pass the comparison above; this
                // check makes sure that the line was reported at all.
                EXPECT_GE(x.e.status.indexOf(QString::fromLatin1(line + "\n")), 0) << line.constData();
            }
        }
        // The late 426 belongs to the transfer that was aborted, so it must not be reported as a
        // failure of the next command.
        EXPECT_TRUE(x.e.failure.empty());
        EXPECT_TRUE(x.c.Connected());
    }
}

// Late replies that never come: the next command is not sent; its wait ends on a cancel (the
// replies stay owed), on a closed connection, and at the latest after its generous bound with
// the connection closed, as its replies can no longer be matched.
TEST(FtpClientAbort, OwedRepliesThatNeverComeEndTheWaitAndTheConnection)
{
    {
        ScriptedFtpServer s;
        // The server closes 3.5 seconds after the ABOR without the owed replies, so the wait of
        // the next command ends on the closed connection.
        runningUntilAbor(s, true).sleep(3500).close();
        ASSERT_TRUE(s.start());
        Session x(s);
        abortTheTransfer(x.c, true);
        QElapsedTimer t;
        t.start();
        EXPECT_EQ(messageOf([&] { x.c.SendCommand("NOOP"); }), "Not Connected");
        EXPECT_LT(t.elapsed(), 5000);
        EXPECT_EQ(x.e.disconnects, 1);
    }
    ScriptedFtpServer s;
    runningUntilAbor(s, false).hold();
    ASSERT_TRUE(s.start());
    Session x(s);
    abortTheTransfer(x.c, false);
    // Cancels the first NOOP while it still waits for the owed replies. The connection survives
    // that, and the second NOOP below has to wait for the same replies again.
    QTimer::singleShot(300, [&] { x.c.Abort(); });
    QElapsedTimer t;
    t.start();
    EXPECT_THROW(x.c.SendCommand("NOOP"), EAbortError);
    EXPECT_LT(t.elapsed(), 2000);
    EXPECT_TRUE(x.c.Connected());
    t.restart();
    // Nothing cancels this second wait, so it runs to its own limit; the test takes that long by
    // design.
    EXPECT_EQ(messageOf([&] { x.c.SendCommand("NOOP"); }), "No reply from server after the abort: connection closed");
    EXPECT_LT(t.elapsed(), 40000);
    EXPECT_FALSE(x.c.Connected());
    EXPECT_EQ(x.e.disconnects, 1);
    EXPECT_FALSE(s.commands().contains("NOOP")) << "no command goes out while replies are owed";
}
