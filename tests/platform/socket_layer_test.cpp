/*
 * Exercises the socket layer over loopback, from error numbers and waiting up to plain sockets,
 * host lookup and the signal-based EventSocket. Handlers and slots store what they are told in
 * captured locals, and pumpUntil keeps events flowing until a predicate over those locals holds.
 * Listeners bind port 0 and the tests read the chosen port back, so no fixed port has to be free.
 * The resolver set by setResolver outlives a single lookup object, so a test that installs one
 * puts back an empty one when done with it.
 */
#include "platform/EventSocket.h"
#include "platform/Socket.h"
#include "platform/SocketError.h"
#include "platform/SocketHostLookup.h"
#include "platform/SocketStartup.h"
#include "platform/Wait.h"

#include <QElapsedTimer>
#include <QTimer>
#include <cerrno>
#include <gtest/gtest.h>
#include <thread>

using namespace platform;

namespace {

// The predicate is tested before the clock, so a condition that already holds returns true without
// pumping. It runs once per round and may have side effects, such as trying an accept. The timeout
// is checked between rounds, so a wait can overrun it slightly.
template <class Pred>
bool pumpUntil(Pred pred, int timeoutMs = 5000)
{
    QElapsedTimer t;
    t.start();
    while (!pred()) {
        if (t.elapsed() > timeoutMs)
            return false;
        pumpWait(5);
    }
    return true;
}

}

TEST(SocketError, ErrnoMapsToWinsockNumbers)
{
    // Several errno values share one number: EINPROGRESS and EAGAIN both give 10035, and EPIPE
    // gives 10054 just as ECONNRESET does. Zero stays zero, and EIO stands for a value that comes
    // back unchanged.
    const std::pair<int, int> cases[] = {
        {EINPROGRESS, 10035}, {EAGAIN, 10035},       {ECONNREFUSED, 10061}, {ECONNRESET, 10054},
        {EPIPE, 10054},       {ETIMEDOUT, 10060},    {EADDRINUSE, 10048},   {EALREADY, 10037},
        {EPERM, 10013},       {EHOSTUNREACH, 10065}, {ENOTCONN, 10057},     {0, 0},
        {EIO, EIO},
    };
    for (auto [err, wsa] : cases)
        EXPECT_EQ(winsockErrorFromErrno(err), wsa) << "errno " << err;
}

TEST(Wait, SleepsUntilTheBoundAndWakesAtOnceOnActivity)
{
    QElapsedTimer t;
    t.start();
    int rounds = 0;
    while (t.elapsed() < 100) {
        pumpWait(20);
        ++rounds;
    }
    // Waits of 20 ms fill 100 ms in about five rounds; eight leaves room for a few that end early,
    // while a spinning wait would count far more.
    EXPECT_LE(rounds, 8) << "a wait that does not sleep spins";

    // A timer event ends a long wait long before its bound.
    QTimer::singleShot(10, [] {});
    t.restart();
    pumpWait(2000);
    EXPECT_LT(t.elapsed(), 1000);
}

TEST(Socket, RefusedConnectReportsTheWinsockError)
{
    Socket listener;
    ASSERT_TRUE(listener.bindAndListen(0x7f000001, 0, 1));
    quint16 port = listener.localPort();
    listener.close();  // nobody listens there now

    Socket s;
    int event = 0, error = -1;
    s.setHandler([&](int e, int err) {
        event = e;
        error = err;
    });
    s.select(kSocketAllEvents);
    ASSERT_TRUE(s.open());
    int rc = s.connectTo(0x7f000001, port);
    // A refusal can show up in two ways: later through the handler, after kWouldBlock, or at once
    // as the result of connectTo. Both paths end in error, so one check serves for either.
    if (rc == kWouldBlock)
        ASSERT_TRUE(pumpUntil([&] { return event != 0; }));
    else
        error = rc;
    EXPECT_EQ(error, 10061);
}

