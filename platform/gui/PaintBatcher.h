#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

class QWidget;

namespace platform {

// Holds back the repaints of one window while `active()` says so, to at most one every
// intervalMs. Every wait of a blocking-style call processes events, so without this each
// console line, status text and queue change of a busy run is painted (and on X11 flushed to
// the server) on its own, which costs more than the network work it reports.
//
// Qt sends a window one update request for all its dirty widgets and sends no further one until
// that request was handled; a request that comes too soon is held here and handed on when the
// interval is over, so the changes in between are painted together and none is lost.
class PaintBatcher : public QObject {
public:
    static constexpr int kDefaultIntervalMs = 40;

    PaintBatcher(QWidget* window, std::function<bool()> active, int intervalMs = kDefaultIntervalMs);

    // Hands on a held request at once (the end of a run).
    void release();
    bool holding() const { return held_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> window_;
    std::function<bool()> active_;
    int intervalMs_;
    QElapsedTimer sincePaint_;
    QTimer due_;
    bool held_ = false;
    bool passing_ = false;
};

}
