/*
 * Fetches a short version text with one HTTP request and reports it or the reason it failed.
 * Check() opens the socket, connected() sends the request, and received() and closed() pass the
 * growing buffer_ to JudgeVersionAnswer() until it gives a verdict. Verdicts, connection errors
 * and the timeout all end in finish(), which drops the socket before it emits. Refusals found
 * before connecting are queued by Check() instead. Host, URL and port must be set before the call.
 */
#include "components/TarnTcpVer.h"

#include "platform/EventSocket.h"
#include "platform/ExceptionGuard.h"
#include "platform/TextCodec.h"

#include <algorithm>

namespace {

// Headers of any sane server fit well within this; nothing beyond it is ever read.
constexpr int kMaxReceiveBytes = 8192 + MaxVersionBytes;

const QString kFailed = QStringLiteral("Update check failed: ");

// Text from the server shown in a message: printable, one line, short.
QString printable(const QByteArray& bytes)
{
    // The limit counts bytes, not characters, and is applied before decoding. Control characters
    // become spaces, so those at either end vanish in the trim.
    QString text = platform::decodeTextLine(bytes.left(120));
    for (QChar& c : text)
        if (c.category() == QChar::Other_Control)
            c = u' ';
    return text.trimmed();
}

VersionAnswer text(const QByteArray& body)
{
    // An empty body counts as a failure, so OnData is not emitted for an answer without content.
    if (body.isEmpty())
        return {VersionAnswer::Failure, QStringLiteral("empty answer")};
    return {VersionAnswer::Text, platform::decodeTextLine(body.left(MaxVersionBytes))};
}

// A body that is complete once it holds `length` bytes (-1: until the end), or the limit.
VersionAnswer body(const QByteArray& bytes, qint64 length, bool ended)
{
    // With length 5 and 7 bytes held, the first 5 are used; with length 10 and the end reached
    // after 4, those 4 are accepted. A length of 1000 does not delay the result beyond 255 bytes.
    if (bytes.size() >= MaxVersionBytes || (length >= 0 && bytes.size() >= length) || ended)
        return text(length >= 0 ? bytes.left(length) : bytes);
    return {};
}

qint64 contentLength(const QList<QByteArray>& headerLines)
{
    for (const QByteArray& line : headerLines) {
        int colon = line.indexOf(':');
        // The first header of this name decides, in upper or lower case. A value that is negative
        // or not a number gives -1, so the body then runs to the end.
        if (colon > 0 && line.left(colon).trimmed().toLower() == "content-length") {
            bool ok = false;
            qint64 length = line.mid(colon + 1).trimmed().toLongLong(&ok);
            return ok && length >= 0 ? length : -1;
        }
    }
    return -1;
}

}

VersionAnswer JudgeVersionAnswer(const QByteArray& received, bool ended)
{
    static const QByteArray httpPrefix = "HTTP/";
    if (!received.startsWith(httpPrefix)) {
        // Nothing at all or "HT" waits for more, while "1.2" goes straight to the body. Once
        // ended, even "HT" is taken as version text.
        if (!ended && httpPrefix.startsWith(received))
            return {};  // could still become a status line
        return body(received, -1, ended);
    }
    int headerEnd = received.indexOf("\r\n\r\n");
    int separator = 4;
    int bareEnd = received.indexOf("\n\n");
    // Headers may end in CR LF or bare LF; the earlier blank line wins, so a double LF inside the
    // body is not mistaken for the end of the headers.
    if (bareEnd >= 0 && (headerEnd < 0 || bareEnd < headerEnd)) {
        headerEnd = bareEnd;
        separator = 2;
    }
    if (headerEnd < 0)
        return ended ? VersionAnswer{VersionAnswer::Failure, QStringLiteral("unreadable answer")} : VersionAnswer{};
    QList<QByteArray> lines = platform::splitLines(received.left(headerEnd));
    // "HTTP/1.1 200 OK" leaves "200" at index 1. value() gives an empty field when the line is too
    // short, which fails the test below. A redirect such as 301 fails too, as it is not followed.
    QList<QByteArray> status = lines.value(0).simplified().split(' ');
    if (!status.value(1).startsWith('2') || status.value(1).size() != 3)
        return {VersionAnswer::Failure, QStringLiteral("the server answered \"") + printable(lines.value(0)) + u'"'};
    return body(received.mid(headerEnd + separator), contentLength(lines), ended);
}

