/*
 * Tests the blocking socket against real loopback connections, with a LoopbackPeer callback
 * playing the other end. Calls such as Connect(), ReadLn() and Accept() wait until they are done
 * but keep the event loop running, so a QTimer set beforehand can cancel them from within. Host,
 * Port and TimeOut are set before the call that uses them. Errors arrive as exceptions whose text
 * is compared through messageOf(), and several tests go on with the same object to show that it is
 * still usable.
 */
#include "engine/Exceptions.h"
#include "engine/TBlockSock.h"
#include "engine/WinsockErrorText.h"
#include "platform/SocketError.h"
#include "platform/SocketHostLookup.h"
#include "platform/Wait.h"
#include "tests/support/LoopbackPeer.h"
#include "tests/support/MessageOf.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using testsupport::LoopbackPeer;
using testsupport::messageOf;

namespace {

// The dotted address needs no name lookup. A failed connect throws, so callers have nothing to
// check.
void connectTo(TBlockSock& s, quint16 port)
{
    s.Host = "127.0.0.1";
    s.Port = port;
    s.Connect();
}

// Contents differ from run to run, so tests compare with the array they were given and not with
// fixed bytes.
QByteArray randomBytes(qsizetype size)
{
    QByteArray data(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        data[i] = char(QRandomGenerator::global()->bounded(256));
    // Make sure the bytes a text path would mangle are in there.
    const char special[] = {'\r', '\n', '\0', '\r', '\r', '\n'};
    // Overwrites the start of the data as far as it goes: a size of 1 gets just the first CR, a
    // size of 0 nothing.
    for (qsizetype i = 0; i < size && i < qsizetype(sizeof special); ++i)
        data[i] = special[i];
    return data;
}

// Opened without the text flag, so CR and LF come back as they are on disk.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Truncates, because the same name is written again for each size.
void writeFile(const QString& path, const QByteArray& data)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(data);
}

// Finds a port that will refuse a connection: port 0 lets the system pick a free one,
// getsockname() tells which, and closing the socket leaves nobody listening there. The number
// comes in network byte order, hence ntohs().
quint16 closedPort()
{
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
    socklen_t len = sizeof sa;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &len);
    ::close(fd);
    return ntohs(sa.sin_port);
}

}

TEST(TBlockSockErrors, ErrorTextAndErrorManager)
{
    EXPECT_EQ(winsockErrorText(10061), "10061:Connection refused");
    EXPECT_EQ(winsockErrorText(10039), "10039:Destination address required");
    EXPECT_EQ(winsockErrorText(11003), "11003:Non-Recoverable error: FORMERR, REFUSED, NOTIMP");
    EXPECT_EQ(winsockErrorText(10092), "10092:Incompatible version of WINSOCK.DLL");
    // A number missing from the table still gives a text that carries it, while 0 means no error
    // and gives an empty one.
    EXPECT_EQ(winsockErrorText(12345), "Unknown Error No. 12345");
    EXPECT_EQ(winsockErrorText(0), "");

    TBlockSock s;
    int errors = 0;
    s.OnError = [&](TBlockSock*, quint16 n, const QString& text) {
        ++errors;
        EXPECT_EQ(n, 10039);
        EXPECT_EQ(text, "10039:Destination address required");
    };
    platform::setLastSocketError(10035);
    // The argument is the one error to let pass. The last error is 10035 here, so nothing is
    // thrown and OnError stays silent, as the count of 1 below confirms.
    EXPECT_NO_THROW(s.CheckSocketError(10035));
    platform::setLastSocketError(10039);
    // The last error is now 10039, which the argument does not cover: OnError is called first and
    // then the exception is raised with the same text.
    EXPECT_EQ(messageOf([&] { s.CheckSocketError(10035); }), "10039:Destination address required");
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(s.LastErrorNo, 10039);
}

