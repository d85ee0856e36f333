/*
 * Opens, connects and closes the socket, and turns its notifications into state that
 * blocking-style calls can wait on. A call such as Connect starts an operation and then sits in
 * waitFor, which keeps the event loop running; meanwhile dispatch, the timer or a Cancel from some
 * handler sets connected_, succeeded_, timedOut_ or canceled_, and the wait ends when it sees the
 * change. Each pass through RequestCloseSocket raises closes_, so a wait can tell that its socket
 * was closed even if a new one is already open. Cancelling only sets flags; the waiting call
 * itself raises the exception.
 */
#include "engine/TBlockSock.h"

#include "engine/Exceptions.h"
#include "engine/ReplyRules.h"
#include "engine/WinsockErrorText.h"
#include "platform/SocketError.h"
#include "platform/SocketStartup.h"
#include "platform/Wait.h"

#include <QDateTime>

using platform::kWouldBlock;

TBlockSock::TBlockSock(QObject* owner)
    : QObject(owner), socket_(new platform::Socket(this)), lookup_(new platform::SocketHostLookup(this))
{
    StatusMessage(8, "Create");
    timer_.setSingleShot(false);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] {
        try {
            timerTriggered();
        } catch (...) {
            // Abort never raises; nothing from the timer may reach the event loop.
        }
    });
    // Installed before openSocket asks for events, so no notification can arrive without a
    // receiver.
    socket_->setHandler([this](int event, int error) { dispatch(event, error); });
    StatusMessage(8, "Initializing Winsock");
    WinsockInfo = platform::socketStartup();
    startedUp_ = true;
    openSocket(true);
    if (!socket_->isOpen())
        CheckSocketError(kWouldBlock);
}

TBlockSock::~TBlockSock()
{
    StatusMessage(8, "Destroy");
    // Set before the teardown: it silences OnStatus and keeps RequestCloseSocket from opening a
    // replacement socket.
    destroying_ = true;
    canceled_ = true;
    timer_.stop();
    lookup_->cancel();
    // A capture or send on the stack owns its file; it notices the cancel when it resumes.
    captureFile_ = nullptr;
    sendFile_ = nullptr;
    // The handler goes before the close, so closing cannot call dispatch on an object that is
    // being destroyed.
    socket_->setHandler(nullptr);
    socket_->close();
    if (startedUp_)
        platform::socketCleanup();
}

// Returns quietly when the socket cannot be opened; a caller that needs to know tests isOpen()
// afterwards, as the constructor does.
void TBlockSock::openSocket(bool lingerReset)
{
    if (!socket_->open())
        return;
    // The first socket resets its connection on close; replacements close gracefully.
    if (lingerReset)
        socket_->setLinger(true, 0);
    socket_->select(platform::kSocketAllEvents);
}

void TBlockSock::setLinger(bool on)
{
    socket_->setLinger(on, 0);
}

QString TBlockSock::RemoteAddress() const
{
    return platform::ipv4ToText(remoteAddress_);
}

void TBlockSock::StatusMessage(int Level, const QString& Text)
{
    // A text above the level is dropped completely: with ReportLevel 4, a level 8 trace leaves
    // Status() at the previous text.
    if (Level > ReportLevel)
        return;
    status_ = Text;
    if (!destroying_ && OnStatus)
        OnStatus(this, status_);
}

QString TBlockSock::ErrorText(int Number)
{
    StatusMessage(8, "Looking Up Error Message");
    return winsockErrorText(Number);
}

// Raises the last socket error as ESockError after telling OnError, unless it equals Ignore.
// LastErrorNo is updated even for an ignored error.
void TBlockSock::CheckSocketError(int Ignore)
{
    StatusMessage(16, "Checking Error In Error Manager");
    LastErrorNo = platform::lastSocketError();
    if (LastErrorNo == Ignore)
        return;
    QString text = ErrorText(LastErrorNo);
    if (OnError)
        OnError(this, quint16(LastErrorNo), text);
    throw ESockError(text);
}

void TBlockSock::Cancel()
{
    StatusMessage(8, "Canceling");
    canceled_ = true;
    linesSurviveCancel_ = false;
}

void TBlockSock::cancelWaits()
{
    if (canceled_)
        return;  // a full cancel stays one
    Cancel();
    // Must follow Cancel(), which clears this flag.
    linesSurviveCancel_ = true;
}