TTarnTCPVer::TTarnTCPVer(QObject* parent) : QObject(parent)
{
    // One timer spans the whole check, from connecting to the last byte; arriving data does not
    // restart it.
    timeout_.setSingleShot(true);
    platform::connectGuarded(&timeout_, &QTimer::timeout, this,
                             [this] { fail(QStringLiteral("the server did not answer in time")); });
}

TTarnTCPVer::~TTarnTCPVer()
{
    dropSocket();
}

QByteArray TTarnTCPVer::Request() const
{
    QByteArray hostField = host_.toUtf8();
    // Port 80 is HTTP's default and is left out; port 8080 gives "example.org:8080".
    if (port_ != 80)
        hostField += ':' + QByteArray::number(port_);
    QByteArray path = url_.isEmpty() ? QByteArray("/") : url_.toUtf8();
    return "GET " + path + " HTTP/1.0\r\nHost: " + hostField + "\r\n\r\n";
}

void TTarnTCPVer::Check()
{
    dropSocket();
    // Raising the number silences a refusal still queued by an earlier Check(), which compares its
    // own copy before emitting.
    quint64 generation = ++generation_;
    // Queued so that OnError arrives after Check() has returned. No socket exists meanwhile, so
    // Busy() is already false.
    auto refuse = [this, generation](const QString& reason) {
        QMetaObject::invokeMethod(this,
                                  platform::guardedSlot(this,
                                                        [this, generation, reason] {
                                                            if (generation == generation_)
                                                                emit OnError(kFailed + reason);
                                                        }),
                                  Qt::QueuedConnection);
    };
    if (host_.trimmed().isEmpty())
        return refuse(QStringLiteral("no update server is set"));
    // A space or line end would let the address add lines of its own to the request.
    auto unsafe = [](const QString& s) { return std::any_of(s.begin(), s.end(), [](QChar c) { return c <= u' '; }); };
    if (unsafe(host_) || unsafe(url_))
        return refuse(QStringLiteral("the update address is not valid"));

    socket_ = new platform::EventSocket(this);
    platform::connectGuarded(socket_, &platform::EventSocket::sessionConnected, this, &TTarnTCPVer::connected);
    platform::connectGuarded(socket_, &platform::EventSocket::dataAvailable, this, &TTarnTCPVer::received);
    platform::connectGuarded(socket_, &platform::EventSocket::sessionClosed, this, [this] { closed(); });
    // Started after the handlers are connected and before connectTo(), so an early result finds
    // everything ready.
    timeout_.start(timeoutMs_);
    socket_->connectTo(host_, port_);
}

void TTarnTCPVer::connected(int error)
{
    // Each failing branch must return, because fail() has cleared socket_ by then.
    if (error == 11001)
        return fail(QStringLiteral("host %1 not found").arg(host_));
    if (error != 0)
        return fail(QStringLiteral("cannot connect to %1 port %2 (error %3)").arg(host_).arg(port_).arg(error));
    socket_->send(Request());
}

void TTarnTCPVer::received()
{
    buffer_ += socket_->receive(kMaxReceiveBytes - buffer_.size());
    // A full buffer counts as the end: headers still unfinished at 8447 bytes become "unreadable
    // answer" instead of waiting for the timeout.
    judge(buffer_.size() >= kMaxReceiveBytes);
}

void TTarnTCPVer::closed()
{
    // The close completes a body of unknown length, and turns unfinished headers into a failure.
    judge(true);
}

void TTarnTCPVer::judge(bool ended)
{
    VersionAnswer answer = JudgeVersionAnswer(buffer_, ended);
    // An incomplete answer leaves the socket and the timer running for the next notification.
    if (answer.kind != VersionAnswer::Incomplete)
        finish(answer);
}

void TTarnTCPVer::finish(const VersionAnswer& answer)
{
    // Dropped before emitting, so a slot sees Busy() as false and may start a new Check(). The
    // answer holds its own text and outlives the cleared buffer.
    dropSocket();
    if (answer.kind == VersionAnswer::Text)
        emit OnData(answer.text);
    else
        emit OnError(kFailed + answer.text);
}

void TTarnTCPVer::fail(const QString& reason)
{
    finish({VersionAnswer::Failure, reason});
}

void TTarnTCPVer::dropSocket()
{
    // The timer and buffer are reset even without a socket, so each check starts empty.
    timeout_.stop();
    buffer_.clear();
    if (!socket_)
        return;
    // Disconnected first, so that closing cannot reach closed() and judge an abandoned check.
    socket_->disconnect(this);
    socket_->close();
    // Never deleted inside its own notification.
    socket_->deleteLater();
    socket_ = nullptr;
}
