#include "tests/support/FreePort.h"

#include <QDeadlineTimer>
#include <QRandomGenerator>
#include <QThread>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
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

quint16 freeLoopbackPort()
{
    int fd = bindLoopback(0);
    sockaddr_in sa{};
    socklen_t len = sizeof sa;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &len);
    ::close(fd);
    return ntohs(sa.sin_port);
}

int listenOnLoopback(int backlog, quint16* port)
{
    int fd = bindLoopback(0);
    ::listen(fd, backlog);
    sockaddr_in sa{};
    socklen_t len = sizeof sa;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &len);
    *port = ntohs(sa.sin_port);
    return fd;
}

quint16 freeLoopbackPortRange(int count)
{
    for (int attempt = 0; attempt < 200; ++attempt) {
        quint16 base = quint16(20000 + QRandomGenerator::global()->bounded(40000 - count));
        bool ok = true;
        for (int i = 0; i < count && ok; ++i) {
            int fd = bindLoopback(quint16(base + i));
            ok = fd >= 0;
            if (fd >= 0)
                ::close(fd);
        }
        if (ok)
            return base;
    }
    return 0;
}

bool waitForGreeting(quint16 port, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in sa{};
        sa.sin_family = AF_INET;
        sa.sin_port = htons(port);
        sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) == 0) {
            pollfd p{ fd, POLLIN, 0 };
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