void TBlockSock::Abort()
{
    Cancel();
}

void TBlockSock::Disconnect()
{
    StatusMessage(8, "Disconnecting");
    RequestCloseSocket();
}

void TBlockSock::RequestCloseSocket()
{
    StatusMessage(4, "Request Close Socket");
    connected_ = false;
    // Counted before handlers run or a new socket opens, so a wait in Connect or Accept recognises
    // the close whatever happens next.
    ++closes_;
    readDeferred_ = false;
    // Already closed: just provide a fresh socket, without a second OnDisconnect.
    if (!socket_->isOpen()) {
        if (!destroying_)
            openSocket(false);
        return;
    }
    if (!socket_->close()) {
        CheckSocketError(kWouldBlock);
        return;
    }
    if (!destroying_) {
        if (OnDisconnect)
            OnDisconnect(this);
        // Checked again because the OnDisconnect handler may already have opened a socket.
        if (!destroying_ && !socket_->isOpen())
            openSocket(false);
    }
}

// Offers OnConnectionRequired once. If the handler reports success but connected_ is still false,
// the second pass raises instead of asking again.
void TBlockSock::RequireConnection()
{
    bool offered = false;
    while (!connected_) {
        if (offered || !OnConnectionRequired)
            throw EngineException("Not Connected");
        offered = true;
        bool handled = false;
        OnConnectionRequired(handled);
        if (!handled)
            throw EngineException("Not Connected");
    }
}

void TBlockSock::timerOn()
{
    StatusMessage(8, "Timer On");
    // Cleared even when TimeOut is 0 and no timer starts, so an earlier time-out cannot end the
    // new wait.
    timedOut_ = false;
    if (TimeOut > 0)
        timer_.start(TimeOut);
}

void TBlockSock::timerOff()
{
    StatusMessage(8, "Timer Off");
    timer_.stop();
}

void TBlockSock::timerTriggered()
{
    StatusMessage(8, "Timer Triggered");
    timerOff();
    // A time-out also cancels through Abort, so both flags end up set. Callers therefore test
    // timedOut_ before canceled_, or the time-out would be reported as a cancel.
    timedOut_ = true;
    Abort();
}

// A companion that has been deleted reads as null through the QPointer and does not count as lost.
bool TBlockSock::companionLost() const
{
    return companion_ && (companion_->canceled_ || !companion_->connected_);
}

// Tests the condition first, so one already met returns without running other handlers. A handler
// may delete this object during pumpWait, so self is checked before done, which uses members, is
// called again.
void TBlockSock::waitFor(int sleepMs, const std::function<bool()>& done)
{
    QPointer<TBlockSock> self(this);
    while (!done()) {
        platform::pumpWait(sleepMs);
        if (!self)
            throw EAbortError("Socket send aborted");
    }
}

void TBlockSock::ResolveHost(bool Report)
{
    StatusMessage(8, "Resolve Host");
    QString name = Proxy.isEmpty() ? Host : Proxy;
    QByteArray nameBytes = name.toUtf8();
    quint32 address = 0;
    // A dotted address needs no lookup: it returns at once, without the timer or OnHostResolved.
    if (platform::ipv4FromText(nameBytes, &address)) {
        remoteAddress_ = address;
        return;
    }
    remoteAddress_ = 0;
    timerOn();
    lookupDone_ = false;
    lookupOk_ = false;
    canceled_ = false;
    quint32 resolved = 0;
    // The callback writes to the local variable resolved, so the lookup must be finished or
    // cancelled before this method returns.
    lookup_->start(nameBytes, [this, &resolved](bool ok, const std::vector<quint32>& addresses) {
        lookupDone_ = true;
        lookupOk_ = ok;
        if (ok)
            resolved = addresses.front();
    });
    try {
        waitFor(2, [this] { return lookupDone_ || timedOut_ || canceled_; });
    } catch (...) {
        lookup_->cancel();
        throw;
    }
    timerOff();
    if (!lookupDone_)
        lookup_->cancel();  // a late answer must not end the next lookup
    if (timedOut_)
        throw ESockError("Host Lookup Timed Out");
    if (canceled_)
        throw ESockError("Host Lookup Canceled");
    if (!lookupOk_)
        throw ESockError("Host Lookup Failed");
    remoteAddress_ = resolved;
    if (Report)
        StatusMessage(1, "Remote Address: " + Host);
    if (OnHostResolved)
        OnHostResolved(this);
}

