#include "core/queue/FxpFileTransfer.h"

#include "core/TextUtils.h"
#include "core/listing/ListingItem.h"
#include "core/queue/FxpPeer.h"
#include "core/queue/FxpRules.h"
#include "core/queue/FxpStop.h"
#include "engine/ReplyRules.h"

using runner::FileOutcome;

namespace {

QString lineText(const QByteArray& line)
{
    QByteArray text = line;
    while (text.endsWith('\n') || text.endsWith('\r'))
        text.chop(1);
    return QString::fromUtf8(text);
}

// Ends the partnership of two connections when a transfer step returns.
class Partnership {
public:
    Partnership(FxpPeer& a, FxpPeer& b) : a_(a), b_(b)
    {
        a_.setPartner(&b_);
        b_.setPartner(&a_);
    }
    ~Partnership()
    {
        a_.setPartner(nullptr);
        b_.setPartner(nullptr);
    }

private:
    FxpPeer& a_;
    FxpPeer& b_;
};

}

FxpFileTransfer::FxpFileTransfer(FxpPeer& source, FxpPeer& destination, Host host)
    : source_(source), destination_(destination), host_(std::move(host))
{}

bool FxpFileTransfer::bothConnected() const
{
    return source_.connected() && destination_.connected();
}

void FxpFileTransfer::red(const QString& text)
{
    if (host_.console)
        host_.console(text, clRed);
}

