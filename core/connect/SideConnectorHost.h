#pragma once

#include "core/Side.h"
#include "platform/Color.h"

#include <QString>
#include <optional>

class QTimer;
class TFtpClient;
struct SideState;

// What the connect code needs of the main window: its two connections, the per-side state, the
// console, the panels and buttons, and the pieces other parts of the window own (listing, queue,
// statistics, ident server). TForm1 provides it; the connect code never touches widgets itself.
class SideConnectorHost {
public:
    virtual ~SideConnectorHost() = default;

    virtual TFtpClient& ftpClient(Side side) = 0;
    virtual SideState& sideState(Side side) = 0;
    virtual QTimer* idleTimer(Side) = 0;  // LIdleTimer / RIdleTimer
    virtual QTimer* timerConnect() = 0;   // TimerConnect, 2000 ms: the deferred connects

    // A console line; `from` names the side whose connection reported it.
    virtual void addStatus(const QString& text, TColor color, std::optional<Side> from = std::nullopt) = 0;
    virtual void setPanelText(Side side, const QString& text) = 0;    // status-bar panel 0 / 1
    virtual void setCaption(Side side, const QString& siteName) = 0;  // caption panel above the list
    virtual void playConnectSound() {}
    virtual void playDisconnectSound() {}
    virtual void playErrorSound() {}

    // Toolbar and views of a side once it is logged in / after its connection closed (lists,
    // tree, path box, summary, cache files, delete list, Transfer and Stop buttons, title).
    virtual void showLoggedIn(Side) {}
    virtual void showDisconnected(Side) {}
    virtual void enableTransferButtons() {}
    virtual void markTransferCompleteIdle() {}
    // Abort's clean-up of a side's listing and local transfer, and of its buttons. True when
    // a site-to-site file took the abort: its stop sends ABOR to both servers and reads their
    // answers, so the side sends none of its own (that would read the transfer's replies).
    virtual bool abortSideWork(Side) { return false; }
    virtual void listFailed(Side) {}
    virtual void changeDirFailed(Side) {}
    virtual void clearListView(Side) {}
    virtual void setOtherLocalFolder(Side, const QString& /*path*/) {}

    virtual void refreshDirectory(Side, bool /*useCache*/) {}
    virtual QString currentDir(Side) { return {}; }
    virtual void countLogin(const QString& /*siteName*/) {}
    virtual void runDupeFilter() {}
    virtual bool autoRefreshChecked() { return false; }
    virtual bool dupeAfterRefreshChecked() { return false; }

    virtual int queueCount() { return 0; }
    virtual bool queueRunnerActive() { return false; }
    virtual void restartQueue() {}

    virtual void startIdent() {}
    virtual void stopIdent() {}
    virtual bool shuttingDown() { return false; }
};
