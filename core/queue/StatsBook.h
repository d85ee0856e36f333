#pragma once

#include "core/queue/SiteStats.h"

#include <QElapsedTimer>
#include <QString>
#include <QTimer>

#include <functional>

// The program's one writer of "Stats.dat" counts. Writing the file costs a lock, a rename and
// syncs, far more than moving a small file between two servers, so the counts of a run are kept
// here and written at most about once a second, and at once when asked (end of a run, Stop, a
// lost connection, exit). Each write is one atomic replacement of the file; a failed write
// keeps the counts for the next one.
class StatsBook {
public:
    static constexpr int kWriteIntervalMs = 1000;

    // `path` gives the file at write time, so a changed data folder is followed.
    explicit StatsBook(std::function<QString()> path);
    ~StatsBook();  // writes what is still counted

    // Counts one event; written now when the last write is a second or more ago, else when
    // that second is over.
    void count(const QString& siteName, int kind, qint64 bytes, const QDateTime& now = QDateTime::currentDateTime());
    // Writes what is counted, if anything; false when the file could not be written.
    bool write();
    bool hasPending() const { return !pending_.isEmpty(); }
    void setWriteInterval(int ms) { intervalMs_ = ms; }  // tests: a long one makes the waiting certain

private:
    std::function<QString()> path_;
    SiteStats::Counts pending_;
    int intervalMs_ = kWriteIntervalMs;
    QElapsedTimer sinceWrite_;
    QTimer due_;
};
