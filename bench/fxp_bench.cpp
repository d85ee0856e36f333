// Site-to-site between two local vsftpd servers: 500 files of 4 KiB, then one of 1 GiB.
// Prints files per second, MB/s and the client's CPU time; the client's waits sleep while the
// servers move the data, so its CPU time stays small and the per-file cost is round trips.
#include "bench/Measure.h"
#include "engine/TFtpClient.h"
#include "mainwindow/ClientFxpPeer.h"
#include "mainwindow/FxpFileTransfer.h"
#include "platform/Application.h"
#include "tests/support/VsftpdServer.h"

#include <QElapsedTimer>
#include <QFile>
#include <cstdio>
#include <sys/resource.h>

namespace {

// User plus system time of the whole process. Seconds and microseconds are summed apart: 1 s and 0
// s with 500000 and 250000 us make 1.75. Time spent sleeping in a wait adds nothing.
double cpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Host, account and time limit have to be set before Connect uses them. The session ends up in
// "pub", the server's writable folder, where the test files are placed.
void login(TFtpClient& c, const testsupport::VsftpdServer& s)
{
    c.Host = s.host();
    c.Port = s.port();
    c.UserID = testsupport::VsftpdServer::user();
    c.Password = testsupport::VsftpdServer::password();
    c.TimeOut = 10000;
    c.Connect();
    c.ChangeDirectory("pub");
}

// Totals of one moveAll call. The failed files are counted in files too; seconds is wall time and
// cpu the processor time of the same span.
struct Run {
    int files = 0;
    int failed = 0;
    double seconds = 0;
    double cpu = 0;
};

// Sends each name through one FxpFileTransfer, keeping the name on the destination. A file that
// fails is counted and the loop goes on. Both peers must have read their current folder first,
// since names are appended directly to currentDir().
Run moveAll(ClientFxpPeer& from, ClientFxpPeer& to, const QStringList& names)
{
    FxpFileTransfer::Host host;
    // Console lines go to stderr, which keeps the results on stdout apart.
    host.console = [](const QString& t, TColor) { std::fprintf(stderr, "%s\n", qPrintable(t)); };
    QElapsedTimer clock;
    clock.start();
    // The lambda refers to the local clock, which therefore has to outlive the transfer that uses
    // the host.
    host.clockMs = [&clock] { return clock.elapsed(); };
    Run run;
    const double cpu0 = cpuSeconds();
    FxpFileTransfer transfer(from, to, host);
    for (const QString& name : names) {
        const auto r = transfer.run((from.currentDir() + name).toUtf8(), (to.currentDir() + name).toUtf8(), {});
        ++run.files;
        if (r.outcome != runner::FileOutcome::Transferred)
            ++run.failed;
    }
    run.seconds = double(clock.nsecsElapsed()) / 1e9;
    run.cpu = cpuSeconds() - cpu0;
    return run;
}

}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::TarnwickApplication app(argc, argv);
    // The first argument is the number of small files, the second the size of the big one in MiB.
    const int smallCount = argc > 1 ? std::atoi(argv[1]) : 500;
    const qint64 bigSize = argc > 2 ? std::atoll(argv[2]) * 1024 * 1024 : qint64(1) << 30;

    testsupport::VsftpdServer a, b;
    if (!a.start() || !b.start()) {
        std::fprintf(stderr, "vsftpd did not start: %s %s\n", qPrintable(a.errorString()), qPrintable(b.errorString()));
        return 1;
    }
    QStringList small;
    for (int i = 0; i < smallCount; ++i) {
        const QString name = QString("small%1.bin").arg(i, 4, 10, QChar('0'));
        if (!writeFilledFile(a.writableDir() + "/" + name, 4096))
            return 1;
        small << name;
    }
    if (!writeFilledFile(a.writableDir() + "/big.bin", bigSize))
        return 1;

    TFtpClient left, right;
    login(left, a);
    login(right, b);
    ClientFxpPeer source(left, true), destination(right, false);
    // This comes after login has changed the folder and before moveAll builds its paths from
    // currentDir().
    source.readCurrentDir();
    destination.readCurrentDir();

    const Run s = moveAll(source, destination, small);
    std::printf("small: %d files of 4 KiB in %.2f s: %.1f files/s, client CPU %.2f s (%.2f ms per file), %d failed\n",
                s.files, s.seconds, s.files / s.seconds, s.cpu, 1000 * s.cpu / s.files, s.failed);
    const Run big = moveAll(source, destination, {"big.bin"});
    const double mb = double(bigSize) / (1024 * 1024);
    std::printf("big:   %.0f MiB in %.2f s: %.1f MB/s, client CPU %.2f s, %d failed\n", mb, big.seconds,
                mb / big.seconds, big.cpu, big.failed);
    // Looks at the destination's disk, independent of the reported outcome; a missing file has
    // size 0 and so differs.
    const bool same = QFile(b.writableDir() + "/big.bin").size() == bigSize;
    std::printf("big file size on the destination %s\n", same ? "matches" : "DIFFERS");
    // The conditional binds last: any failed file or a wrong size gives 1.
    return s.failed || big.failed || !same ? 1 : 0;
}
