#pragma once

#include <QObject>

class QTimer;
class RaceModeHost;

// The race mode: after every run of the duplicate filter, what is left in both lists is
// queued site-to-site toward the other side, the queue is run, and the filter runs again.
// Each step is taken from a single-shot timer, never inside the filter's end or the queue
// run, and when a round found nothing to move the next run waits a pause, so the loop
// never spins. It ends when "&Race" is switched off or the queue run was stopped.
class RaceMode : public QObject {
    Q_OBJECT
public:
    RaceMode(RaceModeHost& host, QObject* parent);

    static constexpr int kDefaultPauseMs = 5000;

    // A filter run has ended while "&Race" is checked; applied: it removed its pairs.
    void filterRunEnded(bool applied);
    // "&Race" was switched off: nothing further is started.
    void stop();

    void setPauseMs(int ms) { pauseMs_ = ms; }
    int pauseMs() const { return pauseMs_; }
    bool waiting() const;  // a step is due on the timer

signals:
    // A round queued and ran what was left; queued: entries the queue held to run.
    void roundDone(int queued);

private:
    enum class Step { Round, Filter };
    bool on() const;
    bool bothSidesReady() const;
    void schedule(Step step, int ms);
    void takeStep();
    void round();
    void switchOff(const QString& why);

    RaceModeHost& host_;
    QTimer* timer_;
    Step next_ = Step::Round;
    bool lastRunApplied_ = false;
    int pauseMs_ = kDefaultPauseMs;
};
