// Download and upload of a large file from a local vsftpd, passive and active, through
// TFtpClient and through curl doing the same transfer in the same run, like for like:
//   "transfer" rows time the transfer alone: the engine's call on a session that is already
//   logged in, against curl's time_total minus its time_pretransfer (connect, login, CWD, TYPE);
//   "session" rows time a whole session on both sides: connect, login, the transfer and QUIT
//   with its reply. curl's time_total stops before that reply (vsftpd takes up to half a
//   second to answer QUIT after a large upload), so curl's side is the wall time of its run.
// Downloads go to a file and to /dev/null.
//
//   engine_transfer_bench [MiB=512] [rounds=1]
//
// Prints MB/s for both, their ratio (above 1: the engine is faster), and this process's peak
// resident memory.
#include "engine/TFtpClient.h"
#include "tests/support/VsftpdServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/resource.h>

using testsupport::VsftpdServer;

namespace {

// On Linux ru_maxrss is in KiB and is a high-water mark that never falls, so a later reading above
// an earlier one means the work in between needed more memory. RUSAGE_SELF leaves the curl child
// processes out.
long peakRssKiB()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

bool makeFile(const QString& path, qint64 size)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QByteArray block(1 << 20, Qt::Uninitialized);
    quint32 x = 88172645u;
    for (qsizetype i = 0; i < block.size(); ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        block[i] = char(x);
    }
    for (qint64 written = 0; written < size; written += block.size()) {
        block[0] = char(written >> 20);  // no two blocks alike
        if (f.write(block.constData(), qMin<qint64>(block.size(), size - written)) < 0)
            return false;
    }
    return true;
}

double seconds(const QElapsedTimer& t)
{
    return double(t.nsecsElapsed()) / 1e9;
}

struct CurlTimes {
    double session = -1;   // the wall time of the run, QUIT's reply included
    double transfer = -1;  // time_total minus time_pretransfer: the transfer alone
};

CurlTimes curlRun(const QStringList& args)
{
    QProcess curl;
    QElapsedTimer wall;
    wall.start();
    curl.start("curl", QStringList{"-w", "%{time_total} %{time_pretransfer}"} + args);
    curl.waitForFinished(-1);
    const double session = seconds(wall);
    if (curl.exitCode() != 0) {
        fprintf(stderr, "curl failed: %s\n", curl.readAllStandardError().constData());
        return {};
    }
    const QList<QByteArray> times = curl.readAllStandardOutput().trimmed().split(' ');
    if (times.size() != 2)
        return {};
    const double total = times[0].toDouble(), pretransfer = times[1].toDouble();
    return {session, total - pretransfer};
}

}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    qint64 mib = argc > 1 ? QByteArray(argv[1]).toLongLong() : 512;
    int rounds = argc > 2 ? QByteArray(argv[2]).toInt() : 1;
    qint64 size = mib * 1024 * 1024;

    VsftpdServer server;
    if (!server.start()) {
        fprintf(stderr, "vsftpd: %s\n", qPrintable(server.errorString()));
        return 1;
    }
    QTemporaryDir local(QDir::currentPath() + "/bench-XXXXXX");
    QString source = server.writableDir() + "/big.bin";
    QString upSource = local.filePath("up.bin");
    if (!makeFile(source, size) || !makeFile(upSource, size)) {
        fprintf(stderr, "cannot make the test files\n");
        return 1;
    }
    long rssBefore = peakRssKiB();

    auto login = [&](TFtpClient& client) {
        client.Host = server.host();
        client.Port = server.port();
        client.UserID = VsftpdServer::user();
        client.Password = VsftpdServer::password();
        client.Connect();
        client.ChangeDirectory("pub");
        client.TransferType(ttBinary);
    };
    TFtpClient c;
    login(c);

    QString url = QStringLiteral("ftp://127.0.0.1:%1/pub/").arg(server.port());
    QStringList curlCommon = {"-s", "-S", "--disable-epsv", "--user", "anonymous:bench@example.com"};
    double mb = double(size) / 1e6;

    auto row = [&](const char* mode, const char* what, double engine, double curl, const char* note = "") {
        printf("%-8s %-26s %8.1f MB/s %8.1f MB/s %6.2fx%s\n", mode, what, mb / engine, mb / curl, curl / engine, note);
        fflush(stdout);
    };

    printf("%-35s %13s %13s %7s\n", "", "engine", "curl", "ratio");
    for (int round = 0; round < rounds; ++round) {
        for (bool passive : {true, false}) {
            const char* name = passive ? "passive" : "active";
            QStringList mode = passive ? QStringList{} : QStringList{"-P", "127.0.0.1"};
            const QString file = local.filePath("down.bin");
            for (const QString& target : {file, QStringLiteral("/dev/null")}) {
                const bool toFile = target == file;
                QElapsedTimer t;
                t.start();
                c.DownloadFile("big.bin", target, "127.0.0.1", passive, false);
                const double engineDown = seconds(t);
                const bool exact = !toFile || QFileInfo(file).size() == size;
                QFile::remove(file);
                const CurlTimes curlDown = curlRun(curlCommon + mode + QStringList{"-o", target, url + "big.bin"});
                QFile::remove(file);

                TFtpClient session;
                t.restart();
                login(session);
                session.DownloadFile("big.bin", target, "127.0.0.1", passive, false);
                session.Disconnect();
                const double engineSession = seconds(t);
                QFile::remove(file);
                row(name, toFile ? "download to a file" : "download to /dev/null", engineDown, curlDown.transfer,
                    exact ? "" : "  (size mismatch!)");
                row(name, toFile ? "  session, to a file" : "  session, to /dev/null", engineSession, curlDown.session);
            }

            QElapsedTimer t;
            t.start();
            c.UploadFile(upSource, "up.bin", "127.0.0.1", passive);
            const double engineUp = seconds(t);
            const bool exact = QFileInfo(server.writableDir() + "/up.bin").size() == size;
            QFile::remove(server.writableDir() + "/up.bin");
            const CurlTimes curlUp = curlRun(
                curlCommon + mode + QStringList{"-o", "/dev/null", "-T", upSource, url + "up-curl.bin"});
            QFile::remove(server.writableDir() + "/up-curl.bin");
            TFtpClient session;
            t.restart();
            login(session);
            session.UploadFile(upSource, "up.bin", "127.0.0.1", passive);
            session.Disconnect();
            const double engineSession = seconds(t);
            QFile::remove(server.writableDir() + "/up.bin");
            row(name, "upload", engineUp, curlUp.transfer, exact ? "" : "  (size mismatch!)");
            row(name, "  session", engineSession, curlUp.session);
        }
    }
    printf("file %lld MiB; peak RSS %ld KiB (%ld KiB before the transfers)\n", mib, peakRssKiB(), rssBefore);
    c.Disconnect();
    return 0;
}
