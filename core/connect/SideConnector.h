#pragma once

#include "core/Side.h"
#include "core/connect/ConnectRequest.h"
#include "engine/TCmdType.h"
#include "platform/Color.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

class SideConnectorHost;

// Connecting, disconnecting and aborting a side, and the side's connection events: one
// implementation for both sides, driven by the main window through its left and right entry
// points. Each connect of a side gets a generation number; Abort and every newer connect raise
// it, and every older attempt, retry wait or greeting wait of that side ends on that.
class SideConnector : public QObject {
public:
    explicit SideConnector(SideConnectorHost& host, QObject* parent = nullptr);

    // Binds the events of both connections to this connector.
    void bindEvents();

    // How a connect came about: only the automatic reconnect resumes an interrupted transfer.
    enum class Origin { User, AutomaticReconnect };

    // Connects the side; returns after the login, after the last attempt, or when superseded.
    void ConnectSite(Side side, const ConnectRequest& request, Origin origin = Origin::User);
    // Reads the stored site and connects the side to it (the site menu).
    void connectStoredSite(Side side, const QString& siteName);
    void disconnectSide(Side side);  // the Disconnect buttons
    void abortSide(Side side);       // the Abort buttons
    void savePath(Side side);        // "&Save Path": the side's folder as its site's "Path"

    // The site manager's hand-off: connects siteName on side from the next TimerConnect tick.
    void requestDeferredConnect(Side side, const QString& siteName);
    void ConnectFromCommandLine(const QStringList& arguments);

    // Connection events, per side.
    void onStatus(Side side, const QString& text);
    void onConnect(Side side);
    void onConnectionFailed(Side side);
    void onInvalidHost(Side side);
    void onError(Side side, int errorNumber, const QString& errorText);
    void onFailure(Side side, bool& handled, TCmdType transType);
    void onSuccess(Side side, TCmdType transType);
    void onConnectionRequired(Side side);
    void onDisconnect(Side side);
    void idleTick(Side side);
    void TimerConnectTimer();

    // Tells the queue runner that the entry at the head of the queue is an interrupted transfer
    // to be resumed; set only by the automatic reconnect, cleared by whoever consumes it.
    bool ResumeAfterReconnect = false;

    static TColor sideColor(Side side);

private:
    bool attempt(Side side, const ConnectRequest& request, const CheckedConnect& checked, int attemptNumber,
                 quint64 generation);
    bool waitForRetry(Side side, int ms, quint64 generation);
    bool superseded(Side side, quint64 generation);
    void restartIdleTimer(Side side);
    void closeQuietly(Side side);
    // A connect that never got a connection leaves no site named on the side, so closing
    // its unused socket later reports no "Disconnected from".
    void forgetUnconnectedSite(Side side);
    // The stored site's connect arguments; nullopt (with a console line) when unreadable.
    std::optional<ConnectRequest> storedSiteRequest(const QString& siteName);

    SideConnectorHost& host_;
};
