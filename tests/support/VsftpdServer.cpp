/*
 * Writes a configuration file for an anonymous-only vsftpd in a temporary folder and starts the
 * daemon on it. Every attempt picks new ports and therefore rewrites the whole file before
 * launching.
 */
#include "tests/support/VsftpdServer.h"

#include "tests/support/FreePort.h"

#include <QDir>
#include <QFile>

namespace testsupport {

VsftpdServer::VsftpdServer(Options options) : options_(std::move(options)) {}

// A subfolder, so that the configuration file and the empty chroot folder lie outside the tree
// that clients see.
QString VsftpdServer::root() const
{
    return dir_.path() + "/root";
}
QString VsftpdServer::writableDir() const
{
    return root() + "/pub";
}

bool VsftpdServer::start()
{
    QDir().mkpath(writableDir());
    QDir().mkpath(dir_.path() + "/empty");
    // Qt's flags use one hex digit each for owner, user, group and others, so this is read, write
    // and execute for everyone, not an octal mode.
    QFile::setPermissions(writableDir(), QFileDevice::Permissions(0x7777));
    // The control port is free only at the moment it is picked, so a failed start is tried again
    // with another.
    for (int attempt = 0; attempt < 5; ++attempt) {
        port_ = freeLoopbackPort();
        quint16 pasv = freeLoopbackPortRange(20);
        QString conf = QStringLiteral(
                           "listen=YES\nlisten_ipv6=NO\nlisten_address=127.0.0.1\nlisten_port=%1\nbackground=NO\n"
                           "run_as_launching_user=YES\nanonymous_enable=YES\nlocal_enable=NO\nno_anon_password=YES\n"
                           "anon_root=%2\nwrite_enable=YES\nanon_upload_enable=YES\nanon_mkdir_write_enable=YES\n"
                           "anon_other_write_enable=YES\nanon_world_readable_only=NO\nanon_umask=022\n"
                           "connect_from_port_20=NO\npasv_enable=YES\npasv_min_port=%3\npasv_max_port=%4\n"
                           "seccomp_sandbox=NO\nsecure_chroot_dir=%5\nxferlog_enable=NO\ndirmessage_enable=NO\n"
                           "idle_session_timeout=%6\ndata_connection_timeout=30\nuse_localtime=NO\n")
                           .arg(port_)
                           .arg(root())
                           .arg(pasv)
                           .arg(pasv + 19)
                           .arg(dir_.path() + "/empty")
                           .arg(options_.idleSeconds);
        // Optional settings are written only when set; otherwise the daemon's own defaults apply.
        if (options_.maxRate > 0)
            conf += QStringLiteral("anon_max_rate=%1\n").arg(options_.maxRate);
        if (options_.asyncAbor)
            conf += QStringLiteral("async_abor_enable=YES\n");
        if (options_.maxClients > 0)
            conf += QStringLiteral("max_clients=%1\n").arg(options_.maxClients);
        if (acceptTimeout_ > 0)
            conf += QStringLiteral("accept_timeout=%1\n").arg(acceptTimeout_);
        if (!options_.banner.isEmpty())
            conf += "ftpd_banner=" + options_.banner + "\n";
        QString confPath = dir_.path() + "/vsftpd.conf";
        QFile f(confPath);
        // Ends the loop at once, because new ports would not make the folder writable.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            error_ = "cannot write " + confPath;
            return false;
        }
        f.write(conf.toUtf8());
        // Closing flushes the buffered text, so the daemon finds the complete file when it starts.
        f.close();
        if (process_.start("/usr/sbin/vsftpd", {confPath}, port_, &error_))
            return true;
    }
    return false;
}

}