TEST(TBlockSockStatus, ReportLevelFiltersAndStatusKeepsTheLastThatPassed)
{
    TBlockSock s;
    // Messages up to this level pass: 1 does, while 4 and 8 are dropped and do not replace the
    // text kept by Status() either.
    s.ReportLevel = 2;
    QStringList seen;
    s.OnStatus = [&](TBlockSock*, const QString& text) { seen << text; };
    s.StatusMessage(1, "one");
    s.StatusMessage(4, "four");
    s.StatusMessage(8, "eight");
    EXPECT_EQ(seen, QStringList{"one"});
    EXPECT_EQ(s.Status(), "one");
    // High byte, then low byte, each after a comma: 1025 is 4 * 256 + 1. The leading comma lets
    // the text follow an address such as "127,0,0,1" directly.
    EXPECT_EQ(TBlockSock::PortText(1025), ",4,1");
    EXPECT_EQ(TBlockSock::PortText(65535), ",255,255");
}

TEST(TBlockSockStartup, OnlyTheFirstInstanceGetsWinsockInfo)
{
    // Created before the second socket and kept alive beside it, since the order of creation
    // decides which one gets the information.
    auto first = std::make_unique<TBlockSock>();
    TBlockSock second;
    EXPECT_EQ(first->WinsockInfo.size(), 6);
    // value() gives an empty string for an index past the end, so a short list fails the check
    // instead of crashing.
    EXPECT_TRUE(first->WinsockInfo.value(2).startsWith("Description= "));
    EXPECT_TRUE(second.WinsockInfo.isEmpty());
}

TEST(TBlockSockConnect, DottedHostNameAndUnknownName)
{
    int lookups = 0;
    // Replaces the system lookup, so no name server is involved and each query is counted. An
    // empty result means that the name is unknown.
    platform::SocketHostLookup::setResolver([&](const QByteArray& name) -> std::vector<quint32> {
        ++lookups;
        if (name == "localhost")
            return {0x7f000001};
        if (name == "slow.test") {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            return {0x0a000001};
        }
        return {};
    });
    LoopbackPeer peer1([](int fd) { LoopbackPeer::readAll(fd); });
    TBlockSock s;
    int resolved = 0, connects = 0;
    s.OnHostResolved = [&](TBlockSock*) { ++resolved; };
    s.OnConnect = [&](TBlockSock*) { ++connects; };
    connectTo(s, peer1.port());
    EXPECT_TRUE(s.Connected());
    EXPECT_EQ(resolved, 0);
    // A dotted address goes straight to the connect: neither the resolver nor OnHostResolved is
    // called.
    EXPECT_EQ(lookups, 0);
    EXPECT_EQ(connects, 1);
    EXPECT_EQ(s.RemoteAddress(), "127.0.0.1");
    EXPECT_EQ(s.LocalAddressText(), "127,0,0,1");
    // The second Connect() is refused without harm to the connection that is already open.
    EXPECT_EQ(messageOf([&] { s.Connect(); }), "Already connected");
    EXPECT_TRUE(s.Connected());
    s.RequestCloseSocket();

    LoopbackPeer peer2([](int fd) { LoopbackPeer::readAll(fd); });
    s.Host = "localhost";
    s.Port = peer2.port();
    s.Connect();
    EXPECT_EQ(resolved, 1);
    EXPECT_EQ(lookups, 1);
    s.RequestCloseSocket();

    // A lookup that outlives its time-out: its late answer must not end the next lookup.
    s.TimeOut = 150;
    s.Host = "slow.test";
    EXPECT_EQ(messageOf([&] { s.Connect(); }), "Host Lookup Timed Out");
    // 0 switches the time-out off for the connects that follow.
    s.TimeOut = 0;
    LoopbackPeer peer3([](int fd) { LoopbackPeer::readAll(fd); });
    s.Host = "localhost";
    s.Port = peer3.port();
    s.Connect();
    EXPECT_EQ(s.RemoteAddress(), "127.0.0.1");
    // Keeps the event loop running for longer than the slow lookup has left, so that its answer is
    // delivered while this connection is open.
    platform::pumpWait(400);  // the slow answer arrives now, and is dropped
    EXPECT_EQ(s.RemoteAddress(), "127.0.0.1");
    s.RequestCloseSocket();

    lookups = 0;
    s.Host = "no.such.host.test";
    EXPECT_EQ(messageOf([&] { s.Connect(); }), "Null Remote Address");
    EXPECT_EQ(lookups, 1);
    lookups = 0;
    // Setting handled asks for another try. The name is still unknown, so two lookups are made and
    // then the same error is raised, with no endless repeat.
    s.OnInvalidHost = [](bool& handled) { handled = true; };
    EXPECT_EQ(messageOf([&] { s.Connect(); }), "Null Remote Address");
    EXPECT_EQ(lookups, 2);
    // The resolver is shared by all sockets and its lambda refers to the local counter, so it must
    // be removed before this test returns.
    platform::SocketHostLookup::setResolver({});
}

