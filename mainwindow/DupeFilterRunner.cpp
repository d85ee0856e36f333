/*
 * Filters duplicates between the two remote lists on a worker thread and removes the found rows on
 * the GUI thread. beginRun() copies the names, notes the state of both lists and starts the
 * worker; showProgress() moves the gauge; endRun() applies the result and restores the window. The
 * result is made of row positions, so it is used only if neither list changed its rows during the
 * run and nobody cancelled.
 */
#include "mainwindow/DupeFilterRunner.h"

#include "core/dupes/DupeThread.h"
#include "mainwindow/RemoteListModel.h"
#include "mainwindow/RemoteListView.h"
#include "mainwindow/StatusPanels.h"
#include "mainwindow/StatusWriter.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/ToolbarImages.h"
#include "platform/ExceptionGuard.h"

#include <QAction>
#include <QProgressBar>

namespace {

constexpr int kBusyImage = 6;
constexpr int kReadyImage = 5;

// Entry i is the name of row i, so positions found by the worker fit the model. The worker gets
// this copy and never reads the model.
QStringList names(const RemoteListModel& rows)
{
    QStringList out;
    out.reserve(rows.count());
    for (const ListingItem& item : rows.items())
        out << item.name;
    return out;
}

}

DupeFilterRunner::DupeFilterRunner(TForm1& form) : QObject(&form), form_(form)
{
    for (Side s : { Side::Left, Side::Right }) {
        RemoteListModel* rows = form_.pane(s).list->rows();
        // The address of a member: the connections have this object as context and end with it, so
        // the pointer stays valid while they can fire.
        quint64* generation = &generation_[sideIndex(s)];
        auto bump = [generation] { ++*generation; };
        // These signals all mean that row positions may have shifted.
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
        // Disconnected first, so that the worker's end cannot call endRun() on a half-destroyed
        // object. The wait must come before the delete, as a QThread may not be destroyed while it
        // runs.
        thread_->disconnect(this);
        thread_->cancel();
        thread_->wait();
        delete thread_.data();
    }
}

void DupeFilterRunner::start()
{
    if (running()) {
        // A flag, not a counter: three calls during one run lead to one further run.
        pending_ = true;
        return;
    }
    beginRun();
}

void DupeFilterRunner::cancel()
{
    pending_ = false;
    if (thread_) {
        // Kept beside the worker's own flag: the worker may be done already with its finished
        // signal still queued, and endRun() must then drop a result that does not say cancelled.
        cancelled_ = true;
        thread_->cancel();
    }
}

void DupeFilterRunner::setButtonsReady(bool ready)
{
    for (const char* name : { "ToolButton8", "ToolButton16" }) {
        QAction* button = form_.item(name);
        button->setEnabled(ready);
        toolbarimages::setImage(button, ready ? kReadyImage : kBusyImage);
    }
    for (const char* name : { "ToolButton21", "ToolButton22" })
        form_.item(name)->setEnabled(ready);
}

void DupeFilterRunner::beginRun()
{
    elapsed_.start();
    // Read once, so toggling the menu item during the run does not change how the gauge counts.
    exact_ = form_.item("ExactMatch1")->isChecked();
    StatusPanels* bar = form_.StatusBar3();
    bar->setPanelWidth(2, form_.width() / 2 - 5);
    bar->setPanelWidth(1, 0);
    QProgressBar* gauge = bar->gauge();
    gauge->setMinimum(0);
    gauge->setValue(0);
    gauge->show();
    setButtonsReady(false);
    bar->setPanelText(0, "Removing Dupes.");
    bar->setPanelText(1, "Removing Dupes.");

    RemoteListView* left = form_.pane(Side::Left).list;
    RemoteListView* right = form_.pane(Side::Right).list;
    // A disconnected side has no parent row: the gauge never goes below 0.
    gaugeMax_ = std::max(0, left->rows()->count() - 1) + std::max(0, right->rows()->count() - 1);
    // With 11 and 6 rows the total is 10 + 5 = 15. Two empty lists give 0, raised to 1 because a
    // QProgressBar with the range 0 to 0 shows a busy animation.
    gauge->setMaximum(std::max(1, gaugeMax_));
    for (RemoteListView* list : { left, right })
        list->setUpdatesEnabled(false);

    // Taken in the same GUI turn as the names below, so both describe the same rows.
    startGeneration_ = generation_;
    cancelled_ = false;
    auto* thread = new DupeThread(names(*left->rows()), names(*right->rows()), exact_);
    thread_ = thread;
    connect(thread, &DupeThread::progressed, this, platform::guardedSlot(this, [this](int examined, int pairs) {
        showProgress(examined, pairs);
    }));
    connect(thread, &QThread::finished, this, platform::guardedSlot(this, [this] { endRun(); }));
    thread->start(QThread::HighPriority);
}

void DupeFilterRunner::showProgress(int examined, int pairs)
{
    QProgressBar* gauge = form_.StatusBar3()->gauge();
    // Exact mode takes both rows of a pair off the total.
    const int maximum = std::max(1, exact_ ? gaugeMax_ - pairs : gaugeMax_);
    // With a total of 15 and 4 exact pairs the maximum is 11, and 13 examined rows show as 11. The
    // clamp matters because QProgressBar ignores a value outside its range.
    gauge->setMaximum(maximum);
    gauge->setValue(std::min(examined, maximum));
}

void DupeFilterRunner::endRun()
{
    DupeThread* thread = thread_.data();
    if (!thread)
        return;
    // Cleared at once, so a later cancel() no longer touches the finished worker.
    thread_ = nullptr;
    const dupefilter::Result result = thread->result();
    thread->deleteLater();
    const qint64 ms = elapsed_.elapsed();

    RemoteListView* left = form_.pane(Side::Left).list;
    RemoteListView* right = form_.pane(Side::Right).list;
    int removed = 0;
    lastRunApplied_ = false;
    if (!result.cancelled && !cancelled_) {
        // Compares both sides together: a change in one list also keeps the other as it is, since
        // the result pairs rows of both.
        if (generation_ == startGeneration_) {
            left->rows()->removeRowsAt(result.left);
            right->rows()->removeRowsAt(result.right);
            removed = result.pairs;
            lastRunApplied_ = true;
        } else {
            form_.AddStatus(" A list changed during the duplicate filter; nothing was removed.", StatusColor::Notice);
        }
    }

    form_.AddStatus(dupefilter::elapsedText(ms), StatusColor::Notice);
    for (RemoteListView* list : { left, right })
        list->setUpdatesEnabled(true);
    StatusPanels* bar = form_.StatusBar3();
    QProgressBar* gauge = bar->gauge();
    gauge->setValue(gauge->maximum());
    bar->setPanelWidth(0, form_.width() / 2 - 5);
    bar->setPanelWidth(1, form_.width() / 2 - 5);
    bar->setPanelWidth(2, 0);
    form_.AddStatus(QStringLiteral(" %1 dupes filtered.").arg(removed), StatusColor::Notice);
    setButtonsReady(true);
    gauge->hide();
    bar->setPanelText(0, "Idle.");
    bar->setPanelText(1, "Idle.");
    for (Side s : { Side::Left, Side::Right }) {
        form_.AutoSizeColumns(form_.pane(s).list);
        form_.ShowListSummary(form_.pane(s).list, form_.pane(s).summaryPanel);
    }

    emit finished();
    // A slot on finished() may have called start() already. The pending request then stays set and
    // is served when that run ends.
    if (pending_ && !running()) {
        pending_ = false;
        beginRun();
    }
}
