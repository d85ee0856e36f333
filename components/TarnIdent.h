#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QObject>
#include <QString>

#include <optional>
#include <vector>

class QTimer;

namespace platform {
class EventSocket;
}

// The answer to one ident query line (its line end removed): "<ports> : USERID : <system> :
// <user>" with CR LF, an ERROR answer for ports out of range or an empty user name, or nothing
// when the line is not a pair of port numbers at all (the connection is then just closed).
// The ports are echoed as the peer wrote them; nothing else the peer sent is ever sent back.
std::optional<QByteArray> IdentReply(const QByteArray& query, const QString& system, const QString& user);

// A small ident server (RFC 1413) for FTP servers that ask who is logging in. It listens only
// between Start() and Stop(), answers one query per connection and reports every accepted
// connection. It faces anyone who can reach it, so it bounds what a peer can cost: at most
// MaxConnections at once (more are closed at once), a query of at most MaxQueryBytes, and a
// connection that sends nothing useful is closed after TimeoutMs.
class TTarnIDENT : public QObject {
    Q_OBJECT
public:
    static constexpr int MaxQueryBytes = 255;

    explicit TTarnIDENT(QObject* parent = nullptr);
    ~TTarnIDENT() override;

    QString System() const { return system_; }
    void setSystem(const QString& system) { system_ = system; }
    QString User() const { return user_; }
    void setUser(const QString& user) { user_ = user; }
    bool Enabled() const { return enabled_; }  // listening

    // Where to listen; taken by the next Start(). Port 0 picks a free port (see listeningPort()).
    quint16 Port() const { return port_; }
    void setPort(quint16 port) { port_ = port; }
    QString Address() const { return address_; }
    void setAddress(const QString& address) { address_ = address; }
    quint16 listeningPort() const;

    int MaxConnections() const { return maxConnections_; }
    void setMaxConnections(int count) { maxConnections_ = count; }
    int TimeoutMs() const { return timeoutMs_; }
    void setTimeoutMs(int ms) { timeoutMs_ = ms; }
    // How long a query without its line end may pause before it is answered as it stands.
    int LineGraceMs() const { return lineGraceMs_; }
    void setLineGraceMs(int ms) { lineGraceMs_ = ms; }

    int connectionCount() const { return int(connections_.size()); }

    void Start();
    void Stop();

signals:
    void OnIdent(const QString& ip);     // a query connection was accepted (peer's dotted address)
    void OnError(const QString& error);  // listening failed

private:
    // One accepted query connection.
    struct TIDENTSocket {
        platform::EventSocket* socket;
        QTimer* timer;  // owned by the socket
        QDeadlineTimer deadline;
        QByteArray query;
        bool answered = false;
    };

    void sessionAvailable();
    void dataAvailable(platform::EventSocket* socket);
    void timedOut(platform::EventSocket* socket);
    void answer(TIDENTSocket& connection, const QByteArray& line);
    void release(platform::EventSocket* socket);
    TIDENTSocket* find(platform::EventSocket* socket);

    platform::EventSocket* listener_;
    std::vector<TIDENTSocket> connections_;
    QString system_;
    QString user_;
    QString address_ = QStringLiteral("0.0.0.0");
    quint16 port_ = 113;
    bool enabled_ = false;
    int maxConnections_ = 16;
    int timeoutMs_ = 30000;
    int lineGraceMs_ = 2000;
};
