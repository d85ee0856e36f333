// ABOR goes out the way that reaches a server busy with a transfer: Telnet IP, then the Synch
// (IAC as TCP urgent data, then DM), then "ABOR" CR LF; its reply is read as any other.
#include "engine/TFtpClient.h"
#include "tests/support/LoopbackPeer.h"

#include <QByteArray>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>

using testsupport::LoopbackPeer;

namespace {

QByteArray readLine(int fd)
{
    QByteArray line;
    char c = 0;
    while (!line.endsWith("\r\n") && ::recv(fd, &c, 1, 0) == 1)
        line += c;
    return line;
}

}

TEST(AbortOnTheWire, TelnetInterruptAndSynchPrecedeAbor)
{
    QByteArray stream;
    int urgent = -1;
    LoopbackPeer server([&](int fd) {
        LoopbackPeer::sendAll(fd, "220 ready\r\n");
        readLine(fd);  // USER
        LoopbackPeer::sendAll(fd, "230 in\r\n");
        // The urgent byte is taken out of band as it comes; what stays in the ordinary stream
        // must be IP, DM and the command.
        pollfd p{fd, POLLPRI, 0};
        char c = 0;
        if (::poll(&p, 1, 5000) == 1 && ::recv(fd, &c, 1, MSG_OOB) == 1)
            urgent = static_cast<unsigned char>(c);
        stream = readLine(fd);
        LoopbackPeer::sendAll(fd, "426 dropped\r\n226 ABOR ok\r\n");
        LoopbackPeer::readAll(fd);
    });
    TFtpClient client;
    client.Host = "127.0.0.1";
    client.Port = server.port();
    client.UserID = "u";
    client.TimeOut = 5000;
    client.Connect();
    client.SendCommand("ABOR");
    EXPECT_EQ(stream, QByteArray("\xFF\xF4\xF2"
                                 "ABOR\r\n"));
    EXPECT_EQ(urgent, 0xFF) << "IAC goes as urgent data";
    EXPECT_EQ(client.ReplyNumber, 226) << "the reply that answers ABOR itself";
    client.RequestCloseSocket();
}
