#include "core/queue/FxpStop.h"

#include "core/queue/FxpPeer.h"
#include "engine/ReplyRules.h"

namespace {

QString lineText(QByteArray line)
{
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return QString::fromUtf8(line);
}

QString serverName(const FxpPeer& peer)
{
    const QString side = peer.side() == Side::Left ? QStringLiteral("The left site") : QStringLiteral("The right site");
    const QString site = peer.siteName();
    return site.isEmpty() ? side : side + QStringLiteral(" (") + site + u')';
}

// A line that only adds to a reply (a continuation or a preliminary 1xx) tells nothing yet.
bool tellsNothing(const QByteArray& line)
{
    const int code = ftp::replyNumber(line);
    return code < 200 || (line.size() > 3 && line[3] == '-');
}

}

FxpStop::Fate FxpStop::run(FxpPeer& source, bool sourceDone, FxpPeer& destination, const QString& targetName)
{
    // Each server answers for itself now: one that dropped the file must not end the wait
    // for the other.
    source.setPartner(nullptr);
    destination.setPartner(nullptr);
    Server servers[] = {{source}, {destination}};
    if (sourceDone) {
        servers[0].state = State::Completed;
        servers[0].answeredAbort = true;
    }
    for (Server& server : servers) {
        if (server.state != State::Pending)
            continue;
        server.askedToAbort = true;
        server.peer.log(QStringLiteral("ABOR"));
        if (!server.peer.writeAbort())
            server.state = State::Lost;
    }
    const qint64 deadline = now() + replyBoundMs;
    for (Server& server : servers)
        readAnswers(server, deadline);
    // Who went on: a server still silent, and, when none dropped the file, one that answered
    // with the end of its transfer instead.
    bool anyAborted = false;
    for (const Server& server : servers)
        anyAborted = anyAborted || server.state == State::Aborted;
    for (const Server& server : servers) {
        QString goesOn;
        if (server.state == State::Pending)
            goesOn = QStringLiteral(" goes on arriving until the server ends it");
        else if (server.state == State::Completed && server.askedToAbort && !anyAborted)
            goesOn = QStringLiteral(" went on to its end");
        if (!goesOn.isEmpty() && host_.console)
            host_.console(serverName(server.peer) + QStringLiteral(" did not stop: ") + targetName + goesOn, clRed);
    }
    for (Server& server : servers)
        if (server.state == State::Pending)
            awaitTransferEnd(server);

    bool aborted = false;
    for (const Server& server : servers) {
        if (server.state == State::Lost || server.state == State::Pending)
            return Fate::Lost;
        aborted = aborted || server.state == State::Aborted;
    }
    return aborted ? Fate::Aborted : Fate::Completed;
}

// After ABOR a server first tells how its transfer ended (426 dropped, or 226 when it ran to
// its end), then answers the ABOR itself. A deadline of 0 waits as long as the connection lasts.
void FxpStop::readAnswers(Server& server, qint64 deadline)
{
    while (server.state != State::Lost && !server.answeredAbort) {
        // Past the deadline a line that has already come is still taken.
        const int wait = deadline > 0 ? int(qMax<qint64>(1, deadline - now())) : 0;
        const QByteArray line = server.peer.readLine(wait);
        if (!server.peer.connected()) {
            server.state = State::Lost;
            return;
        }
        if (line.isEmpty()) {
            // A 426 cancels the connection's next wait; within the bound, read on.
            if (deadline > 0 && now() < deadline)
                continue;
            return;  // the time is up, or the wait for the transfer's end was cancelled
        }
        server.peer.log(lineText(line));
        if (tellsNothing(line))
            continue;
        if (server.state == State::Pending)
            server.state = ftp::replyNumber(line) >= 400 ? State::Aborted : State::Completed;
        else
            server.answeredAbort = true;
    }
}

void FxpStop::awaitTransferEnd(Server& server)
{
    readAnswers(server, 0);
    if (server.state == State::Pending) {
        // Cancelled again while waiting: what became of the file is not known.
        if (host_.console)
            host_.console(QStringLiteral("Stopped waiting for ") + serverName(server.peer), clRed);
        return;
    }
    // Its answer to the ABOR follows the transfer's end; take it so the next command reads its own.
    if (server.state != State::Lost)
        readAnswers(server, now() + replyBoundMs);
}