FxpFileTransfer::Result FxpFileTransfer::run(const QByteArray& source, const QByteArray& target, const Options& options)
{
    Result result;
    result.outcome = FileOutcome::Stopped;
    if (stopped())
        return result;
    const QByteArray sourceName = ExtractPathName(source);
    const QByteArray targetNameBytes = ExtractPathName(target);
    const QString targetName = decodeServerText(targetNameBytes);
    if (source_.currentDir().isEmpty() || destination_.currentDir().isEmpty()) {
        if (host_.message)
            host_.message(QStringLiteral("Unable to determine Current directory"));
        return result;
    }
    if (sourceName.isEmpty() || targetName.isEmpty()) {
        host_.console(QStringLiteral("File Skipped: ") + (targetName.isEmpty() ? decodeServerText(target) : targetName),
                      clMaroon);
        result.outcome = FileOutcome::Skipped;
        return result;
    }
    // The file ends here; what the servers hold of it stays, the user's files are never deleted.
    auto failed = [&] {
        red(QStringLiteral("Transfer failed: ") + targetName);
        result.outcome = FileOutcome::Failed;
        return result;
    };
    auto ended = [&](Step step) { return step == Step::Stop ? result : failed(); };

    for (auto [peer, folder] : {std::pair<FxpPeer*, QByteArray>{&destination_, ExtractParentPath(target)},
                                std::pair<FxpPeer*, QByteArray>{&source_, ExtractParentPath(source)}}) {
        const Step step = enterFolder(*peer, folder, targetName);
        if (step == Step::Stop)
            return result;
        if (step == Step::EndFile) {
            result.outcome = FileOutcome::Skipped;
            return result;
        }
    }

    if (options.skipExisting && !options.resumeAfterReconnect && destination_.listsName(targetName)) {
        host_.console(QStringLiteral("File Skipped: ") + targetName,
                      destination_.side() == Side::Left ? clPurple : clMaroon);
        result.outcome = FileOutcome::Skipped;
        result.countsForCleanUp = true;
        return result;
    }

    if (binaryMode(source_, true) != Step::Ok || binaryMode(destination_, false) != Step::Ok)
        return result;  // refused or lost: the queue stops with the entry at its head

    // From here on each server waits on the other. Both have just taken a command, which
    // cleared any cancel left over from before, so only a loss from now on ends the waits.
    const Partnership partners(source_, destination_);

    fxp::Role pasvRole = fxp::firstPasvRole(source_.normalFxp());
    auto peerOf = [this](fxp::Role r) -> FxpPeer& { return r == fxp::Role::Source ? source_ : destination_; };
    bool swapped = false;
    for (;;) {
        QByteArray portReply;
        const Step step = pasvPort(peerOf(pasvRole), peerOf(fxp::other(pasvRole)), portReply);
        if (step != Step::Ok)
            return ended(step);
        const fxp::PortVerdict verdict = fxp::judgePortReply(portReply, pasvRole, swapped);
        if (verdict == fxp::PortVerdict::Accepted)
            break;
        if (verdict == fxp::PortVerdict::EndFile)
            return failed();
        pasvRole = fxp::other(pasvRole);
        swapped = true;
    }

    const QByteArray stor = "STOR " + targetNameBytes;
    const QByteArray retr = "RETR " + sourceName;
    // The side that was sent PORT never waits behind the passive side: a passive server may
    // accept its data connection only once it has its own command, and answer only then.
    // With PASV on the source, STOR goes to the destination and its reply is read before RETR.
    // With PASV on the destination, STOR goes out first but RETR follows at once and RETR's
    // reply is read first: a passive receiver must know it receives before the sender has
    // connected and started, or it drops that connection and waits for another for ever.
    const bool storFirst = fxp::firstCommandRole(pasvRole) == fxp::Role::Destination;
    Step sent = Step::Ok;
    bool retrSent = false;  // from here on both servers may be moving the file
    if (storFirst) {
        sent = transferCommand(destination_, stor);
        if (sent == Step::Ok) {
            sent = transferCommand(source_, retr);
            retrSent = true;
            if (sent == Step::EndFile)
                abortTransfer(destination_);  // STOR was accepted and waits for its data
        } else if (sent == Step::Stop && stopped() && bothConnected()) {
            abortTransfer(destination_);  // stopped before STOR's answer: it may wait for data all the same
        }
    } else {
        sent = transferCommandsTogether(retr, stor);
        retrSent = true;
    }
    if (sent == Step::EndFile)
        return failed();
    // A stop while RETR's answer was awaited goes to both servers like a stop in the wait below.
    if (sent == Step::Stop && !(retrSent && stopped() && bothConnected()))
        return result;

    Step step = sent;
    bool sourceDone = false;
    const qint64 start = host_.clockMs ? host_.clockMs() : 0;
    if (sent == Step::Ok) {
        if (host_.waitStarted)
            host_.waitStarted(targetName);
        step = waitCompletion(source_, false, 0);
        sourceDone = step == Step::Ok;
        if (step == Step::Ok)
            step = waitCompletion(destination_, true, destinationLineTimeoutMs);
        else if (step == Step::EndFile)
            waitCompletion(destination_, false,
                           destinationLineTimeoutMs);  // its last word, so the next file reads its own
    }
    if (step == Step::Stop && stopped() && bothConnected()) {
        // The user stopped the file: make both servers drop it instead of moving it to the end
        // behind our back, and say only what they really did.
        FxpStop stop({host_.console, host_.clockMs});
        stop.replyBoundMs = stopReplyBoundMs;
        switch (stop.run(source_, sourceDone, destination_, targetName)) {
        case FxpStop::Fate::Completed: step = Step::Ok; break;
        case FxpStop::Fate::Aborted: red(QStringLiteral("Transfer aborted: ") + targetName); break;
        case FxpStop::Fate::Lost: break;
        }
    }
    if (host_.waitEnded)
        host_.waitEnded();
    if (step != Step::Ok)
        return ended(step);
    result.outcome = FileOutcome::Transferred;
    result.countsForCleanUp = true;
    result.elapsedMs = (host_.clockMs ? host_.clockMs() : 0) - start;
    return result;
}

FxpFileTransfer::Step FxpFileTransfer::enterFolder(FxpPeer& peer, const QByteArray& folder, const QString& targetName)
{
    if (folder == peer.currentDir().toUtf8())
        return Step::Ok;
    const QByteArray reply = peer.changeDirectory(folder);
    if (!bothConnected() || stopped())
        return Step::Stop;
    if (fxp::folderChangeFailed(reply)) {
        host_.console(QStringLiteral("File Skipped: ") + targetName, clMaroon);
        return Step::EndFile;
    }
    return Step::Ok;
}

FxpFileTransfer::Step FxpFileTransfer::binaryMode(FxpPeer& peer, bool resendOnStaleCompletion)
{
    QByteArray reply = peer.sendCommand("TYPE I");
    for (;;) {
        if (!bothConnected())
            return Step::Stop;
        switch (fxp::judgeTypeLine(reply)) {
        case fxp::TypeVerdict::Accepted: return Step::Ok;
        case fxp::TypeVerdict::Refused: return Step::Stop;
        case fxp::TypeVerdict::StaleCompletion:
            if (resendOnStaleCompletion) {
                reply = peer.transaction("TYPE I");
                continue;
            }
            break;
        case fxp::TypeVerdict::ReadOn: break;
        }
        reply = peer.readLine();
        if (reply.isEmpty())
            return Step::Stop;
        peer.log(lineText(reply));
    }
}

