#include "mainwindow/RaceMode.h"

#include "engine/TFtpClient.h"
#include "mainwindow/DupeFilterRunner.h"
#include "core/queue/QueueModel.h"
#include "core/queue/QueueRunner.h"
#include "mainwindow/RemoteListModel.h"
#include "mainwindow/RemoteListView.h"
#include "mainwindow/StatusWriter.h"
#include "mainwindow/TForm1.h"
#include "platform/ExceptionGuard.h"

#include <QAction>
#include <QTimer>

RaceMode::RaceMode(TForm1& form) : QObject(&form), form_(form), timer_(new QTimer(this))
{
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, platform::guardedSlot(this, [this] { takeStep(); }));
}

bool RaceMode::on() const
{
    return form_.item("Race1")->isChecked();
}

bool RaceMode::waiting() const
{
    return timer_->isActive();
}

void RaceMode::filterRunEnded(bool applied)
{
    if (!on())
        return;
    lastRunApplied_ = applied;
    schedule(Step::Round, 0);
}

void RaceMode::stop()
{
    timer_->stop();
}

void RaceMode::schedule(Step step, int ms)
{
    next_ = step;
    timer_->start(ms);
}

void RaceMode::takeStep()
{
    if (!on())
        return;
    if (next_ == Step::Filter)
        form_.RemoveDupes1Click();
    else
        round();
}

bool RaceMode::bothSidesReady() const
{
    for (Side s : bothSides) {
        const SideState& state = form_.side(s);
        if (!form_.FtpClient(s).Connected() || state.SideBusy || state.CurrentDir.isEmpty())
            return false;
    }
    return true;
}

void RaceMode::switchOff(const QString& why)
{
    form_.item("Race1")->setChecked(false);
    stop();
    form_.AddStatus(why, StatusColor::Notice);
}

void RaceMode::round()
{
    // A run that works now (the two-day filter's second one) brings its own round when it ends.
    if (form_.dupeFilter().running())
        return;
    // Only lists just filtered are queued: after a run that removed nothing because a list
    // changed under it, or while a side is away or busy, the filter runs again after a pause.
    if (!lastRunApplied_ || !bothSidesReady() || form_.queueRunner().isRunning()) {
        schedule(Step::Filter, pauseMs_);
        return;
    }
    const int leftRows = form_.pane(Side::Left).list->rows()->count();
    const int rightRows = form_.pane(Side::Right).list->rows()->count();
    const Side first = leftRows < rightRows ? Side::Left : Side::Right;
    for (Side s : { first, other(first) })
        form_.QueueItems(s, true, false, false, QueueMode::SiteToSite);
    const int queued = form_.queue().size();
    qint64 moved = 0;
    if (queued > 0) {
        // Runs the whole queue; the transfers keep the window working meanwhile.
        form_.Transfer1Click();
        moved = form_.queueRunner().totals().files;
    }
    emit roundDone(queued);
    if (!on())
        return;
    if (queued > 0 && form_.StopRequested) {
        switchOff(QStringLiteral(" Race stopped."));
        return;
    }
    // Straight on while files move; when nothing moved, the next look waits the pause.
    schedule(Step::Filter, moved > 0 ? 0 : pauseMs_);
}
