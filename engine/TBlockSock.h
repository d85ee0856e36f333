#pragma once

#include "platform/Socket.h"
#include "platform/SocketHostLookup.h"

#include <QByteArray>
#include <QFile>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>

// The engine's TCP socket: one non-blocking IPv4 stream socket and blocking-style calls that
// wait with platform::pumpWait, so the program's other handlers run inside every call.
//
// Waits end on their condition, on Cancel(), or when the connection closes; nothing waits
// forever on a dead connection. Only connecting and host lookups have a time-out (TimeOut ms,
// 0 = none); Accept uses it too.
//
// Status texts go to OnStatus when their level is at most ReportLevel: 1 protocol lines,
// 4 socket events, 8 the trace of methods, 16 the error manager.
class TBlockSock : public QObject {
public:
    explicit TBlockSock(QObject* owner = nullptr);
    ~TBlockSock() override;
    TBlockSock(const TBlockSock&) = delete;
    TBlockSock& operator=(const TBlockSock&) = delete;

    // Properties.
    QString Host;  // remote host name or dotted address
    int Port = 0;
    int TimeOut = 0;      // milliseconds for connecting and host lookup; 0 = no time-out
    int ReportLevel = 0;  // highest status level passed to OnStatus
    QString Proxy;        // when set, the connection goes to Proxy:ProxyPort
    int ProxyPort = 0;

    // Events (Handled starts false).
    std::function<void(TBlockSock* sender)> OnDisconnect;
    std::function<void(TBlockSock* sender)> OnConnect;  // the TCP connection is up
    std::function<void(bool& Handled)> OnInvalidHost;   // Handled: Host was changed, retry once
    std::function<void(TBlockSock* sender)> OnHostResolved;
    std::function<void(TBlockSock* sender, const QString& status)> OnStatus;
    std::function<void(TBlockSock* sender)> OnConnectionFailed;
    std::function<void(TBlockSock* sender, quint16 errorNumber, const QString& errorText)> OnError;
    std::function<void(bool& Handled)> OnConnectionRequired;  // Handled: check the connection again
    std::function<void(TBlockSock* sender)> OnPacketRecvd;    // a counted chunk arrived
    std::function<void(TBlockSock* sender)> OnPacketSent;     // a counted chunk was sent

    // State.
    bool Connected() const { return connected_; }
    const QString& Status() const { return status_; }
    QByteArray LastReply;  // first line of the last reply, with its CR LF
    int ReplyNumber = 0;   // leading digits of LastReply, 0 when none
    virtual qint64 BytesSent() const { return bytesSent_; }
    virtual qint64 BytesRecvd() const { return bytesRecvd_; }
    qint64 BytesTotal = 0;
    int LastErrorNo = 0;
    QStringList WinsockInfo;  // filled by the first instance only
    QString RemoteAddress() const;
    quint32 RemoteIPv4() const { return remoteAddress_; }
    bool Canceled() const { return canceled_; }
    bool TimedOut() const { return timedOut_; }

    // Connection.
    virtual void Connect();
    virtual void Disconnect();
    virtual void Abort();
    void Cancel();
    void RequestCloseSocket();
    void RequireConnection();
    void ResolveHost(bool Report);

    // Commands: send one line, read the first reply line.
    virtual QByteArray Transaction(const QByteArray& Command);

    // Data.
    QByteArray Read(qint64 Count);  // Count 0: everything buffered
    QByteArray ReadLn();            // one line with its LF (and CR); raises EAbortError on cancel
    void Write(const QByteArray& Text);
    void Writeln(const QByteArray& Text);  // refuses text holding CR, LF or NUL
    void SendBuffer(const QByteArray& Buffer);
    void SendFile(const QString& FileName);
    void CaptureFile(const QString& FileName, bool Append = false);
    void Listen(bool Synchronous);
    virtual void Accept();             // the accepted connection becomes this instance's socket
    QString LocalAddressText() const;  // "127,0,0,1"
    QString LocalPortText() const;     // ",4,1" for port 1025
    static QString PortText(quint16 port);
    qint64 bufferedBytes() const { return recv_.size() - recvPos_; }
    bool hasLine() const;
    // Unread bytes kept in memory at most: past it the socket is not read until the reader
    // takes some, so a server that never stops sending fills no more than this.
    static constexpr qint64 MaxBufferedBytes = qint64(2) << 20;
    // One command's reply (continuation lines included) on a connection that bounds its
    // replies; past either bound the connection is closed with an error.
    static constexpr int MaxReplyLines = 10000;
    static constexpr qint64 MaxReplyBytes = qint64(1) << 20;
    quint32 ListenAddress = 0;  // address a listening data socket binds to (0 = any)
    // When set, Accept takes only a connection from this address: nobody but the server we sent
    // PORT to may take over a data connection. 0 accepts anyone.
    quint32 ExpectedPeer = 0;
    void setLinger(bool on);

