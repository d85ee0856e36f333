#pragma once

#include "core/dupes/DupeThread.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <array>

class DupeFilterHost;

// Runs the duplicate filter on the two remote lists, one run at a time. The GUI thread takes
// the name snapshot and prepares the window, the worker compares, and the GUI thread removes
// the rows, but only when neither list changed in between (a refresh, a folder change or a
// disconnect during the run leaves both lists as they are).
class DupeFilterRunner : public QObject {
    Q_OBJECT
public:
    DupeFilterRunner(DupeFilterHost& host, QObject* parent);
    ~DupeFilterRunner() override;

    // Starts a run; while one works, the start is kept and made once it has ended.
    void start();
    bool running() const { return thread_ != nullptr; }
    // The running run ends at once and removes nothing.
    void cancel();
    // Whether the last run that ended removed its pairs (not cancelled, no list changed).
    bool lastRunApplied() const { return lastRunApplied_; }

signals:
    // A run has ended and the window shows its result.
    void finished();

private:
    void beginRun();
    void showProgress(int examined, int pairs);
    void endRun();

    DupeFilterHost& host_;
    QPointer<DupeThread> thread_;
    bool pending_ = false;
    bool cancelled_ = false;  // the running run removes nothing
    bool lastRunApplied_ = false;
    bool exact_ = true;
    int gaugeMax_ = 0;
    QElapsedTimer elapsed_;
    std::array<quint64, 2> generation_{};  // raised by every change of a list's rows
    std::array<quint64, 2> startGeneration_{};
};
