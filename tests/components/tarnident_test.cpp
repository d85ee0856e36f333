#include "components/TarnIdent.h"

#include "tests/support/FreePort.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/QtPrinters.h"

#include <QSignalSpy>

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

using testsupport::pumpUntil;
// A querying FTP server's side: a plain TCP client on loopback that never blocks the event loop
// the ident server runs in.
class QueryClient {
public:
    explicit QueryClient(quint16 port)
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in sa{};
        sa.sin_family = AF_INET;
        sa.sin_port = htons(port);
        sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // This blocking connect cannot stall the test: the kernel completes a loopback handshake
        // from the listen queue, before the server's event loop has accepted anything. A connected
        // client is therefore not yet one the server knows of, which is why tests wait on
        // connectionCount().
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&sa), sizeof sa) == 0;
    }
    ~QueryClient() { close(); }

    bool connected() const { return connected_; }
    void send(const QByteArray& bytes) { ::send(fd_, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL); }
    void close()
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }
    // Everything until the server closes; false when it did not close within timeoutMs.
    bool readToEnd(QByteArray* received, int timeoutMs = 5000)
    {
        bool ended = pumpUntil(
            [&] {
                char buf[1024];
                ssize_t n = ::recv(fd_, buf, sizeof buf, MSG_DONTWAIT);
                if (n > 0)
                    received->append(buf, n);
                return n == 0 || (n < 0 && errno != EAGAIN);
            },
            timeoutMs);
        return ended;
    }
    QByteArray reply()
    {
        QByteArray received;
        EXPECT_TRUE(readToEnd(&received)) << "the server kept the connection open";
        return received;
    }
    bool closedWithin(int timeoutMs)
    {
        QByteArray ignored;
        return readToEnd(&ignored, timeoutMs);
    }

private:
    int fd_ = -1;
    bool connected_ = false;
};

class IdentServer : public ::testing::Test {
protected:
    void SetUp() override
    {
        ident.setSystem("UNIX");
        ident.setUser("fred");
        ident.setAddress("127.0.0.1");
        // Port 0 lets the system choose a free port, so the real number is known only after
        // Start() and is read from listeningPort().
        ident.setPort(0);
        ident.Start();
        ASSERT_TRUE(ident.Enabled());
        port = ident.listeningPort();
        ASSERT_NE(port, 0);
    }
    std::unique_ptr<QueryClient> client()
    {
        auto c = std::make_unique<QueryClient>(port);
        // A fatal ASSERT needs a function returning void, so a failed connect is noted here and
        // the client is returned all the same.
        EXPECT_TRUE(c->connected());
        return c;
    }
    bool allReleased()
    {
        return pumpUntil([&] { return ident.connectionCount() == 0; });
    }

    TTarnIDENT ident;
    quint16 port = 0;
};

TEST(IdentReply, AnswersPortPairsAndNothingElse)
{
    struct Row {
        const char* query;
        const char* user;
        std::optional<QByteArray> reply;
    };
    const Row rows[] = {
        {"6191, 23", "fred", "6191, 23 : USERID : UNIX : fred\r\n"},
        {"6191 , 23", "fred", "6191 , 23 : USERID : UNIX : fred\r\n"},  // the peer's spacing is kept
        {"1,65535", "fred", "1,65535 : USERID : UNIX : fred\r\n"},
        {"0, 23", "fred", "0, 23 : ERROR : INVALID-PORT\r\n"},
        {"6191, 65536", "fred", "6191, 65536 : ERROR : INVALID-PORT\r\n"},
        {"6191, 23", "", "6191, 23 : ERROR : HIDDEN-USER\r\n"},
        {"6191, 23", "fr\r\ned", "6191, 23 : USERID : UNIX : fred\r\n"},  // no line end from the setting
        {"", "fred", std::nullopt},
        {"hello", "fred", std::nullopt},
        {"1,2,3", "fred", std::nullopt},
        {"6191, 23\rQUIT", "fred", std::nullopt},
        {"6191, 23\n", "fred", std::nullopt},  // a line end left in the query is never echoed
        {"123456, 23", "fred", std::nullopt},
        {"-1, 23", "fred", std::nullopt},
    };
    for (const Row& row : rows)
        EXPECT_EQ(IdentReply(row.query, "UNIX", row.user), row.reply) << row.query;
    EXPECT_EQ(IdentReply(QByteArray("12, 34\0", 7), "UNIX", "fred"), std::nullopt);
}