FxpFileTransfer::Step FxpFileTransfer::pasvPort(FxpPeer& pasv, FxpPeer& port, QByteArray& portReply)
{
    QByteArray reply = pasv.sendCommand("PASV");
    for (;;) {
        if (!bothConnected())
            return Step::Stop;
        const fxp::LineVerdict verdict = fxp::judgePasvLine(reply);
        if (verdict == fxp::LineVerdict::Done)
            break;
        if (verdict == fxp::LineVerdict::Failed)
            return Step::EndFile;
        reply = pasv.readLine();
        if (reply.isEmpty())
            return Step::Stop;
        pasv.log(lineText(reply));
    }
    const std::optional<QString> argument = fxp::portArgument(pasv.siteAddress(), ftp::pasvPort(reply));
    if (!argument) {
        red(QStringLiteral("Error: no usable passive address for ") + pasv.siteAddress());
        return Step::EndFile;
    }
    portReply = port.sendCommand("PORT " + argument->toLatin1());
    if (!bothConnected() || portReply.isEmpty())
        return Step::Stop;
    return Step::Ok;
}

FxpFileTransfer::Step FxpFileTransfer::transferCommand(FxpPeer& peer, const QByteArray& command)
{
    if (!bothConnected())
        return Step::Stop;
    peer.log(decodeServerText(command));
    const QByteArray reply = peer.transaction(command);
    if (!bothConnected() || reply.isEmpty())
        return Step::Stop;
    if (reply.startsWith('4') || reply.startsWith('5'))
        return Step::EndFile;
    return Step::Ok;
}

// ABOR with the replies up to the one that answers it (the client reads them, with a bound),
// so no late line of this file is taken for the reply to a command of the next one.
void FxpFileTransfer::abortTransfer(FxpPeer& peer)
{
    if (peer.connected())
        peer.sendCommand("ABOR");
}

FxpFileTransfer::Step FxpFileTransfer::transferCommandsTogether(const QByteArray& retr, const QByteArray& stor)
{
    if (!bothConnected())
        return Step::Stop;
    destination_.log(decodeServerText(stor));
    if (!destination_.writeCommand(stor))
        return Step::Stop;
    source_.log(decodeServerText(retr));
    if (!source_.writeCommand(retr))
        return Step::Stop;
    const QByteArray retrReply = source_.readLine();
    if (!bothConnected() || retrReply.isEmpty())
        return Step::Stop;
    source_.log(lineText(retrReply));
    const QByteArray storReply = destination_.readLine();
    if (!bothConnected() || storReply.isEmpty())
        return Step::Stop;
    destination_.log(lineText(storReply));
    const bool retrRefused = retrReply.startsWith('4') || retrReply.startsWith('5');
    const bool storRefused = storReply.startsWith('4') || storReply.startsWith('5');
    // The side that accepted waits for a data connection that will not come: abort it.
    if (retrRefused && !storRefused)
        abortTransfer(destination_);
    if (storRefused && !retrRefused)
        abortTransfer(source_);
    return retrRefused || storRefused ? Step::EndFile : Step::Ok;
}

FxpFileTransfer::Step FxpFileTransfer::waitCompletion(FxpPeer& peer, bool beepOnFailure, int timeoutMs)
{
    for (;;) {
        const QByteArray line = peer.readLine(timeoutMs);
        if (!bothConnected())
            return Step::Stop;
        if (line.isEmpty()) {
            if (timeoutMs <= 0 || stopped())
                return Step::Stop;
            // The destination never completed: abort its side so the next file starts clean.
            abortTransfer(peer);
            return Step::EndFile;
        }
        peer.log(lineText(line));
        switch (fxp::judgeCompletionLine(line)) {
        case fxp::LineVerdict::Done: return Step::Ok;
        case fxp::LineVerdict::Failed:
            if (beepOnFailure && host_.beep)
                host_.beep();
            return Step::EndFile;
        case fxp::LineVerdict::ReadOn:
            // A line already read tells its own end; a stop counts from the next one.
            if (stopped())
                return Step::Stop;
            break;
        }
    }
}
