#pragma once

#include "core/dupes/DupeFilter.h"

#include <QThread>
#include <atomic>

// The worker of one duplicate-filter run. It compares name snapshots taken on the GUI thread
// and never touches a widget: progress goes out as a queued signal, and the rows to remove
// are read from result() on the GUI thread after the thread has finished.
class DupeThread : public QThread {
    Q_OBJECT
public:
    DupeThread(QStringList left, QStringList right, bool exact, QObject* parent = nullptr);

    void cancel() { cancelled_ = true; }
    const dupefilter::Result& result() const { return result_; }  // after finished()

signals:
    // Every third row: rows examined so far, and the pairs found so far.
    void progressed(int examined, int pairs);

protected:
    void run() override { FilterDupes(); }

private:
    void FilterDupes();

    QStringList left_, right_;
    bool exact_;
    std::atomic<bool> cancelled_{false};
    dupefilter::Result result_;
};
