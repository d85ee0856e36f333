// Download and upload of a large file from a local vsftpd, passive and active, through
// TFtpClient and through curl doing the same transfer in the same run.
//
//   engine_transfer_bench [MiB=512] [rounds=1]
//
// Prints MB/s for both, their ratio, and this process's peak resident memory.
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

// Fills one mebibyte with pseudo-random bytes and writes it until size is reached; qMin cuts the
// last write short when size is no whole number of blocks. False when the open or a write fails.
bool makeFile(const QString& path, qint64 size)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QByteArray block(1 << 20, Qt::Uninitialized);
    // The xorshift steps below turn zero into zero, so the start value must not be zero.
    quint32 x = 88172645u;
    for (qsizetype i = 0; i < block.size(); ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        block[i] = char(x);
    }
    for (qint64 written = 0; written < size; written += block.size()) {
        block[0] = char(written >> 20); // no two blocks alike
        if (f.write(block.constData(), qMin<qint64>(block.size(), size - written)) < 0)
            return false;
    }
    return true;
}

double seconds(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e9; }

// Wall time of one curl process, its start and login included, waited for without a time limit. A
// non-zero exit code gives -1, which shows as a negative speed and ratio in the table.
double curlRun(const QStringList& args)
{
    QElapsedTimer t;
    t.start();
    QProcess curl;
    curl.start("curl", args);
    curl.waitForFinished(-1);
    if (curl.exitCode() != 0) {
        fprintf(stderr, "curl failed: %s\n", curl.readAllStandardError().constData());
        return -1;
    }
    return seconds(t);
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
    // The download source is written straight into the server's folder on disk; over FTP the same
    // folder is reached as "pub".
    QString source = server.writableDir() + "/big.bin";
    QString upSource = local.filePath("up.bin");
    if (!makeFile(source, size) || !makeFile(upSource, size)) {
        fprintf(stderr, "cannot make the test files\n");
        return 1;
    }
    long rssBefore = peakRssKiB();

    // One session serves all rounds: login, folder and transfer type are set once, outside the
    // timed parts, whereas curl logs in anew on each run.
    TFtpClient c;
    c.Host = server.host();
    c.Port = server.port();
    c.UserID = VsftpdServer::user();
    c.Password = VsftpdServer::password();
    c.Connect();
    c.ChangeDirectory("pub");
    c.TransferType(2);

    QString url = QStringLiteral("ftp://127.0.0.1:%1/pub/").arg(server.port());
    // With -s and -S curl shows no progress but still reports errors, which curlRun prints;
    // --disable-epsv makes it ask for PASV instead of EPSV.
    QStringList curlCommon = { "-s", "-S", "--disable-epsv", "--user", "anonymous:bench@example.com" };
    // Decimal megabytes: the default 512 MiB count as 536.9 MB.
    double mb = double(size) / 1e6;

    printf("%-22s %10s %10s %7s\n", "transfer", "engine", "curl", "ratio");
    for (int round = 0; round < rounds; ++round) {
        for (bool passive : { true, false }) {
            // Option -P switches curl to active mode with this address; without it curl is
            // passive.
            QStringList mode = passive ? QStringList{} : QStringList{ "-P", "127.0.0.1" };
            QString down = local.filePath("down.bin");

            QElapsedTimer t;
            t.start();
            c.DownloadFile("big.bin", down, "127.0.0.1", passive, false);
            double engineDown = seconds(t);
            // The time is already taken, so the size check does not count in it.
            bool exact = QFileInfo(down).size() == size;
            // Curl writes to the same path, so the engine's file is removed first and both start
            // without a target.
            QFile::remove(down);
            double curlDown = curlRun(curlCommon + mode + QStringList{ "-o", down, url + "big.bin" });
            QFile::remove(down);

            t.restart();
            c.UploadFile(upSource, "up.bin", "127.0.0.1", passive);
            double engineUp = seconds(t);
            // The flag now covers the upload as well, although the mismatch note is printed on the
            // download row.
            exact = exact && QFileInfo(server.writableDir() + "/up.bin").size() == size;
            QFile::remove(server.writableDir() + "/up.bin");
            double curlUp = curlRun(curlCommon + mode + QStringList{ "-T", upSource, url + "up-curl.bin" });
            QFile::remove(server.writableDir() + "/up-curl.bin");

            const char* name = passive ? "passive" : "active";
            // The ratio is curl's time over the engine's: 3 s against 2 s gives 1.50x, so above 1
            // the engine was faster.
            printf("%-8s download     %7.1f MB/s %7.1f MB/s %6.2fx%s\n", name, mb / engineDown, mb / curlDown,
                   curlDown / engineDown, exact ? "" : "  (size mismatch!)");
            printf("%-8s upload       %7.1f MB/s %7.1f MB/s %6.2fx\n", name, mb / engineUp, mb / curlUp, curlUp / engineUp);
            fflush(stdout);
        }
    }
    printf("file %lld MiB; peak RSS %ld KiB (%ld KiB before the transfers)\n", mib, peakRssKiB(), rssBefore);
    c.Disconnect();
    return 0;
}
