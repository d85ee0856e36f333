#pragma once

#include "core/queue/RunnerRules.h"
#include "platform/Color.h"

#include <QByteArray>
#include <QString>
#include <functional>

class FxpPeer;

// One file moved directly from one server to the other: folders positioned, the existing
// target skipped, binary mode on both, PASV on one and PORT on the other, the transfer
// commands in the order that lets the data connection form, and the completion waits.
class FxpFileTransfer {
public:
    struct Host {
        std::function<void(const QString& text, TColor colour)> console;
        std::function<void()> errorSound;
        std::function<void()> beep;
        std::function<bool()> stopRequested;
        std::function<void(const QString& text)> message;  // a message box with a stop beep
        // The completion wait began (status text, progress timer) or ended.
        std::function<void(const QString& targetName)> waitStarted;
        std::function<void()> waitEnded;
        std::function<qint64()> clockMs;
    };

    struct Options {
        bool skipExisting = false;          // "Skip File"
        bool resumeAfterReconnect = false;  // the head is re-sent after a reconnect: no skip test
    };

    struct Result {
        runner::FileOutcome outcome = runner::FileOutcome::Failed;
        qint64 elapsedMs = 0;
        bool countsForCleanUp = false;  // transferred or skipped as existing
    };

    FxpFileTransfer(FxpPeer& source, FxpPeer& destination, Host host);

    // Once the source reported its side done, the destination has this long for each line
    // before the file counts as failed: a passive server that lost the race for its data
    // connection would otherwise wait for ever.
    int destinationLineTimeoutMs = 60000;
    // After a stop, how long both servers have to answer the ABOR before one is named as
    // carrying on and waited for.
    int stopReplyBoundMs = 3000;

    // Paths are the servers' bytes, exactly as they go into CWD, RETR and STOR.
    Result run(const QByteArray& source, const QByteArray& target, const Options& options);

private:
    enum class Step { Ok, EndFile, Stop };

    bool stopped() const { return host_.stopRequested && host_.stopRequested(); }
    bool bothConnected() const;
    Step enterFolder(FxpPeer& peer, const QByteArray& folder, const QString& targetName);
    Step binaryMode(FxpPeer& peer, bool resendOnStaleCompletion);
    Step pasvPort(FxpPeer& pasv, FxpPeer& port, QByteArray& portReply);
    Step transferCommand(FxpPeer& peer, const QByteArray& command);
    Step transferCommandsTogether(const QByteArray& retr, const QByteArray& stor);
    Step waitCompletion(FxpPeer& peer, bool beepOnFailure, int timeoutMs);
    void red(const QString& text);
    void abortTransfer(FxpPeer& peer);

    FxpPeer& source_;
    FxpPeer& destination_;
    Host host_;
};
