/*
 * Accepts ident connections, gathers one query line from each and sends back a single reply. A
 * connection enters through sessionAvailable(), collects bytes in dataAvailable(), is settled by
 * answer() and leaves through release(), the one place that erases its entry. Its timer serves
 * three waits in turn: for the first bytes, for the rest of a line and for the peer to close.
 * Handlers keep the socket pointer and look the entry up with find(), because entries move as the
 * vector changes.
 */
#include "components/TarnIdent.h"

#include "platform/EventSocket.h"
#include "platform/ExceptionGuard.h"

#include <QRegularExpression>
#include <QTimer>

#include <algorithm>

namespace {

// After the answer the peer gets this long to read it and close; closing earlier with its
// unread bytes still queued would reset the connection and could lose the answer.
constexpr int kCloseWaitMs = 2000;

// A reply field never carries a line end or NUL: it would end the reply early.
QByteArray replyField(const QString& text)
{
    // A name made up only of the removed characters comes out empty, which IdentReply() then
    // reports as HIDDEN-USER.
    QByteArray bytes = text.toUtf8();
    bytes.removeIf([](char c) { return c == '\r' || c == '\n' || c == '\0'; });
    return bytes;
}

}

std::optional<QByteArray> IdentReply(const QByteArray& query, const QString& system, const QString& user)
{
    // "\\z", not "$": "$" also matches before a final LF, which would then be echoed mid-reply.
    static const QRegularExpression portPair(QStringLiteral("^[ \\t]*(\\d{1,5})[ \\t]*,[ \\t]*(\\d{1,5})[ \\t]*\\z"));
    // Latin-1 turns each byte into one character, so odd bytes simply fail to match instead of
    // upsetting the decoding.
    QRegularExpressionMatch match = portPair.match(QString::fromLatin1(query));
    if (!match.hasMatch())
        return std::nullopt;
    // The pattern passes at most five digits, so toInt() cannot overflow; 0 and 99999 do match it
    // and are turned down here.
    auto validPort = [](const QString& digits) {
        int port = digits.toInt();
        return port >= 1 && port <= 65535;
    };
    // Query "6193, 23" with system "UNIX" and user "joe" becomes "6193, 23 : USERID : UNIX : joe".
    // Ports are checked first, so "0, 23" gives INVALID-PORT even when the user is empty.
    QByteArray reply = query;
    QByteArray userId = replyField(user);
    if (!validPort(match.captured(1)) || !validPort(match.captured(2)))
        reply += " : ERROR : INVALID-PORT";
    else if (userId.isEmpty())
        reply += " : ERROR : HIDDEN-USER";
    else
        reply += " : USERID : " + replyField(system) + " : " + userId;
    return reply + "\r\n";
}

TTarnIDENT::TTarnIDENT(QObject* parent) : QObject(parent), listener_(new platform::EventSocket(this))
{
    platform::connectGuarded(listener_, &platform::EventSocket::sessionAvailable, this, [this] { sessionAvailable(); });
}

TTarnIDENT::~TTarnIDENT()
{
    Stop();
}

quint16 TTarnIDENT::listeningPort() const
{
    return enabled_ ? listener_->localPort() : 0;
}

void TTarnIDENT::Start()
{
    // Closing first lets a second Start() take up a changed port or address; connections already
    // accepted stay.
    listener_->close();
    enabled_ = listener_->listen(port_, address_);
    if (!enabled_)
        emit OnError(QStringLiteral("Ident Server Error: Unable To Listen on ") + QString::number(port_));
}

void TTarnIDENT::Stop()
{
    enabled_ = false;
    listener_->close();
    // The loop ends because release() erases the entry it is given; taking the last one moves no
    // others.
    while (!connections_.empty())
        release(connections_.back().socket);
}

