/*
 * Collects exception reports from the whole program and delivers them to one installed handler,
 * with stderr as the fallback. A caught exception becomes text in reportCurrentException, goes on
 * to reportException, and ends in runHandler, either directly or through the GUI thread's event
 * queue. The mutex guards the handler object, while the running flag stops reports from nesting.
 */
#include "platform/ExceptionGuard.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>

#include <cstdio>
#include <exception>
#include <mutex>

namespace platform {

namespace {

std::mutex handlerMutex;
ExceptionHandler installedHandler;
bool handlerRunning = false;  // GUI thread only

void toStderr(QObject* sender, const QString& message) noexcept
{
    try {
        const QByteArray cls = sender ? QByteArray(sender->metaObject()->className()) : QByteArray("(none)");
        std::fprintf(stderr, "Unhandled exception in %s: %s\n", cls.constData(), message.toLocal8Bit().constData());
    } catch (...) {
        std::fputs("Unhandled exception\n", stderr);
    }
}

// Without an application object there is no event loop to post to, so the calling thread counts as
// the GUI thread and the report is handled in place.
bool onGuiThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

void runHandler(QObject* sender, const QString& message) noexcept
{
    if (handlerRunning) {
        toStderr(sender, message);
        return;
    }
    // Copied under the lock but called after its release: a handler that calls setExceptionHandler
    // would otherwise deadlock on this non-recursive mutex.
    ExceptionHandler handler;
    {
        std::lock_guard lock(handlerMutex);
        handler = installedHandler;
    }
    if (!handler) {
        toStderr(sender, message);
        return;
    }
    // A handler that spins a nested event loop, such as a modal dialog, can be re-entered by a
    // queued report; the flag catches that.
    handlerRunning = true;
    try {
        handler(sender, message);
    } catch (...) {
        toStderr(sender, message);
    }
    handlerRunning = false;
}

}

void setExceptionHandler(ExceptionHandler handler)
{
    std::lock_guard lock(handlerMutex);
    installedHandler = std::move(handler);
}

void reportException(QObject* sender, const QString& message) noexcept
{
    if (onGuiThread()) {
        runHandler(sender, message);
        return;
    }
    try {
        // The sender may be destroyed before the queued call runs; the handler then gets a null
        // sender, not a dangling pointer.
        QPointer<QObject> guardedSender(sender);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [guardedSender, message] { runHandler(guardedSender.data(), message); },
            Qt::QueuedConnection);
    } catch (...) {
        toStderr(nullptr, message);
    }
}

void reportCurrentException(QObject* sender) noexcept
{
    QString message;
    try {
        // Rethrowing recovers the exception's type. With no exception being handled, this
        // statement ends the program through std::terminate.
        throw;
    } catch (const std::exception& e) {
        try {
            message = QString::fromUtf8(e.what());
        } catch (...) {
        }
    } catch (...) {
        message = QStringLiteral("Unknown exception");
    }
    reportException(sender, message);
}

}
