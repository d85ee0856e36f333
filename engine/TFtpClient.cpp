#include "engine/TFtpClient.h"

#include "engine/Exceptions.h"
#include "engine/ReplyRules.h"
#include "engine/TFTPDirectoryList.h"
#include "platform/Wait.h"

#include <QElapsedTimer>

namespace {
// QUIT waits this long for its reply; the connection is closed either way.
constexpr int kQuitReplyMs = 5000;
const QByteArray kNoReply = "No reply from server";
}

TFtpClient::TFtpClient(QObject* owner) : TBlockSock(owner)
{
    Port = 21;
    boundReplies();
    OnDataAvailable = [this](TBlockSock*) { checkAbortReply(); };
}

TFtpClient::~TFtpClient()
{
    Cancel();
    if (Connected()) {
        // Say goodbye, but never wait for (or throw about) the answer while being destroyed.
        try {
            setCanceled(false);
            socket().send("QUIT\r\n", 6);
        } catch (...) {
        }
    }
    parser_.reset();
    dataSocket_.reset();
}

TFtpClient::CallGuard::~CallGuard()
{
    --client_.calls_;
    // An outer line read that waits ends at once, even with lines buffered (a server that never
    // stops would keep it); outside a read, the lines left answer whoever reads next.
    if (nested_ && client_.lineWaiting())
        client_.Cancel();
    else if (nested_)
        client_.cancelWaits();
}

static void reportLine(TBlockSock* sock, const QByteArray& line)
{
    sock->StatusMessage(1, ftp::displayText(line));
}

bool TFtpClient::fail(TCmdType kind, bool unsupportedEvent)
{
    if (unsupportedEvent && OnUnSupportedFunction && ReplyNumber >= 500 && ReplyNumber <= 502)
        OnUnSupportedFunction(kind);
    bool handled = false;
    if (OnFailure)
        OnFailure(handled, kind);
    if (!handled)
        throw FTPException(LastReply.isEmpty() ? kNoReply : LastReply);
    return false;
}

void TFtpClient::readReplyContinuation(const QByteArray& first, const std::function<void(const QByteArray&)>& eachLine)
{
    QByteArray line = first;
    while (ftp::replyContinues(first, line)) {
        line = ReadLn();
        if (line.isEmpty())
            return;  // the connection closed inside the reply
        reportLine(this, line);
        if (eachLine)
            eachLine(line);
    }
}

QByteArray TFtpClient::Transaction(const QByteArray& Command)
{
    QByteArray first = TBlockSock::Transaction(Command);
    readReplyContinuation(first);
    return first;
}

void TFtpClient::discardControlBuffer()
{
    if (bufferedBytes() > 0)
        Read(0);
}

bool TFtpClient::sendCommand(const QByteArray& command)
{
    TCmdType kind = ftp::classifyCommand(command);
    setCanceled(false);
    const bool abort = command == "ABOR";
    if (!abort)
        settleOwedReplies();  // ABOR takes them as part of its own replies
    RequireConnection();
    setCanceled(false);  // a reconnect made by OnConnectionRequired is no abort of this call
    if (!Connected())
        return false;
    StatusMessage(1, ftp::displayText(command));
    if (abort)
        return sendAbort(kind);
    discardControlBuffer();
    Transaction(command);
    if (failed(400))
        return fail(kind, true);
    if (OnSuccess)
        OnSuccess(kind);
    return true;
}

void TFtpClient::WriteAbort()
{
    StatusMessage(8, "Transaction");
    ReplyNumber = 0;
    // A cancel (the 426 of the transfer being dropped) must not swallow any part of this.
    auto write = [this](const QByteArray& bytes) {
        setCanceled(false);
        Write(bytes);
    };
    write("\xFF\xF4");  // IAC IP
    // IAC as urgent data: the server is signalled even while it does not read its commands.
    const char iac = '\xFF';
    if (socket().send(&iac, 1, true) != 1)
        write(QByteArray(1, iac));
    write("\xF2"
          "ABOR\r\n");  // DM, then the command
}

void TFtpClient::SendCommand(const QByteArray& Command)
{
    CallGuard guard(*this);
    sendCommand(Command);
}

void TFtpClient::ChangeDirectory(const QByteArray& Folder)
{
    SendCommand("CWD " + Folder);
}
void TFtpClient::MakeDirectory(const QByteArray& Name)
{
    SendCommand("MKD " + Name);
}
void TFtpClient::RemoveDirectory(const QByteArray& Name)
{
    SendCommand("RMD " + Name);
}
void TFtpClient::DeleteFile(const QByteArray& Name)
{
    SendCommand("DELE " + Name);
}

QByteArray TFtpClient::CurrentDirectory()
{
    SendCommand("PWD");
    return ftp::quotedPath(LastReply);
}

void TFtpClient::TransferType(int Code)
{
    CallGuard guard(*this);
    switch (Code) {
    case ttAscii: sendCommand("TYPE A"); break;
    case ttBinary: sendCommand("TYPE I"); break;
    case ttLocal8: sendCommand("TYPE L 8"); break;
    default: break;
    }
}

