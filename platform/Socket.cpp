/*
 * Moves one descriptor through its phases and turns Qt's level-triggered readiness signals into
 * single events. updateNotifiers() works out from phase, mask and flags which notifier is armed,
 * so a change to any of them takes effect through that call. readActivated() pauses reading before
 * it delivers, until receive() or accept() resumes it, and a send() that would block asks for one
 * write event. generation_ changes whenever the descriptor is replaced or closed, so code resuming
 * after a handler or from the event queue can tell that its socket is gone.
 */
#include "platform/Socket.h"

#include "platform/SocketError.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

namespace {

// Converts the current errno, and returns the result so that a caller can compare it with
// kWouldBlock in the same step.
int fail()
{
    setLastSocketError(winsockErrorFromErrno(errno));
    return lastSocketError();
}

sockaddr_in makeAddress(quint32 address, quint16 port)
{
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(port);
    sa.sin_addr.s_addr = htonl(address);
    return sa;
}

}

Socket::Socket(QObject* parent) : QObject(parent) {}

Socket::~Socket()
{
    close();
}

bool Socket::open()
{
    // Besides closing, this resets the flags and drops notifiers tied to the old descriptor
    // number, which the kernel may hand out again.
    close();
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_TCP);
    if (fd < 0) {
        fail();
        return false;
    }
    setLastSocketError(0);
    fd_ = fd;
    phase_ = Phase::Fresh;
    ++generation_;
    return true;
}

void Socket::adopt(int fd)
{
    close();
    fd_ = fd;
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
    ::fcntl(fd_, F_SETFD, FD_CLOEXEC);
    phase_ = Phase::Connected;
    ++generation_;
    // While the mask is 0 nothing is armed; data arriving meanwhile waits in the kernel until
    // select() asks for it.
    updateNotifiers();
}

void Socket::dropNotifiers()
{
    // The notifier may be the one whose signal is running: delete it later.
    for (QSocketNotifier** n : {&readNotifier_, &writeNotifier_}) {
        if (*n) {
            (*n)->setEnabled(false);
            (*n)->disconnect(this);
            (*n)->deleteLater();
            *n = nullptr;
        }
    }
}

bool Socket::close()
{
    // Goes before the descriptor is closed, so that no notifier keeps watching a number the kernel
    // may reuse.
    dropNotifiers();
    readPaused_ = closeDelivered_ = wantWrite_ = false;
    ++generation_;
    if (fd_ < 0) {
        phase_ = Phase::None;
        return true;
    }
    int fd = fd_;
    fd_ = -1;
    phase_ = Phase::None;
    // Linux releases the descriptor even when close() is interrupted, so EINTR counts as success;
    // a retry could close a number that is already in use again.
    if (::close(fd) != 0 && errno != EINTR) {
        fail();
        return false;
    }
    setLastSocketError(0);
    return true;
}

void Socket::select(int eventMask)
{
    mask_ = eventMask;
    updateNotifiers();
}

void Socket::updateNotifiers()
{
    if (fd_ < 0)
        return;
    // Created on first use and kept until close(). A new notifier starts out enabled, so it is
    // switched off until the phase has been looked at.
    if (!readNotifier_) {
        readNotifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
        readNotifier_->setEnabled(false);
        connect(readNotifier_, &QSocketNotifier::activated, this, &Socket::readActivated);
        writeNotifier_ = new QSocketNotifier(fd_, QSocketNotifier::Write, this);
        writeNotifier_->setEnabled(false);
        connect(writeNotifier_, &QSocketNotifier::activated, this, &Socket::writeActivated);
    }
    bool wantRead = false;
    if (phase_ == Phase::Listening)
        wantRead = (mask_ & kSocketAccept) && !readPaused_;
    else if (phase_ == Phase::Connected)
        wantRead = (mask_ & (kSocketRead | kSocketClose)) && !readPaused_ && !closeDelivered_;
    // Connecting ignores the mask, because the phase must move on even if no connect event was
    // selected. A connected socket is usually writable, so arming it without wantWrite_ would make
    // the event loop spin.
    bool wantWrite = phase_ == Phase::Connecting
                     || (phase_ == Phase::Connected && wantWrite_ && (mask_ & kSocketWrite) && !closeDelivered_);
    if (readNotifier_->isEnabled() != wantRead)
        readNotifier_->setEnabled(wantRead);
    if (writeNotifier_->isEnabled() != wantWrite)
        writeNotifier_->setEnabled(wantWrite);
}

