/*
 * Declares the adapter that lets SideConnector act on the main window through the
 * SideConnectorHost interface, without knowing TForm1. TForm1::buildConnections creates it before
 * the connector, which is constructed on a reference to it. TForm1::releaseConnections therefore
 * deletes the connector first and this object after it.
 */
#pragma once

#include "core/connect/SideConnectorHost.h"

// The forward declaration is enough because the header only binds and stores a reference; code
// that calls the window needs mainwindow/TForm1.h.
class TForm1;

// The main window as the connect code sees it: its connections, side states, console, panels,
// captions and buttons, and the pieces of the window that other parts own.
class TForm1ConnectHost : public SideConnectorHost {
public:
    explicit TForm1ConnectHost(TForm1& form) : form_(form) {}

    TFtpClient& ftpClient(Side side) override;
    SideState& sideState(Side side) override;
    QTimer* idleTimer(Side side) override;
    QTimer* timerConnect() override;

    void addStatus(const QString& text, TColor color, std::optional<Side> from) override;
    void setPanelText(Side side, const QString& text) override;
    void setCaption(Side side, const QString& siteName) override;
    void playConnectSound() override;
    void playDisconnectSound() override;
    void playErrorSound() override;

    void showLoggedIn(Side side) override;
    void showDisconnected(Side side) override;
    void enableTransferButtons() override;
    void markTransferCompleteIdle() override;
    bool abortSideWork(Side side) override;
    void listFailed(Side side) override;
    void changeDirFailed(Side side) override;
    void clearListView(Side side) override;
    void refreshDirectory(Side side, bool useCache) override;
    QString currentDir(Side side) override;

    bool autoRefreshChecked() override;
    bool dupeAfterRefreshChecked() override;
    void runDupeFilter() override;
    int queueCount() override;
    void restartQueue() override;
    bool queueRunnerActive() override;
    void countLogin(const QString& siteName) override;
    bool shuttingDown() override;
    void startIdent() override;
    void stopIdent() override;

private:
    void setLoginButtons(Side side, bool loggedIn);

    // Not owned: the window creates this object with itself as the argument, so it has to outlive
    // it.
    TForm1& form_;
};
