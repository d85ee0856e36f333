// TFtpClient's ABOR and the replies it leaves owed: a server busy with a transfer (one that
// reads its commands only after the data it has taken in) may answer long after the bounded
// wait for ABOR ended. Those late replies are read before the next command goes out.
#include "engine/TFtpClient.h"

#include "engine/Exceptions.h"
#include "engine/ReplyRules.h"
#include "platform/Wait.h"

#include <QDateTime>
#include <QPointer>

namespace {
// ABOR's own wait: a server that never answers it must not hold the session.
constexpr int kAbortReplyMs = 2000;
// The next command's wait for what an abort left owed; past it the replies can no longer be
// matched to their commands.
constexpr int kOwedReplyMs = 30000;
// A line this long without its end is no reply.
constexpr qint64 kOwedLineBytes = 64 * 1024;
}

int TFtpClient::repliesOwed() const
{
    // A transfer still running reads its own reply, unless an ABOR was sent for it.
    const bool transferOwed = transferReplyDue_ && (!dataSocket_ || abortRepliesDue_ > 0);
    return int(transferOwed) + abortRepliesDue_;
}

void TFtpClient::forgetOwedReplies()
{
    transferReplyDue_ = false;
    abortRepliesDue_ = 0;
}

void TFtpClient::countReply(int number)
{
    if (number < 200)
        return;  // a preliminary reply (or none at all) ends no command
    // The transfer's final reply comes first, then each ABOR's own. A 426 or 451 reports a
    // transfer; it never answers ABOR.
    if (transferReplyDue_)
        transferReplyDue_ = false;
    else if (abortRepliesDue_ > 0 && number != 426 && number != 451)
        --abortRepliesDue_;
}

void TFtpClient::countReplies(const QByteArray& text)
{
    QByteArray first;
    bool more = false;
    for (const QByteArray& line : text.split('\n')) {
        if (!more) {
            first = line;
            countReply(ftp::replyNumber(line));
        }
        more = ftp::replyContinues(first, line);
    }
}

bool TFtpClient::lineBefore(qint64 deadline)
{
    QPointer<TBlockSock> self(this);
    for (;;) {
        if (Canceled()) {
            setCanceled(false);
            throw EAbortError("Socket readln aborted");
        }
        if (hasLine())
            return true;
        const qint64 left = deadline - QDateTime::currentMSecsSinceEpoch();
        if (!Connected() || left <= 0 || bufferedBytes() > kOwedLineBytes)
            return false;
        platform::pumpWait(int(qMin<qint64>(left, 50)));
        if (!self)
            throw EAbortError("Socket readln aborted");
    }
}

// Reads (and shows) replies until none is owed, each to its last line. False when the bound
// passed or the connection closed first; a cancel raises EAbortError.
bool TFtpClient::takeOwedReplies(int boundMs)
{
    const qint64 deadline = QDateTime::currentMSecsSinceEpoch() + boundMs;
    const bool wasTaking = takingOwed_;
    takingOwed_ = true;
    bool complete = true;
    try {
        QByteArray first;
        bool more = false;
        while (more || repliesOwed() > 0) {
            if (!lineBefore(deadline)) {
                complete = false;
                break;
            }
            QByteArray line = ReadLn();
            StatusMessage(1, ftp::displayText(line));
            if (!more) {
                first = line;
                LastReply = line;
                ReplyNumber = ftp::replyNumber(line);
                countReply(ReplyNumber);
            }
            more = ftp::replyContinues(first, line);
        }
    } catch (...) {
        takingOwed_ = wasTaking;
        throw;
    }
    takingOwed_ = wasTaking;
    return complete;
}

void TFtpClient::settleOwedReplies()
{
    if (!Connected()) {
        forgetOwedReplies();  // nothing more comes on a closed connection
        return;
    }
    if (repliesOwed() == 0 || takeOwedReplies(kOwedReplyMs))
        return;
    forgetOwedReplies();
    if (!Connected())
        return;  // the command reports the lost connection
    TBlockSock::Disconnect();
    throw EngineException("No reply from server after the abort: connection closed");
}

// ABOR counts one reply of its own and, while a transfer's final reply is still due, that one
// before it; both are waited for a bounded time. Whatever comes later, the next command takes.
bool TFtpClient::sendAbort(TCmdType kind)
{
    const bool transferUnanswered = transferReplyDue_;
    if (repliesOwed() == 0 && !transferUnanswered)
        discardControlBuffer();  // nothing is owed: stale lines only
    WriteAbort();
    ++abortRepliesDue_;
    setCanceled(false);  // the 426 of the transfer being dropped is no cancel of this wait
    LastReply.clear();
    const bool answered = takeOwedReplies(kAbortReplyMs);
    if (!answered && transferUnanswered && Connected()) {
        // Still busy with the transfer's data; that is no refusal of ABOR.
        StatusMessage(1, "No reply to ABOR yet: the next command waits for it");
        return false;
    }
    if (failed(400))
        return fail(kind, true);
    if (OnSuccess)
        OnSuccess(kind);
    return true;
}

QByteArray TFtpClient::startTransfer(const QByteArray& command)
{
    StatusMessage(8, "Transaction");
    ReplyNumber = 0;
    Writeln(command);
    // From here on the server owes the transfer's final reply, also when this wait is given up.
    transferReplyDue_ = true;
    QByteArray line = ReadLn();
    LastReply = line;
    if (!line.isEmpty())
        StatusMessage(1, ftp::displayText(line));
    ReplyNumber = ftp::replyNumber(line);
    if (ReplyNumber == 0)
        transferReplyDue_ = false;  // no reply at all: the transfer never began
    countReply(ReplyNumber);
    return line;
}
