#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <type_traits>
#include <utility>

namespace platform {

// The application-wide exception handler: the object that reported the exception and its
// message. It runs on the GUI thread.
using ExceptionHandler = std::function<void(QObject* sender, const QString& message)>;

// Installs the handler (an empty one restores the default, which writes to stderr).
void setExceptionHandler(ExceptionHandler handler);

// Hands a message to the handler. Never throws: a handler that throws, or a report made while
// the handler is still running, goes to stderr instead. From another thread the report is
// posted to the GUI thread.
void reportException(QObject* sender, const QString& message) noexcept;

// Call inside a catch block: reports the exception being handled ("Unknown exception" when it
// is not a std::exception).
void reportCurrentException(QObject* sender) noexcept;

// Runs f; any exception escaping it reaches the handler, never the caller (nor Qt).
template <class F>
void guarded(QObject* sender, F&& f) noexcept
{
    try {
        std::forward<F>(f)();
    } catch (...) {
        reportCurrentException(sender);
    }
}

// A callable that runs f guarded, accepting as many leading signal arguments as f takes, so
// Qt's connect, QTimer::singleShot and QMetaObject::invokeMethod can take it directly.
template <class F>
class GuardedCall {
public:
    GuardedCall(QObject* sender, F f) : sender_(sender), f_(std::move(f)) {}

    template <class... Args>
    requires std::is_invocable_v<F&, Args&&...>
    void operator()(Args&&... args) const
    {
        guarded(sender_, [&] { f_(std::forward<Args>(args)...); });
    }

private:
    QObject* sender_;
    mutable F f_;
};

template <class F>
GuardedCall<std::decay_t<F>> guardedSlot(QObject* sender, F&& f)
{
    return GuardedCall<std::decay_t<F>>(sender, std::forward<F>(f));
}

// connect() with the slot guarded; an exception is reported with the signal's sender, as the
// object whose event raised it.
template <class Sender, class Signal, class F>
requires(!std::is_member_function_pointer_v<std::decay_t<F>>) QMetaObject::Connection connectGuarded(
    Sender* sender, Signal signal, const QObject* context, F&& f, Qt::ConnectionType type = Qt::AutoConnection)
{
    return QObject::connect(sender, signal, context, guardedSlot(sender, std::forward<F>(f)), type);
}

template <class Sender, class Signal, class F>
requires(!std::is_member_function_pointer_v<std::decay_t<F>>) QMetaObject::Connection
    connectGuarded(Sender* sender, Signal signal, F&& f)
{
    return connectGuarded(sender, signal, sender, std::forward<F>(f));
}

// connect() to a member function of receiver, guarded.
template <class Sender, class Signal, class Receiver, class R, class... A>
QMetaObject::Connection connectGuarded(Sender* sender, Signal signal, Receiver* receiver, R (Receiver::*slot)(A...),
                                       Qt::ConnectionType type = Qt::AutoConnection)
{
    return QObject::connect(sender, signal, receiver,
                            guardedSlot(sender, [receiver, slot](A... args) { (receiver->*slot)(args...); }), type);
}

}