TEST_F(IdentServer, AnswersAQueryWithOrWithoutCarriageReturnAndReportsThePeer)
{
    QSignalSpy idents(&ident, &TTarnIDENT::OnIdent);
    for (const char* query : {"6191, 23\r\n", "6191, 23\n"}) {
        auto c = client();
        c->send(query);
        EXPECT_EQ(c->reply(), "6191, 23 : USERID : UNIX : fred\r\n") << query;
    }
    ASSERT_EQ(idents.size(), 2);
    EXPECT_EQ(idents[0][0].toString(), "127.0.0.1");
    EXPECT_TRUE(allReleased());
}

TEST_F(IdentServer, BadQueriesGetAnErrorOrAreClosedNeverEchoed)
{
    struct Row {
        QByteArray sent;
        QByteArray reply;
    };
    const Row rows[] = {
        {"70000, 23\r\n", "70000, 23 : ERROR : INVALID-PORT\r\n"},
        {"GET / HTTP/1.0\r\n\r\n", ""},
        {"6191, 23 : USERID : UNIX : root\r\n", ""},
        {QByteArray(300, 'A'), ""},  // over-long: read up to the limit, then closed
        // Only the first bytes up to the limit are read; here they still hold a pair.
        {"6191, 23" + QByteArray(290, ' ') + "\r\n", "6191, 23" + QByteArray(247, ' ') + " : USERID : UNIX : fred\r\n"},
        {QByteArray("\0\x01\xff\r\n", 5), ""},
    };
    for (const Row& row : rows) {
        auto c = client();
        c->send(row.sent);
        EXPECT_EQ(c->reply(), row.reply) << row.sent.left(40).toStdString();
    }
    EXPECT_TRUE(allReleased());
    EXPECT_TRUE(ident.Enabled());
}

TEST_F(IdentServer, SeveralClientsAtOnceEachGetTheirOwnReply)
{
    auto first = client();
    auto second = client();
    auto third = client();
    ASSERT_TRUE(pumpUntil([&] { return ident.connectionCount() == 3; }));
    third->send("3000, 21\r\n");
    first->send("1000, 21\r\n");
    second->send("2000,21\r\n");
    EXPECT_EQ(second->reply(), "2000,21 : USERID : UNIX : fred\r\n");
    EXPECT_EQ(first->reply(), "1000, 21 : USERID : UNIX : fred\r\n");
    EXPECT_EQ(third->reply(), "3000, 21 : USERID : UNIX : fred\r\n");
    for (auto* c : {first.get(), second.get(), third.get()})
        c->close();
    EXPECT_TRUE(allReleased());
}

TEST_F(IdentServer, APeerThatClosesEarlyIsReleasedWithoutReply)
{
    auto silent = client();
    auto partial = client();
    // Without this wait the clients could be gone before the server had accepted them, and the
    // test would not reach the release of an open connection.
    ASSERT_TRUE(pumpUntil([&] { return ident.connectionCount() == 2; }));
    silent->close();
    partial->send("6191,");
    partial->close();
    EXPECT_TRUE(allReleased());
    // Still serving.
    auto c = client();
    c->send("1,2\r\n");
    EXPECT_EQ(c->reply(), "1,2 : USERID : UNIX : fred\r\n");
}

TEST_F(IdentServer, SlowOrSilentPeersCannotHoldConnections)
{
    // Two separate limits are at work: `unfinished` has sent something and is answered after the
    // 100 ms grace, while `silent` has sent nothing and is closed by the 300 ms timeout.
    ident.setTimeoutMs(300);
    ident.setLineGraceMs(100);
    auto silent = client();
    auto unfinished = client();
    unfinished->send("6191, 23");  // no line end: answered as it stands once the peer pauses
    EXPECT_EQ(unfinished->reply(), "6191, 23 : USERID : UNIX : fred\r\n");
    EXPECT_TRUE(silent->closedWithin(3000));
    unfinished->close();
    EXPECT_TRUE(allReleased());
}

