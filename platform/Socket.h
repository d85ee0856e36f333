#pragma once

#include <QObject>
#include <QPointer>
#include <QSocketNotifier>
#include <functional>

namespace platform {

// Notification kinds, numbered as Winsock's FD_* bits.
enum SocketEvent : int {
    kSocketRead = 1,
    kSocketWrite = 2,
    kSocketOob = 4,
    kSocketAccept = 8,
    kSocketConnect = 16,
    kSocketClose = 32,
    kSocketAllEvents = 63,
};

// One non-blocking IPv4 TCP socket with Winsock-style notifications delivered on the GUI
// thread from QSocketNotifier:
//   read    - data can be received; not repeated until receive() was called again
//   write   - after connect, and after a send that would have blocked, sending is possible again
//   accept  - a listening socket has a connection waiting; not repeated until accept()
//   connect - a non-blocking connect finished (error 0 or its Winsock number)
//   close   - the peer closed (error 0) or the connection broke (its Winsock number); once
// Notifiers are armed only on a connecting, connected or listening socket (a fresh socket
// polls as writable and hung up on Linux). Errors are Winsock numbers (see SocketError.h);
// every call leaves its error in lastSocketError(). Sends never raise SIGPIPE.
class Socket : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(int event, int error)>;

    explicit Socket(QObject* parent = nullptr);
    ~Socket() override;

    bool open();         // a fresh TCP socket; false when it could not be made
    void adopt(int fd);  // takes over a connected descriptor (from accept())
    bool close();        // false when closing failed; no notification follows
    bool isOpen() const { return fd_ >= 0; }
    int handle() const { return fd_; }
    bool isConnected() const { return phase_ == Phase::Connected; }
    bool isListening() const { return phase_ == Phase::Listening; }

    void setHandler(Handler handler) { handler_ = std::move(handler); }
    void select(int eventMask);  // which notifications to deliver (0 = none)
    int eventMask() const { return mask_; }

    // 0 when connected at once, kWouldBlock (10035) while in progress (connect notification
    // follows), else the Winsock error. Addresses and ports in host byte order.
    int connectTo(quint32 address, quint16 port);
    bool bindAndListen(quint32 address, quint16 port, int backlog);
    int accept(quint32* peerAddress = nullptr, quint16* peerPort = nullptr);  // fd, or -1
    // >0 bytes, 0 when the peer closed, -1 on error (10035: nothing to read now).
    qint64 receive(char* buffer, qint64 maxBytes);
    // Bytes sent (may be fewer), or -1 on error (10035: would block; a write notification follows).
    // Urgent sends the bytes as TCP urgent (out-of-band) data, the last byte marking the urgent point.
    qint64 send(const char* data, qint64 length, bool urgent = false);
    bool shutdown(int how);
    bool setLinger(bool on, int seconds);

    quint32 localAddress() const;
    quint16 localPort() const;
    quint32 peerAddress() const;
    quint16 peerPort() const;

private:
    enum class Phase { None, Fresh, Connecting, Connected, Listening };
    void readActivated();
    void writeActivated();
    void updateNotifiers();
    void deliver(int event, int error);
    void dropNotifiers();

    int fd_ = -1;
    Phase phase_ = Phase::None;
    int mask_ = 0;
    bool readPaused_ = false;  // a read/accept notification waits for receive()/accept()
    bool closeDelivered_ = false;
    bool wantWrite_ = false;
    quint64 generation_ = 0;
    Handler handler_;
    QSocketNotifier* readNotifier_ = nullptr;
    QSocketNotifier* writeNotifier_ = nullptr;
};

// The dotted-text form of an IPv4 address in host byte order, and back (inet_addr rules:
// "127.1" and hex forms are accepted; "255.255.255.255" is not an address).
QString ipv4ToText(quint32 address);
bool ipv4FromText(const QByteArray& text, quint32* address);

}