TEST(Socket, NotifiesConnectReadAndCloseInOrder)
{
    Socket listener;
    ASSERT_TRUE(listener.bindAndListen(0x7f000001, 0, 1));
    bool acceptable = false;
    listener.setHandler([&](int e, int) { acceptable |= e == kSocketAccept; });
    listener.select(kSocketAccept);

    Socket client;
    std::vector<int> events;
    // The handler takes the bytes out as soon as it is told of them, so that the close can follow
    // as the last event.
    client.setHandler([&](int e, int) {
        events.push_back(e);
        if (e == kSocketRead) {
            char buf[64];
            client.receive(buf, sizeof buf);
        }
    });
    client.select(kSocketAllEvents);
    int rc = client.connectTo(0x7f000001, listener.localPort());
    ASSERT_TRUE(rc == 0 || rc == kWouldBlock);
    ASSERT_TRUE(pumpUntil([&] { return acceptable; }));
    int fd = listener.accept();
    ASSERT_GE(fd, 0);
    Socket server;
    server.adopt(fd);
    EXPECT_EQ(server.send("hello", 5), 5);
    server.close();
    ASSERT_TRUE(pumpUntil([&] { return !events.empty() && events.back() == kSocketClose; }));
    // Connect, read and close make at least three. Other events may fall between them, so connect
    // is pinned to the front and read is searched for anywhere.
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events[0], kSocketConnect);
    EXPECT_NE(std::find(events.begin(), events.end(), kSocketRead), events.end());
    EXPECT_EQ(std::count(events.begin(), events.end(), kSocketClose), 1);
}

TEST(Socket, SendToAResetPeerFailsWithoutSignal)
{
    Socket listener;
    ASSERT_TRUE(listener.bindAndListen(0x7f000001, 0, 1));
    Socket client;
    // With no events selected, the reset has to come to light through the result of send.
    client.select(0);
    int rc = client.connectTo(0x7f000001, listener.localPort());
    ASSERT_TRUE(rc == 0 || rc == kWouldBlock);
    int fd = -1;
    ASSERT_TRUE(pumpUntil([&] { return (fd = listener.accept()) >= 0; }));
    Socket server;
    server.adopt(fd);
    // Linger switched on with a time of zero makes close reset the connection instead of ending it
    // in an orderly way.
    server.setLinger(true, 0);
    server.close();  // reset
    QElapsedTimer t;
    t.start();
    qint64 n = 0;
    // The first sends may still succeed, since the reset takes a moment to reach the client, so it
    // sends until one fails. The error is read after a further pumpWait and must survive it.
    while (n >= 0 && t.elapsed() < 3000) {
        n = client.send("x", 1);
        pumpWait(2);
    }
    EXPECT_LT(n, 0);
    EXPECT_EQ(lastSocketError(), 10054);
}

TEST(SocketHostLookup, OnlyTheNewestLookupReports)
{
    // The slow name takes 150 ms, so the lookup started second has its answer first and the older
    // one finishes after it.
    SocketHostLookup::setResolver([](const QByteArray& name) -> std::vector<quint32> {
        if (name == "slow.test") {
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            return {0x0a000001};
        }
        if (name == "fast.test")
            return {0x7f000002};
        return {};
    });
    SocketHostLookup lookup;
    std::vector<quint32> results;
    lookup.start("slow.test", [&](bool, const std::vector<quint32>& a) { results.push_back(a.front()); });
    lookup.start("fast.test", [&](bool, const std::vector<quint32>& a) { results.push_back(a.front()); });
    // This predicate never holds, so the full 300 ms pass. That outlasts the slow resolver, and a
    // late report from it would show as a second result.
    pumpUntil([] { return false; }, 300);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], 0x7f000002u);

    // An empty address list counts as failure: the callback gets ok as false.
    bool failed = false;
    lookup.start("unknown.test", [&](bool ok, const std::vector<quint32>&) { failed = !ok; });
    EXPECT_TRUE(pumpUntil([&] { return failed; }));
    SocketHostLookup::setResolver({});
}

