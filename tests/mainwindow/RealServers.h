#pragma once

#include "engine/TFtpClient.h"
#include "tests/support/PyftpdlibServer.h"
#include "tests/support/VsftpdServer.h"

#include <gtest/gtest.h>
#include <memory>

// One of the two real servers for a test that runs against both: started, its writable folder
// on disk, and a client set up to log in to it.
struct RealServer {
    std::unique_ptr<testsupport::VsftpdServer> vsftpd;
    std::unique_ptr<testsupport::PyftpdlibServer> pyftpd;
    QString folder;  // where the test's files go, on disk

    ::testing::AssertionResult start(bool useVsftpd)
    {
        if (useVsftpd) {
            vsftpd = std::make_unique<testsupport::VsftpdServer>();
            if (!vsftpd->start())
                return ::testing::AssertionFailure() << vsftpd->errorString().toStdString();
            folder = vsftpd->writableDir();
        } else {
            pyftpd = std::make_unique<testsupport::PyftpdlibServer>();
            if (!pyftpd->start())
                return ::testing::AssertionFailure() << pyftpd->errorString().toStdString();
            folder = pyftpd->root();
        }
        return ::testing::AssertionSuccess();
    }

    void setLogin(TFtpClient& client) const
    {
        client.Host = "127.0.0.1";
        client.Port = vsftpd ? vsftpd->port() : pyftpd->port();
        client.UserID = vsftpd ? testsupport::VsftpdServer::user() : testsupport::PyftpdlibServer::user();
        client.Password = vsftpd ? testsupport::VsftpdServer::password() : testsupport::PyftpdlibServer::password();
        client.TimeOut = 10000;
    }
};
