#include "core/connect/ConnectRetryLoop.h"

#include <QtGlobal>

ConnectRetryLoop::Outcome ConnectRetryLoop::run(int retryCount, int retryDelaySeconds, const Steps& steps)
{
    const int attempts = retryCount < 0 ? 1 : retryCount + 1;
    for (int attempt = 0;; ++attempt) {
        if (steps.superseded())
            return Outcome::Superseded;
        if (steps.attempt(attempt))
            return Outcome::LoggedIn;
        if (steps.superseded())
            return Outcome::Superseded;
        if (attempt + 1 >= attempts)
            return Outcome::GaveUp;
        if (steps.retryWaitStarts)
            steps.retryWaitStarts();
        const int delayMs = qBound(0, retryDelaySeconds, 86400) * 1000;
        if (!steps.waitForRetry(delayMs))
            return steps.superseded() ? Outcome::Superseded : Outcome::ConnectedElsewhere;
    }
}

QString ConnectRetryLoop::attemptLine(const QString& siteName, const QString& portText, int attempt)
{
    QString line = QStringLiteral("Connecting to ") + siteName + QStringLiteral(", port ") + portText;
    if (attempt > 0)
        line += QStringLiteral(" (") + QString::number(attempt) + QLatin1Char(')');
    return line;
}
