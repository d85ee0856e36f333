#include "components/TarnTcpVer.h"

#include "platform/Wait.h"
#include "tests/support/FreePort.h"
#include "tests/support/LoopbackPeer.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/QtPrinters.h"

#include <QSignalSpy>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

namespace {

using testsupport::pumpUntil;
using testsupport::LoopbackPeer;

// A version server on loopback: serves connections one after another on its own thread; for
// connection n it reads the request (up to its blank line, or the client's close) and sends
// answers[n] (the last one for any further connection), then closes. An empty answer means
// say nothing and keep the connection open until the client goes.
class VersionServer {
public:
    // Needs at least one answer, because serve() evaluates answers_.last() for each connection,
    // even when the list has an entry of its own for it.
    explicit VersionServer(QList<QByteArray> answers) : answers_(std::move(answers))
    {
        // Listening starts before the thread does, so a client can connect as soon as the
        // constructor returns, and port_ is no longer written once the thread runs.
        listenFd_ = testsupport::listenOnLoopback(8, &port_);
        // Started in the constructor's body and not in the initialiser list: mutex_ and requests_
        // are declared after thread_ and would not exist yet.
        thread_ = std::thread([this] { serve(); });
    }
    ~VersionServer()
    {
        // The thread sees the flag within about 20 ms, at its next poll slice. It must be joined
        // before the listening socket is closed, as it still polls that descriptor.
        stop_ = true;
        thread_.join();
        ::close(listenFd_);
    }

    quint16 port() const { return port_; }
    // Returns a copy taken under the lock, since the server thread may be appending at the same
    // time.
    QList<QByteArray> requests()
    {
        std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    bool readable(int fd)
    {
        for (;;) {
            if (stop_)
                return false;
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 20) > 0)
                return true;
        }
    }
    void serve()
    {
        for (int n = 0; readable(listenFd_); ++n) {
            int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
            QByteArray request;
            char buf[1024];
            while (!request.contains("\r\n\r\n") && readable(fd)) {
                ssize_t got = ::recv(fd, buf, sizeof buf, 0);
                if (got <= 0)
                    break;
                request.append(buf, got);
            }
            {
                std::lock_guard lock(mutex_);
                requests_.append(request);
            }
            QByteArray answer = answers_.value(n, answers_.last());
            if (answer.isEmpty()) {
                while (readable(fd) && ::recv(fd, buf, sizeof buf, 0) > 0) {
                }
            } else {
                LoopbackPeer::sendAll(fd, answer);
            }
            ::close(fd);
        }
    }

    QList<QByteArray> answers_;
    int listenFd_ = -1;
    quint16 port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::mutex mutex_;
    QList<QByteArray> requests_;
};

QByteArray http(const QByteArray& body)
{
    return "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " + QByteArray::number(body.size())
           + "\r\n\r\n" + body;
}

class VersionCheck : public ::testing::Test {
protected:
    void SetUp() override
    {
        check.setHost("127.0.0.1");
        check.setURL("/~tarn/ver.txt");
    }
    // Runs one check to its end; fails when it ends in more or less than one event.
    void run()
    {
        check.Check();
        EXPECT_EQ(data.size() + errors.size(), 0) << "no event before Check() returns";
        ASSERT_TRUE(pumpUntil([&] { return data.size() + errors.size() > 0; }));
        platform::pumpWait(50);
        EXPECT_EQ(data.size() + errors.size(), 1);
        EXPECT_FALSE(check.Busy());
    }
    // Runs one check against a server that gives `answer`; returns the requests it received.
    QList<QByteArray> runAgainst(const QByteArray& answer)
    {
        data.clear();
        errors.clear();
        VersionServer server({answer});
        check.setPort(server.port());
        run();
        return server.requests();
    }
    QString reply() { return data.value(0).value(0).toString(); }
    QString error() { return errors.value(0).value(0).toString(); }

    TTarnTCPVer check;
    QSignalSpy data{&check, &TTarnTCPVer::OnData};
    QSignalSpy errors{&check, &TTarnTCPVer::OnError};
};

