/*
 * Runs one Socket and one host lookup as a small state machine and passes their results on as
 * signals. connectTo() reaches startConnect() at once for a numeric address, or from the lookup's
 * callback for a name, and notified() then settles the outcome. Outgoing bytes gather in pending_,
 * which flush() empties as far as the socket accepts them, first from send() and later on write
 * notifications. state_ decides which calls have an effect.
 */
#include "platform/EventSocket.h"

#include "platform/Socket.h"
#include "platform/SocketError.h"
#include "platform/SocketHostLookup.h"

namespace platform {

EventSocket::EventSocket(QObject* parent)
    : QObject(parent), socket_(new Socket(this)), lookup_(new SocketHostLookup(this))
{
    socket_->setHandler([this](int event, int error) { notified(event, error); });
}

EventSocket::~EventSocket()
{
    // The handler captures this, and socket_ is a child deleted only in the QObject destructor,
    // after this class's members are gone. Clearing it keeps a late event from reaching them.
    socket_->setHandler(nullptr);
}

void EventSocket::connectTo(const QString& host, quint16 port)
{
    // Drops an earlier lookup, connection and unsent bytes, so the same object can connect again.
    close();
    quint32 address = 0;
    QByteArray name = host.toUtf8();
    if (ipv4FromText(name, &address)) {
        startConnect(address, port);
        return;
    }
    state_ = State::Resolving;
    lookup_->start(name, [this, port](bool ok, const std::vector<quint32>& addresses) {
        if (!ok) {
            state_ = State::Closed;
            lastError_ = 11001;
            emit sessionConnected(11001);
            return;
        }
        // Only the first address is tried, and front() requires that a successful lookup delivers
        // at least one.
        startConnect(addresses.front(), port);
    });
}

void EventSocket::startConnect(quint32 address, quint16 port)
{
    if (!socket_->open()) {
        lastError_ = lastSocketError();
        state_ = State::Closed;
        // Queued because startConnect() can run inside connectTo(): the caller gets control back
        // before the signal arrives. The error is captured by value, as lastError_ may change
        // until then.
        QMetaObject::invokeMethod(
            this, [this, e = lastError_] { emit sessionConnected(e); }, Qt::QueuedConnection);
        return;
    }
    socket_->select(kSocketRead | kSocketWrite | kSocketConnect | kSocketClose);
    state_ = State::Connecting;
    int rc = socket_->connectTo(address, port);
    // kWouldBlock is the normal start of a non-blocking connect. The state stays Connecting until
    // kSocketConnect reaches notified().
    if (rc != 0 && rc != kWouldBlock) {
        lastError_ = rc;
        socket_->close();
        state_ = State::Closed;
        QMetaObject::invokeMethod(
            this, [this, rc] { emit sessionConnected(rc); }, Qt::QueuedConnection);
    }
}

bool EventSocket::listen(quint16 port, const QString& address)
{
    close();
    quint32 a = 0;
    if (!ipv4FromText(address.toUtf8(), &a) && address != QLatin1String("0.0.0.0")) {
        lastError_ = 10049;
        return false;
    }
    if (!socket_->open()) {
        lastError_ = lastSocketError();
        return false;
    }
    socket_->select(kSocketAccept);
    if (!socket_->bindAndListen(a, port, 5)) {
        lastError_ = lastSocketError();
        socket_->close();
        return false;
    }
    state_ = State::Listening;
    return true;
}

// The new socket starts out Connected and emits no sessionConnected. Without a parent, the caller
// has to delete it.
EventSocket* EventSocket::accept(QObject* parent)
{
    if (state_ != State::Listening)
        return nullptr;
    int fd = socket_->accept();
    if (fd < 0) {
        lastError_ = lastSocketError();
        return nullptr;
    }
    auto* peer = new EventSocket(parent);
    peer->socket_->adopt(fd);
    peer->socket_->select(kSocketRead | kSocketWrite | kSocketClose);
    peer->state_ = State::Connected;
    return peer;
}

QByteArray EventSocket::receive(qint64 maxBytes)
{
    if (state_ != State::Connected)
        return {};
    QByteArray data(maxBytes, Qt::Uninitialized);
    qint64 n = socket_->receive(data.data(), maxBytes);
    // No data and an error both return empty; only an error changes lastError_. The state is left
    // alone, as the end of the connection is reported through kSocketClose.
    if (n <= 0) {
        if (n < 0)
            lastError_ = lastSocketError();
        return {};
    }
    data.resize(n);
    return data;
}

// The result counts bytes queued, not sent; bytesToWrite() tells what still waits. When the socket
// takes everything at once, dataSent is emitted before this returns.
qint64 EventSocket::send(const QByteArray& data)
{
    if (state_ != State::Connected) {
        lastError_ = 10057;
        return -1;
    }
    pending_ += data;
    flush();
    return data.size();
}

// With 100000 bytes pending and 60000 accepted, 40000 remain. If the next send() fails, they wait
// for kSocketWrite, and dataSent comes only once nothing is left.
void EventSocket::flush()
{
    while (!pending_.isEmpty()) {
        qint64 n = socket_->send(pending_.constData(), pending_.size());
        if (n < 0) {
            lastError_ = lastSocketError();
            return;  // would block: the write notification calls again; a hard error ends in close
        }
        pending_.remove(0, n);
    }
    emit dataSent();
}

void EventSocket::shutdown(int how)
{
    if (state_ == State::Connected)
        socket_->shutdown(how);
}

void EventSocket::close()
{
    // Without this, a lookup still running could go on to startConnect() after the close.
    lookup_->cancel();
    socket_->close();
    pending_.clear();
    state_ = State::Closed;
}

// Each case updates the state before it emits, so a slot sees the final state and may call
// connectTo() or close() itself.
void EventSocket::notified(int event, int error)
{
    switch (event) {
    case kSocketConnect:
        if (error) {
            lastError_ = error;
            socket_->close();
            state_ = State::Closed;
        } else {
            state_ = State::Connected;
        }
        emit sessionConnected(error);
        break;
    case kSocketRead: emit dataAvailable(); break;
    case kSocketWrite:
        // With nothing queued, flush() would emit dataSent although no data had gone out.
        if (!pending_.isEmpty())
            flush();
        break;
    case kSocketAccept: emit sessionAvailable(); break;
    case kSocketClose:
        lastError_ = error;
        socket_->close();
        pending_.clear();
        state_ = State::Closed;
        emit sessionClosed(error);
        break;
    default: break;
    }
}

QString EventSocket::peerAddress() const
{
    return ipv4ToText(socket_->peerAddress());
}
quint16 EventSocket::peerPort() const
{
    return socket_->peerPort();
}
QString EventSocket::localAddress() const
{
    return ipv4ToText(socket_->localAddress());
}
quint16 EventSocket::localPort() const
{
    return socket_->localPort();
}

}
