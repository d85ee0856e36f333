#pragma once

#include "core/Side.h"

#include <QString>
#include <array>
#include <optional>

// The progress of the upload or download in hand: whether one runs and on which side, the
// bytes each side moved and when the data began to move. The window's packet events and
// transfer timer feed it and show its texts; site-to-site files have a display of their own.
class TransferProgress {
public:
    // LocalTransferRunning on for the side's transfer; the clock starts again when the data
    // connection begins to move (dataStarted). expectedTotal (the listed size, 0 when unknown)
    // stands in for a total that the server does not announce.
    void start(Side side, bool uploading, qint64 nowMs, qint64 expectedTotal = 0);
    void dataStarted(qint64 nowMs) { startMs_ = nowMs; }
    void stop();

    bool running() const { return running_; }
    bool runsOn(Side side) const { return running_ && side_ == side; }
    bool uploading(Side side) const { return uploading_[sideIndex(side)]; }
    qint64 bytes(Side side) const { return bytes_[sideIndex(side)]; }
    void setBytes(Side side, qint64 bytes) { bytes_[sideIndex(side)] = bytes; }
    qint64 elapsedSeconds(qint64 nowMs) const { return (nowMs - startMs_) / 1000; }

    // The side's status text, or nothing when it moved no byte yet or the total is unknown.
    // total: the engine's; 0 takes the expected total.
    // uploadEvent: the text is for the connection's upload event (the left one spaces it wider).
    std::optional<QString> text(Side side, qint64 total, qint64 nowMs, bool uploadEvent = false) const;

private:
    bool running_ = false;
    Side side_ = Side::Left;
    qint64 startMs_ = 0;
    qint64 expectedTotal_ = 0;
    std::array<qint64, 2> bytes_{};
    std::array<bool, 2> uploading_{};
};