TEST(VersionAnswer, JudgesWhatTheServerSent)
{
    using K = VersionAnswer::Kind;
    struct Row {
        QByteArray received;
        bool ended;
        K kind;
        QString text;
    };
    const QByteArray ok = "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n";
    const Row rows[] = {
        {ok + "1.0.58\r\n", true, K::Text, "1.0.58\r\n"},
        {ok + "1.0.58", false, K::Incomplete, {}},  // no length: the end comes with the close
        {"HTTP/1.1 200 OK\r\nContent-Length: 6\r\n\r\n1.0.58", false, K::Text, "1.0.58"},
        {"HTTP/1.1 200 OK\r\ncontent-length:  4 \r\n\r\n1.0.58", true, K::Text, "1.0."},
        {"HTTP/1.0 200 OK\n\n1.0.57 SR1", true, K::Text, "1.0.57 SR1"},
        {ok + QByteArray(300, 'v'), false, K::Text, QString(255, u'v')},
        {"HTTP/1.1 404 Not Found\r\n\r\n<html>gone</html>", true, K::Failure,
         "the server answered \"HTTP/1.1 404 Not Found\""},
        {"HTTP/1.1 200 OK\r\nContent-Type: te", false, K::Incomplete, {}},
        {"HTTP/1.1 200 OK\r\nContent-Type: te", true, K::Failure, "unreadable answer"},
        {ok, true, K::Failure, "empty answer"},
        {"", true, K::Failure, "empty answer"},
        {"HTT", false, K::Incomplete, {}},
        {"1.0.57 SR1", false, K::Incomplete, {}},  // an old server's bare text ends with its close
        {"1.0.57 SR1", true, K::Text, "1.0.57 SR1"},
        {"<html><body>It works</body></html>", true, K::Text, "<html><body>It works</body></html>"},
    };
    for (const Row& row : rows) {
        VersionAnswer answer = JudgeVersionAnswer(row.received, row.ended);
        EXPECT_EQ(answer.kind, row.kind) << row.received.toStdString();
        EXPECT_EQ(answer.text, row.text) << row.received.toStdString();
    }
}

TEST_F(VersionCheck, SendsOneGetAndHandsOverTheVersionText)
{
    struct Row {
        QByteArray answer;
        QString delivered;
    };
    const Row rows[] = {
        {http("1.0.58"), "1.0.58"},                  // newer
        {http("1.0.57 SR1"), "1.0.57 SR1"},          // the same
        {http("1.0.57 SR1\r\n"), "1.0.57 SR1\r\n"},  // as the server wrote it; the caller judges
        {"1.0.59", "1.0.59"},                        // a bare answer without headers
        {http("<html>nonsense</html>"), "<html>nonsense</html>"},
        {http(QByteArray(300, 'x')), QString(255, u'x')},  // never more than the limit
    };
    for (const Row& row : rows) {
        QList<QByteArray> requests = runAgainst(row.answer);
        EXPECT_EQ(reply(), row.delivered) << row.answer.left(60).toStdString();
        EXPECT_EQ(error(), "");
        ASSERT_EQ(requests.size(), 1);
        EXPECT_EQ(requests[0],
                  "GET /~tarn/ver.txt HTTP/1.0\r\nHost: 127.0.0.1:" + QByteArray::number(check.Port()) + "\r\n\r\n");
    }
}

TEST_F(VersionCheck, FailuresAreReportedOnceAndNeverHang)
{
    check.setTimeoutMs(300);
    struct Row {
        QByteArray answer;
        QString error;
    };
    const Row rows[] = {
        {"HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\n\r\nnot found",
         "Update check failed: the server answered \"HTTP/1.1 404 Not Found\""},
        {"HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n", "Update check failed: empty answer"},
        {{}, "Update check failed: the server did not answer in time"},
    };
    for (const Row& row : rows) {
        runAgainst(row.answer);
        EXPECT_EQ(error(), row.error);
    }
}

TEST_F(VersionCheck, AnUnreachableOrMissingServerIsAnError)
{
    // Nothing listens on this port, so the connect is refused instead of timing out.
    check.setPort(testsupport::freeLoopbackPort());
    run();
    EXPECT_TRUE(error().startsWith("Update check failed: cannot connect to 127.0.0.1 port ")) << error().toStdString();

    errors.clear();
    check.setHost("");
    run();
    EXPECT_EQ(error(), "Update check failed: no update server is set");

    errors.clear();
    check.setHost("127.0.0.1");
    // The address becomes part of the GET line, so a line break in it would add a header of its
    // own to the request. The check reports an error instead.
    check.setURL("/ver.txt HTTP/1.0\r\nX-Injected: 1");
    run();
    EXPECT_EQ(error(), "Update check failed: the update address is not valid");
}

TEST_F(VersionCheck, APeerThatClosesWithoutAnswerIsAnError)
{
    LoopbackPeer peer([](int) {});
    check.setPort(peer.port());
    run();
    EXPECT_EQ(error(), "Update check failed: empty answer");
}

TEST_F(VersionCheck, ASecondCheckReplacesTheFirst)
{
    VersionServer server({http("first"), http("second")});
    check.setPort(server.port());
    check.Check();
    run();
    EXPECT_EQ(reply(), "second");
}

}
