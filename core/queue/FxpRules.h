#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The rules of the site-to-site exchange, apart from any connection: which server is put into
// passive mode, what the other one is sent as PORT, how each reply line is judged and which
// server gets its transfer command first.
namespace fxp {

enum class Role { Source, Destination };
inline Role other(Role r)
{
    return r == Role::Source ? Role::Destination : Role::Source;
}

// PASV goes to the source unless the source site asks for the normal method.
inline Role firstPasvRole(bool sourceNormalFxp)
{
    return sourceNormalFxp ? Role::Destination : Role::Source;
}

// The side that received PORT connects out as soon as it has its command, and the passive
// side's kernel completes that connection from its backlog; the other order makes a server
// that writes its 150 only once the data connection stands sit in accept() until it times out.
inline Role firstCommandRole(Role pasvRole)
{
    return other(pasvRole);
}

// The line that ends a transfer on one connection: "226 " or "250 " with the blank, so the
// continuation lines of a multi-line reply do not end the wait.
bool isCompletionLine(const QByteArray& line);

enum class LineVerdict { Done, Failed, ReadOn };
// A line read while waiting for a transfer to complete.
LineVerdict judgeCompletionLine(const QByteArray& line);
// A line read while waiting for the reply to PASV: a 4xx or 5xx ends the attempt instead of
// waiting for a 227 that never comes.
LineVerdict judgePasvLine(const QByteArray& line);

enum class TypeVerdict { Accepted, Refused, StaleCompletion, ReadOn };
// A line read while waiting for the 200 to "TYPE I". A completion line of an earlier transfer
// that arrives first is stale; the source then sends "TYPE I" again.
TypeVerdict judgeTypeLine(const QByteArray& line);

enum class PortVerdict { Accepted, SwapRoles, EndFile };
// The reply to PORT. A destination that refuses a foreign address with "500" gets the roles
// swapped, once, and only when the source was the passive side; any other refusal ends the file.
PortVerdict judgePortReply(const QByteArray& reply, Role pasvRole, bool alreadySwapped);

// A failed folder change before a file skips it whatever the code, so a bare-name STOR never
// lands in the folder that happened to be current.
bool folderChangeFailed(const QByteArray& reply);

// The argument of PORT: the passive side's own address (never the one its 227 reply names, so
// a server cannot point the other one elsewhere) and the port it listens on, as
// "a,b,c,d,high,low". Nothing when the address is not a dotted IPv4 address or the port is
// out of range.
std::optional<QString> portArgument(const QString& siteAddress, int port);

}