    // Trace and errors.
    void StatusMessage(int Level, const QString& Text);
    void CheckSocketError(int Ignore);
    QString ErrorText(int Number);

    // A data socket also gives up its waits when its control connection is cancelled or lost.
    void setCompanion(TBlockSock* control) { companion_ = control; }

protected:
    std::function<void(TBlockSock* sender)> OnDataAvailable;  // bytes were appended to the buffer
    void setCanceled(bool on)
    {
        canceled_ = on;
        linesSurviveCancel_ = false;
    }
    // Ends the waits, but lines already buffered are still read: they answer the caller (a
    // "421" that caused it, replies left by a nested command). Cancel() stops those too.
    void cancelWaits();
    // A line read is waiting for its line (a handler runs inside it).
    bool lineWaiting() const { return lineWaits_ > 0; }
    // Replies read on this connection are bounded (MaxReplyLines, MaxReplyBytes).
    void boundReplies() { boundReplies_ = true; }
    void clearReceiveBuffer();
    QByteArray peekBuffer(qsizetype n) const { return recv_.mid(recvPos_, n); }
    // Bounds the next line reads (used for QUIT); 0 removes the bound.
    void setLineDeadline(int ms);
    platform::Socket& socket() { return *socket_; }

private:
    void openSocket(bool lingerReset);
    void dispatch(int event, int error);
    void readToStream();
    void writeFromStream();
    void postWrite();
    void drainOnClose();
    bool storeReceived(const char* data, qint64 n);
    void resumeReading();
    void countReplyLine(qsizetype bytes);
    void timerOn();
    void timerOff();
    void timerTriggered();
    bool companionLost() const;
    void waitFor(int sleepMs, const std::function<bool()>& done);
    [[noreturn]] void raiseSendFailure();

    platform::Socket* socket_;
    platform::SocketHostLookup* lookup_;
    QTimer timer_;
    QPointer<TBlockSock> companion_;
    QString status_;
    quint32 remoteAddress_ = 0;
    bool connected_ = false;
    bool canceled_ = false;
    bool linesSurviveCancel_ = false;
    int lineWaits_ = 0;
    bool timedOut_ = false;
    bool succeeded_ = false;
    bool acceptReady_ = false;
    bool lookupDone_ = false;
    bool lookupOk_ = false;
    bool sendDone_ = false;
    bool readBusy_ = false, readPending_ = false;
    bool readDeferred_ = false;  // the buffer was full: the socket waits to be read
    bool boundReplies_ = false;
    int replyLines_ = 0;  // lines and bytes read since the last command
    qint64 replyBytes_ = 0;
    bool writeBusy_ = false, writePending_ = false, writePosted_ = false;
    bool counting_ = false;
    bool destroying_ = false;
    int sendError_ = 0;
    quint64 closes_ = 0;  // counts closes: a wait that sees it change lost its socket
    QString fileError_;
    bool startedUp_ = false;
    qint64 lineDeadline_ = 0;

    QByteArray recv_;  // receive buffer; bytes before recvPos_ are consumed
    qsizetype recvPos_ = 0;
    qsizetype scanPos_ = 0;  // ReadLn has found no LF before this
    QByteArray send_;        // send buffer in memory mode
    qsizetype sendPos_ = 0;
    QFile* captureFile_ = nullptr;  // file mode of the receive side (owned by CaptureFile)
    QFile* sendFile_ = nullptr;     // file mode of the send side (owned by SendFile)
    QByteArray chunk_;
    qint64 bytesSent_ = 0;
    qint64 bytesRecvd_ = 0;
};
