// TFtpClient's data connections: listing, download and upload over PORT or PASV.
#include "engine/TFtpClient.h"

#include "engine/Exceptions.h"
#include "engine/ReplyRules.h"
#include "engine/TFTPUnixList.h"
#include "platform/Wait.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

namespace {
constexpr int kDrainMs = 950;  // 0.000011 of a day
// How long a cut-off listing waits for the server's word on it.
constexpr int kCutListingReplyMs = 2000;
}

qint64 TFtpClient::BytesRecvd() const
{
    return dataSocket_ ? dataSocket_->BytesRecvd() : 0;
}
qint64 TFtpClient::BytesSent() const
{
    return dataSocket_ ? dataSocket_->BytesSent() : 0;
}
qint64 TFtpClient::ParseByteCount(const QByteArray& Reply)
{
    return ftp::parseByteCount(Reply);
}

void TFtpClient::runDataOperation(TCmdType kind, bool download, const std::function<bool()>& operation)
{
    CallGuard guard(*this);
    transferCompleted_ = false;
    transferAborted_ = false;
    setCanceled(false);
    settleOwedReplies();
    RequireConnection();
    setCanceled(false);  // a reconnect made by OnConnectionRequired is no abort of this call
    if (!Connected())
        return;
    dataSocket_ = std::make_unique<TBlockSock>();
    dataSocket_->setCompanion(this);
    bool ranToEnd = false;
    try {
        ranToEnd = operation();
    } catch (...) {
        dataSocket_.reset();
        if (download && Canceled())
            drainAfterAbort();
        throw;
    }
    dataSocket_.reset();
    if (ranToEnd && OnSuccess)
        OnSuccess(kind);
    if (download && Canceled())
        drainAfterAbort();
}

void TFtpClient::drainAfterAbort()
{
    setCanceled(false);
    QElapsedTimer since;
    since.start();
    QByteArray taken;
    while (taken.isEmpty() && since.elapsed() <= kDrainMs && Connected()) {
        // Straight from the buffer: a 426 arriving now must not make the drain itself raise.
        taken = peekBuffer(bufferedBytes());
        if (taken.isEmpty())
            platform::pumpWait(2);
    }
    if (taken.isEmpty())
        taken = peekBuffer(bufferedBytes());
    clearReceiveBuffer();
    countReplies(taken);
    setCanceled(false);
    StatusMessage(1, ftp::displayText(taken));
}

void TFtpClient::readReply()
{
    QByteArray line = ReadLn();
    LastReply = line;
    ReplyNumber = ftp::replyNumber(line);
    if (!line.isEmpty())
        StatusMessage(1, ftp::displayText(line));
    readReplyContinuation(line);
}

bool TFtpClient::finalReply(TCmdType kind)
{
    readReply();
    countReply(ReplyNumber);
    // A transfer the server reports as failed ("426", "451", "452") did not succeed.
    if (failed(400))
        return fail(kind, false);
    return true;
}

void TFtpClient::reportReceived()
{
    StatusMessage(1, QStringLiteral("Received %1 Bytes").arg(BytesTotal));
}

// The common end of a listing or a download: the data connection is done, count what came and
// read the server's verdict unless the transfer was cancelled or timed out.
bool TFtpClient::endReceive(TCmdType kind)
{
    if (OnTransactionStop)
        OnTransactionStop(this);
    dataSocket_->RequestCloseSocket();
    // Until here BytesTotal held the size announced by the server; now it becomes the count that
    // really arrived.
    BytesTotal = dataSocket_->BytesRecvd();
    reportReceived();
    // After a cancel or timeout the reply may not come, so it is not waited for; for a cancelled
    // download drainAfterAbort collects it.
    if (Canceled() || TimedOut())
        return false;
    return finalReply(kind);
}

bool TFtpClient::activeConnection(TCmdType kind)
{
    dataSocket_->TimeOut = TimeOut;
    dataSocket_->Port = 0;
    // Listen where the server reaches this client: the control connection's own address.
    dataSocket_->ListenAddress = socket().localAddress();
    dataSocket_->ExpectedPeer = RemoteIPv4();
    // Port 0 lets the system pick a free port, so listening must start before the PORT command can
    // name it.
    dataSocket_->Listen(true);
    QByteArray port = ("PORT " + LocalAddressText() + dataSocket_->LocalPortText()).toLatin1();
    StatusMessage(1, QString::fromLatin1(port));
    Transaction(port);
    if (failed(301))
        return fail(kind, false);
    return true;
}

