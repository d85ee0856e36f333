// Two TFtpClients moving a file from server to server: the data never passes through here.
#include "engine/ReplyRules.h"
#include "engine/TFtpClient.h"
#include "tests/support/PyftpdlibServer.h"
#include "tests/support/VsftpdServer.h"

#include <QElapsedTimer>
#include <QFile>
#include <gtest/gtest.h>

using testsupport::PyftpdlibServer;
using testsupport::VsftpdServer;

namespace {

void login(TFtpClient& c, quint16 port, const QString& user, const QString& password)
{
    c.Host = "127.0.0.1";
    c.Port = port;
    c.UserID = user;
    c.Password = password;
    c.Connect();
}

// Reads reply lines until one beginning with one of the codes; the line, or "" when the
// connection went away.
QByteArray awaitReply(TFtpClient& c, std::initializer_list<const char*> codes)
{
    QByteArray line = c.LastReply;
    QElapsedTimer t;
    t.start();
    for (;;) {
        for (const char* code : codes)
            if (line.startsWith(code))
                return line;
        if (!c.Connected() || t.elapsed() > 20000)
            return {};
        line = c.ReadLn();
    }
}

// The exchange: TYPE I on both, PASV on the source, PORT with the source's address to the
// destination, STOR to the destination first, RETR to the source second, 226 on both.
void transfer(TFtpClient& source, TFtpClient& target, const QByteArray& sourceName, const QByteArray& targetName)
{
    source.TransferType(ttBinary);
    target.TransferType(ttBinary);
    source.SendCommand("PASV");
    QByteArray pasv = awaitReply(source, {"227"});
    auto numbers = ftp::pasvPortNumbers(pasv);
    ASSERT_TRUE(numbers) << pasv.constData();
    QByteArray port = "PORT " + source.RemoteAddress().replace('.', ',').toLatin1() + ','
                      + QByteArray::number(numbers->first) + ',' + QByteArray::number(numbers->second);
    target.SendCommand(port);
    ASSERT_EQ(target.ReplyNumber, 200) << target.LastReply.constData();
    target.Transaction("STOR " + targetName);
    ASSERT_TRUE(target.ReplyNumber == 150 || target.ReplyNumber == 125) << target.LastReply.constData();
    source.Transaction("RETR " + sourceName);
    ASSERT_TRUE(source.ReplyNumber == 150 || source.ReplyNumber == 125) << source.LastReply.constData();
    EXPECT_TRUE(awaitReply(source, {"226 ", "250 "}).startsWith("2")) << "source";
    EXPECT_TRUE(awaitReply(target, {"226 ", "250 "}).startsWith("2")) << "target";
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

}

TEST(SiteToSite, VsftpdToPyftpdlibAndBack)
{
    VsftpdServer vsftpd;
    ASSERT_TRUE(vsftpd.start()) << vsftpd.errorString().toStdString();
    PyftpdlibServer pyftpd;
    ASSERT_TRUE(pyftpd.start()) << pyftpd.errorString().toStdString();

    QByteArray data(2 * 1024 * 1024 + 3, Qt::Uninitialized);
    for (qsizetype i = 0; i < data.size(); ++i)
        data[i] = char((i * 7919) ^ (i >> 5));
    {
        QFile f(vsftpd.writableDir() + "/original.bin");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }
    TFtpClient left, right;
    login(left, vsftpd.port(), VsftpdServer::user(), VsftpdServer::password());
    login(right, pyftpd.port(), PyftpdlibServer::user(), PyftpdlibServer::password());
    left.ChangeDirectory("pub");

    transfer(left, right, "original.bin", "copy.bin");
    EXPECT_TRUE(readFile(pyftpd.root() + "/copy.bin") == data);

    transfer(right, left, "copy.bin", "back.bin");
    EXPECT_TRUE(readFile(vsftpd.writableDir() + "/back.bin") == data);

    // Both sessions are still in step.
    left.SendCommand("NOOP");
    right.SendCommand("NOOP");
    EXPECT_EQ(left.ReplyNumber, 200);
    EXPECT_EQ(right.ReplyNumber, 200);
}
