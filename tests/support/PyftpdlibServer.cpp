/*
 * Builds the command line for a Python FTP server and starts it as a child process. Each attempt
 * takes a fresh control port and passive range, then hands over to the process wrapper, which also
 * fills in the error text.
 */
#include "tests/support/PyftpdlibServer.h"

#include "tests/support/FreePort.h"

#include <QFileInfo>

namespace testsupport {

PyftpdlibServer::PyftpdlibServer(Options options) : options_(std::move(options)) {}

static QString scriptPath()
{
    QString source = qEnvironmentVariable("TW_SOURCE_DIR", QStringLiteral(TW_SOURCE_DIR_DEFAULT));
    return source + "/tests/support/pyftpd_server.py";
}

bool PyftpdlibServer::start()
{
    // Checked before the loop, since no other port would help when the script is missing.
    if (!QFileInfo::exists(scriptPath())) {
        error_ = "missing " + scriptPath();
        return false;
    }
    for (int attempt = 0; attempt < 5; ++attempt) {
        port_ = freeLoopbackPort();
        // A range claimed by a failed attempt stays locked by this process, so the retry gets
        // another. Twenty ports from 20040, for example, are passed as 20040-20059.
        quint16 pasv = freeLoopbackPortRange(20);
        QStringList args = {scriptPath(),
                            "--port",
                            QString::number(port_),
                            "--root",
                            root(),
                            "--user",
                            user(),
                            "--password",
                            password(),
                            "--passive-ports",
                            QStringLiteral("%1-%2").arg(pasv).arg(pasv + 19),
                            "--timeout",
                            QString::number(options_.idleSeconds)};
        if (options_.maxConnections > 0)
            args << "--max-cons" << QString::number(options_.maxConnections);
        // The limits are named from the client's side and the options from the server's: an upload
        // is what the server reads.
        if (options_.uploadLimit > 0)
            args << "--read-limit" << QString::number(options_.uploadLimit);
        if (options_.downloadLimit > 0)
            args << "--write-limit" << QString::number(options_.downloadLimit);
        if (options_.permitForeign)
            args << "--permit-foreign";
        if (process_.start("/usr/bin/python3", args, port_, &error_))
            return true;
    }
    return false;
}

}