void TBlockSock::Connect()
{
    StatusMessage(8, "Connecting");
    canceled_ = false;
    if (connected_)
        throw ESockError("Already connected");
    replyLines_ = 0;
    replyBytes_ = 0;
    int tries = 0;
    for (;;) {
        try {
            ResolveHost(false);
        } catch (const ESockError& e) {
            // The two cases are recognised by message text, which must stay identical to the texts
            // ResolveHost raises. Another lookup failure leaves remoteAddress_ at 0 and goes on to
            // OnInvalidHost.
            if (e.message() == "Host Lookup Timed Out" || e.message() == "Host Lookup Canceled")
                throw;
        }
        if (remoteAddress_ != 0)
            break;
        if (tries >= 1 || !OnInvalidHost)
            throw ESockError("Null Remote Address");
        bool handled = false;
        OnInvalidHost(handled);
        if (!handled)
            throw ESockError("Null Remote Address");
        ++tries;
    }
    int port = Proxy.isEmpty() ? Port : ProxyPort;
    // Starts true because dispatch overwrites it with each notification's result; false during the
    // wait means the connect failed.
    succeeded_ = true;
    acceptReady_ = false;
    if (!socket_->isOpen())
        openSocket(false);
    int rc = socket_->connectTo(remoteAddress_, quint16(port));
    if (rc != 0 && rc != kWouldBlock) {
        // Start the next attempt on a clean socket. Closing and opening it clear the last
        // error, so the connect's own error is put back for the error manager.
        socket_->close();
        openSocket(false);
        platform::setLastSocketError(rc);
        CheckSocketError(kWouldBlock);
    }
    timerOn();
    quint64 closes = closes_;
    try {
        waitFor(2, [&] { return connected_ || timedOut_ || canceled_ || !succeeded_ || closes != closes_; });
    } catch (...) {
        timerOff();
        throw;
    }
    timerOff();
    if (connected_ && !timedOut_ && !canceled_ && succeeded_ && closes == closes_)
        return;
    if (closes != closes_)
        canceled_ = true;  // closed under the connect: the caller gave up
    // Never leave a pending connect behind: its late completion would pass for this one.
    connected_ = false;
    // Closes the socket directly rather than through RequestCloseSocket, so a failed connect
    // reports OnConnectionFailed and not OnDisconnect.
    socket_->close();
    openSocket(false);
    if (OnConnectionFailed)
        OnConnectionFailed(this);
    if (timedOut_)
        throw ESockError("Connection Timed out");
    if (canceled_)
        throw ESockError("Connection Canceled");
    throw ESockError("Connection Failed");
}

QByteArray TBlockSock::Transaction(const QByteArray& Command)
{
    StatusMessage(8, "Transaction");
    // Cleared first, so a command that raises leaves 0 and not the number of the previous reply.
    // Only the first line is read here; "230-Welcome" gives 230 and its continuation lines stay
    // for later ReadLn calls.
    ReplyNumber = 0;
    Writeln(Command);
    QByteArray line = ReadLn();
    LastReply = line;
    if (!line.isEmpty())
        StatusMessage(1, ftp::displayText(line));
    ReplyNumber = ftp::replyNumber(line);
    return line;
}

void TBlockSock::dispatch(int event, int error)
{
    succeeded_ = error == 0;
    try {
        switch (event) {
        case platform::kSocketRead: readToStream(); break;
        case platform::kSocketWrite: writeFromStream(); break;
        case platform::kSocketAccept: acceptReady_ = true; break;
        case platform::kSocketConnect:
            if (succeeded_) {
                connected_ = true;
                if (OnConnect)
                    OnConnect(this);
            }
            break;
        case platform::kSocketClose:
            if (error)
                LastErrorNo = error;
            // The last bytes must be stored before connected_ goes false, because CaptureFile and
            // ReadLn take a lost connection as the end of the data.
            drainOnClose();
            connected_ = false;
            RequestCloseSocket();
            break;
        default: break;
        }
    } catch (...) {
        // A handler's exception never reaches the event loop.
    }
}
