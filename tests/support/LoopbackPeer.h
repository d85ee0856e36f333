#pragma once

#include <QByteArray>
#include <functional>
#include <thread>

namespace testsupport {

// A raw TCP peer on 127.0.0.1 for socket-level tests: listens on a free port and, on its own
// thread, accepts one connection and runs `session` with the blocking descriptor (closed
// afterwards). The destructor waits for the session to end.
class LoopbackPeer {
public:
    explicit LoopbackPeer(std::function<void(int fd)> session);
    ~LoopbackPeer();
    LoopbackPeer(const LoopbackPeer&) = delete;
    LoopbackPeer& operator=(const LoopbackPeer&) = delete;

    quint16 port() const { return port_; }

    // Helpers for sessions.
    static void sendAll(int fd, const QByteArray& bytes);
    static QByteArray readAll(int fd);  // to EOF
    static void resetClose(int fd);     // the close at the session end becomes a RST

private:
    int listenFd_ = -1;
    quint16 port_ = 0;
    std::thread thread_;
};

}
