/*
 * Keeps the byte counts and start time of the transfer in hand and turns them into status text
 * through progressText.
 */
#include "core/queue/TransferProgress.h"

#include "core/queue/TransferTexts.h"

void TransferProgress::start(Side side, bool uploading, qint64 nowMs, qint64 expectedTotal)
{
    running_ = true;
    expectedTotal_ = expectedTotal;
    side_ = side;
    startMs_ = nowMs;
    bytes_[sideIndex(side)] = 0;
    uploading_[sideIndex(side)] = uploading;
}

void TransferProgress::stop()
{
    running_ = false;
    bytes_ = {};
}

std::optional<QString> TransferProgress::text(Side side, qint64 total, qint64 nowMs, bool uploadEvent) const
{
    ProgressSample sample;
    sample.bytes = bytes(side);
    // A total above 0 from the caller wins. The expected one stands in only for the running side,
    // so the idle side keeps its 0 and gets no text.
    sample.total = total > 0 || !runsOn(side) ? total : expectedTotal_;
    sample.elapsedMs = nowMs - startMs_;
    sample.uploading = uploading(side);
    sample.leftUpload = uploadEvent && side == Side::Left;
    return progressText(sample);
}