void TFtpClient::RenameFile(const QByteArray& OldName, const QByteArray& NewName)
{
    CallGuard guard(*this);
    setCanceled(false);
    settleOwedReplies();
    RequireConnection();
    setCanceled(false);  // a reconnect made by OnConnectionRequired is no abort of this call
    if (!Connected())
        return;
    discardControlBuffer();
    StatusMessage(1, ftp::displayText("RNFR " + OldName));
    Transaction("RNFR " + OldName);
    if (failed(352)) {
        fail(ctRename, false);
        return;  // RNTO would only be refused with "503 bad sequence"
    }
    StatusMessage(1, ftp::displayText("RNTO " + NewName));
    Transaction("RNTO " + NewName);
    if (failed(301)) {
        fail(ctRename, true);
        return;
    }
    if (OnSuccess)
        OnSuccess(ctRename);
}

void TFtpClient::readGreeting()
{
    // A 1xx greeting ("120 ready in a few minutes") is followed by the real one.
    for (;;) {
        QByteArray line = ReadLn();
        LastReply = line;
        ReplyNumber = ftp::replyNumber(line);
        if (!line.isEmpty())
            reportLine(this, line);
        readReplyContinuation(line);
        if (ReplyNumber < 100 || ReplyNumber >= 200)
            return;
    }
}

void TFtpClient::Connect()
{
    CallGuard guard(*this);
    setCanceled(false);
    if (Connected())
        return;
    clearReceiveBuffer();
    forgetOwedReplies();
    LastReply.clear();
    ReplyNumber = 0;
    TBlockSock::Connect();
    try {
        readGreeting();
        if (failed(400)) {
            // A "421 Too many connections" (or no greeting at all) is no login.
            if (TBlockSock::OnConnectionFailed)
                TBlockSock::OnConnectionFailed(this);
            throw FTPException(LastReply.isEmpty() ? kNoReply : LastReply);
        }
        if ((UserID.isEmpty() || Password.isEmpty()) && OnAuthenticationNeeded) {
            bool handled = false;
            OnAuthenticationNeeded(handled);
        }
        QByteArray user = "USER " + UserID.toUtf8();
        StatusMessage(1, "USER " + UserID);
        if (!Proxy.isEmpty())
            user += "@" + Host.toUtf8() + ":" + QByteArray::number(Port);
        Transaction(user);
        if (failed(401)) {
            if (OnConnectionFailed)
                OnConnectionFailed(this);
            throw FTPException(LastReply.isEmpty() ? kNoReply : LastReply);
        }
        if (ReplyNumber == 331) {
            StatusMessage(1, "PASS ");
            Transaction("PASS " + Password.toUtf8());
            if (failed(401)) {
                if (OnConnectionFailed)
                    OnConnectionFailed(this);
                throw FTPException(LastReply.isEmpty() ? kNoReply : LastReply);
            }
        }
        if (OnConnect)
            OnConnect(this);
    } catch (const EAbortError&) {
        // Given up while waiting: close at once, no QUIT that would wait again.
        if (Connected())
            TBlockSock::Disconnect();
        throw;
    } catch (...) {
        // "530 a..." ("530 Authentication failed") keeps the connection for another try.
        if (LastReply.left(5).toLower() != "530 a") {
            try {
                Disconnect();
            } catch (...) {
            }
        }
        throw;
    }
}

void TFtpClient::Disconnect()
{
    CallGuard guard(*this);
    setCanceled(false);
    if (!Connected())
        return;
    parser_.reset();
    Vendor = 2411;
    try {
        // An abort's late replies first, so QUIT gets its own; without them, close at once.
        if (repliesOwed() > 0 && !takeOwedReplies(kQuitReplyMs)) {
            forgetOwedReplies();
            if (Connected())
                TBlockSock::Disconnect();
            return;
        }
        while (hasLine())
            reportLine(this, ReadLn());
        StatusMessage(1, "QUIT");
        setLineDeadline(kQuitReplyMs);
        Transaction("QUIT");
        setLineDeadline(0);
    } catch (...) {
        setLineDeadline(0);
        if (Connected())
            TBlockSock::Disconnect();
        throw;
    }
    bool refused = ReplyNumber >= 301 && ReplyNumber <= 599;
    // A server that closed after its 221 has already been reported as disconnected.
    if (Connected())
        TBlockSock::Disconnect();
    if (refused)
        throw FTPException(LastReply);
}

void TFtpClient::Abort()
{
    if (dataSocket_) {
        transferAborted_ = true;
        dataSocket_->Cancel();
        // Dropping the data connection is what makes the server stop sending and answer.
        if (dataSocket_->Connected())
            dataSocket_->RequestCloseSocket();
    }
    Cancel();
}

void TFtpClient::checkAbortReply()
{
    if (takingOwed_)
        return;
    QByteArray head = peekBuffer(4);
    if (head.size() > 3 && (head.startsWith("421") || head.startsWith("426")))
        cancelWaits();
}
