// The data half of TBlockSock: the read and write pumps, reads, writes, files, listen/accept.
#include "engine/TBlockSock.h"

#include "engine/Exceptions.h"
#include "platform/SocketError.h"
#include "platform/Wait.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <unistd.h>

using platform::kWouldBlock;

namespace {
// Piece size in memory mode, for reading and sending. It is also the free room the receive buffer
// must have before another read.
constexpr qint64 kChunk = 16383;
// Files move in larger pieces: fewer system calls per megabyte, the same events per piece.
constexpr qint64 kFileChunk = 256 * 1024;
// The pumps move every chunk that is ready, but hand the event loop back after this long.
constexpr int kPumpSliceMs = 20;
// A server that sends no line end for this long a stretch is not speaking FTP.
constexpr qint64 kMaxLine = 1024 * 1024;
}

// Stores one received chunk in the capture file or the memory buffer. False means the file did not
// take all bytes; fileError_ then ends the wait in CaptureFile, which raises the error.
bool TBlockSock::storeReceived(const char* data, qint64 n)
{
    if (captureFile_) {
        if (captureFile_->write(data, n) != n) {
            fileError_ = captureFile_->errorString();
            return false;
        }
    } else {
        // Everything was consumed, so start again at the front instead of growing behind dead
        // bytes. Both positions index recv_ and must be reset with it.
        if (recvPos_ > 0 && recvPos_ == recv_.size()) {
            recv_.clear();
            recvPos_ = scanPos_ = 0;
        }
        recv_.append(data, n);
    }
    // Only file transfers switch counting on, so ordinary command replies leave the byte totals
    // alone.
    if (counting_) {
        bytesRecvd_ += n;
        if (OnPacketRecvd)
            OnPacketRecvd(this);
    }
    return true;
}

void TBlockSock::readToStream()
{
    // A handler called from the loop below may run the event loop and arrive here again. The inner
    // call only leaves a note, and the outer one makes another pass, so two loops never fill
    // chunk_ at once.
    if (readBusy_) {
        readPending_ = true;
        return;
    }
    readBusy_ = true;
    bool dataCame = false;
    QPointer<TBlockSock> self(this);
    do {
        readPending_ = false;
        StatusMessage(8, "ReadToStream");
        QElapsedTimer slice;
        slice.start();
        qint64 piece = captureFile_ ? kFileChunk : kChunk;
        chunk_.resize(piece);
        while (socket_->isOpen()) {
            // Room for a full piece is required before reading. With a 2097152 byte limit and
            // 16383 byte pieces, reading stops once more than 2080769 bytes are unread. A capture
            // goes to disk and has no such limit.
            if (!captureFile_ && bufferedBytes() + piece > MaxBufferedBytes) {
                readDeferred_ = true;  // the socket stays unread until the reader takes some
                break;
            }
            qint64 n = socket_->receive(chunk_.data(), piece);
            if (n > 0) {
                dataCame = true;
                if (!storeReceived(chunk_.constData(), n) || !self)
                    break;
                if (slice.elapsed() >= kPumpSliceMs)
                    break;  // the socket notifies again for the rest
                continue;
            }
            // Reported through OnError but not raised, since this runs from a notification and no
            // caller is there to catch it.
            if (n < 0 && platform::lastSocketError() != kWouldBlock) {
                LastErrorNo = platform::lastSocketError();
                QString text = ErrorText(LastErrorNo);
                if (OnError)
                    OnError(this, quint16(LastErrorNo), text);
            }
            break;  // 0: the peer closed, its close notification follows
        }
        if (!self)
            return;
    } while (readPending_);
    readBusy_ = false;
    // Called once per run, not per chunk, and after readBusy_ is cleared, so a handler that pumps
    // events can receive further data.
    if (dataCame && OnDataAvailable)
        OnDataAvailable(this);
}

// Restarts reading after the buffer was full, once a whole piece fits again. The read is queued,
// so it runs from the event loop and not inside the method that is just taking bytes out.
void TBlockSock::resumeReading()
{
    if (!readDeferred_ || bufferedBytes() + kChunk > MaxBufferedBytes)
        return;
    readDeferred_ = false;
    const quint64 closes = closes_;
    QMetaObject::invokeMethod(
        this,
        [this, closes] {
            // The deferred read belonged to the old socket if a close came in between, so it is
            // dropped.
            if (closes == closes_)
                readToStream();
        },
        Qt::QueuedConnection);
}

