#include "core/connect/SideConnector.h"

#include "core/SideState.h"
#include "core/StatusColor.h"
#include "core/connect/CommandLineTargets.h"
#include "core/connect/ConnectRetryLoop.h"
#include "core/connect/ConnectionEventRules.h"
#include "core/connect/SideConnectorHost.h"
#include "core/settings/Settings.h"
#include "core/sites/PasswordScrambler.h"
#include "core/sites/SiteRecord.h"
#include "engine/Exceptions.h"
#include "engine/TFtpClient.h"
#include "platform/IniFile.h"
#include "platform/Wait.h"

#include <QElapsedTimer>
#include <QTimer>

namespace {

QString iniPath()
{
    return settingsfile::path();
}

QString firstLine(const QByteArray& reply)
{
    QByteArray line = reply;
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return QString::fromLatin1(line);
}

}

SideConnector::SideConnector(SideConnectorHost& host, QObject* parent) : QObject(parent), host_(host) {}

TColor SideConnector::sideColor(Side side)
{
    return ::sideColor(side);
}

void SideConnector::bindEvents()
{
    for (Side side : bothSides) {
        TFtpClient& client = host_.ftpClient(side);
        client.OnHostResolved = [](TBlockSock*) {};
        client.OnInvalidHost = [this, side](bool&) { onInvalidHost(side); };
        client.OnConnect = [this, side](TBlockSock*) { onConnect(side); };
        client.OnConnectionFailed = [this, side](TBlockSock*) { onConnectionFailed(side); };
        client.OnConnectionRequired = [this, side](bool&) { onConnectionRequired(side); };
        client.OnStatus = [this, side](TBlockSock*, const QString& text) { onStatus(side, text); };
        client.OnError = [this, side](TBlockSock*, quint16 number, const QString& text) { onError(side, number, text); };
        client.OnFailure = [this, side](bool& handled, TCmdType type) { onFailure(side, handled, type); };
        client.OnSuccess = [this, side](TCmdType type) { onSuccess(side, type); };
        client.OnDisconnect = [this, side](TBlockSock*) { onDisconnect(side); };
    }
}

// ---- connecting --------------------------------------------------------------------------

void SideConnector::ConnectSite(Side side, const ConnectRequest& request, Origin origin)
{
    SideState& state = host_.sideState(side);
    CheckedConnect checked;
    if (const auto refusal = checkConnectRequest(request, checked)) {
        host_.addStatus(
            QStringLiteral("Unable to Connect to ") + request.siteName + QStringLiteral(", Error: ") + *refusal, clRed);
        return;
    }
    const quint64 generation = ++state.connectGeneration;
    state.ConnectCancel = true;
    state.PendingSiteName.clear();
    state.lastRequest = request;
    state.connectedByUser = origin == Origin::User;

    const Settings& options = settings();
    ConnectRetryLoop::Steps steps;
    steps.attempt = [&](int n) { return attempt(side, request, checked, n, generation); };
    steps.waitForRetry = [&](int ms) { return waitForRetry(side, ms, generation); };
    steps.superseded = [&] { return superseded(side, generation); };
    steps.retryWaitStarts = [&] {
        const QString line = QStringLiteral("Connection attempt failed. Waiting for retry...");
        host_.setPanelText(side, line);
        host_.addStatus(line, clBlack);
        state.connectPhase = SideState::ConnectPhase::WaitingRetry;
    };
    const auto outcome = ConnectRetryLoop::run(options.retryCount, options.retryDelay, steps);
    if (outcome == ConnectRetryLoop::Outcome::Superseded)
        return;  // Abort or the newer connect owns the side now
    state.ConnectCancel = false;
    state.connectPhase = state.LoggedIn ? SideState::ConnectPhase::LoggedIn : SideState::ConnectPhase::Idle;
    if (state.LoggedIn || outcome == ConnectRetryLoop::Outcome::ConnectedElsewhere)
        return;
    // Given up: a session the server kept open without a login is of no use, and the side's
    // connect work is over, so it is no longer busy.
    if (host_.ftpClient(side).Connected())
        closeQuietly(side);
    state.SideBusy = false;
}

