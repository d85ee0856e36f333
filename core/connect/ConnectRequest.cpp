#include "core/connect/ConnectRequest.h"

namespace {

bool allDigits(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (const QChar ch : text)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    return true;
}

}

std::optional<QString> checkConnectRequest(const ConnectRequest& request, CheckedConnect& out)
{
    CheckedConnect checked;
    if (request.host.trimmed().isEmpty())
        return QStringLiteral("no host given");
    const QString port = request.port.trimmed();
    if (!port.isEmpty()) {
        if (!allDigits(port) || port.size() > 5 || port.toInt() < 1 || port.toInt() > 65535)
            return QStringLiteral("the port is not a number from 1 to 65535");
        checked.port = quint16(port.toInt());
    }
    const QString options = request.options.trimmed();
    const int modeDigit = options.isEmpty() ? 0 : options[0].unicode() - '0';
    if (isDataConnectionMode(modeDigit))
        checked.dataConnectionMode = modeDigit;
    if (options.size() > 1 && options[1].isDigit() && options[1].unicode() < 0x80)
        checked.normalFxp = options[1].unicode() - '0';
    out = checked;
    return std::nullopt;
}

bool isPlausibleHostName(const QString& host)
{
    if (host.isEmpty() || host.size() > 253)
        return false;
    for (const QChar ch : host) {
        const char16_t c = ch.unicode();
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.'
                        || c == '-' || c == '_';
        if (!ok)
            return false;
    }
    return true;
}