void Socket::deliver(int event, int error)
{
    // Events outside the mask are dropped, not kept for a later select().
    if (!handler_ || !(mask_ & event))
        return;
    try {
        handler_(event, error);
    } catch (...) {
        // A notification handler must never let an exception into the event loop.
    }
}

void Socket::readActivated()
{
    // The descriptor stays readable until somebody reads or accepts, so without the pause the
    // signal would repeat in any event loop the handler runs.
    readPaused_ = true;
    updateNotifiers();
    if (phase_ == Phase::Listening) {
        deliver(kSocketAccept, 0);
        return;
    }
    char probe;
    // Peeking leaves the byte for receive(); the probe only tells data (above 0) from an orderly
    // end (0) and a failure (below 0).
    ssize_t n = ::recv(fd_, &probe, 1, MSG_PEEK | MSG_DONTWAIT);
    if (n > 0) {
        deliver(kSocketRead, 0);
        return;
    }
    // Nothing was there after all. No event goes out, so no receive() can be expected to lift the
    // pause.
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
        readPaused_ = false;
        updateNotifiers();
        return;
    }
    int error = n == 0 ? 0 : winsockErrorFromErrno(errno);
    // An ended connection stays readable, so this flag keeps both notifiers off until close()
    // clears it.
    closeDelivered_ = true;
    updateNotifiers();
    deliver(kSocketClose, error);
}

void Socket::writeActivated()
{
    if (phase_ == Phase::Connecting) {
        int err = 0;
        socklen_t len = sizeof err;
        if (::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &err, &len) != 0)
            err = errno;
        if (err == EINPROGRESS || err == EALREADY)
            return;
        int error = winsockErrorFromErrno(err);
        quint64 generation = generation_;
        // Set before delivery, so the handler already sees the right isConnected(). After a
        // failure the descriptor stays open, with both notifiers off.
        phase_ = err == 0 ? Phase::Connected : Phase::Fresh;
        updateNotifiers();
        deliver(kSocketConnect, error);
        // The connect handler may have closed or reopened the socket; the write event would then
        // belong to a different connection.
        if (err == 0 && generation == generation_)
            deliver(kSocketWrite, 0);
        return;
    }
    wantWrite_ = false;
    updateNotifiers();
    deliver(kSocketWrite, 0);
}

int Socket::connectTo(quint32 address, quint16 port)
{
    if (fd_ < 0 && !open())
        return lastSocketError();
    sockaddr_in sa = makeAddress(address, port);
    int rc;
    do
        rc = ::connect(fd_, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
    while (rc != 0 && errno == EINTR);
    if (rc == 0) {
        setLastSocketError(0);
        phase_ = Phase::Connected;
        updateNotifiers();
        // Connected at once: the notification still comes from the event loop, as it would.
        quint64 generation = generation_;
        // A close() or reopening before the event loop gets here changes the generation and voids
        // the call; Qt discards it if the socket object is destroyed.
        QMetaObject::invokeMethod(
            this,
            [this, generation] {
                if (generation == generation_ && phase_ == Phase::Connected) {
                    deliver(kSocketConnect, 0);
                    if (generation == generation_)
                        deliver(kSocketWrite, 0);
                }
            },
            Qt::QueuedConnection);
        return 0;
    }
    int error = fail();
    if (error == kWouldBlock) {
        phase_ = Phase::Connecting;
        updateNotifiers();
    }
    return error;
}

bool Socket::bindAndListen(quint32 address, quint16 port, int backlog)
{
    if (fd_ < 0 && !open())
        return false;
    // SO_REUSEADDR lets a restarted listener bind although earlier connections on the port are
    // still in TIME_WAIT.
    int one = 1;
    ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in sa = makeAddress(address, port);
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0 || ::listen(fd_, backlog) != 0) {
        fail();
        return false;
    }
    setLastSocketError(0);
    phase_ = Phase::Listening;
    readPaused_ = false;
    updateNotifiers();
    return true;
}