bool SideConnector::attempt(Side side, const ConnectRequest& request, const CheckedConnect& checked, int attemptNumber,
                            quint64 generation)
{
    SideState& state = host_.sideState(side);
    TFtpClient& client = host_.ftpClient(side);
    const Settings& options = settings();

    // Dropping the old connection reports it, but a site being replaced is not reconnected.
    state.replacing = true;
    closeQuietly(side);
    state.replacing = false;
    if (superseded(side, generation))
        return false;

    state.connectPhase = SideState::ConnectPhase::Resolving;
    host_.setPanelText(side, QStringLiteral("Resolving Host"));
    client.TimeOut = options.connectTimeout * 1000;  // also bounds the lookup
    client.Proxy.clear();
    if (options.proxy) {
        client.Proxy = options.proxyHost;
        client.ProxyPort = options.proxyPort.trimmed().toInt();
    }
    client.Host = request.host;
    try {
        client.ResolveHost(false);
    } catch (const EngineException& e) {
        if (superseded(side, generation))
            return false;
        host_.setPanelText(side, e.message());
        host_.addStatus(
            QStringLiteral("Unable to Connect to ") + request.siteName + QStringLiteral(", Error: ") + e.message(),
            clRed);
        return false;
    }
    if (superseded(side, generation))
        return false;
    state.SiteAddress = client.RemoteAddress();
    if (state.SiteAddress.isEmpty()) {
        host_.setCaption(side, QString());
        host_.setPanelText(side, QString());
        return false;
    }

    state.DataConnectionMode = checked.dataConnectionMode;
    state.NormalFxp = checked.normalFxp;
    state.SideBusy = true;
    state.StartPath = request.startPath;
    {
        const platform::IniFile ini(iniPath());
        const QString localPath = SiteRecord::read(ini, request.siteName).localPath;
        if (!localPath.isEmpty())
            host_.setOtherLocalFolder(side, localPath);
    }

    const QString line = ConnectRetryLoop::attemptLine(
        request.siteName, request.port.trimmed().isEmpty() ? QStringLiteral("21") : request.port.trimmed(),
        attemptNumber);
    host_.addStatus(line, sideColor(side), side);
    host_.setPanelText(side, line);
    state.connectPhase = SideState::ConnectPhase::Connecting;

    client.Host = request.host;
    client.Port = checked.port;
    client.UserID = request.user;
    client.Password = request.password;
    if (options.identdOnly && options.identdServer)
        host_.startIdent();

    state.siteName = request.siteName;
    host_.setCaption(side, request.siteName);
    // "ConnectTimeout" bounds the whole login, greeting and replies included: a server that
    // takes the connection and never answers ends the attempt, not the side.
    bool loginTimedOut = false;
    QTimer loginWatchdog;
    loginWatchdog.setSingleShot(true);
    connect(&loginWatchdog, &QTimer::timeout, this, [&] {
        if (state.LoggedIn || superseded(side, generation))
            return;
        loginTimedOut = true;
        client.Cancel();
        closeQuietly(side);
    });
    if (options.connectTimeout > 0)
        loginWatchdog.start(options.connectTimeout * 1000);
    try {
        client.Connect();
    } catch (const EngineException& e) {
        const QString message = loginTimedOut ? QStringLiteral("No reply from the server within ")
                                                    + QString::number(options.connectTimeout) + QStringLiteral(" s")
                                              : e.message().trimmed();
        if (!superseded(side, generation) && message != QLatin1String("Socket readln aborted")
            && !message.startsWith(QLatin1String("530")) && !message.startsWith(QLatin1String("421")))
            host_.addStatus(
                QStringLiteral("Unable to Connect to ") + request.siteName + QStringLiteral(", Error: ") + message,
                clRed);
        if (!superseded(side, generation))
            forgetUnconnectedSite(side);
    }
    loginWatchdog.stop();
    client.Proxy.clear();
    platform::pumpWait(3);
    if (superseded(side, generation))
        return false;
    // A server may keep the session open after refusing the login; it is of no use, and the
    // retry wait must not take it for a connection made meanwhile.
    if (!state.LoggedIn && client.Connected())
        closeQuietly(side);
    return state.LoggedIn;
}

