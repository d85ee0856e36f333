#include "mainwindow/FxpFileTransfer.h"

#include "mainwindow/FxpPeer.h"
#include "mainwindow/FxpRules.h"
#include "mainwindow/TextUtils.h"
#include "engine/ReplyRules.h"

using runner::FileOutcome;

namespace {

// Names go back to the servers as the bytes they were listed with.
QByteArray wireName(const QString& name) { return name.toUtf8(); }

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
{
}

bool FxpFileTransfer::bothConnected() const { return source_.connected() && destination_.connected(); }

void FxpFileTransfer::red(const QString& text)
{
    if (host_.console)
        host_.console(text, clRed);
}

FxpFileTransfer::Result FxpFileTransfer::run(const QString& source, const QString& target, const Options& options)
{
    Result result;
    result.outcome = FileOutcome::Stopped;
    if (stopped())
        return result;
    const QString sourceName = ExtractPathName(source);
    const QString targetName = ExtractPathName(target);
    if (source_.currentDir().isEmpty() || destination_.currentDir().isEmpty()) {
        if (host_.message)
            host_.message(QStringLiteral("Unable to determine Current directory"));
        return result;
    }
    if (sourceName.isEmpty() || targetName.isEmpty()) {
        host_.console(QStringLiteral("File Skipped: ") + (targetName.isEmpty() ? target : targetName), clMaroon);
        result.outcome = FileOutcome::Skipped;
        return result;
    }
    const Partnership partners(source_, destination_);

    for (auto [peer, folder] : {std::pair<FxpPeer*, QString>{&destination_, ExtractParentPath(target)},
                                std::pair<FxpPeer*, QString>{&source_, ExtractParentPath(source)}}) {
        const Step step = enterFolder(*peer, folder, targetName);
        if (step == Step::Stop)
            return result;
        if (step == Step::EndFile) {
            result.outcome = FileOutcome::Skipped;
            return result;
        }
    }

    if (options.skipExisting && !options.resumeAfterReconnect && destination_.listsName(targetName)) {
        host_.console(QStringLiteral("File Skipped: ") + targetName, destination_.isLeft() ? clPurple : clMaroon);
        result.outcome = FileOutcome::Skipped;
        result.countsForCleanUp = true;
        return result;
    }

    if (binaryMode(source_, true) != Step::Ok || binaryMode(destination_, false) != Step::Ok)
        return result;  // refused or lost: the queue stops with the entry at its head

    fxp::Role pasvRole = fxp::firstPasvRole(source_.normalFxp());
    auto peerOf = [this](fxp::Role r) -> FxpPeer& { return r == fxp::Role::Source ? source_ : destination_; };
    bool swapped = false;
    for (;;) {
        QByteArray portReply;
        const Step step = pasvPort(peerOf(pasvRole), peerOf(fxp::other(pasvRole)), portReply);
        if (step == Step::Stop)
            return result;
        if (step == Step::EndFile) {
            red(QStringLiteral("Transfer failed: ") + targetName);
            result.outcome = FileOutcome::Failed;
            return result;
        }
        const fxp::PortVerdict verdict = fxp::judgePortReply(portReply, pasvRole, swapped);
        if (verdict == fxp::PortVerdict::Accepted)
            break;
        if (verdict == fxp::PortVerdict::EndFile) {
            red(QStringLiteral("Transfer failed: ") + targetName);
            result.outcome = FileOutcome::Failed;
            return result;
        }
        pasvRole = fxp::other(pasvRole);
        swapped = true;
    }

    const QByteArray stor = "STOR " + wireName(targetName);
    const QByteArray retr = "RETR " + wireName(sourceName);
    const bool storFirst = fxp::firstCommandRole(pasvRole) == fxp::Role::Destination;
    const std::pair<FxpPeer*, QByteArray> commands[2] = {
        storFirst ? std::pair{&destination_, stor} : std::pair{&source_, retr},
        storFirst ? std::pair{&source_, retr} : std::pair{&destination_, stor},
    };
    for (const auto& [peer, command] : commands) {
        const Step step = transferCommand(*peer, command);
        if (step == Step::Stop)
            return result;
        if (step == Step::EndFile) {
            red(QStringLiteral("Transfer failed: ") + targetName);
            result.outcome = FileOutcome::Failed;
            return result;
        }
    }

    if (host_.waitStarted)
        host_.waitStarted(targetName);
    const qint64 start = host_.clockMs ? host_.clockMs() : 0;
    Step step = waitCompletion(source_, false);
    if (step == Step::Ok)
        step = waitCompletion(destination_, true);
    if (host_.waitEnded)
        host_.waitEnded();
    if (step == Step::Stop)
        return result;
    if (step == Step::EndFile) {
        // The partial target stays on the server: the program never deletes a user's file.
        red(QStringLiteral("Transfer failed: ") + targetName);
        result.outcome = FileOutcome::Failed;
        return result;
    }
    result.outcome = FileOutcome::Transferred;
    result.countsForCleanUp = true;
    result.elapsedMs = (host_.clockMs ? host_.clockMs() : 0) - start;
    return result;
}

FxpFileTransfer::Step FxpFileTransfer::enterFolder(FxpPeer& peer, const QString& folder, const QString& targetName)
{
    if (folder == peer.currentDir())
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
        case fxp::TypeVerdict::Accepted:
            return Step::Ok;
        case fxp::TypeVerdict::Refused:
            return Step::Stop;
        case fxp::TypeVerdict::StaleCompletion:
            if (resendOnStaleCompletion) {
                reply = peer.transaction("TYPE I");
                continue;
            }
            break;
        case fxp::TypeVerdict::ReadOn:
            break;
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
    peer.log(QString::fromUtf8(command));
    const QByteArray reply = peer.transaction(command);
    if (!bothConnected() || reply.isEmpty())
        return Step::Stop;
    if (reply.startsWith('4') || reply.startsWith('5'))
        return Step::EndFile;
    return Step::Ok;
}

FxpFileTransfer::Step FxpFileTransfer::waitCompletion(FxpPeer& peer, bool beepOnFailure)
{
    for (;;) {
        const QByteArray line = peer.readLine();
        if (!bothConnected() || line.isEmpty())
            return Step::Stop;
        peer.log(lineText(line));
        switch (fxp::judgeCompletionLine(line)) {
        case fxp::LineVerdict::Done:
            return Step::Ok;
        case fxp::LineVerdict::Failed:
            if (beepOnFailure && host_.beep)
                host_.beep();
            return Step::EndFile;
        case fxp::LineVerdict::ReadOn:
            break;
        }
    }
}
