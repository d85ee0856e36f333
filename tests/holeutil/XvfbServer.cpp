#include "tests/holeutil/XvfbServer.h"

#include <QElapsedTimer>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lurnotest {

XvfbServer::~XvfbServer()
{
    stop();
}

bool XvfbServer::required()
{
    return qEnvironmentVariable("LURNO_REQUIRE_X11") == QLatin1String("1");
}

bool XvfbServer::start(QString* error)
{
    int fds[2];
    if (::pipe(fds) != 0) {
        *error = QStringLiteral("pipe failed");
        return false;
    }
    pid_ = ::fork();
    if (pid_ < 0) {
        *error = QStringLiteral("fork failed");
        return false;
    }
    if (pid_ == 0) {
        // Goes with the test, also when the test crashes or is killed for its time limit.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        ::close(fds[0]);
        const int devnull = ::open("/dev/null", O_RDWR);
        ::dup2(devnull, 0);
        ::dup2(devnull, 1);
        ::dup2(devnull, 2);
        const std::string fd = std::to_string(fds[1]);
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                 "-noreset", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    QByteArray number;
    QElapsedTimer clock;
    clock.start();
    while (!number.endsWith('\n') && clock.elapsed() < 10000) {
        pollfd p{fds[0], POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0)
            continue;
        char c;
        const ssize_t n = ::read(fds[0], &c, 1);
        if (n <= 0)
            break;  // the server ended before it said where it listens
        number += c;
    }
    ::close(fds[0]);
    if (!number.endsWith('\n')) {
        stop();
        *error = QStringLiteral("Xvfb did not start");
        return false;
    }
    display_ = u':' + QString::fromLatin1(number.trimmed());
    qputenv("DISPLAY", display_.toLatin1());
    return true;
}

void XvfbServer::stop()
{
    // Makes a second stop() harmless, and the destructor's call after a failed start as well.
    if (pid_ <= 0)
        return;
    ::kill(pid_, SIGTERM);
    QElapsedTimer clock;
    clock.start();
    // 0 means the child is still running. After three seconds SIGKILL follows, and the blocking
    // wait then reaps it.
    while (::waitpid(pid_, nullptr, WNOHANG) == 0) {
        if (clock.elapsed() > 3000) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
            break;
        }
        ::usleep(10000);
    }
    pid_ = -1;
}

}