// Takes what the system still holds before the socket is closed. MaxBufferedBytes is not applied,
// because there is no later read to leave the rest to.
void TBlockSock::drainOnClose()
{
    qint64 piece = captureFile_ ? kFileChunk : kChunk;
    chunk_.resize(piece);
    while (socket_->isOpen()) {
        qint64 n = socket_->receive(chunk_.data(), piece);
        if (n <= 0 || !storeReceived(chunk_.constData(), n))
            break;
    }
}

// Queues one further run of the write pump; writePosted_ keeps several requests from piling up.
void TBlockSock::postWrite()
{
    if (writePosted_)
        return;
    writePosted_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            writePosted_ = false;
            writeFromStream();
        },
        Qt::QueuedConnection);
}

// Pushes out as much of the buffer or file as the socket takes. It raises nothing: the result is
// left in sendDone_, sendError_ or fileError_, which SendBuffer and SendFile wait on.
void TBlockSock::writeFromStream()
{
    if (writeBusy_) {
        writePending_ = true;
        return;
    }
    writeBusy_ = true;
    QPointer<TBlockSock> self(this);
    do {
        writePending_ = false;
        StatusMessage(8, "WriteFromStream");
        QElapsedTimer slice;
        slice.start();
        while (!canceled_ && !sendDone_ && socket_->isOpen() && sendError_ == 0) {
            if (sendFile_ && sendPos_ >= send_.size()) {
                // File mode: the next chunk of the file.
                send_.resize(kFileChunk);
                qint64 got = sendFile_->read(send_.data(), kFileChunk);
                if (got < 0) {
                    fileError_ = sendFile_->errorString();
                    send_.clear();
                    sendPos_ = 0;
                    break;
                }
                send_.resize(got);
                sendPos_ = 0;
                // Only an empty read ends the file. A 600000 byte file typically comes as 262144,
                // 262144 and 75712 bytes, and the fourth read returns 0 and sets sendDone_.
                if (got == 0) {
                    sendDone_ = true;
                    break;
                }
            }
            // Done means that the system accepted every byte, not that the peer has received them.
            if (!sendFile_ && sendPos_ >= send_.size()) {
                send_.clear();
                sendPos_ = 0;
                sendDone_ = true;
                break;
            }
            qint64 n = socket_->send(send_.constData() + sendPos_,
                                     qMin<qint64>(sendFile_ ? kFileChunk : kChunk, send_.size() - sendPos_));
            if (n < 0) {
                int err = platform::lastSocketError();
                LastErrorNo = err;
                if (err != kWouldBlock)
                    sendError_ = err;  // a hard error ends the send; no notification would come
                break;                 // would block: the write notification resumes
            }
            // The socket may take less than offered; the next pass continues from the new
            // position.
            sendPos_ += n;
            bytesSent_ += n;
            if (counting_ && OnPacketSent) {
                OnPacketSent(this);
                if (!self)
                    return;
            }
            // The socket has not refused data here, so the pump queues its own continuation
            // instead of relying on a write notification.
            if (slice.elapsed() >= kPumpSliceMs) {
                postWrite();
                break;
            }
        }
    } while (writePending_);
    writeBusy_ = false;
}

bool TBlockSock::hasLine() const
{
    // Starts at recvPos_, so lines already read but still held in recv_ do not count.
    return recv_.indexOf('\n', recvPos_) >= 0;
}

void TBlockSock::clearReceiveBuffer()
{
    recv_.clear();
    recvPos_ = scanPos_ = 0;
    resumeReading();
}

void TBlockSock::setLineDeadline(int ms)
{
    // Stored as one absolute moment, so all following line reads share the same time and do not
    // get a fresh allowance each.
    lineDeadline_ = ms > 0 ? QDateTime::currentMSecsSinceEpoch() + ms : 0;
}

// Waits for Count bytes but returns fewer when the connection or its companion is lost: Read(100)
// with 40 bytes left on a closed connection gives 40. With Count 0 it does not wait.
QByteArray TBlockSock::Read(qint64 Count)
{
    StatusMessage(8, QStringLiteral("Read( %1 )").arg(Count));
    waitFor(2, [&] { return Count <= 0 || bufferedBytes() >= Count || canceled_ || !connected_ || companionLost(); });
    if (canceled_) {
        // The cancel is used up by the exception, so the next call can work again.
        canceled_ = false;
        throw EAbortError("Socket send aborted");
    }
    qint64 take = Count <= 0 ? bufferedBytes() : qMin(Count, bufferedBytes());
    QByteArray result = recv_.mid(recvPos_, take);
    recvPos_ += take;
    if (recvPos_ >= recv_.size())
        clearReceiveBuffer();
    else if (scanPos_ < recvPos_)
        scanPos_ = recvPos_;
    resumeReading();
    return result;
}

