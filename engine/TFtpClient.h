#pragma once

#include "engine/ListingLimit.h"
#include "engine/TBlockSock.h"
#include "engine/TCmdType.h"

#include <functional>
#include <memory>

class TFTPDirectoryList;

// The codes of TFtpClient::TransferType; any other code sends nothing.
inline constexpr int ttAscii = 1;   // "TYPE A"
inline constexpr int ttBinary = 2;  // "TYPE I"
inline constexpr int ttLocal8 = 3;  // "TYPE L 8"

// The FTP control client: login, commands with their replies classified into TCmdType, the
// file commands, listings, downloads and uploads over PASV or PORT, abort and QUIT.
//
// A command answered in its failure range calls OnUnSupportedFunction (for 500..502, where
// allowed) and OnFailure; when no handler sets Handled, FTPException carries the reply line.
// After a handled failure the operation stops there. An empty reply (the connection closed)
// is a failure too.
class TFtpClient : public TBlockSock {
public:
    explicit TFtpClient(QObject* owner = nullptr);
    ~TFtpClient() override;

    // Properties.
    QString UserID;
    QString Password;
    int Vendor = 2411;       // server system for the listing parser; 2411 = ask with SYST
    bool ParseList = false;  // feed listing lines to the listing parser
    // A listing that brings more fails with "List Error: listing too large".
    qint64 MaxListingBytes = kMaxListingBytes;

    // Events. OnConnect here is the client's own: a successful login (it hides the socket-level
    // TBlockSock::OnConnect, which stays unassigned).
    std::function<void(TBlockSock* sender)> OnConnect;
    std::function<void(TBlockSock* sender)> OnTransactionStart;
    std::function<void(TBlockSock* sender)> OnTransactionStop;
    std::function<void(bool& Handled)> OnAuthenticationNeeded;
    std::function<void(bool& Handled)> OnAuthenticationFailed;  // never fired
    std::function<void(bool& Handled, TCmdType Trans_Type)> OnFailure;
    std::function<void(TCmdType Trans_Type)> OnSuccess;
    std::function<void(const QByteArray& Listing)> OnListItem;
    std::function<void(TCmdType Trans_Type)> OnUnSupportedFunction;

    // Login (does nothing when connected) and QUIT.
    void Connect() override;
    void Disconnect() override;
    // The command, its first reply line and the reply's further lines; returns the first line.
    QByteArray Transaction(const QByteArray& Command) override;
    // Cancels (and drops) the data connection of a running transfer, then this connection.
    void Abort() override;

    // "ABOR" goes out as WriteAbort sends it, and its replies are read with a bound; those that
    // come later (a server still busy with the transfer's data) are read, with a bound of
    // their own, before the next command is sent. Commands wait for such owed replies first.
    void SendCommand(const QByteArray& Command);
    // The way to stop a transfer that is running: Telnet IP, then the Synch (IAC as TCP urgent
    // data, then DM), then "ABOR" CR LF, so a server busy moving data looks at its control
    // connection at once. Only sends; the replies are the caller's to read.
    void WriteAbort();
    void ChangeDirectory(const QByteArray& Folder);
    void MakeDirectory(const QByteArray& Name);
    void RemoveDirectory(const QByteArray& Name);
    void DeleteFile(const QByteArray& Name);
    void RenameFile(const QByteArray& OldName, const QByteArray& NewName);
    QByteArray CurrentDirectory();
    void TransferType(int Code);  // ttAscii, ttBinary or ttLocal8

    // Data connections. A listing is always active (PORT); transfers are passive (PASV, data
    // to DataHost) or active. Restore resumes a partial LocalFile, in passive mode only.
    void ListDirectory(const QByteArray& Parameters);
    void DownloadFile(const QByteArray& RemoteFile, const QString& LocalFile, const QString& DataHost, bool Passive,
                      bool Restore);
    void UploadFile(const QString& LocalFile, const QByteArray& RemoteFile, const QString& DataHost, bool Passive);
    qint64 BytesRecvd() const override;
    qint64 BytesSent() const override;
    // The last download or upload ended on its own 2xx transfer reply (not one meant for an
    // ABOR) and, where the server announced a size, with that many bytes received.
    bool TransferCompleted() const { return transferCompleted_; }
    // Abort was called while the last download or upload ran.
    bool TransferAborted() const { return transferAborted_; }
    static qint64 ParseByteCount(const QByteArray& Reply);

    TBlockSock* DataSocket() const { return dataSocket_.get(); }
    TFTPDirectoryList* DirectoryList() const { return parser_.get(); }

private:
    // Counts the public calls running on this connection. A call made by a handler while
    // another one waits (the abort button's "ABOR") takes the replies the outer call waits
    // for, so when it ends the outer call ends as aborted instead of hanging or taking a
    // wrong reply.
    class CallGuard {
    public:
        explicit CallGuard(TFtpClient& client) : client_(client), nested_(client.calls_ > 0) { ++client_.calls_; }
        ~CallGuard();
        CallGuard(const CallGuard&) = delete;
        CallGuard& operator=(const CallGuard&) = delete;

    private:
        TFtpClient& client_;
        bool nested_;
    };
    int calls_ = 0;
    bool transferCompleted_ = false;
    bool transferAborted_ = false;

    // The final replies the server still owes: the transfer command's (from the moment it was
    // sent) and one per ABOR. A reply that did not come while its wait lasted is read before
    // the next command goes out, so every command gets its own reply.
    bool transferReplyDue_ = false;
    int abortRepliesDue_ = 0;
    bool takingOwed_ = false;  // a 426 read now is an owed reply, no cancel
    int repliesOwed() const;
    void forgetOwedReplies();
    void countReply(int number);
    void countReplies(const QByteArray& text);
    bool lineBefore(qint64 deadline);
    bool takeOwedReplies(int boundMs);
    void settleOwedReplies();
    bool sendAbort(TCmdType kind);
    // Sends the command that opens a transfer (LIST, RETR, STOR) and reads its first line.
    QByteArray startTransfer(const QByteArray& command);

    bool fail(TCmdType kind, bool unsupportedEvent);
    bool failed(int low) const { return ReplyNumber == 0 || (ReplyNumber >= low && ReplyNumber <= 599); }
    bool sendCommand(const QByteArray& command);
    void readReplyContinuation(const QByteArray& first, const std::function<void(const QByteArray&)>& eachLine = {});
    void readGreeting();
    void discardControlBuffer();
    void checkAbortReply();
    void drainAfterAbort();
    void readReply();
    bool finalReply(TCmdType kind);
    bool endReceive(TCmdType kind);
    bool activeConnection(TCmdType kind);
    bool passiveConnection(TCmdType kind, const QString& dataHost);
    void prepareParser();
    void runDataOperation(TCmdType kind, bool download, const std::function<bool()>& operation);
    void reportReceived();
    bool listing(const QByteArray& parameters);
    [[noreturn]] void listingTooLarge();
    bool download(const QByteArray& remoteFile, const QString& localFile, const QString& dataHost, bool passive,
                  bool restore);
    bool upload(const QString& localFile, const QByteArray& remoteFile, const QString& dataHost, bool passive);

    std::unique_ptr<TBlockSock> dataSocket_;
    std::unique_ptr<TFTPDirectoryList> parser_;
};
