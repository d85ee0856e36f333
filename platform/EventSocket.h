#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

namespace platform {

class Socket;
class SocketHostLookup;

// A small event-driven IPv4 TCP socket for the program's own servers and clients (ident
// server, version check, the main window's passive listings). Nothing blocks; results come
// as signals on the GUI thread:
//   sessionConnected(error)  connectTo() finished: 0, or a Winsock number (11001: host not found)
//   sessionAvailable()       a listening socket has a connection for accept()
//   dataAvailable()          bytes can be taken with receive(); repeats only after a receive()
//   dataSent()               everything queued by send() went out
//   sessionClosed(error)     the peer closed (0) or the connection broke; the socket is closed
// close() and the destructor end the connection without sessionClosed.
class EventSocket : public QObject {
    Q_OBJECT
public:
    enum class State { Closed, Resolving, Connecting, Connected, Listening };

    explicit EventSocket(QObject* parent = nullptr);
    ~EventSocket() override;

    void connectTo(const QString& host, quint16 port);
    bool listen(quint16 port = 0, const QString& address = QStringLiteral("0.0.0.0"));
    // The waiting connection as a new connected socket (owned by parent), or nullptr.
    EventSocket* accept(QObject* parent = nullptr);

    QByteArray receive(qint64 maxBytes = 65536);  // what is there now; empty when nothing
    qint64 send(const QByteArray& data);          // queued; returns data.size(), or -1 when not connected
    qint64 bytesToWrite() const { return pending_.size(); }
    void shutdown(int how = 1);  // 1: no more sends (the peer sees the end)
    void close();

    State state() const { return state_; }
    int lastError() const { return lastError_; }
    QString peerAddress() const;
    quint16 peerPort() const;
    QString localAddress() const;
    quint16 localPort() const;

signals:
    void dataAvailable();
    void sessionAvailable();
    void sessionConnected(int error);
    void sessionClosed(int error);
    void dataSent();

private:
    void notified(int event, int error);
    void flush();
    void startConnect(quint32 address, quint16 port);

    Socket* socket_;
    SocketHostLookup* lookup_;
    State state_ = State::Closed;
    int lastError_ = 0;
    QByteArray pending_;
};

}