void TBlockSock::countReplyLine(qsizetype bytes)
{
    if (!boundReplies_)
        return;
    ++replyLines_;
    replyBytes_ += bytes;
    if (replyLines_ <= MaxReplyLines && replyBytes_ <= MaxReplyBytes)
        return;
    const QString text = QStringLiteral("Error: reply longer than %1 lines or %2 bytes, connection closed")
                             .arg(MaxReplyLines)
                             .arg(MaxReplyBytes);
    clearReceiveBuffer();
    StatusMessage(1, text);
    RequestCloseSocket();
    throw ESockError(text);
}

QByteArray TBlockSock::ReadLn()
{
    StatusMessage(8, "ReadLn");
    for (;;) {
        // Starts behind the part already searched, so a long line arriving in small pieces is not
        // scanned from its beginning every time.
        qsizetype lf = recv_.indexOf('\n', qMax(scanPos_, recvPos_));
        // Cancel, companion and deadline come before a buffered line: a server that never
        // stops sending would otherwise keep the reader busy for ever.
        if ((canceled_ && !(linesSurviveCancel_ && lf >= 0)) || companionLost()) {
            // Reached after cancelWaits() only when no complete line is left; after Cancel() at
            // once. Clearing both flags lets the next read start afresh.
            canceled_ = linesSurviveCancel_ = false;
            throw EAbortError("Socket readln aborted");
        }
        // An expired deadline gives an empty line, not an exception; Transaction then ends with
        // ReplyNumber 0.
        if (lineDeadline_ && QDateTime::currentMSecsSinceEpoch() >= lineDeadline_) {
            clearReceiveBuffer();
            return {};
        }
        if (lf >= 0) {
            QByteArray line = recv_.mid(recvPos_, lf + 1 - recvPos_);
            recvPos_ = scanPos_ = lf + 1;
            // Compact now and then, not once per line.
            if (recvPos_ >= recv_.size())
                clearReceiveBuffer();
            else if (recvPos_ > 65536 && recvPos_ > recv_.size() / 2) {
                // Moving the rest forward costs a copy, so it waits until the consumed part is
                // large and more than half: 70000 of 100000 bytes is moved, 70000 of 200000 is
                // not.
                recv_.remove(0, recvPos_);
                recvPos_ = scanPos_ = 0;
            }
            resumeReading();
            countReplyLine(line.size());
            return line;
        }
        scanPos_ = recv_.size();
        // Tested after the search, so complete lines still buffered are handed out first. An empty
        // result then means nothing is left.
        if (!connected_) {
            // The connection is gone: an unterminated rest is the last line.
            QByteArray rest = recv_.mid(recvPos_);
            clearReceiveBuffer();
            if (!rest.isEmpty())
                countReplyLine(rest.size());
            return rest;
        }
        if (bufferedBytes() > kMaxLine) {
            clearReceiveBuffer();
            throw ESockError("Line too long");
        }
        QPointer<TBlockSock> self(this);
        // A counter and not a flag, because a handler run by pumpWait may call ReadLn again on
        // this socket.
        ++lineWaits_;
        platform::pumpWait(10);
        if (!self)
            throw EAbortError("Socket readln aborted");
        --lineWaits_;
    }
}

void TBlockSock::Write(const QByteArray& Text)
{
    StatusMessage(8, "Write");
    SendBuffer(Text);
}

void TBlockSock::Writeln(const QByteArray& Text)
{
    StatusMessage(8, "Writeln");
    // A name from one server's listing must never smuggle a second command into a session.
    if (Text.contains('\r') || Text.contains('\n') || Text.contains('\0'))
        throw ESockError("Command refused: it holds a line break or NUL character");
    replyLines_ = 0;  // a new command: its reply is counted afresh
    replyBytes_ = 0;
    Write(Text + "\r\n");
}

