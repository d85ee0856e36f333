#pragma once

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

// A port that takes TCP connections but never says a word: the kernel completes the handshake
// and the program never accepts. With `full`, the backlog is filled first, so that a further
// connect is never answered at all.
class MuteListener {
public:
    explicit MuteListener(bool full = false)
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(fd_, 0);
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        if (full) {
            filler_ = ::socket(AF_INET, SOCK_STREAM, 0);
            ::connect(filler_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        }
    }
    ~MuteListener()
    {
        if (filler_ >= 0)
            ::close(filler_);
        ::close(fd_);
    }
    quint16 port() const { return port_; }

private:
    int fd_ = -1;
    int filler_ = -1;
    quint16 port_ = 0;
};
