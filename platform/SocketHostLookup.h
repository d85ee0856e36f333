#pragma once

#include <QByteArray>
#include <QObject>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

// Asynchronous IPv4 host lookup: the name is resolved on a worker thread and the result is
// posted back to the owner's thread. Only the newest lookup of an object reports: starting
// another lookup or cancelling drops the late result of the earlier one.
class SocketHostLookup : public QObject {
    Q_OBJECT
public:
    // Resolves a name to IPv4 addresses (host byte order); empty means it failed.
    // Runs on a worker thread.
    using Resolver = std::function<std::vector<quint32>(const QByteArray& name)>;
    using Done = std::function<void(bool ok, const std::vector<quint32>& addresses)>;

    // Tests install a resolver of their own (no DNS on loopback-only machines); an empty
    // function restores the system resolver.
    static void setResolver(Resolver resolver);
    static std::vector<quint32> systemResolve(const QByteArray& name);

    // Names longer than this are refused without a lookup.
    static constexpr int kMaxNameLength = 127;

    explicit SocketHostLookup(QObject* parent = nullptr);
    ~SocketHostLookup() override;

    void start(const QByteArray& name, Done done);
    void cancel();
    bool busy() const { return busy_; }

private:
    struct Shared;
    void finish(quint64 id, std::vector<quint32> addresses);

    std::shared_ptr<Shared> shared_;
    quint64 current_ = 0;
    bool busy_ = false;
    Done done_;
};

}
