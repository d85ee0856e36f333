#include "mainwindow/FxpRules.h"

#include <QStringList>

namespace fxp {

int replyCode(const QString& line)
{
    if (line.size() < 3)
        return 0;
    int code = 0;
    for (int i = 0; i < 3; ++i) {
        const QChar c = line[i];
        if (c < u'0' || c > u'9')
            return 0;
        code = code * 10 + (c.unicode() - u'0');
    }
    if (line.size() > 3 && line[3] != u' ' && line[3] != u'-' && line[3] != u'\r' && line[3] != u'\n')
        return 0;
    return code;
}

bool isCompletionLine(const QString& line)
{
    return line.startsWith(QLatin1String("226 ")) || line.startsWith(QLatin1String("250 "));
}

LineVerdict judgeCompletionLine(const QString& line)
{
    if (isCompletionLine(line))
        return LineVerdict::Done;
    if (line.startsWith(u'4') || line.startsWith(u'5'))
        return LineVerdict::Failed;
    return LineVerdict::ReadOn;
}

LineVerdict judgePasvLine(const QString& line)
{
    if (line.startsWith(QLatin1String("227")))
        return LineVerdict::Done;
    if (line.startsWith(u'4') || line.startsWith(u'5'))
        return LineVerdict::Failed;
    return LineVerdict::ReadOn;
}

TypeVerdict judgeTypeLine(const QString& line)
{
    if (line.startsWith(QLatin1String("200")))
        return TypeVerdict::Accepted;
    if (replyCode(line) > 399)
        return TypeVerdict::Refused;
    if (line.startsWith(QLatin1String("226")))
        return TypeVerdict::StaleCompletion;
    return TypeVerdict::ReadOn;
}

PortVerdict judgePortReply(const QString& reply, Role pasvRole, bool alreadySwapped)
{
    if (!reply.startsWith(u'4') && !reply.startsWith(u'5'))
        return PortVerdict::Accepted;
    if (reply.startsWith(QLatin1String("500")) && pasvRole == Role::Source && !alreadySwapped)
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
        // Three digits at most keep n at 999 or less, so the sum below cannot overflow.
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
        // Writing the number afresh drops leading zeros: "010" becomes "10".
        numbers << QString::number(n);
    }
    // Port 50000 becomes 195,80, since 195 * 256 + 80 = 50000.
    numbers << QString::number(port / 256) << QString::number(port % 256);
    return numbers.join(u',');
}

}