bool SideConnector::waitForRetry(Side side, int ms, quint64 generation)
{
    SideState& state = host_.sideState(side);
    state.ConnectCancel = false;
    QElapsedTimer elapsed;
    elapsed.start();
    while (elapsed.elapsed() < ms) {
        if (host_.ftpClient(side).Connected() || state.ConnectCancel || superseded(side, generation)) {
            if (!superseded(side, generation))
                host_.setPanelText(side, QString());
            return false;
        }
        platform::pumpWait(int(qMin<qint64>(50, ms - elapsed.elapsed())));
    }
    return !superseded(side, generation);
}

bool SideConnector::superseded(Side side, quint64 generation)
{
    return host_.sideState(side).connectGeneration != generation || host_.shuttingDown();
}

void SideConnector::closeQuietly(Side side)
{
    try {
        host_.ftpClient(side).RequestCloseSocket();
    } catch (const EngineException&) {
        // closing an already closed connection has nothing to report
    }
}

void SideConnector::connectStoredSite(Side side, const QString& siteName)
{
    if (siteName.isEmpty())
        return;
    if (const auto request = storedSiteRequest(siteName))
        ConnectSite(side, *request);
}

std::optional<ConnectRequest> SideConnector::storedSiteRequest(const QString& siteName)
{
    try {
        const platform::IniFile ini(iniPath());
        return SiteRecord::read(ini, siteName).connectRequest(siteName);
    } catch (const ScrambleError&) {
        host_.addStatus(QStringLiteral("Unable to Connect to ") + siteName
                            + QStringLiteral(", Error: the stored password cannot be read"),
                        clRed);
        return std::nullopt;
    }
}

void SideConnector::disconnectSide(Side side)
{
    SideState& state = host_.sideState(side);
    TFtpClient& client = host_.ftpClient(side);
    state.UserLogoff = true;
    if (state.QuitSent) {
        state.QuitSent = false;
        client.Cancel();
        closeQuietly(side);
        return;
    }
    state.QuitSent = true;
    // A server that never answers QUIT must not keep the side: the connection is closed once
    // the time-out has passed.
    const quint64 generation = state.connectGeneration;
    QTimer::singleShot(qMax(1, settings().connectTimeout) * 1000, this, [this, side, generation] {
        SideState& later = host_.sideState(side);
        if (later.QuitSent && later.connectGeneration == generation && host_.ftpClient(side).Connected()) {
            later.QuitSent = false;
            host_.ftpClient(side).Cancel();
            closeQuietly(side);
        }
    });
    try {
        client.SendCommand("QUIT");
    } catch (const std::exception&) {
        // the connection may already be gone; the disconnect handler reports it
    }
}

void SideConnector::abortSide(Side side)
{
    SideState& state = host_.sideState(side);
    TFtpClient& client = host_.ftpClient(side);
    state.ConnectCancel = true;
    ++state.connectGeneration;  // ends every older attempt and retry wait of this side
    using Phase = SideState::ConnectPhase;
    if (state.connectPhase == Phase::Resolving || state.connectPhase == Phase::Connecting
        || state.connectPhase == Phase::WaitingRetry) {
        const bool wasAttempting = state.connectPhase != Phase::WaitingRetry;
        state.connectPhase = Phase::Idle;
        if (wasAttempting) {
            client.Cancel();
            closeQuietly(side);
            platform::pumpWait(3);
        }
        host_.setPanelText(side, QString());
        state.SideBusy = false;
    }
    if (host_.abortSideWork(side))
        return;
    if (client.Connected()) {
        try {
            client.SendCommand("ABOR");
        } catch (const std::exception&) {
            // the reply is on the console; a lost connection reports itself
        }
    }
}