int Socket::accept(quint32* peerAddress, quint16* peerPort)
{
    sockaddr_in sa{};
    socklen_t len = sizeof sa;
    int fd = ::accept4(fd_, reinterpret_cast<sockaddr*>(&sa), &len, SOCK_NONBLOCK | SOCK_CLOEXEC);
    // Resumes even if accept failed. With two connections waiting, the first accept() leaves the
    // listener readable and a second event follows.
    readPaused_ = false;
    updateNotifiers();
    if (fd < 0) {
        fail();
        return -1;
    }
    setLastSocketError(0);
    if (peerAddress)
        *peerAddress = ntohl(sa.sin_addr.s_addr);
    if (peerPort)
        *peerPort = ntohs(sa.sin_port);
    return fd;
}

qint64 Socket::receive(char* buffer, qint64 maxBytes)
{
    if (fd_ < 0) {
        setLastSocketError(10038);
        return -1;
    }
    ssize_t n;
    do
        n = ::recv(fd_, buffer, size_t(maxBytes), 0);
    while (n < 0 && errno == EINTR);
    // With 100 bytes waiting and room for 40, the remaining 60 keep the descriptor readable, so
    // re-arming brings another read event.
    if (readPaused_) {
        readPaused_ = false;
        updateNotifiers();
    }
    if (n < 0) {
        fail();
        return -1;
    }
    setLastSocketError(0);
    return n;
}

qint64 Socket::send(const char* data, qint64 length, bool urgent)
{
    if (fd_ < 0) {
        setLastSocketError(10038);
        return -1;
    }
    ssize_t n;
    do
        n = ::send(fd_, data, size_t(length), MSG_NOSIGNAL | (urgent ? MSG_OOB : 0));
    while (n < 0 && errno == EINTR);
    if (n < 0) {
        if (fail() == kWouldBlock) {
            wantWrite_ = true;
            updateNotifiers();
        }
        return -1;
    }
    setLastSocketError(0);
    return n;
}

bool Socket::shutdown(int how)
{
    if (::shutdown(fd_, how) != 0) {
        fail();
        return false;
    }
    return true;
}

bool Socket::setLinger(bool on, int seconds)
{
    linger l{on ? 1 : 0, seconds};
    if (::setsockopt(fd_, SOL_SOCKET, SO_LINGER, &l, sizeof l) != 0) {
        fail();
        return false;
    }
    return true;
}

// Any failure, such as a closed descriptor or a missing peer, gives address 0 and port 0. The
// accessors pass uninitialised variables and rely on both always being set.
static void socketName(int fd, bool peer, quint32* address, quint16* port)
{
    sockaddr_in sa{};
    socklen_t len = sizeof sa;
    int rc = peer ? ::getpeername(fd, reinterpret_cast<sockaddr*>(&sa), &len)
                  : ::getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &len);
    if (rc != 0 || sa.sin_family != AF_INET) {
        *address = 0;
        *port = 0;
        return;
    }
    *address = ntohl(sa.sin_addr.s_addr);
    *port = ntohs(sa.sin_port);
}

quint32 Socket::localAddress() const
{
    quint32 a;
    quint16 p;
    socketName(fd_, false, &a, &p);
    return a;
}
quint16 Socket::localPort() const
{
    quint32 a;
    quint16 p;
    socketName(fd_, false, &a, &p);
    return p;
}
quint32 Socket::peerAddress() const
{
    quint32 a;
    quint16 p;
    socketName(fd_, true, &a, &p);
    return a;
}
quint16 Socket::peerPort() const
{
    quint32 a;
    quint16 p;
    socketName(fd_, true, &a, &p);
    return p;
}

QString ipv4ToText(quint32 address)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(address >> 24)
        .arg((address >> 16) & 255)
        .arg((address >> 8) & 255)
        .arg(address & 255);
}

bool ipv4FromText(const QByteArray& text, quint32* address)
{
    in_addr a{};
    if (text.isEmpty() || text.contains('\0') || ::inet_aton(text.constData(), &a) == 0)
        return false;
    // All ones reads the same in either byte order, so the test works before ntohl(). On false,
    // *address is left untouched.
    if (a.s_addr == INADDR_NONE)
        return false;
    *address = ntohl(a.s_addr);
    return true;
}

}
