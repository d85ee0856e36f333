#pragma once

#include "tests/support/ServerProcess.h"

#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// pyftpdlib (Debian's python3-pyftpdlib, run with /usr/bin/python3 from
// tests/support/pyftpd_server.py) on 127.0.0.1, on its own free port, root folder and passive
// range. Two users with full rights in root(): user()/password() and "anonymous".
//
//   PyftpdlibServer server({ .downloadLimit = 64 * 1024 });  // throttled downloads
//   ASSERT_TRUE(server.start()) << server.errorString();
//
// permitForeign lets a data connection go to another address than the control peer's
// (site-to-site). A folder "readonly" made in root() before start() is read-only for both users. stop() (or the destructor) ends the server.
class PyftpdlibServer {
public:
    struct Options {
        int idleSeconds = 300;   // then "421 Control connection timed out." and close
        int maxConnections = 0;  // 1: a second connection gets a 421 greeting
        int downloadLimit = 0;   // bytes per second the server sends; 0 = unlimited
        int uploadLimit = 0;     // bytes per second the server receives
        bool permitForeign = false;
    };

    PyftpdlibServer() : PyftpdlibServer(Options{}) {}
    explicit PyftpdlibServer(Options options);
    ~PyftpdlibServer() { stop(); }

    bool start();
    void stop() { process_.stop(); }
    QString errorString() const { return error_; }

    QString host() const { return QStringLiteral("127.0.0.1"); }
    quint16 port() const { return port_; }
    QString root() const { return dir_.path(); }  // on disk; "/" on the server
    static QString user() { return QStringLiteral("tester"); }
    static QString password() { return QStringLiteral("secret"); }

private:
    Options options_;
    QTemporaryDir dir_;
    ServerProcess process_;
    quint16 port_ = 0;
    QString error_;
};

}
