#include "mainwindow/TForm1.h"

#include "core/queue/QueueModel.h"
#include "core/queue/QueueRunner.h"
#include "core/queue/TransferTexts.h"
#include "engine/TFtpClient.h"
#include "mainwindow/StatusPanels.h"
#include "platform/ExceptionGuard.h"

#include <QDateTime>

// The progress of uploads and downloads: the packet events of both connections, the transfer
// timer's tick, and the side's Abort of a transfer in hand.

namespace {

qint64 nowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}
int panelOf(Side s)
{
    return s == Side::Left ? 0 : 1;
}

}

void TForm1::bindProgressEvents()
{
    for (Side s : bothSides) {
        TFtpClient& client = FtpClient(s);
        client.OnPacketSent = [this, s](TBlockSock* sender) {
            platform::guarded(this, [&] { PacketEvent(s, true, sender); });
        };
        client.OnPacketRecvd = [this, s](TBlockSock* sender) {
            platform::guarded(this, [&] { PacketEvent(s, false, sender); });
        };
        // The clock of a transfer starts with its data, not with a question asked before it.
        client.OnTransactionStart = [this, s](TBlockSock*) {
            if (progress_.runsOn(s))
                progress_.dataStarted(nowMs());
        };
    }
}

void TForm1::PacketEvent(Side s, bool upload, TBlockSock* sender)
{
    if (!progress_.runsOn(s) || !sender)
        return;
    progress_.setBytes(s, upload ? sender->BytesSent() : sender->BytesRecvd());
    if (const auto text = progress_.text(s, FtpClient(s).BytesTotal, nowMs(), upload))
        StatusBar3()->setPanelText(panelOf(s), *text);
}

void TForm1::startLocalProgress(Side s, bool uploading, qint64 expectedTotal)
{
    progress_.start(s, uploading, nowMs(), expectedTotal);
    TransferTimer()->start();
}

void TForm1::endLocalProgress(Side s)
{
    progress_.stop();
    TransferTimer()->stop();
    StatusBar3()->setPanelText(panelOf(s), QStringLiteral("Idle."));
    setWindowTitle(QStringLiteral("Tarnwick"));
    setTrayTip(QStringLiteral("Tarnwick"));
}

void TForm1::abortLocalTransfer(Side s)
{
    if (!progress_.runsOn(s))
        return;
    // The transfer that is ending ends its own progress; this only stops showing it.
    if (FtpClient(s).Connected())
        FtpClient(s).Abort();
    progress_.setBytes(s, 0);
    TransferTimer()->stop();
    StatusBar3()->setPanelText(panelOf(s), QString());
}

void TForm1::TransferTimerTimer()
{
    if (!progress_.running()) {
        queueRunner().fxpTimerTick();
        return;
    }
    const qint64 now = nowMs();
    for (Side s : bothSides)
        if (const auto text = progress_.text(s, FtpClient(s).BytesTotal, now))
            StatusBar3()->setPanelText(panelOf(s), *text);
    const QString title = queueTitle(queue().folderCount(), queue().fileCount(), progress_.elapsedSeconds(now), false);
    setWindowTitle(title);
    setTrayTip(QStringLiteral("Tarnwick - ") + title);
}