bool TFtpClient::passiveConnection(TCmdType kind, const QString& dataHost)
{
    if (!sendCommand("PASV"))
        return false;
    QByteArray line = LastReply;
    while (!line.startsWith("227") && !line.startsWith('4') && !line.startsWith('5')) {
        line = ReadLn();
        if (line.isEmpty() && !Connected())
            return false;  // the control connection is gone: end quietly
        if (!line.isEmpty())
            StatusMessage(1, ftp::displayText(line));
    }
    LastReply = line;
    ReplyNumber = ftp::replyNumber(line);
    int port = ftp::pasvPort(line);
    // A refused PASV, or one without a usable port, never leads to a connect.
    if (failed(400) || port == 0)
        return fail(kind, false);
    discardControlBuffer();
    dataSocket_->TimeOut = TimeOut;
    dataSocket_->Port = port;
    dataSocket_->Host = dataHost;
    dataSocket_->Connect();
    return true;
}

void TFtpClient::prepareParser()
{
    if (!parser_) {
        if (Vendor == 2411) {
            try {
                sendCommand("SYST");
            } catch (...) {
            }
            Vendor = vendorFromSystReply(LastReply);
        }
        switch (Vendor) {
        case 2400:
        case 2401:
        case 2402:
        case 2404:
        case 2406:
        case 2408:
        case 2410:
        case 2414:
        case 2416: parser_ = std::make_unique<TFTPUnixList>(); break;
        default: break;
        }
    }
    if (parser_)
        parser_->Clear();
}

void TFtpClient::ListDirectory(const QByteArray& Parameters)
{
    runDataOperation(ctList, false, [&] { return listing(Parameters); });
}

bool TFtpClient::listing(const QByteArray& parameters)
{
    discardControlBuffer();
    if (ParseList)
        prepareParser();
    if (!activeConnection(ctList))
        return false;
    QByteArray command = "LIST" + parameters;
    StatusMessage(1, ftp::displayText(command));
    readReplyContinuation(startTransfer(command));
    if (failed(301))
        return fail(ctList, true);
    BytesTotal = ParseByteCount(LastReply);
    if (OnTransactionStart)
        OnTransactionStart(this);
    dataSocket_->Accept();
    qint64 received = 0;
    if (!Canceled() && !TimedOut()) {
        // Every line up to the close, the last one also without a line end.
        for (;;) {
            QByteArray line = dataSocket_->ReadLn();
            if (line.isEmpty())
                break;
            received += line.size();
            if (received > MaxListingBytes)
                listingTooLarge();
            if (line.size() > 2 && line.endsWith('\n'))
                line.chop(line[line.size() - 2] == '\r' ? 2 : 1);
            if (ParseList && parser_)
                parser_->ParseLine(line);
            if (OnListItem)
                OnListItem(line);
        }
    }
    return endReceive(ctList);
}

// The data connection goes at once; the server's word on the cut transfer is read, but not
// waited for long (it may never come), so it cannot answer the next command.
void TFtpClient::listingTooLarge()
{
    if (OnTransactionStop)
        OnTransactionStop(this);
    dataSocket_->RequestCloseSocket();
    setLineDeadline(kCutListingReplyMs);
    try {
        readReply();
        countReply(ReplyNumber);
    } catch (...) {
        setLineDeadline(0);
        throw;
    }
    setLineDeadline(0);
    throw EListingTooLarge();
}

void TFtpClient::DownloadFile(const QByteArray& RemoteFile, const QString& LocalFile, const QString& DataHost,
                              bool Passive, bool Restore)
{
    runDataOperation(ctDownload, true, [&] { return download(RemoteFile, LocalFile, DataHost, Passive, Restore); });
}

// The local name for a download without one: the remote name's last part, never a path.
static QString localNameFor(const QByteArray& remoteFile)
{
    // "pub/a.zip" gives "a.zip". Without a slash lastIndexOf returns -1, so mid(0) keeps the whole
    // name; "pub/" leaves nothing and ends up as "download".
    QByteArray name = remoteFile.mid(remoteFile.lastIndexOf('/') + 1);
    QString text = ftp::displayText(name);
    if (text.isEmpty() || text == "." || text == "..")
        text = "download";
    return text;
}