void TBlockSock::raiseSendFailure()
{
    // When the send stopped without a socket error, for example because the connection was lost,
    // the fixed number 10057 is reported in its place.
    int err = sendError_ ? sendError_ : 10057;
    sendError_ = 0;
    LastErrorNo = err;
    QString text = ErrorText(err);
    if (OnError)
        OnError(this, quint16(err), text);
    throw ESockError(text);
}

void TBlockSock::SendBuffer(const QByteArray& Buffer)
{
    StatusMessage(4, "Sending Buffer");
    // Returns without sending and leaves canceled_ set, so in a Transaction it is the following
    // ReadLn that raises the abort.
    if (canceled_)
        return;
    if (!connected_)
        raiseSendFailure();
    if (sendPos_ >= send_.size()) {
        send_.clear();
        sendPos_ = 0;
    }
    // Appended, not assigned: a handler may send while an outer send is still waiting, and the
    // earlier bytes must go out first.
    send_.append(Buffer);
    sendDone_ = false;
    sendError_ = 0;
    // Tries at once; if the socket takes everything, the wait below returns without running other
    // handlers.
    writeFromStream();
    waitFor(2, [this] { return sendDone_ || canceled_ || sendError_ || !connected_; });
    if (canceled_) {
        canceled_ = false;
        throw EAbortError("Socket send aborted");
    }
    if (!sendDone_)
        raiseSendFailure();
}

