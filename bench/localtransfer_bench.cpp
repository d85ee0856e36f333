// Uploads and downloads of one big file (1 GiB by default) against a local vsftpd: the bare
// engine calls, then the queue's local step (partial file, rename, file-exists decision), in
// passive mode. The step should move the data at the engine's own speed.
#include "bench/Measure.h"
#include "core/queue/LocalQueueStep.h"
#include "engine/TFtpClient.h"
#include "platform/gui/Application.h"
#include "tests/support/VsftpdServer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <unistd.h>

namespace {

// Prints one result row from a clock the caller has restarted. The clock is read in here, after
// the caller has worked out ok, so that check is part of the time. A false ok marks the row as
// FAILED.
void report(const char* what, qint64 bytes, const QElapsedTimer& clock, bool ok)
{
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    const double mb = double(bytes) / (1024 * 1024);
    std::printf("%-34s %.0f MiB in %6.2f s: %7.1f MB/s %s\n", what, mb, seconds, mb / seconds, ok ? "" : "FAILED");
}

}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::TarnwickApplication app(argc, argv);
    const qint64 size = argc > 1 ? std::atoll(argv[1]) * 1024 * 1024 : qint64(1) << 30;

    testsupport::VsftpdServer server;
    if (!server.start()) {
        std::fprintf(stderr, "vsftpd did not start: %s\n", qPrintable(server.errorString()));
        return 1;
    }
    QTemporaryDir local;
    if (!writeFilledFile(local.filePath("big.bin"), size))
        return 1;
    TFtpClient ftp;
    ftp.Host = server.host();
    ftp.Port = server.port();
    ftp.UserID = testsupport::VsftpdServer::user();
    ftp.Password = testsupport::VsftpdServer::password();
    ftp.TimeOut = 10000;
    ftp.OnFailure = [](bool& handled, TCmdType) { handled = true; };
    ftp.Connect();
    ftp.ChangeDirectory("pub");
    ftp.TransferType(ttBinary);
    const QString remoteDisk = server.writableDir();

    QElapsedTimer clock;
    auto engineRound = [&] {
        clock.restart();
        ftp.UploadFile(local.filePath("big.bin"), "engine.bin", server.host(), true);
        report("engine upload", size, clock, QFile(remoteDisk + "/engine.bin").size() == size);
        ::sync();
        clock.restart();
        ftp.DownloadFile("engine.bin", local.filePath("engine-back.bin"), server.host(), true, false);
        report("engine download", size, clock, QFile(local.filePath("engine-back.bin")).size() == size);
        QFile::remove(remoteDisk + "/engine.bin");
        QFile::remove(local.filePath("engine-back.bin"));
        return true;
    };
    const LocalQueueStep::Connection side{&ftp, server.host(), dcmPassive};
    auto stepRound = [&] {
        clock.restart();
        const auto up = LocalQueueStep::run({local.filePath("big.bin"), "step.bin", "", true}, side, {}, {});
        report("queue step upload", size, clock, up.result == LocalTransfer::Result::Done);
        ::sync();
        clock.restart();
        const auto down = LocalQueueStep::run({local.filePath("step-back.bin"), "step.bin", "", false}, side, {}, {});
        report("queue step download", size, clock, down.result == LocalTransfer::Result::Done && down.bytes == size);
        QFile::remove(remoteDisk + "/step.bin");
        QFile::remove(local.filePath("step-back.bin"));
        return up.result == LocalTransfer::Result::Done && down.result == LocalTransfer::Result::Done;
    };
    // Alternating rounds, and every download starts with the earlier writes on disk, so the
    // page cache's state favours neither.
    bool ok = true;
    for (int round = 0; round < 2; ++round)
        ok = (round % 2 ? stepRound() && engineRound() : engineRound() && stepRound()) && ok;
    return ok ? 0 : 1;
}
