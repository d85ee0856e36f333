// The program's arguments as a user or a link gives them: stored site names, host:user:password
// forms, ftp:// addresses and host names, one or two targets separated by ";".

#include "FuzzSupport.h"

#include "core/connect/CommandLineTargets.h"
#include "core/sites/PasswordScrambler.h"

namespace {

using Parsed = CommandLineTargets::Parsed;
using Kind = CommandLineTargets::Kind;

const QString kEmail = QStringLiteral("guest");

// Takes the place of the saved site list in every parse here, with a fixed answer for each way a
// lookup can end: an entry, an entry without a host, a ScrambleError, or nothing. The entries
// leave siteName empty, so checkSide fills it in before comparing.
std::optional<ConnectRequest> storedSites(const QString& name)
{
    if (name == QLatin1String("site1"))
        return ConnectRequest{{}, "127.0.0.1", "2121", "alice", "pw1", "21", "/home"};
    if (name == QLatin1String("noip"))
        return ConnectRequest{{}, "", "21", "u", "p", "3", ""};
    if (name == QLatin1String("badpass"))
        throw ScrambleError();
    return std::nullopt;
}

bool sameRequest(const ConnectRequest& a, const ConnectRequest& b)
{
    return a.siteName == b.siteName && a.host == b.host && a.port == b.port && a.user == b.user
           && a.password == b.password && a.options == b.options && a.startPath == b.startPath;
}

// A target written back in its own form reads as the same request.
QString written(Kind kind, const ConnectRequest& r)
{
    // Host h, user u, password p, port 21 and path /x give h:u:p:21:/x; an empty path drops its
    // colon too, so no empty fifth field is written.
    if (kind == Kind::ColonForm)
        return r.host + u':' + r.user + u':' + r.password + u':' + r.port
               + (r.startPath.isEmpty() ? QString() : u':' + r.startPath);
    return QStringLiteral("ftp://") + r.user + u':' + r.password + u'@' + r.host + u':' + r.port + r.startPath;
}

void checkSide(const Parsed& side)
{
    // A side may have a target, a refusal or neither, but not both.
    FUZZ_CHECK(!(side.target && !side.refusal.isEmpty()));
    if (!side.refusal.isEmpty())
        FUZZ_CHECK(side.refusal.startsWith(QLatin1String("Command line target not connected: it is neither"))
                   || side.refusal.startsWith(QLatin1String("The stored password of site ")));
    if (!side.target)
        return;
    const ConnectRequest& r = side.target->request;
    CheckedConnect checked;
    FUZZ_CHECK(!checkConnectRequest(r, checked).has_value());
    if (side.target->kind == Kind::Site) {
        // The lookup is asked again by the name the parser reported, so a site target has to carry
        // the stored fields unchanged.
        auto stored = storedSites(r.siteName);
        FUZZ_CHECK(stored);
        stored->siteName = r.siteName;
        FUZZ_CHECK(sameRequest(*stored, r));
        return;
    }
    FUZZ_CHECK(isPlausibleHostName(r.host) && r.siteName == r.host);
    FUZZ_CHECK(!r.port.isEmpty() && r.options == QLatin1String("3"));
    FUZZ_CHECK(r.startPath.isEmpty() || r.startPath.startsWith(u'/'));
    // written() knows only the colon and ftp forms, so a bare host has no form of its own to be
    // read back from.
    if (side.target->kind == Kind::BareHost)
        return;
    const Parsed again = CommandLineTargets::parseTarget(written(side.target->kind, r), storedSites, kEmail);
    FUZZ_CHECK(again.target && again.target->kind == side.target->kind && sameRequest(again.target->request, r));
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QStringList arguments;
    // NUL parts the arguments, so they can hold any other byte; empty input still gives one empty
    // argument.
    for (const QByteArray& argument : fuzz::input(data, size).split('\0'))
        arguments.append(QString::fromUtf8(argument));
    const CommandLineTargets targets = CommandLineTargets::parse(arguments, storedSites, kEmail);
    checkSide(targets.left);
    checkSide(targets.right);
    // Without a left target the right side must have neither target nor refusal.
    if (!targets.left.target)
        FUZZ_CHECK(!targets.right.target && targets.right.refusal.isEmpty());
    // Arguments that join to nothing must leave the left side without even a refusal.
    FUZZ_CHECK(!CommandLineTargets::joinArguments(arguments).isEmpty()
               || (!targets.left.target && targets.left.refusal.isEmpty()));
    return 0;
}