void SideConnector::savePath(Side side)
{
    const SideState& state = host_.sideState(side);
    if (state.siteName.isEmpty())
        return;
    platform::IniFile ini(iniPath());
    ini.writeString(platform::escapeSectionName(state.siteName), QStringLiteral("Path"), host_.currentDir(side));
    ini.save();
}

void SideConnector::requestDeferredConnect(Side side, const QString& siteName)
{
    SideState& state = host_.sideState(side);
    state.PendingSiteName = siteName;
    state.pendingAutomatic = false;
    host_.timerConnect()->start();
}

void SideConnector::ConnectFromCommandLine(const QStringList& arguments)
{
    const auto lookup = [](const QString& name) -> std::optional<ConnectRequest> {
        const platform::IniFile ini(iniPath());
        const SiteRecord site = SiteRecord::read(ini, name);
        if (site.ip.isEmpty())
            return std::nullopt;
        return site.connectRequest(name);
    };
    const CommandLineTargets targets = CommandLineTargets::parse(arguments, lookup, settings().email);
    const CommandLineTargets::Parsed* parsed[] = {&targets.left, &targets.right};
    for (Side side : bothSides) {
        const CommandLineTargets::Parsed& target = *parsed[sideIndex(side)];
        if (!target.refusal.isEmpty())
            host_.addStatus(target.refusal, clRed);
        if (!target.target)
            return;
        // The user may have connected this side by hand while the other side was connecting.
        const SideState& state = host_.sideState(side);
        if (host_.ftpClient(side).Connected() || state.connectPhase != SideState::ConnectPhase::Idle)
            continue;
        platform::processMessages();
        ConnectSite(side, target.target->request);
    }
}

// ---- connection events -------------------------------------------------------------------

void SideConnector::restartIdleTimer(Side side)
{
    QTimer* timer = host_.idleTimer(side);
    if (!timer)
        return;
    // The countdown starts anew with every line. An "Idle Time" of 0 means off, never "as
    // often as possible", and without anti-idle or auto refresh the tick has nothing to do.
    const int interval = settings().idleIntervalMs();
    if (interval > 0 && (settings().antiIdle || host_.autoRefreshChecked()))
        timer->start(interval);
    else
        timer->stop();
}

void SideConnector::onStatus(Side side, const QString& text)
{
    SideState& state = host_.sideState(side);
    host_.addStatus(text, sideColor(side), side);
    restartIdleTimer(side);
    const auto action = connection_rules::statusLineAction(text, state.LoggedIn);
    if (action.sendQuit) {
        // Sent once the login transaction has returned, so its reply is not overwritten.
        const quint64 generation = state.connectGeneration;
        QTimer::singleShot(0, this, [this, side, generation] {
            if (host_.sideState(side).connectGeneration != generation || !host_.ftpClient(side).Connected())
                return;
            try {
                host_.ftpClient(side).SendCommand("QUIT");
            } catch (const std::exception&) {
            }
        });
    }
    if (action.loginReset)
        state.LoggedIn = false;
    if (action.loginDetected) {
        host_.playConnectSound();
        host_.showLoggedIn(side);
        state.LoggedIn = true;
        state.SideBusy = false;
        if (settings().identdOnly)
            host_.stopIdent();
    }
}

