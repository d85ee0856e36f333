// Site-to-site between two local vsftpd servers the way the user does it: the main window
// connects both sides, all files of the left list are selected and "&Transfer" (Ctrl+T) queues
// and runs them, with the console and the statistics on. The clock runs from the queueing to
// the moment the last entry left the queue (its 226 read), not through the end-of-run listings.
//
//   fxp_bench [rounds=3] [counts=100,500,2000] [KiB per file=4]
//
// Prints min/median/max milliseconds per file of each count, and for comparison the same files
// moved by the transfer step alone (two bare engine connections, no window, console or statistics). The platform is offscreen unless
// QT_QPA_PLATFORM says otherwise (run it with "xcb" under Xvfb to count the X11 round trips too).
#include "bench/Measure.h"
#include "core/connect/SideConnector.h"
#include "core/queue/ClientFxpPeer.h"
#include "core/queue/FxpFileTransfer.h"
#include "core/queue/QueueModel.h"
#include "core/settings/Settings.h"
#include "engine/TFtpClient.h"
#include "mainwindow/RemoteListView.h"
#include "mainwindow/RemoteListing.h"
#include "mainwindow/TForm1.h"
#include "platform/Wait.h"
#include "platform/gui/Application.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/TempHome.h"
#include "tests/support/VsftpdServer.h"
#include "tests/support/gui/FakeUi.h"

#include <QDir>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

using testsupport::VsftpdServer;

