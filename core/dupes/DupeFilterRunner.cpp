/*
 * Runs one comparison of the two lists' names at a time on a worker thread and applies the result
 * on the thread that owns the runner. A run goes from beginRun, which copies the names, through
 * progress signals to endRun, which removes rows and reports. Change counters per side decide
 * whether the row indices found still fit the lists.
 */
#include "core/dupes/DupeFilterRunner.h"

#include "core/StatusColor.h"
#include "core/dupes/DupeFilterHost.h"
#include "core/dupes/DupeThread.h"
#include "platform/ExceptionGuard.h"

#include <QAbstractItemModel>

namespace {

QStringList names(const std::vector<ListingItem>& rows)
{
    QStringList out;
    out.reserve(qsizetype(rows.size()));
    for (const ListingItem& item : rows)
        out << item.name;
    return out;
}

}

DupeFilterRunner::DupeFilterRunner(DupeFilterHost& host, QObject* parent) : QObject(parent), host_(host)
{
    for (Side s : {Side::Left, Side::Right}) {
        QAbstractItemModel* rows = &host_.listedModel(s);
        quint64* generation = &generation_[sideIndex(s)];
        // Only inequality with the count taken at the start matters, so one change that raises it
        // several times does no harm.
        auto bump = [generation] { ++*generation; };
        connect(rows, &QAbstractItemModel::modelReset, this, bump);
        connect(rows, &QAbstractItemModel::rowsInserted, this, bump);
        connect(rows, &QAbstractItemModel::rowsRemoved, this, bump);
        connect(rows, &QAbstractItemModel::rowsMoved, this, bump);
        connect(rows, &QAbstractItemModel::layoutChanged, this, bump);
    }
}

DupeFilterRunner::~DupeFilterRunner()
{
    // The worker never waits for the GUI thread, so this wait ends as soon as it sees the flag.
    if (thread_) {
        // Disconnecting first keeps a late progress or finished signal from reaching the runner
        // while it is being destroyed.
        thread_->disconnect(this);
        thread_->cancel();
        thread_->wait();
        delete thread_.data();
    }
}

void DupeFilterRunner::start()
{
    if (running()) {
        // A flag, not a count: several starts during one run lead to a single further run.
        pending_ = true;
        return;
    }
    beginRun();
}

void DupeFilterRunner::cancel()
{
    pending_ = false;
    if (thread_) {
        // Needed besides the thread's own flag: the worker may already be done with a full result
        // while its finished signal still waits for delivery.
        cancelled_ = true;
        thread_->cancel();
    }
}

void DupeFilterRunner::beginRun()
{
    elapsed_.start();
    exact_ = host_.exactMatch();
    const std::vector<ListingItem>& left = host_.listedItems(Side::Left);
    const std::vector<ListingItem>& right = host_.listedItems(Side::Right);
    // A disconnected side has no parent row: the gauge never goes below 0.
    gaugeMax_ = std::max(0, int(left.size()) - 1) + std::max(0, int(right.size()) - 1);
    host_.showFilterStarted(std::max(1, gaugeMax_));

    startGeneration_ = generation_;
    cancelled_ = false;
    auto* thread = new DupeThread(names(left), names(right), exact_);
    thread_ = thread;
    connect(thread, &DupeThread::progressed, this,
            platform::guardedSlot(this, [this](int examined, int pairs) { showProgress(examined, pairs); }));
    connect(thread, &QThread::finished, this, platform::guardedSlot(this, [this] { endRun(); }));
    thread->start(QThread::HighPriority);
}

void DupeFilterRunner::showProgress(int examined, int pairs)
{
    // Exact mode takes both rows of a pair off the total.
    const int maximum = std::max(1, exact_ ? gaugeMax_ - pairs : gaugeMax_);
    // With 10 and 8 rows gaugeMax_ is 9 + 7 = 16; after 3 pairs the maximum is 13 in exact mode
    // and stays 16 in partial mode.
    host_.showFilterProgress(std::min(examined, maximum), maximum);
}

void DupeFilterRunner::endRun()
{
    DupeThread* thread = thread_.data();
    if (!thread)
        return;
    // From here running() is false, so a slot on finished() can start a new run directly.
    thread_ = nullptr;
    const dupefilter::Result result = thread->result();
    thread->deleteLater();
    const qint64 ms = elapsed_.elapsed();

    int removed = 0;
    lastRunApplied_ = false;
    if (!result.cancelled && !cancelled_) {
        // Compared once, before both removals, because removing the left rows can itself raise a
        // counter.
        if (generation_ == startGeneration_) {
            host_.removeListedRows(Side::Left, result.left);
            host_.removeListedRows(Side::Right, result.right);
            removed = result.pairs;
            lastRunApplied_ = true;
        } else {
            host_.console(" A list changed during the duplicate filter; nothing was removed.", StatusColor::Notice);
        }
    }

    host_.console(dupefilter::elapsedText(ms), StatusColor::Notice);
    host_.showFilterEnding();
    host_.console(QStringLiteral(" %1 dupes filtered.").arg(removed), StatusColor::Notice);
    host_.showFilterEnded();

    emit finished();
    // If a slot on finished() has already begun a run, the pending start waits for that one to
    // end.
    if (pending_ && !running()) {
        pending_ = false;
        beginRun();
    }
}
