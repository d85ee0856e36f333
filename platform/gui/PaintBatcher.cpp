#include "platform/gui/PaintBatcher.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace platform {

PaintBatcher::PaintBatcher(QWidget* window, std::function<bool()> active, int intervalMs)
    : QObject(window), window_(window), active_(std::move(active)), intervalMs_(intervalMs)
{
    due_.setSingleShot(true);
    due_.setTimerType(Qt::PreciseTimer);
    connect(&due_, &QTimer::timeout, this, &PaintBatcher::release);
    window->installEventFilter(this);
}

void PaintBatcher::release()
{
    due_.stop();
    if (!held_ || !window_)
        return;
    held_ = false;
    // The same event Qt would have sent; the window paints everything that is dirty by now.
    passing_ = true;
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(window_, &request);
    passing_ = false;
    sincePaint_.start();
}

bool PaintBatcher::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != window_ || event->type() != QEvent::UpdateRequest || passing_)
        return false;
    if (held_)
        return true;  // already held: the held one paints this too
    if (active_ && active_() && sincePaint_.isValid() && sincePaint_.elapsed() < intervalMs_) {
        held_ = true;
        due_.start(int(intervalMs_ - sincePaint_.elapsed()));
        return true;
    }
    sincePaint_.start();
    return false;
}

}