void TBlockSock::SendFile(const QString& FileName)
{
    StatusMessage(8, "SendFile");
    auto file = std::make_unique<QFile>(FileName);
    if (!file->open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw EFileError(QStringLiteral("Cannot open file \"%1\". %2").arg(FileName, file->errorString()));
    counting_ = true;
    // File mode uses the same send_ buffer, so unsent command bytes are set aside and put back by
    // restore.
    QByteArray keptSend = send_.mid(sendPos_);
    send_.clear();
    sendPos_ = 0;
    sendFile_ = file.get();
    sendDone_ = false;
    sendError_ = 0;
    fileError_.clear();
    bytesSent_ = 0;
    BytesTotal = file->size();
    // Must run before the method is left while this object exists, since sendFile_ points to a
    // file that is destroyed on return.
    auto restore = [&] {
        sendFile_ = nullptr;
        send_ = keptSend;
        sendPos_ = 0;
        counting_ = false;
    };
    QPointer<TBlockSock> self(this);
    try {
        if (BytesTotal >= 1) {
            writeFromStream();
            waitFor(2, [this] {
                return sendDone_ || canceled_ || sendError_ || !connected_ || !fileError_.isEmpty() || companionLost();
            });
        } else {
            sendDone_ = true;
        }
    } catch (...) {
        // If this object was deleted during the wait, restoring would write to freed members.
        if (self)
            restore();
        throw;
    }
    restore();
    // A lost control connection matters only while the file is unfinished; a completed send still
    // counts.
    if (canceled_ || (!sendDone_ && companionLost())) {
        canceled_ = false;
        throw EAbortError("Socket send aborted");
    }
    if (!fileError_.isEmpty())
        throw EFileError(QStringLiteral("Cannot read file \"%1\". %2").arg(FileName, fileError_));
    // BytesTotal was fixed at the start, so a file that became shorter while being sent is
    // reported as a failure even though its end was reached.
    if (!sendDone_ || bytesSent_ < BytesTotal)
        raiseSendFailure();
}

// Writes everything received to a file until the connection closes, which is the normal end of a
// download. After a failure the bytes written so far stay on disk.
void TBlockSock::CaptureFile(const QString& FileName, bool Append)
{
    counting_ = true;
    StatusMessage(8, "CaptureFile");
    auto file = std::make_unique<QFile>(FileName);
    QIODevice::OpenMode mode = QIODevice::WriteOnly | QIODevice::Unbuffered
                               | (Append ? QIODevice::Append : QIODevice::Truncate);
    if (!file->open(mode)) {
        counting_ = false;
        throw EFileError(QStringLiteral("Cannot create file \"%1\". %2").arg(FileName, file->errorString()));
    }
    // Appending counts from the existing size: 1000 bytes on disk and 500 new ones are reported as
    // 1500.
    bytesRecvd_ = Append ? file->size() : 0;
    fileError_.clear();
    // Bytes that came before the capture began belong at the front of the file.
    qint64 early = bufferedBytes();
    if (early > 0) {
        if (file->write(recv_.constData() + recvPos_, early) != early)
            fileError_ = file->errorString();
        bytesRecvd_ += early;
        clearReceiveBuffer();
        if (OnPacketRecvd)
            OnPacketRecvd(this);
    }
    // Set only after the early bytes are written, so data that arrives from now on lands behind
    // them.
    captureFile_ = file.get();
    auto restore = [&] {
        captureFile_ = nullptr;
        counting_ = false;
    };
    QPointer<TBlockSock> self(this);
    try {
        // If the early bytes could not be written, the wait is skipped and the error is raised
        // after the cleanup below.
        if (fileError_.isEmpty())
            waitFor(2, [this] { return !connected_ || canceled_ || !fileError_.isEmpty() || companionLost(); });
    } catch (...) {
        if (self)
            restore();
        throw;
    }
    restore();
    file->close();
    // A closed data connection counts as a finished capture even if the control connection is lost
    // too; only a capture still running is aborted by that loss.
    if (canceled_ || (connected_ && companionLost())) {
        canceled_ = false;
        throw EAbortError("Socket send aborted");
    }
    if (!fileError_.isEmpty())
        throw EFileError(QStringLiteral("Cannot write file \"%1\". %2").arg(FileName, fileError_));
}

void TBlockSock::Listen(bool Synchronous)
{
    Q_UNUSED(Synchronous);  // the accept always ends the wait of Accept()
    StatusMessage(8, "Listening");
    acceptReady_ = false;
    if (!socket_->isOpen())
        openSocket(false);
    socket_->select(platform::kSocketAccept);
    // Listen does not wait for a peer; Accept does. CheckSocketError(0) lets no actual error pass,
    // not even kWouldBlock.
    if (!socket_->bindAndListen(ListenAddress, quint16(Port), 1))
        CheckSocketError(0);
}

void TBlockSock::Accept()
{
    // Fixed before the loop, so refused strangers do not extend the time allowed for the expected
    // peer.
    QDeadlineTimer deadline = TimeOut > 0 ? QDeadlineTimer(TimeOut) : QDeadlineTimer(QDeadlineTimer::Forever);
    quint64 closes = closes_;
    int fd = -1;
    quint32 peer = 0;
    for (;;) {
        waitFor(2, [&] {
            return acceptReady_ || canceled_ || companionLost() || deadline.hasExpired() || closes != closes_;
        });
        // Without acceptReady_ the wait ended by time-out or by loss of the companion; both are
        // reported as canceled.
        if (canceled_ || !acceptReady_ || closes != closes_)
            throw ESockError("Accepting Canceled");
        if (!succeeded_)
            throw ESockError("Error creating Data Connection");
        StatusMessage(4, "Accepting");
        // Cleared before the accept, so after a refused peer the loop waits for a new
        // notification.
        acceptReady_ = false;
        fd = socket_->accept(&peer);
        if (fd < 0)
            throw ESockError("Error creating Data Connection");
        if (ExpectedPeer == 0 || peer == ExpectedPeer)
            break;
        // A stranger on our data port: drop it and keep waiting for the server.
        StatusMessage(4, QStringLiteral("Refused data connection from %1").arg(platform::ipv4ToText(peer)));
        ::close(fd);
        socket_->select(platform::kSocketAccept);
    }
    remoteAddress_ = peer;
    // The status handlers called above may have cancelled. The descriptor is not yet owned by
    // socket_, so it has to be closed here.
    if (canceled_) {
        canceled_ = false;
        ::close(fd);
        throw EAbortError("Socket send aborted");
    }
    // The accepted connection takes the place of the listening socket, and the events change from
    // accept alone to all of them. OnConnect is not called on this path.
    socket_->adopt(fd);
    socket_->select(platform::kSocketAllEvents);
    connected_ = true;
    acceptReady_ = false;
}

QString TBlockSock::PortText(quint16 port)
{
    // High byte, then low byte: port 50000 gives ",195,80", as 195 * 256 + 80 = 50000. The leading
    // comma lets it follow LocalAddressText directly, as in "127,0,0,1,195,80".
    return QStringLiteral(",%1,%2").arg(port >> 8).arg(port & 255);
}

QString TBlockSock::LocalAddressText() const
{
    return platform::ipv4ToText(socket_->localAddress()).replace('.', ',');
}

QString TBlockSock::LocalPortText() const
{
    return PortText(socket_->localPort());
}
