/*
 * Checks that exceptions thrown in callbacks, slots, events and worker threads arrive as a sender
 * and a message at one application-wide handler instead of unwinding through Qt. Most tests hold a
 * recorder that installs such a handler for its lifetime, throw on purpose and then read the
 * recorded list. The handler is shared by the whole program, so each test has to leave it cleared.
 * Reports made on the GUI thread arrive at once, while timers and worker threads need the event
 * loop to run first.
 */
#include "platform/gui/Application.h"

#include "tests/support/QtPrinters.h"

#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <stdexcept>

using namespace platform;

namespace {

struct Report {
    QObject* sender;
    QString message;
};

// Records what reaches the application-wide handler for the length of a test.
class Reports {
public:
    Reports()
    {
        setExceptionHandler([this](QObject* sender, const QString& message) { list.append({sender, message}); });
    }
    // The installed handler captures this object, so it has to be removed before the list is
    // destroyed.
    ~Reports() { setExceptionHandler({}); }
    QList<Report> list;
};

class Thrower : public QObject {
    Q_OBJECT
public:
    void fail() { throw std::runtime_error("member failed"); }
signals:
    void valueChanged(int value, const QString& text);

protected:
    bool event(QEvent* e) override
    {
        // Other event types go to the base class, so normal QObject delivery keeps working.
        if (e->type() == QEvent::User)
            throw std::runtime_error("event failed");
        return QObject::event(e);
    }
};

TEST(ExceptionGuard, GuardedRunsAndReportsWithSender)
{
    Reports reports;
    QObject sender;
    bool ran = false;
    guarded(&sender, [&] { ran = true; });
    guarded(&sender, [] { throw std::runtime_error("Not Connected"); });
    // An int carries no what() text, so the fixed message "Unknown exception" is expected for it.
    guarded(nullptr, [] { throw 42; });
    EXPECT_TRUE(ran);
    ASSERT_EQ(reports.list.size(), 2);
    EXPECT_EQ(reports.list[0].sender, &sender);
    EXPECT_EQ(reports.list[0].message, "Not Connected");
    EXPECT_EQ(reports.list[1].message, "Unknown exception");
}

TEST(ExceptionGuard, GuardedSlotsReportAndTheSignalGoesOn)
{
    Reports reports;
    QPushButton button;
    int later = 0;
    // Qt calls slots in the order they were connected: this one throws first, and the counter
    // below only moves if the exception was contained.
    connectGuarded(&button, &QPushButton::clicked, &button, [] { throw std::runtime_error("click failed"); });
    connectGuarded(&button, &QPushButton::clicked, [&] { ++later; });
    button.click();
    EXPECT_EQ(later, 1);  // the exception did not cut the emission short
    ASSERT_EQ(reports.list.size(), 1);
    EXPECT_EQ(reports.list[0].sender, &button);
    EXPECT_EQ(reports.list[0].message, "click failed");

    Thrower thrower;
    int seen = -1;
    connectGuarded(&thrower, &Thrower::valueChanged, [&](int v) { seen = v; });  // takes fewer arguments
    // A member function can be the slot too, and here it drops both signal arguments.
    connectGuarded(&thrower, &Thrower::valueChanged, &thrower, &Thrower::fail);
    emit thrower.valueChanged(7, "x");
    EXPECT_EQ(seen, 7);
    ASSERT_EQ(reports.list.size(), 2);
    EXPECT_EQ(reports.list[1].sender, &thrower);
    EXPECT_EQ(reports.list[1].message, "member failed");
}

TEST(ExceptionGuard, GuardedTimerCallback)
{
    Reports reports;
    QObject context;
    // The callable is wrapped here but runs only once qWait turns the event loop.
    QTimer::singleShot(0, &context, guardedSlot(&context, [] { throw std::runtime_error("timer failed"); }));
    QTest::qWait(20);
    ASSERT_EQ(reports.list.size(), 1);
    EXPECT_EQ(reports.list[0].message, "timer failed");
}

TEST(ExceptionGuard, EventsThatThrowReachTheHandlerThroughNotify)
{
    Reports reports;
    Thrower thrower;
    QEvent sent(QEvent::User);
    // An event whose handler threw counts as not handled, hence false.
    EXPECT_FALSE(QCoreApplication::sendEvent(&thrower, &sent));
    // A posted event is deleted by Qt after delivery, so it must come from the heap, unlike the
    // one sent above.
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
    QCoreApplication::processEvents();

    // A plain connection: the exception unwinds out of the timer event into the backstop.
    QTimer timer;
    // A repeating zero timer would fire many times during the wait and spoil the count of three
    // reports.
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [] { throw std::logic_error("unguarded timer"); });
    timer.start(0);
    QTest::qWait(20);

    ASSERT_EQ(reports.list.size(), 3);
    EXPECT_EQ(reports.list[0].sender, &thrower);
    EXPECT_EQ(reports.list[0].message, "event failed");
    EXPECT_EQ(reports.list[1].message, "event failed");
    // The timer event is delivered to the timer object itself, which makes it the reported sender.
    EXPECT_EQ(reports.list[2].sender, &timer);
    EXPECT_EQ(reports.list[2].message, "unguarded timer");
}

// The handler both reports again and throws. Neither may get out: re-entry would recurse without
// end, and calls would not stay at 1.
TEST(ExceptionGuard, HandlerNeverThrowsNorRecurses)
{
    int calls = 0;
    setExceptionHandler([&](QObject*, const QString&) {
        ++calls;
        reportException(nullptr, "while handling");  // goes to stderr, not back in here
        throw std::runtime_error("handler failed");
    });
    guarded(nullptr, [] { throw std::runtime_error("first"); });
    EXPECT_EQ(calls, 1);
    guarded(nullptr, [] { throw std::runtime_error("second"); });  // the guard was released
    EXPECT_EQ(calls, 2);
    setExceptionHandler({});
    // With no handler installed, the exception must still stay inside guarded.
    guarded(nullptr, [] { throw std::runtime_error("no handler"); });
}

TEST(ExceptionGuard, ReportsFromWorkerThreadsArriveOnTheGuiThread)
{
    Reports reports;
    QThread* guiThread = QThread::currentThread();
    QThread* seenOn = nullptr;
    // Replaces the recorder's own handler to note the thread as well; the recorder's destructor
    // still clears it.
    setExceptionHandler([&](QObject*, const QString& message) {
        seenOn = QThread::currentThread();
        reports.list.append({nullptr, message});
    });
    std::unique_ptr<QThread> worker(
        QThread::create([] { guarded(nullptr, [] { throw std::runtime_error("worker"); }); }));
    worker->start();
    worker->wait();
    // wait() blocks the GUI thread, so the worker's report can only be delivered once the event
    // loop runs here.
    QTest::qWait(10);
    ASSERT_EQ(reports.list.size(), 1);
    EXPECT_EQ(reports.list[0].message, "worker");
    EXPECT_EQ(seenOn, guiThread);
}

}

#include "application_test.moc"