void SideConnector::onConnect(Side side)
{
    SideState& state = host_.sideState(side);
    TFtpClient& client = host_.ftpClient(side);
    // A 421 greeting, an empty reply or a cancelled login is no login.
    if (!state.LoggedIn || client.ReplyNumber < 200 || client.ReplyNumber > 299)
        return;
    state.QuitSent = false;
    state.SideBusy = false;
    state.connectPhase = SideState::ConnectPhase::LoggedIn;
    // The address the control connection actually went to (the login resolved the name again,
    // and a name may stand for several machines): site-to-site names it in PORT.
    state.SiteAddress = client.RemoteAddress();
    if (host_.queueCount() > 0)
        host_.enableTransferButtons();
    host_.setPanelText(side, side == Side::Left ? QStringLiteral("Logged in.") : QStringLiteral("Logged in"));
    client.Vendor = 2411;
    // A reconnect keeps what the user chose to happen once the queue is done.
    if (state.connectedByUser)
        host_.markTransferCompleteIdle();
    host_.countLogin(state.siteName);
    if (client.Status().startsWith(QLatin1String("530")))
        return;
    QString last;
    while (client.hasLine()) {  // only whole lines: a partial one would wait for ever
        last = firstLine(client.ReadLn());
        host_.addStatus(last, sideColor(side), side);
        if (connection_rules::isLastReplyLine(last))
            break;
    }
    if (last.startsWith(QLatin1Char('4')) || last.startsWith(QLatin1Char('5')))
        return;
    client.SendCommand("SYST");
    state.SystReply = firstLine(client.LastReply);
    if (!client.Connected())
        return;
    if (!state.StartPath.isEmpty())
        client.ChangeDirectory(state.StartPath.toUtf8());
    else
        host_.refreshDirectory(side, true);
}

void SideConnector::onConnectionFailed(Side side)
{
    if (settings().identdOnly)
        host_.stopIdent();
    // After Abort the attempt unwinds with a failure of its own; the cleared panel stays.
    if (host_.sideState(side).connectPhase == SideState::ConnectPhase::Idle)
        return;
    if (!host_.ftpClient(side).Connected()) {
        forgetUnconnectedSite(side);
        host_.setPanelText(side, QStringLiteral("Connect Failed"));
    }
}

void SideConnector::forgetUnconnectedSite(Side side)
{
    if (host_.ftpClient(side).Connected())
        return;
    host_.sideState(side).siteName.clear();
    host_.setCaption(side, QString());
}

void SideConnector::onInvalidHost(Side side)
{
    host_.setPanelText(side, QStringLiteral("Invalid Host"));
}

void SideConnector::onError(Side side, int errorNumber, const QString& errorText)
{
    host_.playErrorSound();
    host_.setPanelText(side, QStringLiteral("Error ") + QString::number(errorNumber) + QLatin1Char(' ') + errorText);
}

void SideConnector::onFailure(Side side, bool& handled, TCmdType transType)
{
    handled = true;
    const int type = int(transType);
    const QString text = connection_rules::failureText(type);
    if (!text.isEmpty())
        host_.setPanelText(side, text);
    if (type == 0) {
        host_.sideState(side).SuppressCwdRefresh = false;
        host_.changeDirFailed(side);
    } else if (type == 4) {
        host_.listFailed(side);
    }
}

void SideConnector::onSuccess(Side side, TCmdType transType)
{
    SideState& state = host_.sideState(side);
    try {
        if (int(transType) == 0) {
            host_.setPanelText(side, QStringLiteral("Directory changed."));
            if (!state.SuppressCwdRefresh)
                host_.refreshDirectory(side, true);
            state.SuppressCwdRefresh = false;
        }
        host_.setPanelText(side, QStringLiteral("Idle."));
    } catch (const std::exception&) {
        // the panel keeps the text it had; the listing reported its own failure
    }
}

void SideConnector::onConnectionRequired(Side side)
{
    host_.clearListView(side);
    host_.addStatus(QStringLiteral("Error: Not Connected"), clRed);
    host_.setPanelText(side, QString());
    onDisconnect(side);
}

