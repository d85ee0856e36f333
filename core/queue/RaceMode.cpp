#include "core/queue/RaceMode.h"

#include "core/SideState.h"
#include "core/StatusColor.h"
#include "core/queue/RaceModeHost.h"
#include "platform/ExceptionGuard.h"

#include <QTimer>

RaceMode::RaceMode(RaceModeHost& host, QObject* parent) : QObject(parent), host_(host), timer_(new QTimer(this))
{
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, platform::guardedSlot(this, [this] { takeStep(); }));
}

bool RaceMode::on() const
{
    return host_.raceChecked();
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
        host_.runDupeFilter();
    else
        round();
}

bool RaceMode::bothSidesReady() const
{
    for (Side s : bothSides) {
        const SideState& state = host_.sideState(s);
        if (!host_.connected(s) || state.SideBusy || state.CurrentDir.isEmpty())
            return false;
    }
    return true;
}

void RaceMode::switchOff(const QString& why)
{
    host_.uncheckRace();
    stop();
    host_.console(why, StatusColor::Notice);
}

void RaceMode::round()
{
    // A run that works now (the two-day filter's second one) brings its own round when it ends.
    if (host_.dupeFilterRunning())
        return;
    // Only lists just filtered are queued: after a run that removed nothing because a list
    // changed under it, or while a side is away or busy, the filter runs again after a pause.
    if (!lastRunApplied_ || !bothSidesReady() || host_.queueRunning()) {
        schedule(Step::Filter, pauseMs_);
        return;
    }
    const int leftRows = host_.listedCount(Side::Left);
    const int rightRows = host_.listedCount(Side::Right);
    const Side first = leftRows < rightRows ? Side::Left : Side::Right;
    for (Side s : {first, other(first)})
        host_.queueAllSiteToSite(s);
    const int queued = host_.queueSize();
    qint64 moved = 0;
    if (queued > 0) {
        // Runs the whole queue; the transfers keep the window working meanwhile.
        host_.runQueue();
        moved = host_.filesMovedInLastRun();
    }
    emit roundDone(queued);
    if (!on())
        return;
    if (queued > 0 && host_.stopRequested()) {
        switchOff(QStringLiteral(" Race stopped."));
        return;
    }
    // Straight on while files move; when nothing moved, the next look waits the pause.
    schedule(Step::Filter, moved > 0 ? 0 : pauseMs_);
}