namespace {

double threadCpuMs()
{
    rusage u{};
    getrusage(RUSAGE_THREAD, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

bool waitFor(const std::function<bool()>& done)
{
    return testsupport::pumpUntil(done, 20000);
}

bool listed(TForm1& form, Side s)
{
    return !form.side(s).CurrentDir.isEmpty() && !form.side(s).ListingInProgress && !form.side(s).SideBusy;
}

int filesIn(const QString& dir)
{
    return int(QDir(dir).entryList(QDir::Files).size());
}

// Every round starts with an empty destination: replacing files costs the server more.
void emptyFolder(const QString& dir)
{
    for (const QString& name : QDir(dir).entryList(QDir::Files))
        QFile::remove(dir + "/" + name);
}

// The transfer step alone over two bare connections: what the protocol costs here.
std::vector<double> bareCount(const VsftpdServer& a, const VsftpdServer& b, int count, int rounds)
{
    TFtpClient left, right;
    for (auto [client, server] : {std::pair{&left, &a}, std::pair{&right, &b}}) {
        client->Host = server->host();
        client->Port = server->port();
        client->UserID = VsftpdServer::user();
        client->Password = VsftpdServer::password();
        client->TimeOut = 10000;
        client->Connect();
        client->ChangeDirectory("pub");
    }
    ClientFxpPeer source(left, Side::Left), destination(right, Side::Right);
    source.readCurrentDir();
    destination.readCurrentDir();
    FxpFileTransfer::Host host;
    host.console = [](const QString&, TColor) {};
    QElapsedTimer clock;
    host.clockMs = [&clock] { return clock.elapsed(); };
    std::vector<double> perFile;
    for (int round = 0; round < rounds; ++round) {
        emptyFolder(b.writableDir());
        FxpFileTransfer transfer(source, destination, host);
        clock.start();
        const double cpu0 = threadCpuMs();
        for (int i = 0; i < count; ++i) {
            const QByteArray name = QString("small%1.bin").arg(i, 5, 10, QChar('0')).toUtf8();
            if (transfer.run(source.currentDir().toUtf8() + name, destination.currentDir().toUtf8() + name, {}).outcome
                != runner::FileOutcome::Transferred)
                return {};
        }
        perFile.push_back(double(clock.nsecsElapsed()) / 1e6 / count);
        std::fprintf(stderr, "  %d files, transfer step alone: %.3f ms per file, thread CPU %.3f ms per file\n", count,
                     perFile.back(), (threadCpuMs() - cpu0) / count);
    }
    return perFile;
}

// One count: fresh servers and window, then `rounds` runs of all files; ms per file of each.
std::vector<double> runCount(int count, int rounds, qint64 fileSize, std::vector<double>& bare)
{
    VsftpdServer a, b;
    if (!a.start() || !b.start()) {
        std::fprintf(stderr, "vsftpd did not start: %s %s\n", qPrintable(a.errorString()), qPrintable(b.errorString()));
        return {};
    }
    for (int i = 0; i < count; ++i)
        if (!writeFilledFile(a.writableDir() + QString("/small%1.bin").arg(i, 5, 10, QChar('0')), fileSize))
            return {};

    testsupport::TempHome home;
    testsupport::FakeUi ui;
    settings() = Settings{};
    TForm1 form;
    form.resize(1000, 700);
    form.show();
    for (Side s : bothSides)
        form.listing(s).attach(&form.FtpClient(s));
    const VsftpdServer* servers[] = {&a, &b};
    for (Side s : bothSides) {
        const VsftpdServer& server = *servers[s == Side::Left ? 0 : 1];
        form.connector().ConnectSite(s, {s == Side::Left ? "left" : "right", "127.0.0.1", QString::number(server.port()),
                                         VsftpdServer::user(), VsftpdServer::password(), "2", server.writableDir()});
    }
    for (Side s : bothSides)
        if (!waitFor([&] { return listed(form, s); })) {
            std::fprintf(stderr, "side %d never listed\n", int(s));
            return {};
        }

    std::vector<double> perFile;
    for (int round = 0; round < rounds; ++round) {
        emptyFolder(b.writableDir());
        form.listing(Side::Right).refresh(false);
        if (!waitFor([&] { return listed(form, Side::Right); }))
            return {};

        RemoteListView* list = form.pane(Side::Left).list;
        list->setFocus();
        form.SetActiveSide(Side::Left);
        list->selectAll();  // Ctrl+A
        QElapsedTimer clock;
        clock.start();
        const double cpu0 = threadCpuMs();
        qint64 lastLeft = -1;
        const auto connection = QObject::connect(&form.queue(), &QueueModel::rowsRemoved, [&] {
            if (lastLeft < 0 && form.queue().isEmpty())
                lastLeft = clock.nsecsElapsed();
        });
        form.Transfer2Click();  // Ctrl+T
        QObject::disconnect(connection);
        const int arrived = filesIn(b.writableDir());
        if (arrived != count || lastLeft < 0) {
            std::fprintf(stderr, "round %d: %d of %d files arrived\n", round, arrived, count);
            return {};
        }
        perFile.push_back(double(lastLeft) / 1e6 / count);
        std::fprintf(stderr,
                     "  %d files: %.3f ms per file, window thread CPU %.3f ms per file (with the end of the run)\n",
                     count, perFile.back(), (threadCpuMs() - cpu0) / count);
        if (!waitFor([&] { return listed(form, Side::Left) && listed(form, Side::Right); }))
            return {};
    }
    bare = bareCount(a, b, count, rounds);
    return perFile;
}

}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::TarnwickApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    QList<int> counts{100, 500, 2000};
    if (argc > 2) {
        counts.clear();
        for (const QString& c : QString::fromLocal8Bit(argv[2]).split(u','))
            counts << c.toInt();
    }
    const qint64 fileSize = (argc > 3 ? std::atoll(argv[3]) : 4) * 1024;

    std::printf("site-to-site through the window (%s), %lld bytes per file, %d rounds\n",
                qgetenv("QT_QPA_PLATFORM").constData(), (long long)fileSize, rounds);
    auto print = [](const char* what, int count, std::vector<double> ms) {
        std::vector<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        std::printf("%-22s %5d files: ms per file min %.3f  median %.3f  max %.3f  (runs:", what, count, sorted.front(),
                    sorted[sorted.size() / 2], sorted.back());
        for (double v : ms)
            std::printf(" %.3f", v);
        std::printf(")\n");
        std::fflush(stdout);
    };
    int failed = 0;
    for (int count : counts) {
        std::vector<double> bare;
        std::vector<double> ms = runCount(count, rounds, fileSize, bare);
        if (ms.empty() || bare.empty()) {
            std::printf("%5d files: FAILED\n", count);
            ++failed;
            continue;
        }
        print("window, queue runner", count, ms);
        print("transfer step alone", count, bare);
    }
    return failed ? 1 : 0;
}
