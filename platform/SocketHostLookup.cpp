/*
 * Runs each lookup on a detached thread and queues the answer to the object's own thread, where
 * finish() hands it to the callback. Two guards cover late answers: Shared outlives the object and
 * tells the worker whether it still exists, and the lookup number tells finish() whether anybody
 * still wants the result.
 */
#include "platform/SocketHostLookup.h"

#include <QMetaObject>
#include <arpa/inet.h>
#include <mutex>
#include <netdb.h>
#include <thread>

namespace platform {

namespace {
std::mutex g_resolverMutex;
SocketHostLookup::Resolver g_resolver;
}

// Held jointly by the object and its workers. The mutex covers owner, so the destructor waits
// while a worker is posting, and later workers find null.
struct SocketHostLookup::Shared {
    std::mutex mutex;
    SocketHostLookup* owner = nullptr;
};

void SocketHostLookup::setResolver(Resolver resolver)
{
    std::lock_guard lock(g_resolverMutex);
    g_resolver = std::move(resolver);
}

std::vector<quint32> SocketHostLookup::systemResolve(const QByteArray& name)
{
    addrinfo hints{};
    hints.ai_family = AF_INET;
    // Without a socket type, getaddrinfo() may list the same address once for each type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* result = nullptr;
    std::vector<quint32> addresses;
    if (::getaddrinfo(name.constData(), nullptr, &hints, &result) != 0)
        return addresses;
    for (addrinfo* ai = result; ai; ai = ai->ai_next) {
        if (ai->ai_family == AF_INET)
            addresses.push_back(ntohl(reinterpret_cast<sockaddr_in*>(ai->ai_addr)->sin_addr.s_addr));
    }
    ::freeaddrinfo(result);
    return addresses;
}

SocketHostLookup::SocketHostLookup(QObject* parent) : QObject(parent), shared_(std::make_shared<Shared>())
{
    shared_->owner = this;
}

SocketHostLookup::~SocketHostLookup()
{
    std::lock_guard lock(shared_->mutex);
    shared_->owner = nullptr;
}

void SocketHostLookup::start(const QByteArray& name, Done done)
{
    quint64 id = ++current_;
    busy_ = true;
    done_ = std::move(done);
    if (name.isEmpty() || name.size() > kMaxNameLength || name.contains('\0')) {
        // Refusals are queued too, so the callback does not run inside start().
        QMetaObject::invokeMethod(
            this, [this, id] { finish(id, {}); }, Qt::QueuedConnection);
        return;
    }
    Resolver resolver;
    {
        std::lock_guard lock(g_resolverMutex);
        // Copied under the lock, so setResolver() cannot change the function a running worker
        // uses.
        resolver = g_resolver ? g_resolver : Resolver(&SocketHostLookup::systemResolve);
    }
    // Detached on purpose: a lookup that hangs in the system resolver must not hold up anything.
    std::thread([shared = shared_, resolver = std::move(resolver), name, id] {
        std::vector<quint32> addresses = resolver(name);
        std::lock_guard lock(shared->mutex);
        if (SocketHostLookup* owner = shared->owner) {
            QMetaObject::invokeMethod(
                owner,
                [owner, id, addresses = std::move(addresses)]() mutable { owner->finish(id, std::move(addresses)); },
                Qt::QueuedConnection);
        }
    }).detach();
}

void SocketHostLookup::cancel()
{
    ++current_;
    busy_ = false;
    done_ = nullptr;
}

void SocketHostLookup::finish(quint64 id, std::vector<quint32> addresses)
{
    if (id != current_ || !busy_)
        return;  // a late answer to a lookup that was cancelled or replaced
    busy_ = false;
    // Moved out first, because the callback may call start() and store a new one in done_.
    Done done = std::move(done_);
    done_ = nullptr;
    if (done)
        done(!addresses.empty(), addresses);
}

}
