#pragma once

#include "tests/support/ServerProcess.h"

#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// Debian's vsftpd on 127.0.0.1, run as an ordinary process of the test (run_as_launching_user),
// on its own free port, with its own root folder and passive port range. Anonymous login
// ("anonymous", any password) with download, upload, mkdir, delete and rename rights.
//
//   VsftpdServer server;                 // or VsftpdServer server({ .idleSeconds = 2 });
//   ASSERT_TRUE(server.start()) << server.errorString();
//   client.Host = server.host(); client.Port = server.port(); ...
//   server.writableDir()                  // "<root>/pub" on disk, "pub" on the server
//
// The FTP root is root() (its absolute path is what PWD shows). stop() (or the destructor)
// ends the server.
class VsftpdServer {
public:
    struct Options {
        int idleSeconds = 300;   // idle_session_timeout: the server sends 421 and closes
        int maxRate = 0;         // anon_max_rate in bytes per second (0 = unlimited)
        int maxClients = 0;      // max_clients (1: a second login gets a 421 greeting)
        QString banner;          // ftpd_banner
        bool asyncAbor = false;  // async_abor_enable: an urgent ABOR stops a running transfer
    };

    VsftpdServer() : VsftpdServer(Options{}) {}
    explicit VsftpdServer(Options options);
    ~VsftpdServer() { stop(); }

    bool start();
    // accept_timeout: seconds a passive listener waits for its connection (0: vsftpd's 60).
    void setAcceptTimeout(int seconds) { acceptTimeout_ = seconds; }
    void stop() { process_.stop(); }
    QString errorString() const { return error_; }

    QString host() const { return QStringLiteral("127.0.0.1"); }
    quint16 port() const { return port_; }
    QString root() const;         // absolute path on disk of the FTP root
    QString writableDir() const;  // root() + "/pub"
    static QString user() { return QStringLiteral("anonymous"); }
    static QString password() { return QStringLiteral("test@example.com"); }

private:
    Options options_;
    QTemporaryDir dir_;
    ServerProcess process_;
    quint16 port_ = 0;
    int acceptTimeout_ = 0;
    QString error_;
};

}
