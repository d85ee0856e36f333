#pragma once

#include "core/Side.h"
#include "core/connect/ConnectRequest.h"
#include "core/listing/RawListing.h"

#include <QStringList>
#include <array>
#include <functional>
#include <optional>

// A flag that reports every change of its value, so that what depends on it (the enabled
// state of the window's commands) follows at once, wherever in the program it is set. A copy
// takes the value only.
class WatchedFlag {
public:
    WatchedFlag(bool value = false) : value_(value) {}
    WatchedFlag(const WatchedFlag& other) : value_(other.value_) {}
    WatchedFlag& operator=(const WatchedFlag& other) { return *this = other.value_; }
    WatchedFlag& operator=(bool value)
    {
        if (value != value_) {
            value_ = value;
            if (onChange)
                onChange();
        }
        return *this;
    }
    operator bool() const { return value_; }

    std::function<void()> onChange;

private:
    bool value_;
};

// What the main window knows about one side besides its widgets (connection, busy flag,
// current folder, ...). One instance per side, owned by TForm1; the work items that add a
// side's state add its fields here, each in its own commented block.
struct SideState {
    Side side = Side::Left;

    // The LIST lines of the side's last listing.
    RawListing rawListing;

    // ---- Connection: connecting, the connection events, anti-idle and reconnect ----
    WatchedFlag SideBusy = false;     // the connection is in use; the runner, anti-idle and popups leave it alone
    bool LoggedIn = false;            // a login has been seen on the side
    bool QuitSent = false;            // Disconnect sent QUIT; the next press closes at once
    bool UserLogoff = false;          // the user pressed Disconnect: "Logged Off", no reconnect
    bool ConnectCancel = false;       // set by Abort: ends a retry wait
    QString StartPath;                // folder to change into after the login
    QString SiteAddress;              // dotted address of the side's server (PORT address of site-to-site)
    int DataConnectionMode = 0;       // dcmPort, dcmPassive or dcmByAltList; 0 before a connect
    int NormalFxp = 0;                // second options digit
    QString SystReply;                // first line of the SYST reply after login
    bool SuppressCwdRefresh = false;  // the next successful CWD lists nothing
    bool QueueRunning = false;        // the queue runner works with this side (set by the runner)
    bool IdleRefreshed = false;       // anti-idle refreshed the side since the last duplicate filter
    QString siteName;                 // the site the side is connected to, as its caption shows it

    enum class ConnectPhase { Idle, Resolving, Connecting, WaitingRetry, LoggedIn };
    ConnectPhase connectPhase = ConnectPhase::Idle;
    quint64 connectGeneration = 0;              // raised by Abort and every connect; older attempts end on it
    bool replacing = false;                     // a new connect is closing the old connection
    bool connectedByUser = false;               // the last connect came from the user, not the reconnect
    std::optional<ConnectRequest> lastRequest;  // in memory only: what a reconnect reuses
    QString PendingSiteName;                    // deferred connect of this side on the next TimerConnect tick
    bool pendingAutomatic = false;              // ... armed by a lost connection (else the site manager)

    // ---- Remote listing and list presentation ----
    QString CurrentDir;  // remote folder as the server reported it, with its trailing separator; empty while unknown
    bool ListingInProgress = false;    // a listing is loading the side's list
    int FindPosition = 0;              // where Find Next goes on in the side's list
    std::array<bool, 5> sortToggle{};  // column-click direction flags of columns 0 to 4
};
