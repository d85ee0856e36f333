#pragma once

#include "platform/Color.h"

#include <QString>
#include <functional>

class FxpPeer;

// Ends a site-to-site file that the user stopped. Each server still moving it gets ABOR the
// way that reaches a busy server (WriteAbort), then both get a bounded time to answer. A
// server that does not stop is named and waited for until its transfer ends, so what the
// window says afterwards is what the servers did.
class FxpStop {
public:
    enum class Fate {
        Aborted,    // a server dropped the transfer: the file is incomplete
        Completed,  // both servers finished the file before they took the ABOR
        Lost,       // a connection closed, or the wait for a server was given up
    };

    struct Host {
        std::function<void(const QString& text, TColor colour)> console;
        std::function<qint64()> clockMs;
    };

    explicit FxpStop(Host host) : host_(std::move(host)) {}

    // How long both servers have, together, to answer the ABOR.
    int replyBoundMs = 3000;

    // `sourceDone`: the source's transfer reply was read before the stop (it gets no ABOR).
    Fate run(FxpPeer& source, bool sourceDone, FxpPeer& destination, const QString& targetName);

private:
    enum class State { Pending, Aborted, Completed, Lost };
    struct Server {
        FxpPeer& peer;
        State state = State::Pending;
        bool answeredAbort = false;
        bool askedToAbort = false;
    };

    void readAnswers(Server& server, qint64 deadline);
    void awaitTransferEnd(Server& server);  // as long as its connection lasts
    qint64 now() const { return host_.clockMs ? host_.clockMs() : 0; }

    Host host_;
};