TEST_F(IdentServer, ConnectionsBeyondTheLimitAreClosedAtOnce)
{
    ident.setMaxConnections(2);
    QSignalSpy idents(&ident, &TTarnIDENT::OnIdent);
    auto first = client();
    auto second = client();
    ASSERT_TRUE(pumpUntil([&] { return ident.connectionCount() == 2; }));
    // Its connect succeeds like the others, because the kernel accepts it into the queue; the
    // refusal shows as a close right afterwards.
    auto extra = client();
    EXPECT_TRUE(extra->closedWithin(3000));
    EXPECT_EQ(ident.connectionCount(), 2);
    // No query has been sent yet, so the signal comes with each accepted connection and not with
    // its query. The refused third client does not raise it.
    EXPECT_EQ(idents.size(), 2);
    first->send("1,2\r\n");
    EXPECT_EQ(first->reply(), "1,2 : USERID : UNIX : fred\r\n");
}

TEST_F(IdentServer, StartingAgainKeepsOneListenerAndStopClosesEverything)
{
    // Names the port already in use by this server. With 0 left in place, a new listener could get
    // another number and the comparison below would fail.
    ident.setPort(port);
    ident.Start();
    ASSERT_TRUE(ident.Enabled());
    EXPECT_EQ(ident.listeningPort(), port);
    auto waiting = client();
    ASSERT_TRUE(pumpUntil([&] { return ident.connectionCount() == 1; }));

    ident.Stop();
    EXPECT_FALSE(ident.Enabled());
    EXPECT_EQ(ident.connectionCount(), 0);
    EXPECT_TRUE(waiting->closedWithin(3000));
    // A new connect is refused, which shows that the listening socket itself is closed and not
    // just the flag cleared.
    EXPECT_FALSE(QueryClient(port).connected());
}

// Sender and receiver live in one thread, so the slot runs inside the emit: Stop() drops the
// connections while the server is still in the middle of handling one of them.
TEST_F(IdentServer, StoppingFromItsOwnEventIsSafe)
{
    // The program stops the server from inside its events (a login finished while a query came).
    QObject::connect(&ident, &TTarnIDENT::OnIdent, &ident, [this] { ident.Stop(); });
    auto c = client();
    c->send("1,2\r\n");
    EXPECT_TRUE(c->closedWithin(3000));
    EXPECT_FALSE(ident.Enabled());
    EXPECT_EQ(ident.connectionCount(), 0);
    ident.Start();
    EXPECT_TRUE(ident.Enabled());
}

TEST(IdentServerStart, APortInUseReportsOnceAndStaysStopped)
{
    quint16 taken = 0;
    // Keeps a listening socket open on the port for the whole test, so Start() is bound to find it
    // occupied.
    int holder = testsupport::listenOnLoopback(1, &taken);

    TTarnIDENT ident;
    QSignalSpy errors(&ident, &TTarnIDENT::OnError);
    ident.setAddress("127.0.0.1");
    ident.setPort(taken);
    ident.Start();
    EXPECT_FALSE(ident.Enabled());
    // Stops the test when no error was reported, since errors[0] below needs an entry.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0][0].toString(), QString("Ident Server Error: Unable To Listen on %1").arg(taken));
    ::close(holder);
}

TEST(IdentServerStart, ListensOnlyOnceStarted)
{
    quint16 port = testsupport::freeLoopbackPort();
    TTarnIDENT ident;
    ident.setAddress("127.0.0.1");
    ident.setPort(port);
    EXPECT_FALSE(ident.Enabled());
    EXPECT_EQ(ident.Port(), port);
    // Uses fresh objects because `ident` has had its port and address changed above.
    EXPECT_EQ(TTarnIDENT().Port(), 113);
    EXPECT_EQ(TTarnIDENT().Address(), "0.0.0.0");
    EXPECT_FALSE(QueryClient(port).connected());
}

}
