#include "platform/Wait.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

namespace platform {

static void assertGuiThread()
{
    Q_ASSERT(QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread());
}

void pumpWait(int maxMs)
{
    assertGuiThread();
    if (maxMs <= 0) {
        processMessages();
        return;
    }
    // The timer only bounds the sleep: WaitForMoreEvents returns as soon as anything happens.
    // One timer per call, so a nested wait never disturbs the bound of the wait around it.
    QTimer bound;
    bound.setSingleShot(true);
    bound.setTimerType(Qt::PreciseTimer);
    bound.start(maxMs);
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void processMessages()
{
    assertGuiThread();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

}