void SideConnector::onDisconnect(Side side)
{
    SideState& state = host_.sideState(side);
    if (!state.siteName.isEmpty()) {
        if (state.UserLogoff) {
            host_.setPanelText(side, QStringLiteral("Logged Off"));
            host_.addStatus(QStringLiteral("Logged off: ") + state.siteName, sideColor(side), side);
        } else {
            host_.setPanelText(side, QStringLiteral("Disconnected"));
            host_.addStatus(QStringLiteral("Disconnected from: ") + state.siteName, sideColor(side), side);
            host_.playDisconnectSound();
            if (connection_rules::armsAutomaticReconnect(state.LoggedIn, state.UserLogoff, state.replacing,
                                                         settings().restoreResume, host_.queueCount(),
                                                         host_.shuttingDown())) {
                state.PendingSiteName = state.siteName;
                state.pendingAutomatic = true;
                host_.timerConnect()->start();
            }
        }
    }
    if (state.replacing) {
        state.PendingSiteName.clear();  // the old site never comes back over the new one
        state.pendingAutomatic = false;
    }
    host_.showDisconnected(side);
    host_.setCaption(side, QString());
    state.siteName.clear();
    state.UserLogoff = false;
    state.LoggedIn = false;
    state.QuitSent = false;
    if (state.connectPhase == SideState::ConnectPhase::LoggedIn)
        state.connectPhase = SideState::ConnectPhase::Idle;
}

// ---- timers ------------------------------------------------------------------------------

void SideConnector::idleTick(Side side)
{
    SideState& state = host_.sideState(side);
    TFtpClient& client = host_.ftpClient(side);
    const bool autoRefresh = host_.autoRefreshChecked();
    if (!(settings().antiIdle || autoRefresh) || !client.Connected() || state.SideBusy)
        return;
    try {
        if (autoRefresh) {
            host_.refreshDirectory(side, false);
            state.IdleRefreshed = true;
            SideState& otherState = host_.sideState(other(side));
            if (host_.dupeAfterRefreshChecked() && otherState.IdleRefreshed) {
                state.IdleRefreshed = false;
                otherState.IdleRefreshed = false;
                host_.runDupeFilter();
            }
        } else {
            // Busy while the NOOP waits, so nothing else starts on this connection inside it.
            state.SideBusy = true;
            client.SendCommand("NOOP");
            state.SideBusy = false;
        }
    } catch (const std::exception&) {
        state.SideBusy = false;
    }
}

void SideConnector::TimerConnectTimer()
{
    host_.timerConnect()->stop();
    if (host_.queueRunnerActive()) {
        // Never a second runner inside the running one: try again once it has ended.
        for (Side side : bothSides)
            if (!host_.sideState(side).PendingSiteName.isEmpty()) {
                host_.timerConnect()->start();
                return;
            }
        return;
    }
    for (Side side : bothSides) {
        SideState& state = host_.sideState(side);
        if (state.PendingSiteName.isEmpty())
            continue;
        const QString siteName = state.PendingSiteName;
        const bool automatic = state.pendingAutomatic;
        state.PendingSiteName.clear();
        state.pendingAutomatic = false;

        ConnectRequest request;
        if (automatic && state.lastRequest && state.lastRequest->siteName == siteName) {
            // Back to the same server and account, and to the folder the side was in.
            request = *state.lastRequest;
            const QString folder = host_.currentDir(side);
            if (!folder.isEmpty())
                request.startPath = folder;
        } else if (const auto stored = storedSiteRequest(siteName)) {
            request = *stored;  // the site manager's hand-off starts in the site's own "Path"
        } else {
            continue;
        }
        const bool resume = automatic && state.QueueRunning;
        ResumeAfterReconnect = resume;
        ConnectSite(side, request, automatic ? Origin::AutomaticReconnect : Origin::User);
        if (resume && state.LoggedIn && !host_.queueRunnerActive()) {
            host_.enableTransferButtons();
            host_.restartQueue();
        } else {
            ResumeAfterReconnect = false;
        }
    }
}
