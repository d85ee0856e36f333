/*
 * Runs one scripted socket session on a background thread. The constructor already listens before
 * the thread starts, so a client can connect at once and waits in the backlog until it is
 * accepted.
 */
#include "tests/support/LoopbackPeer.h"
#include "tests/support/FreePort.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {

LoopbackPeer::LoopbackPeer(std::function<void(int fd)> session)
{
    listenFd_ = listenOnLoopback(1, &port_);
    thread_ = std::thread([this, session = std::move(session)] {
        pollfd p{listenFd_, POLLIN, 0};
        // The limit lets the destructor's join() return even when no client ever connects.
        if (::poll(&p, 1, 10000) <= 0)
            return;
        int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            return;
        session(fd);
        ::close(fd);
    });
}

LoopbackPeer::~LoopbackPeer()
{
    // The thread polls and accepts on listenFd_, so it has to end before the descriptor is closed.
    if (thread_.joinable())
        thread_.join();
    ::close(listenFd_);
}

void LoopbackPeer::sendAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::send(fd, bytes.constData() + done, size_t(bytes.size() - done), MSG_NOSIGNAL);
        if (n <= 0)
            return;
        done += n;
    }
}

// The 10 s limit applies to each wait, not to the whole read. On silence or an error the bytes
// read so far are returned.
QByteArray LoopbackPeer::readAll(int fd)
{
    QByteArray all;
    char buf[65536];
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 10000) <= 0)
            return all;
        ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0)
            return all;
        all.append(buf, n);
    }
}

void LoopbackPeer::resetClose(int fd)
{
    // Lingering for zero seconds makes the later close() drop the connection with a RST; nothing
    // is closed here.
    linger l{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &l, sizeof l);
}

}