void TTarnIDENT::sessionAvailable()
{
    platform::EventSocket* socket = listener_->accept(this);
    if (!socket)
        return;
    // Counted before the new entry is added: with a limit of 16 and 16 entries held, the next
    // socket is closed without an OnIdent.
    if (connectionCount() >= maxConnections_) {
        socket->close();
        socket->deleteLater();
        return;
    }
    auto* timer = new QTimer(socket);
    timer->setSingleShot(true);
    connections_.push_back({socket, timer, QDeadlineTimer(timeoutMs_), {}});
    platform::connectGuarded(socket, &platform::EventSocket::dataAvailable, this,
                             [this, socket] { dataAvailable(socket); });
    platform::connectGuarded(socket, &platform::EventSocket::sessionClosed, this, [this, socket] { release(socket); });
    platform::connectGuarded(timer, &QTimer::timeout, this, [this, socket] { timedOut(socket); });
    timer->start(timeoutMs_);
    // Emitted last, when the entry, handlers and timer are in place, so a slot may even call
    // Stop().
    emit OnIdent(socket->peerAddress());
}

void TTarnIDENT::dataAvailable(platform::EventSocket* socket)
{
    TIDENTSocket* connection = find(socket);
    if (!connection)
        return;
    if (connection->answered) {
        socket->receive(4096);  // what follows the query is read only to be dropped
        return;
    }
    // Asks only for the room left: with 200 bytes held, at most 55 more. The room is never zero
    // here, as a full query has already been answered or released.
    QByteArray bytes = socket->receive(MaxQueryBytes - connection->query.size());
    if (bytes.isEmpty()) {
        release(socket);
        return;
    }
    connection->query += bytes;
    int lineEnd = connection->query.indexOf('\n');
    if (lineEnd >= 0) {
        QByteArray line = connection->query.left(lineEnd);
        if (line.endsWith('\r'))
            line.chop(1);
        // The entry may be gone after answer(), so nothing may use connection below this call.
        answer(*connection, line);
    } else if (connection->query.size() >= MaxQueryBytes) {
        answer(*connection, connection->query);
    } else {
        // Part of a line: wait a moment for the rest, but never past the connection's deadline.
        connection->timer->start(int(std::min<qint64>(lineGraceMs_, connection->deadline.remainingTime())));
    }
}

void TTarnIDENT::timedOut(platform::EventSocket* socket)
{
    TIDENTSocket* connection = find(socket);
    if (!connection)
        return;
    // Ends the wait for a first byte or for the peer's close; a partial query that paused too long
    // is answered as it stands.
    if (connection->answered || connection->query.isEmpty())
        release(socket);
    else
        answer(*connection, connection->query);
}

void TTarnIDENT::answer(TIDENTSocket& connection, const QByteArray& line)
{
    std::optional<QByteArray> reply = IdentReply(line, system_, user_);
    if (!reply) {
        // Here line may be the entry's own query, which release() destroys, so it must not be read
        // afterwards.
        release(connection.socket);
        return;
    }
    // Once set, later bytes are discarded and the next timeout releases the connection instead of
    // answering twice.
    connection.answered = true;
    connection.socket->send(*reply);
    connection.socket->shutdown(1);
    connection.timer->start(kCloseWaitMs);
}

void TTarnIDENT::release(platform::EventSocket* socket)
{
    TIDENTSocket* connection = find(socket);
    if (!connection)
        return;
    // Stopped by hand because disconnecting the socket leaves the timer's own connection in place,
    // and the timer lives on until the deferred delete.
    connection->timer->stop();
    connections_.erase(connections_.begin() + (connection - connections_.data()));
    // Disconnected before closing, so that close() cannot lead back into release().
    socket->disconnect(this);
    socket->close();
    // Never deleted inside its own notification.
    socket->deleteLater();
}

TTarnIDENT::TIDENTSocket* TTarnIDENT::find(platform::EventSocket* socket)
{
    auto it = std::find_if(connections_.begin(), connections_.end(),
                           [socket](const TIDENTSocket& c) { return c.socket == socket; });
    // The pointer holds only until connections_ next gains or loses an entry.
    return it == connections_.end() ? nullptr : &*it;
}