TEST(TBlockSockConnect, RefusedTimedOutAndCanceledLeaveAUsableSocket)
{
    TBlockSock s;
    int failures = 0;
    s.OnConnectionFailed = [&](TBlockSock*) { ++failures; };
    s.Host = "127.0.0.1";
    s.Port = closedPort();
    EXPECT_EQ(messageOf([&] { s.Connect(); }), "Connection Failed");
    EXPECT_EQ(failures, 1);

    // A listener whose backlog is full drops further SYNs: the connect hangs until the time-out.
    int full = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(full, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
    ::listen(full, 0);
    socklen_t len = sizeof sa;
    ::getsockname(full, reinterpret_cast<sockaddr*>(&sa), &len);
    std::vector<int> fillers;
    for (int i = 0; i < 3; ++i) {
        // Non-blocking, because the connects that no longer fit into the queue would otherwise
        // hang here. They stay open to keep the queue full.
        int c = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        ::connect(c, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
        fillers.push_back(c);
    }
    s.Port = ntohs(sa.sin_port);
    s.TimeOut = 300;
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(messageOf([&] { s.Connect(); }), "Connection Timed out");
    // A wide margin over the 300 ms: it shows that the socket's own time-out ended the wait and
    // not the much longer one of the system.
    EXPECT_LT(t.elapsed(), 3000);
    EXPECT_EQ(failures, 2);

    s.TimeOut = 0;
    // Without a time-out this timer is all that ends the connect, and it can fire only because the
    // wait runs the event loop.
    QTimer::singleShot(100, [&] { s.Cancel(); });
    EXPECT_EQ(messageOf([&] { s.Connect(); }), "Connection Canceled");
    EXPECT_FALSE(s.Connected());
    // Closing the socket under a connect without a time-out ends it too.
    QTimer::singleShot(100, [&] { s.RequestCloseSocket(); });
    EXPECT_EQ(messageOf([&] { s.Connect(); }), "Connection Canceled");

    // A late completion of the abandoned connect must not count for the next attempt.
    for (int c : fillers)
        ::close(c);
    ::close(full);
    LoopbackPeer peer([](int fd) {
        LoopbackPeer::sendAll(fd, "hi\r\n");
        LoopbackPeer::readAll(fd);
    });
    s.Port = peer.port();
    s.Connect();
    EXPECT_TRUE(s.Connected());
    // Reading the greeting shows that the object is tied to the new connection and not to what is
    // left of the old ones.
    EXPECT_EQ(s.ReadLn(), "hi\r\n");
    s.RequestCloseSocket();
}

TEST(TBlockSockClose, PeerCloseFiresOnDisconnectOnceAndTheSocketConnectsAgain)
{
    TBlockSock s;
    int disconnects = 0;
    s.OnDisconnect = [&](TBlockSock*) { ++disconnects; };
    s.RequestCloseSocket();  // never connected: still reported
    EXPECT_EQ(disconnects, 1);
    disconnects = 0;
    {
        // The peer closes as soon as its callback returns, so the line and the close may arrive
        // together; the line must still be delivered first.
        LoopbackPeer peer([](int fd) { LoopbackPeer::sendAll(fd, "bye\r\n"); });
        connectTo(s, peer.port());
        EXPECT_EQ(s.ReadLn(), "bye\r\n");
        EXPECT_EQ(s.ReadLn(), "");  // the close ends the wait
    }
    EXPECT_FALSE(s.Connected());
    // The close is reported once, although the reads, the state and the end of the peer could each
    // have noticed it.
    EXPECT_EQ(disconnects, 1);
    LoopbackPeer again([](int fd) { LoopbackPeer::sendAll(fd, "again\r\n"); });
    // The same object is used again, so no state of the closed connection may leak into the new
    // one.
    connectTo(s, again.port());
    EXPECT_EQ(s.ReadLn(), "again\r\n");
}

// Chunks are what the peer sends in separate calls; lines are what ReadLn() must return, with the
// line end exactly as it was sent.
struct ReadLnCase {
    const char* name;
    std::vector<QByteArray> chunks;
    std::vector<QByteArray> lines;  // then "" after the close
};

TEST(TBlockSockReadLn, LinesAcrossChunksAndTheUnterminatedTail)
{
    const ReadLnCase cases[] = {
        {"two lines in one chunk", {"220 a\r\n230 b\r\n"}, {"220 a\r\n", "230 b\r\n"}},
        {"LF only", {"x\n"}, {"x\n"}},
        {"byte by byte", {"2", "2", "0", " ", "o", "k", "\r", "\n"}, {"220 ok\r\n"}},
        {"unterminated tail at close", {"abc\r\nde"}, {"abc\r\n", "de"}},
        {"empty line", {"\r\n"}, {"\r\n"}},
    };
    for (const ReadLnCase& c : cases) {
        LoopbackPeer peer([&](int fd) {
            for (const QByteArray& chunk : c.chunks) {
                LoopbackPeer::sendAll(fd, chunk);
                // A short pause, so that the chunks tend to arrive one by one and a line has to be
                // put together from several reads.
                std::this_thread::sleep_for(std::chrono::milliseconds(3));
            }
        });
        TBlockSock s;
        connectTo(s, peer.port());
        for (const QByteArray& line : c.lines)
            EXPECT_EQ(s.ReadLn(), line) << c.name;
        // When the connection is closed and the buffer used up, ReadLn() returns an empty array
        // instead of waiting or throwing. An empty line is different: it comes back as "\r\n".
        EXPECT_EQ(s.ReadLn(), "") << c.name;
    }
}

TEST(TBlockSockReadLn, CancelRaisesAndClearsTheFlag)
{
    // The peer sends nothing, so each wait below can only end through the cancel.
    LoopbackPeer peer([](int fd) { LoopbackPeer::readAll(fd); });
    TBlockSock s;
    connectTo(s, peer.port());
    QTimer::singleShot(50, [&] { s.Cancel(); });
    QElapsedTimer t;
    t.start();
    try {
        s.ReadLn();
        FAIL() << "no exception";
    } catch (const EAbortError& e) {
        EXPECT_EQ(e.message(), "Socket readln aborted");
    }
    EXPECT_LT(t.elapsed(), 2000);
    // Raising the exception uses up the cancel; with the flag still set, the next read would end
    // at once.
    EXPECT_FALSE(s.Canceled());
    EXPECT_EQ(s.Read(0), "");  // nothing buffered: at once

    QTimer::singleShot(50, [&] { s.Cancel(); });
    EXPECT_EQ(messageOf([&] { s.Read(5); }), "Socket send aborted");
    EXPECT_FALSE(s.Canceled());
    s.RequestCloseSocket();
}

TEST(TBlockSockRead, CountedReadCollectsAcrossChunks)
{
    LoopbackPeer peer([](int fd) {
        LoopbackPeer::sendAll(fd, "ab");
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        LoopbackPeer::sendAll(fd, "cdefg");
        LoopbackPeer::readAll(fd);
    });
    TBlockSock s;
    connectTo(s, peer.port());
    // Seven bytes arrive in two parts. The first read needs the "ab" and three bytes of the second
    // part, which leaves "fg" buffered; Read(0) then takes whatever is there without waiting.
    EXPECT_EQ(s.Read(5), "abcde");
    EXPECT_EQ(s.Read(0), "fg");
    // Writeln() adds the line end itself, so a line break inside the text would make the server
    // see a second command. It is refused before anything is sent.
    EXPECT_THROW(s.Writeln("NOOP\r\nDELE x"), ESockError);
    // The length is given because the constructor would otherwise stop at the NUL and build the
    // harmless "RETR a". The 8 counts the NUL and the b behind it.
    EXPECT_THROW(s.Writeln(QByteArray("RETR a\0b", 8)), ESockError);
    s.RequestCloseSocket();
}

TEST(TBlockSockFiles, SendAndCaptureAreByteExact)
{
    QTemporaryDir dir;
    // Covers nothing, a single byte, two sizes one byte apart, one byte more than three times
    // 16383, and an amount that does not fit into one transfer step.
    for (qsizetype size : {0, 1, 16383, 16384, 3 * 16383 + 1, 5 * 1024 * 1024 + 7}) {
        QByteArray data = randomBytes(size);
        QString source = dir.filePath("source.bin");
        writeFile(source, data);

        // Upload direction, to a peer that starts reading late (the send has to wait and resume).
        QByteArray got;
        {
            // The received bytes are stored from the peer's callback, so they are compared after
            // this block has ended and the peer is gone.
            LoopbackPeer peer([&](int fd) {
                int small = 65536;
                ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                got = LoopbackPeer::readAll(fd);
            });
            TBlockSock s;
            int packets = 0;
            s.OnPacketSent = [&](TBlockSock*) { ++packets; };
            connectTo(s, peer.port());
            s.SendFile(source);
            EXPECT_EQ(s.BytesSent(), size);
            EXPECT_EQ(s.BytesTotal, size);
            // An empty file is sent without any packet being reported; any other size reports at
            // least one.
            EXPECT_EQ(packets > 0, size > 0);
            s.setLinger(false);
            s.RequestCloseSocket();
        }
        EXPECT_EQ(got.size(), size);
        EXPECT_TRUE(got == data) << "upload of " << size;

        // Download direction.
        LoopbackPeer peer([&](int fd) { LoopbackPeer::sendAll(fd, data); });
        TBlockSock s;
        int packets = 0;
        s.OnPacketRecvd = [&](TBlockSock*) { ++packets; };
        connectTo(s, peer.port());
        QString target = dir.filePath("target.bin");
        // Returns when the peer closes, for the stream itself carries no length. The callback
        // above sends the data and ends, which is what closes it.
        s.CaptureFile(target);
        EXPECT_EQ(s.BytesRecvd(), size);
        EXPECT_EQ(packets > 0, size > 0);
        EXPECT_TRUE(fileBytes(target) == data) << "download of " << size;
    }
}

TEST(TBlockSockFiles, AResetDuringASendEndsItWithAnError)
{
    QTemporaryDir dir;
    QString source = dir.filePath("big.bin");
    // Far more than the socket buffers take, so the send is still going on when the reset arrives.
    writeFile(source, QByteArray(32 * 1024 * 1024, 'x'));
    LoopbackPeer peer([](int fd) {
        // Waits for the first bytes before resetting, so the connection breaks in the middle of
        // the send and not before it.
        char buf[1000];
        ::recv(fd, buf, sizeof buf, 0);
        LoopbackPeer::resetClose(fd);
    });
    TBlockSock s;
    connectTo(s, peer.port());
    QElapsedTimer t;
    t.start();
    EXPECT_THROW(s.SendFile(source), ESockError);
    EXPECT_LT(t.elapsed(), 5000);
}

TEST(TBlockSockListen, AcceptTakesTheConnectionAndCancelEndsTheWait)
{
    TBlockSock listener;
    // Port 0 leaves the choice to the system; the number is read back after Listen().
    listener.Port = 0;
    listener.Listen(true);
    QString portText = listener.LocalPortText();
    QStringList parts = portText.split(',');
    // The text starts with a comma, so the split gives an empty part, the high byte and the low
    // byte: ",4,1" would be port 4 * 256 + 1 = 1025.
    ASSERT_EQ(parts.size(), 3);
    quint16 port = quint16(parts[1].toInt() * 256 + parts[2].toInt());

    TBlockSock client;
    // Succeeds before Accept() is called, because the system completes connections for a listening
    // socket and queues them.
    connectTo(client, port);
    // From here on the listener itself carries the accepted connection and is read from like a
    // client.
    listener.Accept();
    EXPECT_TRUE(listener.Connected());
    client.Writeln("hello");
    EXPECT_EQ(listener.ReadLn(), "hello\r\n");

    TBlockSock idle;
    idle.Listen(true);
    QTimer::singleShot(50, [&] { idle.Cancel(); });
    EXPECT_EQ(messageOf([&] { idle.Accept(); }), "Accepting Canceled");
    // Unlike the reads, a canceled Accept() leaves the flag set.
    EXPECT_TRUE(idle.Canceled());
}