bool TFtpClient::download(const QByteArray& remoteFile, const QString& localFile, const QString& dataHost, bool passive,
                          bool restore)
{
    QString target = localFile.isEmpty() ? localNameFor(remoteFile) : localFile;
    bool append = false;
    qint64 resumedFrom = 0;
    if (passive) {
        qint64 have = restore ? QFileInfo(target).size() : 0;
        if (restore && QFileInfo(target).isFile() && have > 0) {
            if (!QFile(target).open(QIODevice::ReadOnly))
                throw EFileError(QStringLiteral("Cannot open file \"%1\".").arg(target));
            // Only an accepted REST resumes; anything else starts over from byte 0.
            append = sendCommand("REST " + QByteArray::number(have)) && ReplyNumber == 350;
            resumedFrom = append ? have : 0;
        }
        if (!passiveConnection(ctDownload, dataHost))
            return false;
    } else {
        discardControlBuffer();
        if (!activeConnection(ctDownload))
            return false;
    }
    if (OnPacketRecvd)
        dataSocket_->OnPacketRecvd = OnPacketRecvd;
    QByteArray command = "RETR " + remoteFile;
    StatusMessage(1, ftp::displayText(command));
    BytesTotal = 0;
    QByteArray first = startTransfer(command);
    if (failed(301))
        return fail(ctDownload, false);
    BytesTotal = ParseByteCount(first);
    readReplyContinuation(first, [this](const QByteArray& line) {
        if (BytesTotal == 0)
            BytesTotal = ParseByteCount(line);
    });
    if (!passive)
        dataSocket_->Accept();
    if (OnTransactionStart)
        OnTransactionStart(this);
    if (!Canceled() && !TimedOut())
        dataSocket_->CaptureFile(target, append);
    const qint64 announced = BytesTotal;
    if (!endReceive(ctDownload))
        return false;
    // A server may announce the whole file or only the part after REST.
    const bool allBytes = announced <= 0 || BytesTotal == announced || BytesTotal - resumedFrom == announced;
    transferCompleted_ = ReplyNumber >= 200 && ReplyNumber <= 299 && allBytes;
    return true;
}

void TFtpClient::UploadFile(const QString& LocalFile, const QByteArray& RemoteFile, const QString& DataHost,
                            bool Passive)
{
    runDataOperation(ctUpload, false, [&] { return upload(LocalFile, RemoteFile, DataHost, Passive); });
}

bool TFtpClient::upload(const QString& localFile, const QByteArray& remoteFile, const QString& dataHost, bool passive)
{
    discardControlBuffer();
    {
        QFile probe(localFile);
        if (!probe.open(QIODevice::ReadOnly))
            throw EFileError(QStringLiteral("Cannot open file \"%1\". %2").arg(localFile, probe.errorString()));
        BytesTotal = probe.size();
    }
    if (passive) {
        if (!passiveConnection(ctUpload, dataHost))
            return false;
    } else if (!activeConnection(ctUpload)) {
        return false;
    }
    if (OnPacketSent)
        dataSocket_->OnPacketSent = OnPacketSent;
    QByteArray command;
    if (remoteFile.isEmpty()) {
        StatusMessage(1, "STOR " + localFile);
        command = "STOR " + QFileInfo(localFile).fileName().toUtf8();
    } else {
        command = "STOR " + remoteFile;
        StatusMessage(1, ftp::displayText(command));
    }
    readReplyContinuation(startTransfer(command));
    if (failed(301))
        return fail(ctUpload, true);
    if (!passive)
        dataSocket_->Accept();
    if (OnTransactionStart)
        OnTransactionStart(this);
    if (!Canceled() && !TimedOut())
        dataSocket_->SendFile(localFile);
    if (OnTransactionStop)
        OnTransactionStop(this);
    // A graceful close, so the server gets the file's tail before the end of the data.
    dataSocket_->setLinger(false);
    dataSocket_->RequestCloseSocket();
    if (Canceled() || TimedOut())
        return false;
    if (!finalReply(ctUpload))
        return false;
    transferCompleted_ = ReplyNumber >= 200 && ReplyNumber <= 299;
    return true;
}
