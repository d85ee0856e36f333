/*
 * Counts users so that only the step from none to one does the real start-up work and builds the
 * description.
 */
#include "platform/SocketStartup.h"

#include <csignal>
#include <sys/resource.h>
#include <sys/utsname.h>

namespace platform {

namespace {
int g_users = 0;
// Not lowered by clean-up: start, start, clean-up, clean-up, start leaves 2 here and 1 in g_users.
int g_startups = 0;
}

QStringList socketStartup()
{
    if (++g_users != 1)
        return {};
    ++g_startups;
    // Sends use MSG_NOSIGNAL; this also covers any other write to a dead socket.
    std::signal(SIGPIPE, SIG_IGN);
    utsname u{};
    ::uname(&u);
    rlimit files{};
    ::getrlimit(RLIMIT_NOFILE, &files);
    return {
        QStringLiteral("Version= 1.1"),
        QStringLiteral("High Version= 2.2"),
        QStringLiteral("Description= POSIX sockets on %1 %2")
            .arg(QString::fromLocal8Bit(u.sysname), QString::fromLocal8Bit(u.release)),
        QStringLiteral("System= Running"),
        QStringLiteral("Max Sockets= %1").arg(qulonglong(files.rlim_cur)),
        QStringLiteral("Max Udp pack size= 65507"),
    };
}

void socketCleanup()
{
    // A surplus clean-up is ignored; a negative count would keep the next start-up from being
    // recognised as the first.
    if (g_users > 0)
        --g_users;
}

int socketUsers()
{
    return g_users;
}
int socketStartupCalls()
{
    return g_startups;
}

}
