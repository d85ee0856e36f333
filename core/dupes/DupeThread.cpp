/*
 * Compares two name lists on a worker thread, giving the filter hooks for cancellation and
 * progress.
 */
#include "core/dupes/DupeThread.h"

DupeThread::DupeThread(QStringList left, QStringList right, bool exact, QObject* parent)
    : QThread(parent), left_(std::move(left)), right_(std::move(right)), exact_(exact)
{}

void DupeThread::FilterDupes()
{
    int examined = 0;
    dupefilter::Hooks hooks;
    // cancel() may be called from another thread while the filter runs, hence the atomic load.
    hooks.cancelled = [this] { return cancelled_.load(); };
    hooks.examined = [&](int row, int pairs) {
        ++examined;
        if (row % 3 == 1)
            emit progressed(examined, pairs);
    };
    result_ = exact_ ? dupefilter::exactMatch(left_, right_, hooks) : dupefilter::partialMatch(left_, right_, hooks);
}
