#include "core/connect/CommandLineTargets.h"

#include "core/sites/PasswordScrambler.h"

namespace {

const QString kFtpPrefix = QStringLiteral("ftp://");

QString refusalText()
{
    return QStringLiteral("Command line target not connected: it is neither a stored site nor host:user:password"
                          "[:port[:/path]], ftp://user:password@host[:port][/path] or a host name");
}

// A port text as the command line gives it: empty stays empty (21), else a valid number.
bool portAcceptable(const QString& port)
{
    if (port.isEmpty())
        return true;
    ConnectRequest probe;
    probe.host = QStringLiteral("h");
    probe.port = port;
    CheckedConnect ignored;
    return !checkConnectRequest(probe, ignored).has_value();
}

std::optional<ConnectRequest> splitColonForm(const QString& target)
{
    const QStringList parts = target.split(QLatin1Char(':'));
    if (parts.size() < 3)
        return std::nullopt;  // host:user or host:port: no password, not a supported form
    ConnectRequest r;
    r.host = parts[0];
    r.user = parts[1];
    r.password = parts[2];
    if (parts.size() > 3)
        r.port = parts[3];
    if (parts.size() > 4)
        r.startPath = parts.mid(4).join(QLatin1Char(':'));
    // A password holding ":" pushes its tail into the port or the path: only a clean port and an
    // absolute path are taken as given.
    if (!isPlausibleHostName(r.host) || !portAcceptable(r.port))
        return std::nullopt;
    if (!r.startPath.isEmpty() && !r.startPath.startsWith(QLatin1Char('/')))
        return std::nullopt;
    r.siteName = r.host;
    return r;
}

std::optional<ConnectRequest> splitAddress(const QString& target, const QString& email)
{
    if (!target.startsWith(kFtpPrefix, Qt::CaseInsensitive))
        return std::nullopt;
    const QString rest = target.mid(kFtpPrefix.size());
    ConnectRequest r;
    QString hostPart = rest;
    const int at = rest.indexOf(QLatin1Char('@'));
    if (at >= 0) {
        // A second "@" means the password (or the user) holds one: the host would be wrong.
        if (rest.indexOf(QLatin1Char('@'), at + 1) >= 0)
            return std::nullopt;
        const QString credentials = rest.left(at);
        const int colon = credentials.indexOf(QLatin1Char(':'));
        if (colon < 0)
            return std::nullopt;
        r.user = credentials.left(colon);
        r.password = credentials.mid(colon + 1);
        hostPart = rest.mid(at + 1);
    } else {
        r.user = QStringLiteral("anonymous");
        r.password = email;
    }
    const int slash = hostPart.indexOf(QLatin1Char('/'));
    const QString authority = slash >= 0 ? hostPart.left(slash) : hostPart;
    if (slash >= 0)
        r.startPath = hostPart.mid(slash);
    const int portColon = authority.indexOf(QLatin1Char(':'));
    r.host = portColon >= 0 ? authority.left(portColon) : authority;
    if (portColon >= 0)
        r.port = authority.mid(portColon + 1);
    if (!isPlausibleHostName(r.host) || !portAcceptable(r.port))
        return std::nullopt;
    r.siteName = r.host;
    return r;
}

}

QString CommandLineTargets::joinArguments(const QStringList& arguments)
{
    return arguments.join(QString());
}

CommandLineTargets::Parsed CommandLineTargets::parseTarget(const QString& target, const SiteLookup& lookup,
                                                           const QString& email)
{
    Parsed parsed;
    if (target.isEmpty())
        return parsed;
    try {
        if (lookup) {
            if (std::optional<ConnectRequest> site = lookup(target); site && !site->host.isEmpty()) {
                site->siteName = target;
                parsed.target = Target{Kind::Site, *site};
                return parsed;
            }
        }
    } catch (const ScrambleError&) {
        parsed.refusal = QStringLiteral("The stored password of site ") + target
                         + QStringLiteral(" cannot be read; it is not connected");
        return parsed;
    }
    std::optional<ConnectRequest> request;
    Kind kind = Kind::BareHost;
    if (target.contains(kFtpPrefix, Qt::CaseInsensitive)) {
        kind = Kind::Address;
        request = splitAddress(target, email);
    } else if (target.contains(QLatin1Char(':'))) {
        kind = Kind::ColonForm;
        request = splitColonForm(target);
    } else if (isPlausibleHostName(target)) {
        request = ConnectRequest{target, target, QString(), QStringLiteral("anonymous"), email, QString(), QString()};
    }
    if (!request) {
        parsed.refusal = refusalText();
        return parsed;
    }
    if (request->port.isEmpty())
        request->port = QStringLiteral("21");
    request->options = QStringLiteral("3");
    parsed.target = Target{kind, *request};
    return parsed;
}

CommandLineTargets CommandLineTargets::parse(const QStringList& arguments, const SiteLookup& lookup,
                                             const QString& email)
{
    CommandLineTargets result;
    const QString text = joinArguments(arguments);
    const int separator = text.indexOf(QLatin1Char(';'));
    const QString leftText = separator >= 0 ? text.left(separator) : text;
    const QString rightText = separator >= 0 ? text.mid(separator + 1) : QString();
    result.left = parseTarget(leftText, lookup, email);
    if (result.left.target)
        result.right = parseTarget(rightText, lookup, email);
    return result;
}
