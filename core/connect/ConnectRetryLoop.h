#pragma once

#include <QString>
#include <functional>

// The attempts of one connect of a side: "RetryCount" + 1 attempts at most, with a wait of
// "RetryDelay" between two of them. It ends early when an attempt logs in, or when the connect
// was superseded (the user pressed Abort or a newer connect started on the side), which the
// caller reports through `superseded`; after an Abort no further attempt is made.
class ConnectRetryLoop {
public:
    enum class Outcome { LoggedIn, GaveUp, Superseded, ConnectedElsewhere };

    struct Steps {
        // Runs attempt n (0 for the first); true when the side is logged in afterwards.
        std::function<bool(int attempt)> attempt;
        // Waits up to ms for the next attempt; returns early (false) when the side became
        // connected meanwhile or the connect was superseded. True after the full wait.
        std::function<bool(int ms)> waitForRetry;
        // True once Abort or a newer connect has ended this one.
        std::function<bool()> superseded;
        // Called before a retry wait begins (the "Waiting for retry" line).
        std::function<void()> retryWaitStarts;
    };

    static Outcome run(int retryCount, int retryDelaySeconds, const Steps& steps);

    // "Connecting to <site>, port <port>", with " (n)" from the second attempt on.
    static QString attemptLine(const QString& siteName, const QString& portText, int attempt);
};
