/*
 * Launches a server program and reports success only once it greets on its port. A failed start
 * leaves its reason in *error, which must be non-null.
 */
#include "tests/support/ServerProcess.h"

#include "tests/support/FreePort.h"

#include <csignal>
#include <sys/prctl.h>

namespace testsupport {

bool ServerProcess::start(const QString& program, const QStringList& arguments, quint16 port, QString* error)
{
    process_.setProcessChannelMode(QProcess::MergedChannels);
    // Runs in the child before exec and stays set across it.
    process_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    process_.start(program, arguments);
    if (!process_.waitForStarted(5000)) {
        *error = program + ": " + process_.errorString();
        return false;
    }
    if (!waitForGreeting(port, 10000)) {
        // Gives a last message time to arrive, since output() takes only what is already buffered,
        // and takes it once.
        process_.waitForReadyRead(100);
        *error = program + " did not answer on port " + QString::number(port) + ": " + output();
        stop();
        return false;
    }
    return true;
}

QString ServerProcess::output()
{
    return QString::fromLocal8Bit(process_.readAll());
}

void ServerProcess::stop()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.terminate();
    if (!process_.waitForFinished(3000)) {
        process_.kill();
        process_.waitForFinished(3000);
    }
}

}