TEST(SocketStartup, OnlyTheFirstUserGetsTheDescription)
{
    QStringList first = socketStartup();
    QStringList second = socketStartup();
    // A count of two means nobody held the layer before this test, so the first call really was
    // the first user. Otherwise its result says nothing, and just the second can be checked. The
    // two cleanups balance the two startups.
    if (socketUsers() == 2) {
        ASSERT_EQ(first.size(), 6);
        EXPECT_TRUE(first[2].startsWith("Description= "));
        EXPECT_TRUE(first[0].startsWith("Version= "));
        EXPECT_TRUE(first[5].startsWith("Max Udp pack size= "));
    }
    EXPECT_TRUE(second.isEmpty());
    socketCleanup();
    socketCleanup();
}

TEST(EventSocket, ConnectAcceptExchangeAndClose)
{
    EventSocket server;
    ASSERT_TRUE(server.listen(0, "127.0.0.1"));
    EventSocket* peer = nullptr;
    QObject::connect(&server, &EventSocket::sessionAvailable, [&] { peer = server.accept(&server); });

    EventSocket client;
    // Minus one means the signal has not come yet, since zero is what success reports.
    int connectError = -1, closeError = -1;
    QByteArray got;
    QObject::connect(&client, &EventSocket::sessionConnected, [&](int e) { connectError = e; });
    QObject::connect(&client, &EventSocket::dataAvailable, [&] { got += client.receive(); });
    QObject::connect(&client, &EventSocket::sessionClosed, [&](int e) { closeError = e; });
    client.connectTo("127.0.0.1", server.localPort());
    ASSERT_TRUE(pumpUntil([&] { return connectError == 0 && peer; }));
    EXPECT_EQ(client.state(), EventSocket::State::Connected);
    EXPECT_EQ(peer->peerAddress(), "127.0.0.1");
    EXPECT_EQ(peer->peerPort(), client.localPort());

    // Three MiB is more than a socket buffer usually holds, yet send must report all of it as
    // taken; the rest goes out while events are pumped. The zero byte at index 5 shows that the
    // data is not cut like a C string.
    QByteArray big(3 * 1024 * 1024, 'z');
    big[5] = '\0';
    EXPECT_EQ(peer->send(big), big.size());
    QByteArray echoed;
    QObject::connect(peer, &EventSocket::dataAvailable, [&] { echoed += peer->receive(); });
    client.send("ping");
    ASSERT_TRUE(pumpUntil([&] { return got.size() == big.size() && echoed == "ping"; }));
    EXPECT_EQ(got, big);
    peer->shutdown();
    ASSERT_TRUE(pumpUntil([&] { return closeError == 0; }));
    EXPECT_EQ(client.state(), EventSocket::State::Closed);
}

TEST(EventSocket, UnknownHostAndRefusedPortReportErrors)
{
    // A name without addresses is reported through sessionConnected with 11001, the same signal
    // that later carries the refused connect.
    SocketHostLookup::setResolver([](const QByteArray&) { return std::vector<quint32>{}; });
    EventSocket client;
    int error = -1;
    QObject::connect(&client, &EventSocket::sessionConnected, [&](int e) { error = e; });
    client.connectTo("no.such.host.test", 21);
    ASSERT_TRUE(pumpUntil([&] { return error != -1; }));
    EXPECT_EQ(error, 11001);
    SocketHostLookup::setResolver({});

    EventSocket listener;
    ASSERT_TRUE(listener.listen(0, "127.0.0.1"));
    quint16 port = listener.localPort();
    listener.close();
    // Back to the marker, so the wait below cannot end on the error of the failed lookup. The same
    // client object is used again for the second attempt.
    error = -1;
    client.connectTo("127.0.0.1", port);
    ASSERT_TRUE(pumpUntil([&] { return error != -1; }));
    EXPECT_EQ(error, 10061);
}
