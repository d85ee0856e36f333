/*
 * Judges server replies and builds the PORT argument with stateless functions, so a verdict
 * depends only on the arguments passed in. The judges that work line by line answer ReadOn for a
 * line that settles nothing, which leaves the loop and its time limit to the caller.
 */
#include "core/queue/FxpRules.h"

#include "engine/ReplyRules.h"

#include <QStringList>

namespace fxp {

bool folderChangeFailed(const QByteArray& reply)
{
    // A code of 0 counts as failed too, although it lies below 400.
    const int code = ftp::replyNumber(reply);
    return code >= 400 || code == 0;
}

bool isCompletionLine(const QByteArray& line)
{
    return line.startsWith("226 ") || line.startsWith("250 ");
}

LineVerdict judgeCompletionLine(const QByteArray& line)
{
    if (isCompletionLine(line))
        return LineVerdict::Done;
    if (line.startsWith('4') || line.startsWith('5'))
        return LineVerdict::Failed;
    return LineVerdict::ReadOn;
}

LineVerdict judgePasvLine(const QByteArray& line)
{
    if (line.startsWith("227"))
        return LineVerdict::Done;
    if (line.startsWith('4') || line.startsWith('5'))
        return LineVerdict::Failed;
    return LineVerdict::ReadOn;
}

TypeVerdict judgeTypeLine(const QByteArray& line)
{
    if (line.startsWith("200"))
        return TypeVerdict::Accepted;
    if (ftp::replyNumber(line) > 399)
        return TypeVerdict::Refused;
    // Unlike isCompletionLine, this takes 226 without the blank, and a 250 gives ReadOn.
    if (line.startsWith("226"))
        return TypeVerdict::StaleCompletion;
    return TypeVerdict::ReadOn;
}

PortVerdict judgePortReply(const QByteArray& reply, Role pasvRole, bool alreadySwapped)
{
    if (!reply.startsWith('4') && !reply.startsWith('5'))
        return PortVerdict::Accepted;
    if (reply.startsWith("500") && pasvRole == Role::Source && !alreadySwapped)
        return PortVerdict::SwapRoles;
    return PortVerdict::EndFile;
}

std::optional<QString> portArgument(const QString& siteAddress, int port)
{
    if (port <= 0 || port > 65535)
        return std::nullopt;
    const QStringList parts = siteAddress.split(u'.');
    if (parts.size() != 4)
        return std::nullopt;
    QStringList numbers;
    for (const QString& p : parts) {
        // At most three digits keep n at or below 999, so the sum cannot overflow before the check
        // against 255.
        if (p.isEmpty() || p.size() > 3)
            return std::nullopt;
        int n = 0;
        for (QChar c : p) {
            if (c < u'0' || c > u'9')
                return std::nullopt;
            n = n * 10 + (c.unicode() - u'0');
        }
        if (n > 255)
            return std::nullopt;
        // Writing the number back drops leading zeros: "010" is sent as 10.
        numbers << QString::number(n);
    }
    numbers << QString::number(port / 256) << QString::number(port % 256);
    return numbers.join(u',');
}

}
