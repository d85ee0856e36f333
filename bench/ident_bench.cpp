// Ident server throughput on loopback: whole queries (connect, query, answer, close) per second,
// one client after another and 16 clients at once. The server runs in this thread's event loop,
// the clients on their own threads.
#include <QApplication>
#include <QElapsedTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

#include "components/TarnIdent.h"
#include "platform/Wait.h"

namespace {

bool query(quint16 port)
{
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(port);
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // From here each step runs only if the one before it succeeded, yet the socket is closed on
    // either path.
    bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) == 0;
    // The query is 10 bytes long, CR LF included, so a partial send counts as a failure.
    ok = ok && ::send(fd, "6191, 23\r\n", 10, MSG_NOSIGNAL) == 10;
    char reply[256];
    // MSG_WAITALL keeps recv waiting until 256 bytes have come or the server closes, so a shorter
    // answer is timed up to the close.
    ok = ok && ::recv(fd, reply, sizeof reply, MSG_WAITALL) > 0;
    ::close(fd);
    return ok;
}

double queriesPerSecond(quint16 port, int clients, int perClient)
{
    std::atomic<int> running{clients};
    std::atomic<int> failed{0};
    std::vector<std::thread> threads;
    QElapsedTimer timer;
    timer.start();
    for (int c = 0; c < clients; ++c)
        threads.emplace_back([&] {
            for (int i = 0; i < perClient; ++i)
                if (!query(port))
                    ++failed;
            // The last step of a client thread; at zero the wait loop below ends.
            --running;
        });
    // The server answers from this thread's event loop. Joining the threads here without pumping
    // would leave the clients blocked on replies that never come.
    while (running > 0)
        platform::pumpWait(5);
    double seconds = timer.nsecsElapsed() / 1e9;
    // The threads use this function's locals by reference, so they must end before it returns.
    for (auto& t : threads)
        t.join();
    if (failed)
        std::printf("  (%d queries failed)\n", failed.load());
    return clients * perClient / seconds;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TTarnIDENT ident;
    ident.setSystem("UNIX");
    ident.setUser("fred");
    ident.setAddress("127.0.0.1");
    // Port 0 leaves the choice of a free port to the system; the queries ask listeningPort() for
    // the real one.
    ident.setPort(0);
    ident.Start();
    if (!ident.Enabled())
        return 1;
    std::printf("%-58s %12.0f /s\n", "ident queries, one client at a time",
                queriesPerSecond(ident.listeningPort(), 1, 2000));
    std::printf("%-58s %12.0f /s\n", "ident queries, 16 clients at once",
                queriesPerSecond(ident.listeningPort(), 16, 200));
    return 0;
}
