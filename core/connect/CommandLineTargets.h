#pragma once

#include "core/connect/ConnectRequest.h"

#include <QStringList>
#include <functional>
#include <optional>

// Turns the program's arguments into the one or two connects of the command line.
//
// The arguments are joined without a separator ("My" "Site" is the target "MySite") and split
// at the first ";" into the left and the right target. A target is, in this order of tests:
//   a stored site name (its section has a non-empty "IP"),
//   host:user:password[:port[:/path]]     (contains ":" but no "ftp://"),
//   ftp://user:password@host[:port][/path] or ftp://host[:port][/path] (anonymous),
//   a bare host name (anonymous, the "Email" setting as password).
// A target that does not split cleanly (for example because a password holds ":", "@" or ";")
// is refused rather than connected with a fragment of the password as host, port or path.
class CommandLineTargets {
public:
    enum class Kind { Site, ColonForm, Address, BareHost };

    struct Target {
        Kind kind = Kind::BareHost;
        ConnectRequest request;
    };

    // The result for one side: a target, or the refusal text (never holding any part of it).
    struct Parsed {
        std::optional<Target> target;
        QString refusal;
    };

    // Looks a display name up among the stored sites; nullopt when it names none. May throw
    // ScrambleError for a stored password that cannot be read.
    using SiteLookup = std::function<std::optional<ConnectRequest>(const QString& displayName)>;

    static QString joinArguments(const QStringList& arguments);

    // Parses one target. An empty target gives neither a target nor a refusal.
    static Parsed parseTarget(const QString& target, const SiteLookup& lookup, const QString& email);

    // The whole command line: left first; the right is parsed only when the left gave a target,
    // since an empty or refused left target ends the command-line connect.
    static CommandLineTargets parse(const QStringList& arguments, const SiteLookup& lookup, const QString& email);

    Parsed left;
    Parsed right;
};
