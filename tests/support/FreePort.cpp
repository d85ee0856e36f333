#include "tests/support/FreePort.h"

#include <QDeadlineTimer>
#include <QRandomGenerator>
#include <QThread>
#include <algorithm>
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {

static int bindLoopback(quint16 port)
{
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(port);
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Port 0 lets the kernel choose, and getsockname() reads the choice back. Another process may take
// the port once it is released, so callers that start a server on it retry with a new one.
quint16 freeLoopbackPort()
{
    int fd = bindLoopback(0);
    sockaddr_in sa{};
    socklen_t len = sizeof sa;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &len);
    ::close(fd);
    return ntohs(sa.sin_port);
}

// The socket that was bound is the one that listens, so the port is never given up in between.
// *port is written only on success.
int listenOnLoopback(int backlog, quint16* port)
{
    int fd = bindLoopback(0);
    if (fd < 0 || ::listen(fd, backlog) != 0) {
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    sockaddr_in sa{};
    socklen_t len = sizeof sa;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &len);
    *port = ntohs(sa.sin_port);
    return fd;
}

quint16 freeLoopbackPortRange(int count)
{
    // Passive ranges lie below the kernel's ephemeral ports (so no outgoing connection of any
    // test can sit on them) and each is claimed with a lock file that this process holds until
    // it ends, so servers of tests running in parallel never share a range.
    constexpr int kFirst = 20000, kLast = 32700;
    const int rangeCount = (kLast - kFirst) / std::max(count, 1);
    const int offset = int(QRandomGenerator::global()->bounded(rangeCount));
    for (int attempt = 0; attempt < rangeCount; ++attempt) {
        // Bases lie count apart. With count 20 there are 12700 / 20 = 635 slots, from 20000 to
        // 32680, and the last one ends at port 32699. The random offset only sets where the walk
        // over the slots begins.
        const quint16 base = quint16(kFirst + ((offset + attempt) % rangeCount) * count);
        const QByteArray lockPath = QByteArrayLiteral("/tmp/tarnwick-test-pasv-") + QByteArray::number(base) + ".lock";
        const int lock = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (lock < 0)
            continue;
        // flock() belongs to the open file, so a second call in this same process also finds the
        // slot taken and moves on.
        if (::flock(lock, LOCK_EX | LOCK_NB) != 0) {
            ::close(lock);
            continue;
        }
        bool ok = true;
        for (int i = 0; i < count && ok; ++i) {
            int fd = bindLoopback(quint16(base + i));
            ok = fd >= 0;
            if (fd >= 0)
                ::close(fd);
        }
        if (ok)
            return base;  // the lock stays held: the range is ours for the life of the process
        ::close(lock);
    }
    return 0;
}

bool waitForGreeting(quint16 port, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        // Each attempt needs a new socket, because the state of one whose connect() failed is
        // unspecified.
        int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in sa{};
        sa.sin_family = AF_INET;
        sa.sin_port = htons(port);
        sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) == 0) {
            pollfd p{fd, POLLIN, 0};
            bool greeted = ::poll(&p, 1, 2000) > 0;
            ::close(fd);
            if (greeted)
                return true;
        } else {
            ::close(fd);
        }
        QThread::msleep(20);
    }
    return false;
}

}
