/*
 * Provides the host that the connect code talks to in tests, with real client objects but no
 * window. The constructor creates the clients and side states, then the connector, and lets the
 * timers call back into it. Calls from the connector end up in public lists, texts and counters,
 * while queue and folder answers come from fields a test can set. Per-side data sits in arrays of
 * two, indexed through sideIndex.
 */
#pragma once

#include "core/SideState.h"
#include "core/connect/SideConnector.h"
#include "core/connect/SideConnectorHost.h"
#include "engine/TFtpClient.h"
#include "platform/Wait.h"

#include <QElapsedTimer>
#include <QStringList>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>

// A main window reduced to what the connect code reports to: two real connections, the two
// side states, and every console line, panel text and caption recorded for the tests.
class ConnectTestHost : public SideConnectorHost {
public:
    ConnectTestHost()
    {
        for (Side side : bothSides) {
            const int i = sideIndex(side);
            clients[i] = std::make_unique<TFtpClient>();
            clients[i]->ReportLevel = 2;
            states[i].side = side;
        }
        // Comes after the loop because the connector works on this host, whose clients must exist
        // before bindEvents runs.
        connector = std::make_unique<SideConnector>(*this);
        connector->bindEvents();
        // The side is captured by value, as the loop variable is gone when the timer fires.
        for (Side side : bothSides)
            QObject::connect(&timers[sideIndex(side)], &QTimer::timeout, [this, side] { connector->idleTick(side); });
        // Only the interval is set here; neither this timer nor the idle timers are started by the
        // constructor.
        reconnectTimer.setInterval(2000);
        QObject::connect(&reconnectTimer, &QTimer::timeout, [this] { connector->TimerConnectTimer(); });
    }

    ~ConnectTestHost() override
    {
        // Members are destroyed in reverse order, which would remove the connector before the
        // clients. Resetting the clients here keeps the connector, states and console alive for
        // those last reports.
        for (auto& client : clients)
            client.reset();  // its closing still reports to the connector
    }

    TFtpClient& ftpClient(Side side) override { return *clients[sideIndex(side)]; }
    SideState& sideState(Side side) override { return states[sideIndex(side)]; }
    QTimer* idleTimer(Side side) override { return &timers[sideIndex(side)]; }
    QTimer* timerConnect() override { return &reconnectTimer; }
    // The side is dropped, so lines of both sides share one list. Text and colour are added
    // together and keep the same index.
    void addStatus(const QString& text, TColor color, std::optional<Side>) override
    {
        console << text;
        colors << color;
    }
    void setPanelText(Side side, const QString& text) override { panels[sideIndex(side)] = text; }
    void setCaption(Side side, const QString& siteName) override { captions[sideIndex(side)] = siteName; }
    void playConnectSound() override { ++connectSounds; }
    void playDisconnectSound() override { ++disconnectSounds; }
    void showLoggedIn(Side side) override { loggedInShown[sideIndex(side)]++; }
    // Only counts the request; no listing is loaded and the flag is ignored.
    void refreshDirectory(Side side, bool) override { refreshes[sideIndex(side)]++; }
    QString currentDir(Side side) override { return currentDirs[sideIndex(side)]; }
    void countLogin(const QString& siteName) override { logins << siteName; }
    int queueCount() override { return queued; }
    bool queueRunnerActive() override { return runnerActive; }
    void restartQueue() override { ++queueRestarts; }

    // Lines of the console that contain text.
    int countLines(const QString& text) const
    {
        int n = 0;
        // A line counts once however often it contains the text, and an empty text matches every
        // line.
        for (const QString& line : console)
            n += line.contains(text) ? 1 : 0;
        return n;
    }

    // Index of the first console line that begins with prefix, -1 when none.
    int firstLine(const QString& prefix) const
    {
        for (int i = 0; i < console.size(); ++i)
            if (console[i].startsWith(prefix))
                return i;
        return -1;
    }

    // Pumps events until done() or ms have passed; true when done.
    static bool waitUntil(const std::function<bool()>& done, int ms)
    {
        QElapsedTimer t;
        t.start();
        // The condition is tested before the clock, so one that already holds succeeds without
        // pumping, even with ms at 0. The time is checked between pumps, so the wait can run past
        // ms by one pump.
        while (!done()) {
            if (t.elapsed() > ms)
                return false;
            platform::pumpWait(20);
        }
        return true;
    }

    // Declared before the connector, which is what makes the explicit reset in the destructor
    // necessary.
    std::array<std::unique_ptr<TFtpClient>, 2> clients;
    std::array<SideState, 2> states;
    std::array<QTimer, 2> timers;
    QTimer reconnectTimer;
    std::unique_ptr<SideConnector> connector;
    QStringList console;
    QList<TColor> colors;
    std::array<QString, 2> panels, captions, currentDirs;
    std::array<int, 2> loggedInShown{}, refreshes{};
    QStringList logins;
    int connectSounds = 0, disconnectSounds = 0, queued = 0, queueRestarts = 0;
    bool runnerActive = false;
};
